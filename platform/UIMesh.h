#pragma once
// Interface graphics produce triangle lists in the element's own units; a mesh effect on the same
// object can rework the vertices before they are drawn.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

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
};

} // namespace engine
