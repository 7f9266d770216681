#pragma once
// The game in a browser. The page calls one frame of it from its animation callback; nothing of
// ours loops, sleeps or blocks. Before the game opens its store, the player's data folder is
// loaded from the browser's storage; after every frame that changed the store, and when the tab
// goes out of sight, it is saved back; when the tab is in sight again, it is loaded again, since
// another tab of the game may have saved since.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/Options.h"
#include "engine/web/WebPage.h"
#include "engine/web/WebStore.h"

namespace lampfall {

class BrowserLoop {
  public:
    // Hands the frames to the browser and returns at once; the game lives on in the page.
    static void Start(Options options);
    // The running loop, for the page's hooks; none before Start.
    static BrowserLoop* Current();
    // Where a recording goes, in the page's memory: the page takes it from there as text.
    static constexpr const char* kRecordingFile = "/tmp/lampfall-recording.txt";

    // The state JSON of the game (as `dump` writes it), or "null" until the game has opened.
    std::string State();
    // What the page's frame callback took, in milliseconds, for the last frames the game ran, the
    // oldest first: {"frames": all so far, "ms": [...]}.
    std::string FrameWork() const;
    // The recording so far (it is flushed after every frame), or "" when the page asked for none.
    std::string Recording() const;
    // The worst board on the game under way (as the benchmarks draw it), and lamps failing on it,
    // for the page's test to time; false when no game is under way.
    bool LayWorstBoard();
    bool FailLamps(int lamps);

  private:
    explicit BrowserLoop(Options options);
    static void FrameCallback(void* self);

    void Frame();
    bool OpenGame();
    void HiddenPage();
    void VisiblePage();
    void End();

    Options options_;
    engine::WebStore store_;
    std::unique_ptr<App> app_;
    std::unique_ptr<engine::WebPage> page_;
    static constexpr std::size_t kFramesTimed = 600;
    std::array<float, kFramesTimed> workMs_{};
    std::uint64_t framesTimed_ = 0;
    bool ended_ = false;
    bool reopenStore_ = false; // once the folder has been loaded again
};

} // namespace lampfall
