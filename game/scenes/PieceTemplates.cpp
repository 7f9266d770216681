#include "game/scenes/PieceTemplates.h"

#include <algorithm>
#include <string>

#include "game/assets/ArtLibrary.h"
#include "game/core/ShapeMovementController.h"
#include "game/core/ShapeType.h"
#include "game/core/TetrisShape.h"
#include "game/core/TetrisShapeNext.h"
#include "game/light/Block.h"
#include "engine/BoxCollider.h"
#include "engine/PointLight.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/scenes/ThemePalette.h"

namespace lampfall {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::World;

struct Cell {
    int column = 0;
    int row = 0;
};

// Where each kind appears: its cells at the top of the field and the point it turns about. Every
// pivot is a cell centre or a cell corner, so turned blocks land on whole cells. Every piece can
// turn where it appears: each block stays within one cell of a centre pivot, and the four long I
// lies one row down, so that standing up it still ends in the top row.
struct Layout {
    ShapeType type;
    std::vector<Cell> cells;
    Vector2 pivot;
};

const std::vector<Layout>& Layouts() {
    static const std::vector<Layout> layouts = {
        {ShapeType::I, {{3, 12}, {4, 12}, {5, 12}, {6, 12}}, {4.5f, 11.5f}},
        {ShapeType::T, {{3, 12}, {4, 12}, {5, 12}, {4, 13}}, {4, 12}},
        {ShapeType::O, {{4, 12}, {5, 12}, {4, 13}, {5, 13}}, {4.5f, 12.5f}},
        {ShapeType::L, {{3, 12}, {4, 12}, {5, 12}, {5, 13}}, {4, 12}},
        {ShapeType::J, {{3, 13}, {3, 12}, {4, 12}, {5, 12}}, {4, 12}},
        {ShapeType::S, {{3, 12}, {4, 12}, {4, 13}, {5, 13}}, {4, 12}},
        {ShapeType::Z, {{3, 13}, {4, 13}, {4, 12}, {5, 12}}, {4, 12}},
        {ShapeType::U, {{3, 13}, {3, 12}, {4, 12}, {5, 12}, {5, 13}}, {4, 12}},
        {ShapeType::V, {{4, 13}, {4, 12}, {5, 12}}, {4, 12}},
    };
    return layouts;
}

constexpr float kLightRange = 1.2f;
constexpr float kLightIntensity = 0.8f;
constexpr int kBlockSortingOrder = 2;

std::string KindName(ShapeType type) {
    return std::string(1, ShapeLetter(static_cast<int>(type)));
}

// A lamp: the tile, its light just in front of it, and a collider for presses on it.
void MakeBlock(World& world, GameObject& piece, Vector2 at) {
    GameObject& block = world.CreateTemplate("block", &piece.node());
    block.tag = "Block";
    block.node().localPosition = {at.x, at.y, 0};
    auto& sprite = block.AddComponent<engine::SpriteRenderer>();
    sprite.color = ThemePalette().front();
    sprite.texture = static_cast<engine::TextureId>(assets::Art::Block);
    sprite.sortingOrder = kBlockSortingOrder;
    block.AddComponent<engine::BoxCollider>();
    block.AddComponent<Block>();
    GameObject& glow = world.CreateTemplate("light", &block.node());
    auto& light = glow.AddComponent<engine::PointLight>();
    light.color = ThemePalette().front(); // pieces take it again when made; previews keep this one
    light.range = kLightRange;
    light.intensity = kLightIntensity;
}

GameObject& MakePivot(World& world, GameObject& piece, Vector2 at) {
    GameObject& pivot = world.CreateTemplate("pivot", &piece.node());
    pivot.node().localPosition = {at.x, at.y, 0};
    return pivot;
}

// The piece stands where it appears: its root at the origin, its blocks on their cells.
GameObject& MakePiece(World& world, const Layout& layout) {
    GameObject& piece = world.CreateTemplate(KindName(layout.type));
    piece.AddComponent<TetrisShape>().type = layout.type;
    auto& controller = piece.AddComponent<ShapeMovementController>();
    controller.fastTransitionInterval = 0;
    for (const Cell& c : layout.cells)
        MakeBlock(world, piece, {static_cast<float>(c.column), static_cast<float>(c.row)});
    controller.rotationPivot = MakePivot(world, piece, layout.pivot).node();
    return piece;
}

// The preview is centred on its root, which the spawner puts on the preview spot.
GameObject& MakePreview(World& world, const Layout& layout) {
    float left = layout.cells.front().column, right = left;
    float bottom = layout.cells.front().row, top = bottom;
    for (const Cell& c : layout.cells) {
        left = std::min(left, static_cast<float>(c.column));
        right = std::max(right, static_cast<float>(c.column));
        bottom = std::min(bottom, static_cast<float>(c.row));
        top = std::max(top, static_cast<float>(c.row));
    }
    const Vector2 centre{(left + right) / 2, (bottom + top) / 2};
    GameObject& preview = world.CreateTemplate("next " + KindName(layout.type));
    preview.AddComponent<TetrisShapeNext>();
    for (const Cell& c : layout.cells)
        MakeBlock(world, preview, Vector2{static_cast<float>(c.column), static_cast<float>(c.row)} - centre);
    MakePivot(world, preview, layout.pivot - centre);
    return preview;
}

} // namespace

PieceTemplates PieceTemplates::Create(World& world) {
    PieceTemplates templates;
    for (const Layout& layout : Layouts()) {
        templates.pieces.emplace_back(MakePiece(world, layout));
        templates.previews.emplace_back(MakePreview(world, layout));
    }
    return templates;
}

} // namespace lampfall
