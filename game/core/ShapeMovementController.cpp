/*
 * Drives one falling piece by trying each step on its node and asking the grid whether it fits. An
 * accepted step is recorded with UpdateGrid; a refused one is reversed, so the grid still matches
 * the piece. A refused fall step also locks the piece and passes control to
 * GridManager::PlaceShape, which clears rows or ends the game.
 */
#include "game/core/ShapeMovementController.h"

#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/GridManager.h"
#include "game/core/Managers.h"
#include "game/core/TetrisShape.h"
#include "game/light/Block.h"
#include "game/light/LightManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace lampfall {

using engine::Vector3;

namespace {
void PlayStep() {
    if (AudioManager* audio = Managers::Audio()) audio->PlayDropSound();
}
} // namespace

float ShapeMovementController::now() const {
    return static_cast<float>(world().time().time);
}

void ShapeMovementController::Start() {
    inPlay = true;
    lastFall = now();
    childBlocks.clear();
    for (Block* block : gameObject().GetComponentsInChildren<Block>())
        childBlocks.emplace_back(block);
    isPlased = false;
    // With lastFall just set, an interval above 0 makes this return at once, so the first step
    // comes a full interval later.
    FreeFall();
}

// A fast fall's interval of 0 is due at every frame, so the pause has to be asked for itself.
void ShapeMovementController::FreeFall() {
    if (world().time().timeScale == 0) return;
    if (now() - lastFall < transitionInterval) return;
    node().Translate({0, -1, 0});
    PlayStep(); // every step sounds, the one that lands the piece too
    GridManager* grid = Managers::Grid();
    if (grid->IsValidGridPosition(node()))
        grid->UpdateGrid(node());
    else
        Lock();
    // Counts from the step actually taken, so a late frame does not lead to catch-up steps.
    lastFall = now();
}

// The order matters: the blocks must be locked before PlaceShape, since the lamp check after a
// cleared row counts locked, shining blocks only. PlaceShape tests the restored position again,
// and a piece that does not fit even there ends the game.
void ShapeMovementController::Lock() {
    node().Translate({0, 1, 0}); // back where the grid still records it
    SetEnabled(false);
    if (TetrisShape* shape = gameObject().GetComponent<TetrisShape>()) shape->SetEnabled(false);
    // Cleared before PlaceShape, which leads to the next piece being spawned and set as current.
    Managers::Game()->currentShape = nullptr;
    for (const engine::Ref<Block>& block : childBlocks)
        if (block) block->isLocked = true;
    if (LightManager* light = Managers::Light(); light && !light->wasSelected) light->select = true;
    Managers::Grid()->PlaceShape();
}

void ShapeMovementController::MoveHorizontal(engine::Vector2 direction) {
    if (!inPlay) return;
    const float dx = direction == engine::Vector2{1, 0} ? 1.0f : -1.0f;
    node().Translate({dx, 0, 0});
    moveStartTime = now();
    GridManager* grid = Managers::Grid();
    if (!grid->IsValidGridPosition(node())) {
        node().Translate({-dx, 0, 0});
        return;
    }
    grid->UpdateGrid(node());
    PlayStep();
}

void ShapeMovementController::RotateClockWise(bool isCw) {
    if (!inPlay) return;
    const float degrees = isCw ? 90.0f : -90.0f;
    // Copied before the turn, so that undoing it uses exactly the same point.
    const Vector3 pivot = rotationPivot->position();
    node().RotateAround(pivot, Vector3::Forward(), degrees);
    moveStartTime = now();
    GridManager* grid = Managers::Grid();
    if (!grid->IsValidGridPosition(node())) {
        node().RotateAround(pivot, Vector3::Forward(), -degrees);
        return;
    }
    grid->UpdateGrid(node());
    PlayStep();
}

void ShapeMovementController::InstantFall() {
    // Changes this piece only; myTransitionInterval keeps the value that InstantFallSlow restores.
    if (inPlay) transitionInterval = fastTransitionInterval;
}

} // namespace lampfall
