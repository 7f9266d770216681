#pragma once
// What the player did, as the game reads it each frame: keys that went down, touches with their
// phase, the pointer, the screen size. Backends and scripts queue raw events; the engine turns
// them into this frame's state once, at the start of the frame.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class Key : std::uint8_t { Left, Right, Up, Down, A, D, Escape, Space, Enter, Count };

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;      // screen pixels, origin bottom-left, y up
    Vector2 deltaPosition; // since the last frame
    // Where the touch began: on an interface element, or on an object with a collider. The game's
    // gestures ignore such touches, so a press on a button is not also a tap.
    bool beganOnInterface = false;
    bool beganOnObject = false;
};

struct InputEvent {
    enum class Type : std::uint8_t { KeyDown, KeyUp, TouchDown, TouchMove, TouchUp, PointerMove };
    Type type = Type::KeyDown;
    Key key = Key::Count;
    int finger = 0;
    Vector2 position;
};

class Input {
public:
    void Queue(const InputEvent& e) {
        queued_.push_back(e);
        if (listener_) listener_(e);
    }
    // Told of every event as it is queued, whoever queues it: where a recording of the run listens.
    void SetListener(std::function<void(const InputEvent&)> listener) { listener_ = std::move(listener); }
    void SetScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
    // Takes the queued events into this frame's state.
    void BeginFrame();

    bool GetKeyDown(Key k) const { return down_[Index(k)]; }
    bool GetKey(Key k) const { return held_[Index(k)]; }

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_.at(static_cast<std::size_t>(i)); }
    Touch* FindTouch(int fingerId);
    // For the pointer phase, which marks where each touch began.
    std::vector<Touch>& mutableTouches() { return touches_; }

    // The primary pointer: the first touch, or the mouse when it hovers.
    Vector2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return !touches_.empty() && touches_.front().phase != TouchPhase::Ended; }
    bool pointerKnown() const { return pointerKnown_; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    void Clear();

    // The next frame has input to take: events wait for it, or a touch is down or has just ended.
    bool busy() const { return !queued_.empty() || !touches_.empty(); }
    // The last BeginFrame took events.
    bool tookEvents() const { return tookEvents_; }

private:
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    bool Apply(const InputEvent& e);

    std::vector<InputEvent> queued_, deferred_;
    std::function<void(const InputEvent&)> listener_;
    std::vector<Touch> touches_;
    std::array<bool, static_cast<std::size_t>(Key::Count)> down_{}, held_{};
    Vector2 pointer_;
    bool pointerKnown_ = false;
    bool tookEvents_ = false;
    int screenWidth_ = 1080, screenHeight_ = 1920;
};

} // namespace engine
