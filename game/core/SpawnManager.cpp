/*
 * Copies pieces and previews from template lists and keeps the fall speed on the piece templates.
 * GridManager chooses the kind: it spawns the previewed one, draws a new one into its field i,
 * then calls SpawnNext. Speed changes touch templates, so they reach pieces copied afterwards and
 * not the one already falling.
 */
#include "game/core/SpawnManager.h"

#include "game/core/GameManager.h"
#include "game/core/GridManager.h"
#include "game/core/Levels.h"
#include "game/core/Managers.h"
#include "game/core/ScoreManager.h"
#include "game/core/ShapeMovementController.h"
#include "game/core/TetrisShape.h"
#include "engine/World.h"

namespace lampfall {

// Also false for an empty entry, so callers may dereference the element once this passes.
bool SpawnManager::InList(const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<std::size_t>(index)];
}

// A kind outside the lists is a scene error (`range` beyond the templates): nothing is copied.
void SpawnManager::Spawn(int number) {
    if (!InList(shapeTypes, number)) return;
    engine::GameObject& piece = world().Instantiate(*shapeTypes[static_cast<std::size_t>(number)]);
    // PlaceShape later checks this same object and destroys it if it does not fit.
    temp = piece;
    GameManager* game = Managers::Game();
    game->currentShape = piece.GetComponent<TetrisShape>();
    piece.node().SetParent(game->blockHolder.get(), true);
}

void SpawnManager::SpawnNext() {
    const int kind = Managers::Grid()->i;
    if (!InList(nextShapeTypes, kind)) return;
    engine::GameObject& preview = world().Instantiate(*nextShapeTypes[static_cast<std::size_t>(kind)]);
    preview.node().SetPosition(nextPos->node().position());
    preview.node().SetRotation(engine::Quaternion::Identity());
    nextShape = preview;
    preview.node().SetParent(Managers::Game()->blockHolderMini.get(), true);
}

// Call before SpawnNext, which overwrites the only reference kept here to the old preview.
void SpawnManager::DestroyShapeNext() {
    if (engine::GameObject* preview = nextShape.get()) world().Destroy(*preview);
}

// Both intervals drop together: a copy starts with the first and returns to the second after a
// fast fall.
void SpawnManager::Fast() {
    ForEachTemplateController([](ShapeMovementController& c) {
        c.transitionInterval -= kLevelStep;
        c.myTransitionInterval -= kLevelStep;
    });
}

void SpawnManager::ResetShapeSpeed() {
    ForEachTemplateController([](ShapeMovementController& c) {
        c.transitionInterval = kNormalInterval;
        c.myTransitionInterval = kNormalInterval;
    });
}

void SpawnManager::Start() {
    ResetShapeSpeed();
}

void SpawnManager::Update() {
    // Holds on every frame spent at such a level, so the cut Fast made on reaching it is undone at
    // the next update.
    const bool cycleStart = Levels::lvl == 1 || Levels::lvl % kLevelsPerSpeedCycle == 1;
    if (!ScoreManager::reset && !cycleStart) return;
    ResetShapeSpeed();
    ScoreManager::reset = false;
}

template <class F> void SpawnManager::ForEachTemplateController(F&& f) const {
    for (const engine::Ref<engine::GameObject>& shape : shapeTypes)
        if (shape)
            if (auto* c = shape->GetComponent<ShapeMovementController>()) f(*c);
}

} // namespace lampfall
