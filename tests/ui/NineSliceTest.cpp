#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>

#include "engine/UIMesh.h"
#include "engine/World.h"
#include "game/ui/NineSlice.h"

using engine::Color;
using engine::UIMesh;

namespace {

// A 400 x 200 panel with corners of 40, cut as the renderer gets it.
UIMesh Sliced(Color colour) {
    engine::World world;
    auto& slice = world.CreateObject("panel").AddComponent<lampfall::NineSlice>();
    UIMesh mesh;
    mesh.AddQuad({0, 0, 400, 200}, colour);
    slice.ModifyMesh(mesh);
    return mesh;
}

} // namespace

// The painter keeps the sliced mesh while the key stays: both sizes of the corners must change it.
TEST(NineSlice, TheCornersSizesChangeItsKey) {
    engine::World world;
    auto& slice = world.CreateObject("panel").AddComponent<lampfall::NineSlice>();
    const std::optional<std::uint64_t> key = slice.InputsKey();
    ASSERT_TRUE(key);
    slice.border = 30;
    EXPECT_NE(slice.InputsKey(), key);
    slice.border = 40;
    EXPECT_EQ(slice.InputsKey(), key);
    slice.textureBorder = 0.3f;
    EXPECT_NE(slice.InputsKey(), key);
}

// Whatever its alpha, a panel's nine pieces are one mesh on a shared grid of corners: neighbours
// meet on the same edge, with no strip drawn twice (a line across a fading panel) and no gap.
TEST(NineSlice, ThePiecesShareTheirCornersWhateverThePanelsAlpha) {
    for (const Color colour : {Color{0.1f, 0.1f, 0.2f, 1}, Color{0.1f, 0.1f, 0.2f, 0.7f}}) {
        const UIMesh mesh = Sliced(colour);
        ASSERT_EQ(mesh.vertices.size(), 16u) << "a 4 x 4 grid of corners";
        ASSERT_EQ(mesh.indices.size(), 9u * 6u) << "nine quads";
        std::set<std::pair<float, float>> corners, grid;
        for (const engine::UIVertex& v : mesh.vertices)
            corners.insert({v.position.x, v.position.y});
        for (float x : {0, 40, 360, 400})
            for (float y : {0, 40, 160, 200})
                grid.insert({x, y});
        EXPECT_EQ(corners, grid);
        // The picture is cut at the same grid: its corners keep their share of it.
        EXPECT_FLOAT_EQ(mesh.vertices[5].uv.x, 0.25f);
        EXPECT_FLOAT_EQ(mesh.vertices[5].uv.y, 0.75f) << "v runs down the picture";
        EXPECT_FLOAT_EQ(mesh.vertices[10].uv.x, 0.75f);
        EXPECT_FLOAT_EQ(mesh.vertices[10].uv.y, 0.25f);
    }
}
