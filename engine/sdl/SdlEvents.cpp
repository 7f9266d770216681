/*
 * Drains SDL's queue and splits it in two: presses, moves and keys go to the world's input, while
 * app and window changes become flags for the caller. The mouse acts as finger 0 and touches get
 * ids from 1, both in drawable pixels with y up. Held presses and hidden_ are kept between calls,
 * so losing the screen can end what an earlier call began. While inputMuted_ is set nothing is
 * queued, yet presses are still tracked and the flags still set.
 */
#include "engine/sdl/SdlEvents.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/World.h"
#include "engine/sdl/SdlVideo.h"

namespace engine {
namespace {

std::optional<Key> KeyOf(const SDL_Keysym& k) {
    // The phone's back key is Escape to the game, whichever way the platform reports it.
    if (k.scancode == SDL_SCANCODE_AC_BACK) return Key::Escape;
    // Keycodes follow the keyboard layout, so A and D are the keys that type those letters,
    // wherever they sit. Other keys give nullopt and are not queued.
    switch (k.sym) {
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_a:
        return Key::A;
    case SDLK_d:
        return Key::D;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    default:
        return std::nullopt;
    }
}

} // namespace

SdlEvents::SdlEvents(const SdlVideo& video) : video_(video) {
    // One input path: SDL must not make mouse events from touches nor touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// Sleeps until one event comes or the time runs out, then drains the rest without waiting. The
// event that ended the wait is already off the queue, so its flags are merged with those from
// Poll.
SdlLifecycle SdlEvents::WaitAndPoll(World& world, int timeoutMs) {
    SDL_Event e;
    SdlLifecycle out;
    if (SDL_WaitEventTimeout(&e, timeoutMs)) Handle(e, world, out);
    const SdlLifecycle rest = Poll(world);
    out.quit |= rest.quit;
    out.suspend |= rest.suspend;
    out.resumed |= rest.resumed;
    out.playerActed |= rest.playerActed;
    out.lowMemory |= rest.lowMemory;
    out.exposed |= rest.exposed;
    out.hidden = hidden_;
    return out;
}

SdlLifecycle SdlEvents::Poll(World& world) {
    const PixelSize size = video_.drawableSize();
    // Set on each poll, events or not, so the input's size is current before positions in that
    // size are queued.
    world.input().SetScreenSize(size.width, size.height);
    SdlLifecycle out;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Handle(e, world, out);
    // The other flags say what happened during the drain, this one how it ended: minimized and
    // then restored in one poll gives suspend and resumed both true, hidden false.
    out.hidden = hidden_;
    return out;
}

void SdlEvents::Handle(const SDL_Event& e, World& world, SdlLifecycle& out) {
    using T = InputEvent::Type;
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        out.quit = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        out.suspend = true;
        CancelPresses(world);
        break;
    case SDL_APP_DIDENTERBACKGROUND:
        hidden_ = true;
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        hidden_ = false;
        out.resumed = true;
        break;
    case SDL_APP_LOWMEMORY:
        out.lowMemory = true;
        break;
    case SDL_WINDOWEVENT:
        // A window of an earlier run in this process leaves its last events in SDL's queue: they
        // are not this run's news (one pushed for no window in particular is).
        if (e.window.windowID == 0 || e.window.windowID == video_.windowId())
            HandleWindow(e.window.event, world, out);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key repeats in SDL; skipping repeats leaves one KeyDown per press.
        if (e.key.repeat) break;
        // Keys without a mapping count as the player acting too, even while muted. Keys count when
        // pressed, the mouse and fingers when released.
        out.playerActed |= e.type == SDL_KEYDOWN;
        if (auto key = KeyOf(e.key.keysym); key && !inputMuted_)
            world.input().Queue({.type = e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp,
                                 .key = *key,
                                 .finger = 0,
                                 .position = {}});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        lastMouse_ = FromWindow(e.button.x, e.button.y);
        // mouseHeld_ keeps downs and ups paired: a release that arrives after CancelPresses has
        // ended the press queues nothing.
        if (e.type == SDL_MOUSEBUTTONDOWN && !mouseHeld_) Queue(world, T::TouchDown, 0, lastMouse_);
        if (e.type == SDL_MOUSEBUTTONUP && mouseHeld_) Queue(world, T::TouchUp, 0, lastMouse_);
        out.playerActed |= e.type == SDL_MOUSEBUTTONUP;
        mouseHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        lastMouse_ = FromWindow(e.motion.x, e.motion.y);
        // Without the button held, the pointer only hovers, which is not a touch.
        Queue(world, mouseHeld_ ? T::TouchMove : T::PointerMove, 0, lastMouse_);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        const int finger = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        // A move or lift of a finger not being tracked, for instance after CancelPresses, is
        // ignored.
        if (finger == 0) break;
        const T type = e.type == SDL_FINGERDOWN ? T::TouchDown
                       : e.type == SDL_FINGERUP ? T::TouchUp
                                                : T::TouchMove;
        const Vector2 at = FromTouch(e.tfinger.x, e.tfinger.y);
        // CancelPresses lifts the finger here if SDL never reports its release.
        fingers_[e.tfinger.fingerId].last = at;
        Queue(world, type, finger, at);
        // Erased only once the release is queued; this frees the id for the next finger.
        if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
        out.playerActed |= e.type == SDL_FINGERUP;
        break;
    }
    default:
        break;
    }
}

void SdlEvents::HandleWindow(std::uint8_t windowEvent, World& world, SdlLifecycle& out) {
    switch (windowEvent) {
    case SDL_WINDOWEVENT_CLOSE:
        out.quit = true;
        break;
    // The window may still be visible without focus, so hidden_ is left alone.
    case SDL_WINDOWEVENT_FOCUS_LOST:
        out.suspend = true;
        CancelPresses(world);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        out.suspend = true;
        hidden_ = true;
        CancelPresses(world);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
        // A window maximized while already visible has not come back from anything, so only a
        // hidden one reports resumed.
        if (hidden_) out.resumed = true;
        hidden_ = false;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        out.exposed = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        const PixelSize size = video_.drawableSize();
        // Updated at once, so later events in the same drain go with the new size.
        world.input().SetScreenSize(size.width, size.height);
        break;
    }
    default:
        break;
    }
}

void SdlEvents::Queue(World& world, InputEvent::Type type, int finger, Vector2 position) {
    if (inputMuted_) return;
    // Key::Count fills the key field to mean no key.
    world.input().Queue({.type = type, .key = Key::Count, .finger = finger, .position = position});
}

// A press held while the app loses the screen may never see its release: end it where it was.
void SdlEvents::CancelPresses(World& world) {
    // The state is cleared after the releases are queued, so a second call, as when focus loss
    // follows minimizing, queues nothing more.
    if (mouseHeld_) Queue(world, InputEvent::Type::TouchUp, 0, lastMouse_);
    mouseHeld_ = false;
    for (const auto& [sdlFinger, f] : fingers_)
        Queue(world, InputEvent::Type::TouchUp, f.id, f.last);
    fingers_.clear();
}

// Window coordinates to drawable pixels (they differ on a high-density display), at the centre of
// the pixel, y up.
Vector2 SdlEvents::FromWindow(int x, int y) const {
    const PixelSize drawable = video_.drawableSize(), window = video_.windowSize();
    const float sx = window.width > 0 ? float(drawable.width) / float(window.width) : 1.0f;
    const float sy = window.height > 0 ? float(drawable.height) / float(window.height) : 1.0f;
    // With a 400 x 300 window on 800 x 600 pixels both scales are 2, so (10, 0) becomes (21, 599).
    // A window size of zero falls back to scale 1 rather than dividing by it.
    return {(float(x) + 0.5f) * sx, float(drawable.height) - (float(y) + 0.5f) * sy};
}

// Touches come normalised to the window.
Vector2 SdlEvents::FromTouch(float x, float y) const {
    const PixelSize drawable = video_.drawableSize();
    // On a drawable 1000 pixels high, y = 0.25 from the top becomes 750 from the bottom. Touches
    // are fractions, not whole pixels, so no half pixel is added.
    return {x * float(drawable.width), (1 - y) * float(drawable.height)};
}

// Small ids from 1 up, reused once a finger lifts; 0 stays the mouse's.
int SdlEvents::FingerFor(std::int64_t sdlFinger, bool begin) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second.id;
    if (!begin) return 0;
    // The lowest free id is taken: with ids 1 and 2 held, lifting 1 gives the next finger 1 again,
    // while the other keeps 2.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second.id == id; }))
        ++id;
    // The position is a placeholder; Handle writes the real one right after this returns.
    fingers_[sdlFinger] = {id, {}};
    return id;
}

} // namespace engine
