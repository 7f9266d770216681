/*
 * Turns button presses into moves of the current piece, with the object's name choosing the move.
 * The piece is looked up anew at each event, since the one falling at the press may be gone by the
 * release.
 */
#include "game/input/ButtonControl.h"

#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ShapeMovementController.h"
#include "game/core/TetrisShape.h"
#include "engine/GameObject.h"

namespace lampfall {
namespace {
ShapeMovementController* Piece() {
    const TetrisShape* shape = Managers::Game()->currentShape.get();
    return shape ? shape->movementController.get() : nullptr;
}
} // namespace

void ButtonControl::OnPointerDown() {
    // Comes before the piece is looked up, so a press sounds even when nothing is falling.
    if (audioSource) audioSource->Play();
    ShapeMovementController* piece = Piece();
    if (!piece) return;
    // A name outside this list moves nothing. "freeFall" starts the same fall as "down", but its
    // release does not slow the piece again.
    const std::string& name = gameObject().name;
    if (name == "right")
        piece->MoveHorizontal({1, 0});
    else if (name == "left")
        piece->MoveHorizontal({-1, 0});
    else if (name == "down" || name == "freeFall")
        piece->InstantFall();
    else if (name == "rotate")
        piece->RotateClockWise(false);
}

// Only "down" acts on release: back to the normal rate, if the piece is still falling.
void ButtonControl::OnPointerUp() {
    if (gameObject().name != "down") return;
    if (ShapeMovementController* piece = Piece()) piece->InstantFallSlow();
}

} // namespace lampfall
