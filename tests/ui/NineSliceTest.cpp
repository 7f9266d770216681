#include <gtest/gtest.h>

#include <algorithm>

#include "platform/UIMesh.h"
#include "platform/World.h"
#include "ui/NineSlice.h"

using engine::Color;
using engine::UIMesh;

namespace {

// The right edge of the bottom-left piece, cut from a 400 x 200 panel with corners of 40.
float FirstPieceRight(Color colour) {
    engine::World world;
    auto& slice = world.CreateObject("panel").AddComponent<lampfall::NineSlice>();
    UIMesh mesh;
    mesh.AddQuad({0, 0, 400, 200}, colour);
    slice.ModifyMesh(mesh);
    EXPECT_EQ(mesh.vertices.size(), 36u); // nine quads
    float right = 0;
    for (int i = 0; i < 4; ++i)
        right = std::max(right, mesh.vertices[std::size_t(i)].position.x);
    return right;
}

} // namespace

// An opaque panel's pieces reach into their neighbours so no hairline shows between them; a
// translucent panel's only meet, since the strip drawn twice would show as a line across it.
TEST(NineSlice, OnlyAnOpaquePanelsPiecesOverlap) {
    EXPECT_GT(FirstPieceRight({0.1f, 0.1f, 0.2f, 1}), 40);
    EXPECT_FLOAT_EQ(FirstPieceRight({0.1f, 0.1f, 0.2f, 0.7f}), 40);
}
