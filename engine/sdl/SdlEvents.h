#pragma once
// SDL's events turned into the game's input and the app's lifecycle. One input path: the left
// mouse button is touch finger 0 and real touches are fingers 1 and up; the mouse events SDL makes
// from touches, and the touches it makes from the mouse, are dropped, so a tap never counts twice.
// Positions handed on are drawable pixels, origin bottom-left, y up.
#include <cstdint>
#include <unordered_map>

#include "engine/Input.h"
#include "engine/Math.h"

union SDL_Event;

namespace engine {

class SdlVideo;
class World;

// What happened to the app since the last poll.
struct SdlLifecycle {
    bool quit = false;    // window closed, SDL_QUIT, the system terminating the app
    bool suspend = false; // focus lost, minimised, about to go to the background: flush the store
    bool resumed = false; // shown, restored or back in the foreground
    bool hidden = false;  // state, not news: nothing can be seen, so draw nothing and wait on events
    // A key went down or a press was let go: what a browser takes as the player's leave to play sound.
    bool playerActed = false;
    bool lowMemory = false; // the system asks the app to give memory back
    bool exposed = false;   // the window's pixels were lost (uncovered, restored): show them again
};

class SdlEvents {
public:
    explicit SdlEvents(const SdlVideo& video);

    // Takes every pending event; input is queued into the world (and the screen size set).
    SdlLifecycle Poll(World& world);
    // As Poll, but first waits up to this long for an event: for a hidden window, so its loop
    // sleeps instead of spinning.
    SdlLifecycle WaitAndPoll(World& world, int timeoutMs);

    bool hidden() const { return hidden_; }
    // Keys, the mouse and touches are not handed on while muted (the app's lifecycle still is): a
    // recording being played back keeps the window's own input out of the game.
    void SetInputMuted(bool muted) { inputMuted_ = muted; }

private:
    void Handle(const SDL_Event& e, World& world, SdlLifecycle& out);
    void HandleWindow(std::uint8_t windowEvent, World& world, SdlLifecycle& out);
    void Queue(World& world, InputEvent::Type type, int finger, Vector2 position);
    Vector2 FromWindow(int x, int y) const;
    Vector2 FromTouch(float x, float y) const;
    int FingerFor(std::int64_t sdlFinger, bool begin);
    void CancelPresses(World& world);

    const SdlVideo& video_;
    bool hidden_ = false;
    bool inputMuted_ = false;
    bool mouseHeld_ = false;
    Vector2 lastMouse_;
    struct Finger {
        int id = 0;
        Vector2 last;
    };
    std::unordered_map<std::int64_t, Finger> fingers_;
};

} // namespace engine
