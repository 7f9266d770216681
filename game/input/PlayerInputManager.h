#pragma once
#include <vector>

#include "game/input/InputMethod.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace lampfall {

class ShapeMovementController;

// Turns keys and touch gestures into the three commands on the falling piece: move one column,
// turn, fast fall. Keyboard and touch are both read every frame; nothing is read while the game
// is paused or a lamp tap is under way.
class PlayerInputManager : public engine::ComponentOf<PlayerInputManager> {
  public:
    static constexpr float kDragStep = 50;  // pixels of sideways drag per column
    static constexpr float kTapTravel = 10; // pixels a finger may travel and still tap

    InputMethod inputType = InputMethod::TouchInput; // both are read whatever it says
    float tapInterval = 0;                           // no gesture reads it
    float quickSwipeInterval = 0.2f;                 // seconds that separate taps and flicks from drags
    bool isSwipe = false;                            // a touch's release is still to be judged
    bool ShapeMoved = false;                         // the current touch has moved the piece by dragging

    void Update() override;

  private:
    void HandleKeyboard();
    void HandleTouches();
    void TouchBegan(const engine::Touch& touch);
    void TouchMoved(const engine::Touch& touch);
    void TouchEnded(const engine::Touch& touch);
    void QuickGesture(engine::Vector2 swipe, float distance);
    // A touch that begins on an interface control or on a control button belongs to that control.
    bool BelongsToControl(const engine::Touch& touch);
    float SinceTouchBegan() const;

    static ShapeMovementController* Piece();
    static void MoveLeft();
    static void MoveRight();
    static void Rotate(bool isCw);
    static void FastFall();

    engine::Vector2 _startPressPosition;
    engine::Vector2 _endPressPosition;
    engine::Vector2 _currentSwipe;
    float _buttonDownPhaseStart = 0;
    std::vector<int> controlFingers_; // touches that belong to a control, until they end
};

} // namespace lampfall
