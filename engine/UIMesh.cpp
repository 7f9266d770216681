#include "engine/UIMesh.h"

namespace engine {

void UIMesh::AddQuad(Rect r, Color c, Rect uv) {
    const int base = static_cast<int>(vertices.size());
    // uv v runs down the picture while y runs up the screen.
    vertices.push_back({{r.x, r.y}, c, {uv.x, uv.y + uv.height}});
    vertices.push_back({{r.x + r.width, r.y}, c, {uv.x + uv.width, uv.y + uv.height}});
    vertices.push_back({{r.x + r.width, r.y + r.height}, c, {uv.x + uv.width, uv.y}});
    vertices.push_back({{r.x, r.y + r.height}, c, {uv.x, uv.y}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

} // namespace engine
