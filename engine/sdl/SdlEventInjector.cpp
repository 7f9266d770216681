/*
 * Fills in SDL events by hand and pushes them into SDL's queue, where they wait until something
 * polls them. Each call makes one event, so a click or a key stroke takes two calls, down and then
 * up. Every event starts zeroed, and fields not set here stay zero.
 */
#include "engine/sdl/SdlEventInjector.h"

#include <SDL.h>

namespace engine {
namespace {

// Takes the event by value, so the time is stamped on a copy; SDL copies it again into its queue,
// so the local may go.
void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

SDL_Keycode KeycodeOf(Key key) {
    switch (key) {
    case Key::Left:
        return SDLK_LEFT;
    case Key::Right:
        return SDLK_RIGHT;
    case Key::Up:
        return SDLK_UP;
    case Key::Down:
        return SDLK_DOWN;
    case Key::A:
        return SDLK_a;
    case Key::D:
        return SDLK_d;
    case Key::Escape:
        return SDLK_ESCAPE;
    case Key::Space:
        return SDLK_SPACE;
    case Key::Enter:
        return SDLK_RETURN;
    // Count is no real key and comes out as SDLK_UNKNOWN, which SdlEvents maps to nothing.
    case Key::Count:
        break;
    }
    return SDLK_UNKNOWN;
}

// The zeroed `repeat` matters: SdlEvents skips repeated keys.
void PushKey(SDL_Keycode sym, SDL_Scancode scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    Push(e);
}

} // namespace

void SdlEventInjector::MouseButton(int x, int y, bool down, bool synthesized) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    // SdlEvents drops events carrying SDL_TOUCH_MOUSEID, so `synthesized` tests that a touch is
    // not counted twice.
    e.button.which = synthesized ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    Push(e);
}

// Carries no button state; SdlEvents decides between a drag and a hover from the button events it
// saw before.
void SdlEventInjector::MouseMotion(int x, int y, bool synthesized) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = synthesized ? SDL_TOUCH_MOUSEID : 0;
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
}

void SdlEventInjector::Touch(Finger phase, std::int64_t finger, float x, float y, bool synthesized) {
    SDL_Event e{};
    e.type = phase == Finger::Down ? SDL_FINGERDOWN : phase == Finger::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
    // Any id other than SDL_MOUSE_TOUCHID passes for a real touch device; 1 is such an id.
    e.tfinger.touchId = synthesized ? SDL_MOUSE_TOUCHID : 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1;
    Push(e);
}

void SdlEventInjector::KeyPress(Key key, bool down) {
    // With no scancode given, SdlEvents has to recognise the key by its keycode.
    PushKey(KeycodeOf(key), SDL_SCANCODE_UNKNOWN, down);
}

void SdlEventInjector::BackButton(bool down) {
    PushKey(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, down);
}

void SdlEventInjector::WindowChange(Window change, std::uint32_t windowId) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // SdlEvents takes id 0 as meant for any window, and otherwise accepts only its own window's
    // id.
    e.window.windowID = windowId;
    switch (change) {
    case Window::FocusLost:
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        break;
    case Window::Minimized:
        e.window.event = SDL_WINDOWEVENT_MINIMIZED;
        break;
    case Window::Restored:
        e.window.event = SDL_WINDOWEVENT_RESTORED;
        break;
    case Window::Close:
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        break;
    case Window::Exposed:
        e.window.event = SDL_WINDOWEVENT_EXPOSED;
        break;
    }
    Push(e);
}

// This makes SdlEvents report a suspend, but only DidEnterBackground marks the app hidden, so a
// full trip needs both, in that order.
void SdlEventInjector::WillEnterBackground() {
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    Push(e);
}

void SdlEventInjector::DidEnterBackground() {
    SDL_Event e{};
    e.type = SDL_APP_DIDENTERBACKGROUND;
    Push(e);
}

void SdlEventInjector::DidEnterForeground() {
    SDL_Event e{};
    e.type = SDL_APP_DIDENTERFOREGROUND;
    Push(e);
}

void SdlEventInjector::LowMemory() {
    SDL_Event e{};
    e.type = SDL_APP_LOWMEMORY;
    Push(e);
}

void SdlEventInjector::RenderReset(bool deviceLost) {
    SDL_Event e{};
    // A device reset loses the textures as well, a targets reset only what was drawn into render
    // targets.
    e.type = deviceLost ? SDL_RENDER_DEVICE_RESET : SDL_RENDER_TARGETS_RESET;
    Push(e);
}

// Ends the run as Window::Close does, but without regard to any window id.
void SdlEventInjector::Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
}

} // namespace engine
