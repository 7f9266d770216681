/*
 * Checks the signed distances that Shape computes and the pictures Canvas paints from them. Two
 * tables give points with a known distance or a known side, and their shapes are used again to
 * test Extent. The painting test takes its expected pixels from Shape::Distance, so it shows that
 * the canvas agrees with the distances; whether those are right is for the table tests to show.
 */
#include "game/assets/Shape.h"
#include "game/assets/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace assets {
namespace {

struct DistanceCase {
    const char* what;
    Shape shape;
    Vec2 point;
    float distance; // signed: negative inside
};

// A five-pointed star: concave, so the crossing rule, not the edge order, decides inside.
Shape Star() {
    return Shape::Polygon({{50.f, 10.f},
                           {59.f, 38.f},
                           {88.f, 38.f},
                           {64.f, 55.f},
                           {73.f, 83.f},
                           {50.f, 66.f},
                           {27.f, 83.f},
                           {36.f, 55.f},
                           {12.f, 38.f},
                           {41.f, 38.f}});
}

// The numbers show how sizes are meant. A box takes half sizes: (0, 8) is 3 outside a half height
// of 5. A ring takes its full band width: radius 10 and width 2 leave 9 from centre to band.
// Rounding a box cuts its corners within the same size, so with radius 4 the corner (10, 10) is 4
// * sqrt(2) - 4 outside, but rounding a polygon grows it: radius 2 brings a point 3 away to 1. Arc
// ends are round, so (10, -4), 4 from the start point, is 3 away.
const DistanceCase kDistances[] = {
    {"disc centre", Shape::Disc({10.f, 10.f}, 5.f), {10.f, 10.f}, -5.f},
    {"outside a disc", Shape::Disc({10.f, 10.f}, 5.f), {20.f, 10.f}, 5.f},
    {"ring hole", Shape::Ring({0.f, 0.f}, 10.f, 2.f), {0.f, 0.f}, 9.f},
    {"on a ring's band", Shape::Ring({0.f, 0.f}, 10.f, 2.f), {0.f, 10.f}, -1.f},
    {"box side", Shape::Box({0.f, 0.f}, {10.f, 5.f}), {0.f, 8.f}, 3.f},
    {"box inside", Shape::Box({0.f, 0.f}, {10.f, 5.f}), {8.f, 0.f}, -2.f},
    {"rounded box corner",
     Shape::Box({0.f, 0.f}, {10.f, 10.f}, 4.f),
     {10.f, 10.f},
     4.f * std::sqrt(2.f) - 4.f},
    {"box turned a quarter", Shape::Box({0.f, 0.f}, {10.f, 2.f}, 0.f, 90.f), {0.f, 9.f}, -1.f},
    {"box turned 45 degrees", Shape::Box({0.f, 0.f}, {10.f, 1.f}, 0.f, 45.f), {5.f, 5.f}, -1.f},
    {"capsule end", Shape::Capsule({0.f, 0.f}, {10.f, 0.f}, 2.f), {13.f, 0.f}, 1.f},
    {"capsule middle", Shape::Capsule({0.f, 0.f}, {10.f, 0.f}, 2.f), {5.f, 1.f}, -1.f},
    {"triangle inside", Shape::Polygon({{0.f, 0.f}, {10.f, 0.f}, {0.f, 10.f}}), {1.f, 1.f}, -1.f},
    {"triangle outside", Shape::Polygon({{0.f, 0.f}, {10.f, 0.f}, {0.f, 10.f}}), {-3.f, 5.f}, 3.f},
    {"rounded triangle", Shape::Polygon({{0.f, 0.f}, {10.f, 0.f}, {0.f, 10.f}}, 2.f), {-3.f, 5.f}, 1.f},
    // Arcs go clockwise on screen, where y points down: 0 degrees is right, 90 is down.
    {"arc within its angles", Shape::Arc({0.f, 0.f}, 10.f, 2.f, 0.f, 90.f), {0.f, 10.f}, -1.f},
    {"arc beyond its end", Shape::Arc({0.f, 0.f}, 10.f, 2.f, 0.f, 90.f), {-3.f, 10.f}, 2.f},
    {"arc before its start", Shape::Arc({0.f, 0.f}, 10.f, 2.f, 0.f, 90.f), {10.f, -4.f}, 3.f},
    {"wide arc across its far side", Shape::Arc({0.f, 0.f}, 10.f, 2.f, 0.f, 270.f), {-10.f, 0.f}, -1.f},
};

TEST(ShapeTest, DistancesAreSignedTrueDistances) {
    // The tolerance absorbs float rounding in the square roots and rotations.
    for (const DistanceCase& c : kDistances)
        EXPECT_NEAR(c.shape.Distance(c.point), c.distance, 1e-3f) << c.what;
}

struct SideCase {
    const char* what;
    Shape shape;
    Vec2 point;
    bool inside;
};

// Points where a mistaken inside rule would show. The notch point (50, 72) lies below the star's
// inner corner (50, 66) but between tips that reach down to 83. The 270 degree arc is open from
// 270 to 360 degrees, up and to the right on screen, and (7.07, -7.07) sits at 315, the middle of
// that gap.
const SideCase kSides[] = {
    {"star centre", Star(), {50.f, 50.f}, true},
    {"star point", Star(), {50.f, 14.f}, true},
    {"star notch between the lower points", Star(), {50.f, 72.f}, false},
    {"star notch beside the top point", Star(), {40.f, 30.f}, false},
    {"wide arc in its gap", Shape::Arc({0.f, 0.f}, 10.f, 2.f, 0.f, 270.f), {7.07f, -7.07f}, false},
    {"wide arc straight down", Shape::Arc({0.f, 0.f}, 10.f, 2.f, 0.f, 270.f), {0.f, 10.f}, true},
    {"narrow arc opposite its middle", Shape::Arc({0.f, 0.f}, 10.f, 2.f, 0.f, 90.f), {-7.07f, -7.07f}, false},
};

TEST(ShapeTest, InsideAndOutsideOfConcaveShapes) {
    // Compares the sign alone, so a row needs no worked-out distance. A point exactly on the edge
    // would count as outside.
    for (const SideCase& c : kSides)
        EXPECT_EQ(c.shape.Distance(c.point) < 0.f, c.inside) << c.what;
}

// Too small an extent fails here, but one larger than needed passes. The grid spans -20 to 100,
// which takes in the shapes of both tables; a new shape beyond that range would be tested only in
// part.
TEST(ShapeTest, ExtentHoldsEveryInsidePoint) {
    std::vector<std::pair<const char*, Shape>> shapes;
    for (const DistanceCase& c : kDistances)
        shapes.emplace_back(c.what, c.shape);
    for (const SideCase& c : kSides)
        shapes.emplace_back(c.what, c.shape);
    for (const auto& [what, shape] : shapes) {
        const Bounds b = shape.Extent();
        // Steps of 0.5 are exact in float, so the grid does not drift and does reach 100.
        for (float y = -20.f; y <= 100.f; y += 0.5f) {
            for (float x = -20.f; x <= 100.f; x += 0.5f) {
                if (shape.Distance({x, y}) >= 0.f) continue;
                ASSERT_TRUE(x >= b.minX && x <= b.maxX && y >= b.minY && y <= b.maxY)
                    << what << " at " << x << "," << y;
            }
        }
    }
}

// The canvas skips whole tiles it judges clear of an edge; the result must be what looking at
// every pixel would give.
TEST(ShapeTest, PaintingMatchesCoverageAtEveryPixel) {
    const std::vector<std::pair<const char*, Shape>> shapes{
        {"disc", Shape::Disc({40.f, 30.f}, 23.f)},
        {"ring", Shape::Ring({48.f, 48.f}, 30.f, 5.f)},
        {"turned box", Shape::Box({48.f, 48.f}, {30.f, 9.f}, 4.f, 30.f)},
        {"capsule", Shape::Capsule({10.f, 80.f}, {85.f, 20.f}, 6.f)},
        {"star", Star()},
        {"arc", Shape::Arc({48.f, 50.f}, 27.f, 11.f, 0.f, 255.f)},
    };
    for (const auto& [what, shape] : shapes) {
        // A new canvas for each shape, so that the alpha read back comes from this shape alone.
        Canvas canvas(96, 96);
        canvas.Paint(shape);
        const engine::Image image = canvas.ToImage();
        for (int y = 0; y < 96; ++y) {
            for (int x = 0; x < 96; ++x) {
                // Distance is taken at the pixel's centre, hence the added halves.
                const float cover = Canvas::Coverage(shape.Distance({x + 0.5f, y + 0.5f}));
                // Adding 0.5 before truncating rounds to nearest: a cover of 0.5 gives 127.5, then
                // 128. The comparison is exact, so the canvas must round the same way.
                const int expected = static_cast<int>(cover * 255.f + 0.5f);
                ASSERT_EQ(image.rgba[(y * 96 + x) * 4 + 3], expected) << what << " at " << x << "," << y;
            }
        }
    }
}

TEST(ShapeTest, CuttingClearsWhatWasPainted) {
    Canvas canvas(32, 32);
    // Half sizes of 16 fill the 32 x 32 canvas to its borders, so anything clear afterwards is the
    // work of Cut.
    canvas.Paint(Shape::Box({16.f, 16.f}, {16.f, 16.f}));
    canvas.Cut(Shape::Disc({16.f, 16.f}, 8.f));
    const engine::Image image = canvas.ToImage();
    const auto alpha = [&](int x, int y) { return image.rgba[(y * 32 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(16, 16), 0);
    EXPECT_EQ(alpha(1, 1), 255);
    // The centre of this pixel, (16.5, 8.5), is about 7.52 from the middle of the cut, just inside
    // its radius of 8, so it is cleared in part.
    EXPECT_GT(alpha(16, 8), 0); // the cut's own edge is soft
    EXPECT_LT(alpha(16, 8), 255);
}

} // namespace
} // namespace assets
