/*
 * Turns a running game into a heavy test board through the spawner, the grid and the light
 * manager. HoldTopPiece, LayNearlyFullRows and FailLamps each check first that a game is under way
 * and change nothing if it is not.
 */
#include "game/core/WorstBoard.h"

#include "engine/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/GridManager.h"
#include "game/core/Managers.h"
#include "game/core/ShapeMovementController.h"
#include "game/core/ShapeType.h"
#include "game/core/SpawnManager.h"
#include "game/core/TetrisShape.h"
#include "game/light/Block.h"
#include "game/light/LightManager.h"

namespace lampfall {
namespace {

constexpr float kHeld = 1e9f; // a fall interval no measurement reaches

// A true result also vouches for the spawner and the grid, so callers use both without a check of
// their own. The light manager is not covered; FailLamps tests it separately.
bool GameUnderWay() {
    const GameManager* game = Managers::Game();
    return game && game->isGameActive && Managers::Spawner() && Managers::Grid();
}

} // namespace

int WorstBoard::GapOf(int row) {
    // Row 0 gives 3 and row 1 gives 10, before the remainder brings the number back within the
    // columns.
    return (row * 7 + 3) % GridManager::kColumns;
}

bool WorstBoard::HoldTopPiece(engine::World& world) {
    if (!GameUnderWay()) return false;
    GameManager& game = *Managers::Game();
    if (TetrisShape* shape = game.currentShape.get()) world.Destroy(shape->gameObject());
    Managers::Spawner()->Spawn(static_cast<int>(ShapeType::I));
    if (!game.currentShape) return false;
    game.currentShape->node().Translate({0, 1, 0});
    game.currentShape->movementController->transitionInterval = kHeld;
    return true;
}

bool WorstBoard::LayNearlyFullRows(engine::World& world) {
    if (!GameUnderWay()) return false;
    const engine::GameObject& piece =
        *Managers::Spawner()->shapeTypes[static_cast<std::size_t>(ShapeType::O)];
    const engine::GameObject* lamp = nullptr;
    // The loop runs on after a match, so the last child tagged Block is the one copied. With none,
    // the method returns before the remnant is created.
    for (const engine::Node* child : piece.node().children())
        if (child->gameObject().CompareTag("Block")) lamp = &child->gameObject();
    if (!lamp) return false;

    engine::GameObject& remnant = world.CreateObject("remnant", Managers::Game()->blockHolder.get());
    for (int row = 0; row < GridManager::kRows - 1; ++row)
        for (int column = 0; column < GridManager::kColumns; ++column) {
            if (column == GapOf(row)) continue;
            engine::GameObject& block = world.Instantiate(*lamp, &remnant.node());
            block.node().SetPosition({static_cast<float>(column), static_cast<float>(row), 0});
            block.GetComponent<Block>()->isLocked = true;
        }
    // One call records the whole remnant, so it has to follow the placing of the last block.
    Managers::Grid()->UpdateGrid(remnant.node());
    return true;
}

bool WorstBoard::FailLamps(int lamps) {
    LightManager* light = Managers::Light();
    if (!GameUnderWay() || !light) return false;
    for (int i = 0; i < lamps; ++i)
        light->SelectBlock();
    return true;
}

} // namespace lampfall
