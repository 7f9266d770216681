#pragma once
// Puts events into SDL's own queue as the platform would, so tests (and tools) can drive the real
// input path: the mouse, touches, keys, the phone's back key, window and app changes.
#include <cstdint>

#include "engine/Input.h"

namespace engine {

class SdlEventInjector {
public:
    enum class Finger : std::uint8_t { Down, Move, Up };
    enum class Window : std::uint8_t { FocusLost, Minimized, Restored, Close, Exposed };

    // Window coordinates. `synthesized`: made by SDL from a touch.
    static void MouseButton(int x, int y, bool down, bool synthesized = false);
    static void MouseMotion(int x, int y, bool synthesized = false);
    // Normalised to the window. `synthesized`: made by SDL from the mouse.
    static void Touch(Finger phase, std::int64_t finger, float x, float y, bool synthesized = false);
    static void KeyPress(Key key, bool down);
    static void BackButton(bool down);
    // To no window in particular, unless a window id is given.
    static void WindowChange(Window change, std::uint32_t windowId = 0);
    static void WillEnterBackground();
    static void DidEnterBackground();
    static void DidEnterForeground();
    static void LowMemory();
    // What SDL posts when the render targets' pixels, or the whole device, were lost.
    static void RenderReset(bool deviceLost);
    static void Quit();
};

} // namespace engine
