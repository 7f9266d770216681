#include "engine/Input.h"

#include <algorithm>

namespace engine {

Touch* Input::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::BeginFrame() {
    tookEvents_ = !queued_.empty();
    down_.fill(false);
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // A finger that began this frame keeps its later events for the next frame, so that a quick
    // tap is seen as a begin and then an end rather than lost.
    std::vector<int> heldBack;
    deferred_.clear();
    for (const InputEvent& e : queued_) {
        const bool touchEvent = e.type == InputEvent::Type::TouchMove || e.type == InputEvent::Type::TouchUp ||
                                e.type == InputEvent::Type::TouchDown;
        if (touchEvent && std::find(heldBack.begin(), heldBack.end(), e.finger) != heldBack.end()) {
            deferred_.push_back(e);
            continue;
        }
        if (!Apply(e)) {
            deferred_.push_back(e);
            heldBack.push_back(e.finger);
        }
    }
    queued_.swap(deferred_);
    if (!touches_.empty()) {
        pointer_ = touches_.front().position;
        pointerKnown_ = true;
    }
}

// False when the event must wait for the next frame.
bool Input::Apply(const InputEvent& e) {
    switch (e.type) {
    case InputEvent::Type::KeyDown:
        if (!held_[Index(e.key)]) down_[Index(e.key)] = true;
        held_[Index(e.key)] = true;
        return true;
    case InputEvent::Type::KeyUp: held_[Index(e.key)] = false; return true;
    case InputEvent::Type::PointerMove:
        pointer_ = e.position;
        pointerKnown_ = true;
        return true;
    case InputEvent::Type::TouchDown:
        if (Touch* t = FindTouch(e.finger)) {
            // The same finger again before its last touch was seen to end: end that one first.
            if (t->phase != TouchPhase::Began && t->phase != TouchPhase::Ended) t->phase = TouchPhase::Ended;
            return false;
        }
        touches_.push_back({.fingerId = e.finger, .phase = TouchPhase::Began, .position = e.position, .deltaPosition = {}});
        return true;
    case InputEvent::Type::TouchMove:
    case InputEvent::Type::TouchUp: {
        Touch* t = FindTouch(e.finger);
        if (!t) return true; // a move or release of a touch we never saw begin
        if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended) return false;
        t->deltaPosition = t->deltaPosition + (e.position - t->position);
        t->position = e.position;
        t->phase = e.type == InputEvent::Type::TouchUp ? TouchPhase::Ended : TouchPhase::Moved;
        return true;
    }
    }
    return true;
}

void Input::Clear() {
    queued_.clear();
    touches_.clear();
    down_.fill(false);
    held_.fill(false);
}

} // namespace engine
