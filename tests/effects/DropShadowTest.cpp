/*
 * Checks the mesh that the drop shadow effect builds from an image's own mesh. The fixture fills
 * the plain mesh, hands a copy to the effect, and the tests compare the two as flat triangle
 * lists. The result holds the shadow copies first and the untouched graphic last, so copy i starts
 * at i times the graphic's vertex count. The last test covers the key that tells the painter when
 * a kept mesh is out of date.
 */
#include <cmath>
#include <functional>
#include <optional>

#include "EffectsFixture.h"
#include "game/menus/DropShadow.h"

using namespace engine;
using lampfall::DropShadow;

namespace lampfalltest {
namespace {

// Rounds a colour channel to its 0 to 255 step, so that comparisons are free of float error.
int Byte(float v) {
    return static_cast<int>(std::lround(v * 255));
}

// Members are built in the order written: the image and the effect are added while the heading is
// inactive, and the constructor sets the colour before it wakes them.
struct DropShadowTest : EffectsFixture {
    GameObject& heading = Element("heading", {100, 50});
    UIImage& image = heading.AddComponent<UIImage>();
    DropShadow& shadow = heading.AddComponent<DropShadow>();

    DropShadowTest() {
        image.color = kUntouched;
        heading.SetActive(true);
    }
    UIMesh GraphicMesh() {
        UIMesh mesh;
        image.PopulateMesh(mesh);
        return mesh;
    }
    // Starts from a fresh mesh on each call, since the effect changes the mesh it is given and a
    // second pass would shadow the shadows.
    UIMesh Shadowed() {
        UIMesh mesh = GraphicMesh();
        shadow.ModifyMesh(mesh);
        return mesh;
    }
};

struct Copies {
    int iterations;
    float alpha;
    int copyAlpha; // of 255
};

struct DropShadowCopies : DropShadowTest, ::testing::WithParamInterface<Copies> {};

TEST_P(DropShadowCopies, OffsetsAndGrowsEachCopyAStepFurtherUnderTheGraphic) {
    const auto [iterations, alpha, copyAlpha] = GetParam();
    shadow.iterations = iterations;
    shadow.shadowColor = {0, 0, 0, alpha};
    shadow.shadowDistance = {10, -20};
    shadow.shadowSpread = {50, 100};
    const std::vector<UIVertex> graphic = Triangles(GraphicMesh());
    const std::vector<UIVertex> result = Triangles(Shadowed());
    ASSERT_EQ(result.size(), graphic.size() * std::size_t(iterations + 1));

    const std::size_t n = graphic.size();
    for (int i = 0; i < iterations; ++i) {
        // The fraction starts at 0 and never reaches 1: with 4 iterations it is 0, 0.25, 0.5 and
        // 0.75. The first copy therefore lies exactly under the graphic.
        const float f = static_cast<float>(i) / static_cast<float>(iterations);
        for (std::size_t k = 0; k < n; ++k) {
            const UIVertex& v = graphic[k];
            const UIVertex& s = result[std::size_t(i) * n + k];
            // The spread is in percent and grows the copy about the origin, then the offset is
            // added. For copy 2 of 4, f is 0.5: x becomes x * 1.25 + 5 and y becomes y * 1.5 - 10.
            EXPECT_FLOAT_EQ(s.position.x, v.position.x * (1 + 0.5f * f) + 10 * f) << i << "/" << k;
            EXPECT_FLOAT_EQ(s.position.y, v.position.y * (1 + 1.0f * f) - 20 * f) << i << "/" << k;
            EXPECT_EQ(s.uv, v.uv);
            EXPECT_EQ(Byte(s.color.a), copyAlpha);
            EXPECT_EQ(Byte(s.color.r) + Byte(s.color.g) + Byte(s.color.b), 0);
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        const UIVertex& top = result[std::size_t(iterations) * n + k];
        EXPECT_EQ(top.position, graphic[k].position) << "the graphic draws last, unchanged";
        EXPECT_EQ(top.color, kUntouched);
        EXPECT_EQ(top.uv, graphic[k].uv);
    }
}

// The copies share the shadow's alpha, by whole-number division of its byte: 0.5 is 128, and 128 /
// 5 = 25; 1.0 is 255, and 255 / 4 = 63; 0.2 is 51, and 51 / 3 = 17.
INSTANTIATE_TEST_SUITE_P(Iterations, DropShadowCopies,
                         ::testing::Values(Copies{1, 0.5f, 128}, Copies{5, 0.5f, 25}, Copies{4, 1.0f, 63},
                                           Copies{3, 0.2f, 17}));

TEST_F(DropShadowTest, TheDefaultsGiveFaintCopiesOneFifthOfAUnitApart) {
    const std::vector<UIVertex> graphic = Triangles(GraphicMesh());
    const std::vector<UIVertex> result = Triangles(Shadowed());
    // Five copies and the graphic itself.
    ASSERT_EQ(result.size(), graphic.size() * 6);
    for (int i = 0; i < 5; ++i) {
        const UIVertex& v = graphic[0];
        const UIVertex& s = result[std::size_t(i) * graphic.size()];
        // Each step is a fifth of the whole: 1 unit / 5 = 0.2 of offset and 1 percent / 5 = 0.002
        // of growth.
        EXPECT_NEAR(s.position.x, v.position.x * (1 + 0.002f * i) + 0.2f * i, 1e-4) << i;
        EXPECT_NEAR(s.position.y, v.position.y * (1 + 0.002f * i) - 0.2f * i, 1e-4) << i;
        EXPECT_EQ(Byte(s.color.a), 25);
    }
}

TEST_F(DropShadowTest, NoCopiesOrNoActiveEffectLeaveTheGraphicAsItWas) {
    const UIMesh graphic = GraphicMesh();
    // The step is a fraction of the iteration count, so zero and negative counts must add no
    // copies at all.
    for (int iterations : {0, -3}) {
        shadow.iterations = iterations;
        const UIMesh result = Shadowed();
        EXPECT_EQ(result.indices, graphic.indices) << iterations;
        EXPECT_EQ(Triangles(result).size(), Triangles(graphic).size());
    }
    shadow.iterations = 5;
    shadow.SetEnabled(false);
    EXPECT_EQ(Shadowed().vertices.size(), graphic.vertices.size());
    // Switched on again so that the inactive object alone is the cause in the next check.
    shadow.SetEnabled(true);
    heading.SetActive(false);
    EXPECT_EQ(Shadowed().vertices.size(), graphic.vertices.size());
}

TEST_F(DropShadowTest, TheColourGoesToEightBitStepsClampedAndRoundedHalvesToEven) {
    // With one copy the alpha is divided by 1, so it shows the clamping alone: 2.0 becomes 255.
    shadow.iterations = 1;
    shadow.shadowColor = {0.5f, 1.5f, -0.25f, 2.0f}; // 127.5 rounds to 128
    // The first vertex belongs to the shadow copy, not to the graphic.
    const UIVertex s = Triangles(Shadowed())[0];
    EXPECT_EQ(Byte(s.color.r), 128);
    EXPECT_EQ(Byte(s.color.g), 255);
    EXPECT_EQ(Byte(s.color.b), 0);
    EXPECT_EQ(Byte(s.color.a), 255);
}

TEST_F(DropShadowTest, ThePropertiesStoreTheirFields) {
    shadow.effectColor({1, 0, 0, 1});
    shadow.EffectDistance({3, 4});
    shadow.useGraphicAlpha(false);
    shadow.Iterations(2);
    shadow.ShadowSpread({5, 6});
    EXPECT_EQ(shadow.shadowColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(shadow.shadowDistance, (Vector2{3, 4}));
    EXPECT_FALSE(shadow.m_UseGraphicAlpha);
    EXPECT_EQ(shadow.iterations, 2);
    EXPECT_EQ(shadow.shadowSpread, (Vector2{5, 6}));
    // Two copies and the graphic make three quads of 6 vertices each.
    EXPECT_EQ(Triangles(Shadowed()).size(), 18u) << "the next rebuild uses them";
}

// The painter keeps the shadowed mesh while the key stays: every value the copies depend on, and
// the effect going off, must change it.
TEST_F(DropShadowTest, EveryValueTheCopiesDependOnChangesItsKey) {
    const std::function<void(DropShadow&)> changes[] = {
        [](DropShadow& s) { s.shadowColor.r = 0.5f; }, [](DropShadow& s) { s.shadowColor.a = 0.2f; },
        [](DropShadow& s) { s.shadowDistance.x = 3; }, [](DropShadow& s) { s.shadowDistance.y = 3; },
        [](DropShadow& s) { s.iterations = 2; },       [](DropShadow& s) { s.shadowSpread.x = 4; },
        [](DropShadow& s) { s.shadowSpread.y = 4; },   [](DropShadow& s) { s.SetEnabled(false); },
    };
    // An unattached effect that serves only as the source of the default values restored below.
    const DropShadow defaults;
    const std::optional<std::uint64_t> key = shadow.InputsKey();
    ASSERT_TRUE(key);
    EXPECT_EQ(shadow.InputsKey(), key) << "nothing changed";
    // Each change is undone before the next, so every value is tested alone against the same key.
    // A new field that affects the copies needs an entry above and a restoring line here.
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i](shadow);
        EXPECT_NE(shadow.InputsKey(), key) << "change " << i;
        shadow.SetEnabled(true);
        shadow.shadowColor = defaults.shadowColor;
        shadow.shadowDistance = defaults.shadowDistance;
        shadow.iterations = defaults.iterations;
        shadow.shadowSpread = defaults.shadowSpread;
        EXPECT_EQ(shadow.InputsKey(), key) << "back as it was after change " << i;
    }
}

} // namespace
} // namespace lampfalltest
