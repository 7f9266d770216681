/*
 * Prepares a piece from its own object and children as it wakes, then has the grid decide its fate
 * at Start. If the cells are free, the grid records the piece; otherwise the piece is destroyed
 * and the grid runs the closing sweep.
 */
#include "game/core/TetrisShape.h"

#include "game/core/ColorManager.h"
#include "game/core/GridManager.h"
#include "game/core/Managers.h"
#include "game/core/ShapeMovementController.h"
#include "game/light/Block.h"
#include "engine/GameObject.h"
#include "engine/PointLight.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"

namespace lampfall {

void TetrisShape::Awake() {
    movementController = gameObject().GetComponent<ShapeMovementController>();
    AssignRandomColor();
    // Emptied first, so the list holds just this object's own blocks whatever it held before.
    block.clear();
    for (Block* b : gameObject().GetComponentsInChildren<Block>())
        block.emplace_back(b);
}

void TetrisShape::Start() {
    GridManager* grid = Managers::Grid();
    if (grid->IsValidGridPosition(node())) {
        grid->UpdateGrid(node());
        return;
    }
    // Topped out: the piece never falls and the board is swept.
    world().Destroy(gameObject());
    // The grid runs the sequence, as this piece's object has just been handed to Destroy.
    grid->StartSequence(grid->ClearBoardGameOverSequence());
}

void TetrisShape::AssignRandomColor() {
    const ColorManager* palette = Managers::Palette();
    if (!palette || palette->themePack_Gram.empty()) return;
    const engine::Color lamp = palette->themePack_Gram.front();
    for (engine::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        sprite->color = lamp;
        if (auto* light = sprite->gameObject().GetComponentInChildren<engine::PointLight>())
            light->color = lamp;
    }
}

} // namespace lampfall
