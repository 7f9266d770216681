#include "game/input/PlayerInputManager.h"

#include <algorithm>
#include <cmath>

#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ShapeMovementController.h"
#include "game/core/TetrisShape.h"
#include "game/input/ButtonControl.h"
#include "game/light/LampResque.h"
#include "game/menus/AspectUtility.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace lampfall {

using engine::Key;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

// ---------------------------------------------------------------- commands

ShapeMovementController* PlayerInputManager::Piece() {
    const TetrisShape* shape = Managers::Game()->currentShape.get();
    return shape ? shape->movementController.get() : nullptr;
}

void PlayerInputManager::MoveLeft() {
    if (ShapeMovementController* piece = Piece()) piece->MoveHorizontal({-1, 0});
}

void PlayerInputManager::MoveRight() {
    if (ShapeMovementController* piece = Piece()) piece->MoveHorizontal({1, 0});
}

void PlayerInputManager::Rotate(bool isCw) {
    if (ShapeMovementController* piece = Piece()) piece->RotateClockWise(isCw);
}

// Until the piece lands; nothing here sets the interval back.
void PlayerInputManager::FastFall() {
    if (ShapeMovementController* piece = Piece()) piece->InstantFall();
}

// ---------------------------------------------------------------- every frame

void PlayerInputManager::Update() {
    if (world().time().timeScale == 0) return;
    if (const LampResque* lamp = LampResque::Instance.get(); lamp && lamp->isSelecting) return;
    HandleKeyboard();
    HandleTouches();
}

// Only keys that went down this frame count.
void PlayerInputManager::HandleKeyboard() {
    const engine::Input& in = world().input();
    if (in.GetKeyDown(Key::A) || in.GetKeyDown(Key::Up))
        Rotate(false);
    else if (in.GetKeyDown(Key::D))
        Rotate(true);

    if (in.GetKeyDown(Key::Left))
        MoveLeft();
    else if (in.GetKeyDown(Key::Right))
        MoveRight();
    else if (in.GetKeyDown(Key::Down))
        FastFall();
}

void PlayerInputManager::HandleTouches() {
    for (const Touch& touch : world().input().touches()) {
        if (touch.phase == TouchPhase::Began) {
            std::erase(controlFingers_, touch.fingerId); // a finger lifted while input stood still
            if (BelongsToControl(touch)) controlFingers_.push_back(touch.fingerId);
        }
        const auto control = std::find(controlFingers_.begin(), controlFingers_.end(), touch.fingerId);
        if (control != controlFingers_.end()) {
            if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
                controlFingers_.erase(control);
            continue;
        }
        switch (touch.phase) {
        case TouchPhase::Began:
            TouchBegan(touch);
            break;
        case TouchPhase::Moved:
            TouchMoved(touch);
            break;
        case TouchPhase::Ended:
            TouchEnded(touch);
            break;
        case TouchPhase::Stationary:
        case TouchPhase::Canceled:
            break;
        }
    }
}

// A press on a block or on the board is still a gesture: only the controls keep their touches.
bool PlayerInputManager::BelongsToControl(const Touch& touch) {
    if (touch.beganOnInterface) return true;
    if (!touch.beganOnObject) return false;
    const engine::GameObject* hit = world().pointer().HitTest(world(), touch.position);
    return hit && hit->GetComponent<ButtonControl>();
}

float PlayerInputManager::SinceTouchBegan() const {
    return static_cast<float>(world().time().time) - _buttonDownPhaseStart;
}

// ---------------------------------------------------------------- gestures

void PlayerInputManager::TouchBegan(const Touch& touch) {
    _startPressPosition = touch.position;
    _endPressPosition = touch.position;
    _buttonDownPhaseStart = static_cast<float>(world().time().time);
    isSwipe = true;
    ShapeMoved = false;
}

// A drag: one column per 50 pixels sideways, measured again from the finger after each column.
void PlayerInputManager::TouchMoved(const Touch& touch) {
    if (SinceTouchBegan() <= quickSwipeInterval) return;
    isSwipe = false;
    _endPressPosition = touch.position;
    _currentSwipe = _endPressPosition - _startPressPosition;
    if (_currentSwipe.x <= -kDragStep) {
        MoveLeft();
        _startPressPosition = touch.position;
        ShapeMoved = true;
    }
    if (_currentSwipe.x >= kDragStep) {
        MoveRight();
        _startPressPosition = touch.position;
        ShapeMoved = true;
    }
}

void PlayerInputManager::TouchEnded(const Touch& touch) {
    _endPressPosition = touch.position;
    _currentSwipe = _endPressPosition - _startPressPosition;
    if (!isSwipe) return;
    const Vector2 swipe = _currentSwipe;
    const float distance = swipe.Magnitude();
    if (SinceTouchBegan() <= quickSwipeInterval) QuickGesture(swipe, distance);
    // A slow release straight down, with no drag step taken, drops the piece as well.
    const bool downward = swipe.y < 0 && std::abs(swipe.x) < std::abs(swipe.y);
    if (distance > kTapTravel && !ShapeMoved && downward) FastFall();
    isSwipe = false;
}

// A tap turns the piece (the right half of the game view one way, the left half the other); a flick
// moves it one column or drops it. An upward flick, or one on the diagonal, does nothing.
void PlayerInputManager::QuickGesture(Vector2 swipe, float distance) {
    if (distance < kTapTravel) {
        // The halves are the game view's; a tap in a bar beside it counts for that side.
        const float half = static_cast<float>(AspectUtility::xOffset() + AspectUtility::screenWidth() / 2);
        Rotate(_startPressPosition.x >= half);
        return;
    }
    if (std::abs(swipe.x) > std::abs(swipe.y)) {
        if (swipe.x >= 0)
            MoveRight();
        else
            MoveLeft();
        return;
    }
    if (swipe.y < 0 && std::abs(swipe.x) < std::abs(swipe.y)) FastFall();
}

} // namespace lampfall
