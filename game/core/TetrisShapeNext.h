#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace lampfall {

class ShapeMovementController;

// The preview of the next piece: the lamp colour, kept on the spawner's preview spot.
class TetrisShapeNext : public engine::ComponentOf<TetrisShapeNext> {
  public:
    engine::Ref<ShapeMovementController> movementController; // none on the game's previews

    void Awake() override;
    void Update() override;
    void AssignRandomColor();
};

} // namespace lampfall
