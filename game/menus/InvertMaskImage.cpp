/*
 * Cuts a rectangular hole out of an interface element's mesh where an ancestor's mask lies and
 * keeps the rest. ModifyMesh gets the hole from MaskHole, in the element's own units, and CutOut
 * clips each triangle against four bands around it, adding every remaining piece as a triangle
 * fan. InputsKey hashes the same rectangle, so a change in the hole changes the key.
 */
#include "game/menus/InvertMaskImage.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/CanvasLayout.h"
#include "engine/FadeMask.h"
#include "engine/GameObject.h"
#include "engine/Hash.h"
#include "engine/Node.h"
#include "engine/UIRect.h"

namespace lampfall {
namespace {

using engine::Rect;
using engine::UIVertex;
using engine::Vector2;
using Polygon = std::vector<UIVertex>;

// Colour and texture coordinates are blended along with the position, so a cut edge shows what the
// whole triangle showed there.
UIVertex Between(const UIVertex& a, const UIVertex& b, float t) {
    using engine::Lerp;
    return {{Lerp(a.position.x, b.position.x, t), Lerp(a.position.y, b.position.y, t)},
            {Lerp(a.color.r, b.color.r, t), Lerp(a.color.g, b.color.g, t), Lerp(a.color.b, b.color.b, t),
             Lerp(a.color.a, b.color.a, t)},
            {Lerp(a.uv.x, b.uv.x, t), Lerp(a.uv.y, b.uv.y, t)}};
}

// Keeps the part of the polygon where sign * (coordinate - edge) >= 0.
Polygon ClipHalf(const Polygon& in, bool alongX, float edge, float sign) {
    const auto side = [&](const UIVertex& v) {
        return sign * ((alongX ? v.position.x : v.position.y) - edge);
    };
    Polygon out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const UIVertex& a = in[i];
        const UIVertex& b = in[(i + 1) % in.size()];
        const float sa = side(a), sb = side(b);
        if (sa >= 0) out.push_back(a);
        // The two sides differ in sign here, so sa - sb can't be zero. For edge 4 and sign 1, a at
        // 2 and b at 6 give sa = -2 and sb = 2, so t = 0.5 and the new corner lies at 4.
        if ((sa >= 0) != (sb >= 0)) out.push_back(Between(a, b, sa / (sa - sb)));
    }
    return out;
}

// The plane outside the hole as four bands that do not overlap: below, above, then left and right
// of the hole between those two.
struct Band {
    // An unset limit leaves the band open on that side.
    std::optional<float> minX = {}, maxX = {}, minY = {}, maxY = {};
};

// For a hole at (2, 3), 4 wide and 5 high, the bands are y up to 3, y from 8, and between those x
// up to 2 and x from 6.
std::array<Band, 4> BandsAround(Rect hole) {
    const float top = hole.y + hole.height, right = hole.x + hole.width;
    return {{{.maxY = hole.y},
             {.minY = top},
             {.maxX = hole.x, .minY = hole.y, .maxY = top},
             {.minX = right, .minY = hole.y, .maxY = top}}};
}

// Clipping a triangle by straight edges leaves it convex, which AddFan relies on.
Polygon ClipToBand(Polygon p, const Band& band) {
    if (band.minX && !p.empty()) p = ClipHalf(p, true, *band.minX, 1);
    if (band.maxX && !p.empty()) p = ClipHalf(p, true, *band.maxX, -1);
    if (band.minY && !p.empty()) p = ClipHalf(p, false, *band.minY, 1);
    if (band.maxY && !p.empty()) p = ClipHalf(p, false, *band.maxY, -1);
    return p;
}

// Five corners become the triangles 0-1-2, 0-2-3 and 0-3-4, shifted by `base` past the vertices
// already in the mesh. Fewer than three corners enclose no area and add nothing.
void AddFan(engine::UIMesh& mesh, const Polygon& p) {
    if (p.size() < 3) return;
    const int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), p.begin(), p.end());
    for (int k = 1; k + 1 < static_cast<int>(p.size()); ++k)
        for (int i : {0, k, k + 1})
            mesh.indices.push_back(base + i);
}

// Compares the bounding box of the whole mesh, so it can say yes where no triangle meets the hole;
// the cut then only splits triangles without removing area. Merely touching edges don't count.
bool Overlaps(const engine::UIMesh& mesh, Rect hole) {
    if (mesh.vertices.empty()) return false;
    Vector2 lo = mesh.vertices.front().position, hi = lo;
    for (const UIVertex& v : mesh.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return hi.x > hole.x && lo.x < hole.x + hole.width && hi.y > hole.y && lo.y < hole.y + hole.height;
}

// Undoes the element's placement: canvas units back to its own units.
struct CanvasToLocal {
    Vector2 origin, ex, ey;
    float det;

    // Three probe points give the element's origin and its two unit axes in canvas units, which
    // describe any placement made of moves, turns, scales and skews.
    explicit CanvasToLocal(const engine::GameObject& element) {
        origin = engine::CanvasLayout::ToCanvas(element, {0, 0});
        ex = engine::CanvasLayout::ToCanvas(element, {1, 0}) - origin;
        ey = engine::CanvasLayout::ToCanvas(element, {0, 1}) - origin;
        det = ex.x * ey.y - ex.y * ey.x;
    }
    // Solves d = x * ex + y * ey, so `det` must not be zero. With origin (10, 20) and a scale of
    // 2, det is 4 and the canvas point (14, 26) gives d = (4, 6) and the local point (2, 3).
    Vector2 operator()(Vector2 canvas) const {
        const Vector2 d = canvas - origin;
        return {(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
    }
};

} // namespace

void InvertMaskImage::ModifyMesh(engine::UIMesh& mesh) {
    if (!isActiveAndEnabled()) return;
    if (const std::optional<Rect> hole = MaskHole()) CutOut(mesh, *hole);
}

// The hole follows the mask and this element wherever either is placed.
std::optional<std::uint64_t> InvertMaskImage::InputsKey() const {
    engine::Hash key;
    key.Add(isActiveAndEnabled());
    if (const std::optional<Rect> hole = MaskHole()) key.Add(*hole);
    return key.value();
}

std::optional<Rect> InvertMaskImage::MaskHole() const {
    const engine::GameObject* mask = nullptr;
    // The search starts at the parent, so a mask on this element itself is ignored, and it stops
    // at the nearest ancestor that has both components.
    for (engine::Node* n = node().parent(); n && !mask; n = n->parent())
        if (n->gameObject().GetComponent<engine::FadeMask>() &&
            n->gameObject().GetComponent<engine::UIRect>())
            mask = &n->gameObject();
    if (!mask) return std::nullopt;
    const CanvasToLocal toLocal(gameObject());
    if (toLocal.det == 0) return std::nullopt; // a flattened element draws nothing either way
    const Rect r = mask->GetComponent<engine::UIRect>()->LocalRect();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    // All four corners are converted because the mask may be turned relative to this element. The
    // hole is then the upright box around them: a square of side 2 turned by 45 degrees cuts a box
    // about 2.83 across.
    for (Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x, r.y + r.height},
                           Vector2{r.x + r.width, r.y + r.height}}) {
        const Vector2 p = toLocal(engine::CanvasLayout::ToCanvas(*mask, corner));
        minX = first ? p.x : std::min(minX, p.x);
        maxX = first ? p.x : std::max(maxX, p.x);
        minY = first ? p.y : std::min(minY, p.y);
        maxY = first ? p.y : std::max(maxY, p.y);
        first = false;
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

void InvertMaskImage::CutOut(engine::UIMesh& mesh, Rect hole) {
    if (!Overlaps(mesh, hole)) return; // untouched, so its quads stay quads for the renderer
    // The triangles are read from this copy while the pieces are written into the cleared mesh.
    const engine::UIMesh whole = mesh;
    mesh.Clear();
    // Written as t + 2 because subtracting from an unsigned size below 2 would wrap; leftover
    // indices that make no full triangle are dropped.
    for (std::size_t t = 0; t + 2 < whole.indices.size(); t += 3) {
        const Polygon triangle{whole.vertices[std::size_t(whole.indices[t])],
                               whole.vertices[std::size_t(whole.indices[t + 1])],
                               whole.vertices[std::size_t(whole.indices[t + 2])]};
        for (const Band& band : BandsAround(hole))
            AddFan(mesh, ClipToBand(triangle, band));
    }
}

} // namespace lampfall
