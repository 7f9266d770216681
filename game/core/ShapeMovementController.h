#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace lampfall {

class Block;

// Makes a piece fall one row per interval of game time, move one column, turn a quarter about its
// pivot, and lock when it cannot fall further. Every step is tried, asked of the grid, and undone
// in the same call if the grid refuses it, so the player never sees a refused position.
class ShapeMovementController : public engine::ComponentOf<ShapeMovementController> {
  public:
    engine::Ref<engine::Node> rotationPivot;
    float transitionInterval = 1;     // seconds between fall steps now
    float myTransitionInterval = 1;   // the normal interval, back when a fast fall ends
    float fastTransitionInterval = 0; // 0: one row every frame
    std::vector<engine::Ref<Block>> childBlocks;

    void Start() override;

    // One fall step if the interval has passed; a refused step locks the piece.
    void FreeFall();
    void ShapeUpdate() { FreeFall(); }
    // The player's commands, which do nothing before the piece is in play.
    // One column right for exactly (1, 0), left for anything else.
    void MoveHorizontal(engine::Vector2 direction);
    // True: a quarter turn counter-clockwise on screen; false: clockwise.
    void RotateClockWise(bool isCw);
    void InstantFall();
    void InstantFallSlow() { transitionInterval = myTransitionInterval; }

  private:
    void Lock();
    float now() const;

    float lastFall = 0;
    float minMoveTime = 0.1f; // kept with the piece data; no step consults it
    float moveStartTime = 0;  // noted at every move and turn; no step consults it
    bool isPlased = false;    // no step consults it
    // From the piece's first frame, when it has passed its entry check. A piece copied in the
    // frame of a lock is current before that: a command then could carry it off taken cells.
    bool inPlay = false;
};

} // namespace lampfall
