/*
 * Checks the cutting of a rectangular hole out of a UI mesh, first on a bare 100 by 100 square and
 * then on an image inside a masked panel. The result is judged by summed triangle area together
 * with triangle centres, since area alone would pass a cut of the right size in the wrong place.
 * The fixture's tests read the hole, the drawn mesh and the cache key, which follow from how the
 * two objects lie to each other.
 */
#include <cmath>
#include <functional>
#include <optional>

#include "EffectsFixture.h"
#include "game/menus/InvertMaskImage.h"
#include "engine/FadeMask.h"

using namespace engine;
using lampfall::InvertMaskImage;

namespace lampfalltest {
namespace {

// Half the cross product of two edges, made positive so that the winding does not matter: (0,0),
// (100,0), (100,100) gives 10000 / 2 = 5000.
float Area(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
    return std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                    (c.position.x - a.position.x) * (b.position.y - a.position.y)) /
           2;
}

float Area(const UIMesh& mesh) {
    const std::vector<UIVertex> t = Triangles(mesh);
    float sum = 0;
    // Adding 2 to i, rather than taking 2 from the size, keeps the unsigned comparison right for
    // an empty mesh, as when the hole covers it all.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        sum += Area(t[i], t[i + 1], t[i + 2]);
    return sum;
}

// The margin of 1e-3 lets a point on the hole's edge count as outside, because the cut puts new
// vertices there.
bool StrictlyInside(Vector2 p, Rect r) {
    return p.x > r.x + 1e-3f && p.x < r.x + r.width - 1e-3f && p.y > r.y + 1e-3f &&
           p.y < r.y + r.height - 1e-3f;
}

UIMesh Square() {
    UIMesh mesh;
    mesh.AddQuad({0, 0, 100, 100}, kRed);
    return mesh;
}

struct Hole {
    Rect hole;
    float areaLeft;
};

struct CutOutCases : ::testing::TestWithParam<Hole> {};

TEST_P(CutOutCases, KeepsExactlyThePartOutsideTheHole) {
    UIMesh mesh = Square();
    InvertMaskImage::CutOut(mesh, GetParam().hole);
    EXPECT_NEAR(Area(mesh), GetParam().areaLeft, 0.05f);
    const std::vector<UIVertex> t = Triangles(mesh);
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        // A triangle can lie across the hole with its corners all outside it: (0,0), (100,0),
        // (100,100) has its centre near (66.7, 33.3), inside the middle window.
        const Vector2 centre{(t[i].position.x + t[i + 1].position.x + t[i + 2].position.x) / 3,
                             (t[i].position.y + t[i + 1].position.y + t[i + 2].position.y) / 3};
        EXPECT_FALSE(StrictlyInside(centre, GetParam().hole)) << i;
    }
    for (const UIVertex& v : mesh.vertices) {
        // The picture stays where it was: texture coordinates follow the cut.
        EXPECT_NEAR(v.uv.x, v.position.x / 100, 1e-4);
        EXPECT_NEAR(v.uv.y, 1 - v.position.y / 100, 1e-4);
        EXPECT_EQ(v.color, kRed);
        EXPECT_FALSE(StrictlyInside(v.position, GetParam().hole));
    }
}

// The square's area is 10000, so the middle window leaves 10000 - 50 * 50 = 7500. A hole reaching
// past the square takes only the overlap: the second covers x from 50 to 100 and leaves 5000.
INSTANTIATE_TEST_SUITE_P(Holes, CutOutCases,
                         ::testing::Values(Hole{{25, 25, 50, 50}, 7500},    // a window in the middle
                                           Hole{{50, -10, 100, 200}, 5000}, // the right half
                                           Hole{{-10, -10, 200, 200}, 0},   // all of it
                                           Hole{{0, 90, 10, 10}, 9900}));   // a corner

TEST(CutOut, AHoleBesideTheGraphicLeavesItsTrianglesAsTheyWere) {
    UIMesh mesh = Square();
    InvertMaskImage::CutOut(mesh, {100, 0, 50, 50}); // touching its edge only
    EXPECT_EQ(mesh.indices, Square().indices);
    EXPECT_EQ(mesh.vertices.size(), 4u);
}

struct InvertMaskTest : EffectsFixture {
    GameObject& panel = Element("panel", {400, 200});
    GameObject& frame = Element("frame", {1000, 1000}, &panel);
    UIImage& image = frame.AddComponent<UIImage>();
    InvertMaskImage& invert = frame.AddComponent<InvertMaskImage>();

    InvertMaskTest() {
        panel.AddComponent<FadeMask>();
        panel.node().localPosition = {50, 100, 0};
        panel.SetActive(true);
        frame.SetActive(true);
    }
    UIMesh Drawn() {
        UIMesh mesh;
        image.PopulateMesh(mesh);
        invert.ModifyMesh(mesh);
        return mesh;
    }
};

TEST_F(InvertMaskTest, TheHoleIsTheMaskInTheImagesOwnUnits) {
    frame.node().localPosition = {100, -50, 0};
    frame.node().localScale = {2, 2, 1};
    const std::optional<Rect> hole = invert.MaskHole();
    ASSERT_TRUE(hole);
    // The panel's own offset drops out because frame is its child. About the panel the mask spans
    // -200 to 200 and -100 to 100, so in frame's units x is (-200 - 100) / 2 = -150, y is (-100 +
    // 50) / 2 = -25, and the size is halved.
    EXPECT_NEAR(hole->x, -150, 1e-3);
    EXPECT_NEAR(hole->y, -25, 1e-3);
    EXPECT_NEAR(hole->width, 200, 1e-3);
    EXPECT_NEAR(hole->height, 100, 1e-3);
}

TEST_F(InvertMaskTest, DrawsOnlyOutsideTheMask) {
    EXPECT_NEAR(Area(Drawn()), 1000 * 1000 - 400 * 200, 1);
}

TEST_F(InvertMaskTest, OutsideAnyMaskOrWhenOffItDrawsWhole) {
    invert.SetEnabled(false);
    EXPECT_NEAR(Area(Drawn()), 1000 * 1000, 1);
    invert.SetEnabled(true);
    world.Destroy(*panel.GetComponent<FadeMask>());
    run.Step();
    EXPECT_FALSE(invert.MaskHole());
    EXPECT_NEAR(Area(Drawn()), 1000 * 1000, 1);
}

// The painter keeps the cut mesh while the key stays: the mask growing, the image moving or
// scaled within it, and the effect going off, must change it. Both moving together keep it.
TEST_F(InvertMaskTest, TheMaskOrTheImageMovingChangesItsKey) {
    struct Change {
        const char* what;
        std::function<void()> apply, undo;
    };
    const Change changes[] = {
        {"the mask grew", [&] { panel.GetComponent<UIRect>()->size.x = 500; },
         [&] { panel.GetComponent<UIRect>()->size.x = 400; }},
        {"the image moved", [&] { frame.node().localPosition.y = 5; },
         [&] { frame.node().localPosition.y = 0; }},
        {"the image scaled",
         [&] {
             frame.node().localScale = {2, 2, 1};
         },
         [&] {
             frame.node().localScale = {1, 1, 1};
         }},
        {"the effect off", [&] { invert.SetEnabled(false); }, [&] { invert.SetEnabled(true); }},
    };
    const std::optional<std::uint64_t> key = invert.InputsKey();
    // Two empty keys would compare equal, so without a value here the equality checks below would
    // prove nothing.
    ASSERT_TRUE(key);
    EXPECT_EQ(invert.InputsKey(), key) << "nothing changed";
    panel.node().localPosition.x = 60;
    EXPECT_EQ(invert.InputsKey(), key) << "the mask moved, the image with it";
    for (const Change& change : changes) {
        change.apply();
        EXPECT_NE(invert.InputsKey(), key) << change.what;
        change.undo();
        // Undoing must bring back the very same key, so it has to be worked out from present
        // values and cannot be a count of changes.
        EXPECT_EQ(invert.InputsKey(), key) << change.what << ", undone";
    }
}

} // namespace
} // namespace lampfalltest
