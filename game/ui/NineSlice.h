#pragma once
#include "engine/Component.h"
#include "engine/UIMesh.h"

namespace lampfall {

// Draws a rounded panel at any size with corners of one fixed size: the picture is cut into a
// three-by-three grid, the corners keep their size and the edges and middle stretch.
class NineSlice : public engine::ComponentOf<NineSlice, engine::UIMeshEffect> {
  public:
    float border = 40;           // the corners' size on the canvas
    float textureBorder = 0.25f; // the corners' share of the picture (a rounded panel's radius)

    void ModifyMesh(engine::UIMesh& mesh) override;
    std::optional<std::uint64_t> InputsKey() const override;
};

} // namespace lampfall
