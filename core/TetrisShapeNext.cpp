/*
 * Keeps the preview piece on the spawner's next-piece spot, in a single colour.
 */
#include "core/TetrisShapeNext.h"

#include "core/ColorManager.h"
#include "core/Managers.h"
#include "core/ShapeMovementController.h"
#include "core/SpawnManager.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace lampfall {

void TetrisShapeNext::Awake() {
    movementController = gameObject().GetComponent<ShapeMovementController>();
    AssignRandomColor();
}

// Position and scale are copied again on every update, so the preview follows a spot that moves or
// is resized.
void TetrisShapeNext::Update() {
    const engine::Node& spot = Managers::Spawner()->nextPos->node();
    node().SetPosition(spot.position());
    node().localScale = spot.localScale;
}

// No draw is made: each child sprite gets the palette's first colour, or keeps its own without a
// palette.
void TetrisShapeNext::AssignRandomColor() {
    const ColorManager* palette = Managers::Palette();
    if (!palette || palette->themePack_Gram.empty()) return;
    for (engine::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        sprite->color = palette->themePack_Gram.front();
}

} // namespace lampfall
