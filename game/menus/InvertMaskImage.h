#pragma once
#include <optional>

#include "engine/Math.h"
#include "engine/UIMesh.h"

namespace lampfall {

// Makes the image on its object draw only outside the shape of the fade mask it sits in (the
// nearest ancestor with a fade mask and a rectangle): a frame around a panel, a dimmed screen with
// a window cut out. Outside any mask the image draws whole.
class InvertMaskImage : public engine::ComponentOf<InvertMaskImage, engine::UIMeshEffect> {
public:
    void ModifyMesh(engine::UIMesh& mesh) override;
    std::optional<std::uint64_t> InputsKey() const override;

    // The mask's rectangle in this element's own units (the bounding box, were either turned).
    std::optional<engine::Rect> MaskHole() const;
    // The part of the triangles outside `hole`; colours and texture coordinates follow the cut.
    static void CutOut(engine::UIMesh& mesh, engine::Rect hole);
};

} // namespace lampfall
