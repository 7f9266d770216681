#pragma once
// The page around the game in a browser, seen as a phone sees an app's surroundings: the tab going
// out of sight (the app going to the background), the browser's back gesture (the phone's back
// key), and the player's first touch or key, which is when a browser lets a page sound.
#include <functional>
#include <string>

namespace engine {

struct WebPageHooks {
    std::function<void()> hidden;  // the tab went out of sight; no animation frame comes until it is back
    std::function<void()> visible; // the tab is in sight again
    std::function<void()> back;   // the back gesture or button: the game gets it instead of losing the page
};

class WebPage {
  public:
    // Starts watching. The hooks run from the browser's event handlers, between two frames.
    explicit WebPage(WebPageHooks hooks);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // A line on the page over the game (loading, a failure); empty hides it.
    static void ShowNote(const std::string& text);
    // The game has ended itself (the back key on its first screen): the page goes back to where the
    // player came from, as a phone leaves an app; with nowhere to go it says the game has ended.
    void Leave();
    // The page itself is going away (closed, reloaded, left): a game that ends now leaves nothing.
    bool closing() const;

    const WebPageHooks& hooks() const { return hooks_; }

  private:
    WebPageHooks hooks_;
};

} // namespace engine
