#pragma once
#include <vector>

#include "game/core/ShapeType.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace lampfall {

class Block;
class ShapeMovementController;

// A falling piece: takes the lamp colour when it is made, and before its first frame either enters
// the playfield or, finding its cells taken, ends the game.
class TetrisShape : public engine::ComponentOf<TetrisShape> {
  public:
    ShapeType type = ShapeType::I; // the template's kind; the spawner's lists decide what falls
    engine::Ref<ShapeMovementController> movementController;
    std::vector<engine::Ref<Block>> block;

    void Awake() override;
    void Start() override;

    // Every sprite of the piece, and the first light on or below each, in the palette's first
    // colour: every piece is the same lamp colour.
    void AssignRandomColor();
};

} // namespace lampfall
