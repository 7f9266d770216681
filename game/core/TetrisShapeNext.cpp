/*
 * Tints the preview once as it wakes, then pins it to the spawner's spot every frame, so moving or
 * rescaling the spot carries the preview along.
 */
#include "game/core/TetrisShapeNext.h"

#include "game/core/ColorManager.h"
#include "game/core/Managers.h"
#include "game/core/ShapeMovementController.h"
#include "game/core/SpawnManager.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace lampfall {

void TetrisShapeNext::Awake() {
    movementController = gameObject().GetComponent<ShapeMovementController>();
    AssignRandomColor();
}

void TetrisShapeNext::Update() {
    const engine::Node& spot = Managers::Spawner()->nextPos->node();
    node().SetPosition(spot.position());
    // The local scale is copied as it stands, so scaling by the parents of either node is not
    // evened out.
    node().localScale = spot.localScale;
}

void TetrisShapeNext::AssignRandomColor() {
    const ColorManager* palette = Managers::Palette();
    if (!palette || palette->themePack_Gram.empty()) return;
    for (engine::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        sprite->color = palette->themePack_Gram.front();
}

} // namespace lampfall
