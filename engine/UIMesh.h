#pragma once
// Interface graphics produce triangle lists in the element's own units; a mesh effect on the same
// object can rework the vertices before they are drawn.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct UIVertex {
    Vector2 position;
    Color color;
    Vector2 uv; // into the graphic's texture (the text's picture for labels)
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices; // triangles

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void AddQuad(Rect r, Color c, Rect uv = {0, 0, 1, 1});
};

class UIMeshEffect : public Component {
public:
    virtual void ModifyMesh(UIMesh& mesh) = 0;
    // A hash of everything ModifyMesh's result depends on besides the mesh it is given: while it
    // and the graphic's own mesh stay the same, the painter draws the reworked mesh it kept. An
    // effect without one is run every time its graphic is drawn.
    virtual std::optional<std::uint64_t> InputsKey() const { return std::nullopt; }
};

} // namespace engine
