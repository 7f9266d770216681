/*
 * Checks the drawn pictures by reading their pixels, with no stored reference images.
 * ArtLibrary::MakeAll draws the set once for the suite, and the tests read that shared vector with
 * the Art value as index. Rules common to the set (size, names, grey) loop over AllArt, while
 * shapes and icons have hand-written tables of their own. The determinism test compares each entry
 * with a picture made singly, which is what ties an index to its Art.
 */
#include "game/assets/ArtLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace assets {
namespace {

// Pixels lie row by row, four bytes each with alpha last: in a picture 10 wide, (2, 1) is at (1 *
// 10 + 2) * 4 + 3 = 51. Nothing checks the range, so callers must keep x and y inside the picture.
int AlphaAt(const engine::Image& image, int x, int y) {
    return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

// Relies on the Art values running from 0 to kArtCount - 1 without gaps.
std::vector<Art> AllArt() {
    std::vector<Art> all;
    for (int i = 0; i < kArtCount; ++i)
        all.push_back(static_cast<Art>(i));
    return all;
}

// Kept by hand: a new icon escapes the two icon tests until it is added here. The icons must share
// one size, because IconsDifferFromEachOther compares them pixel by pixel.
const std::vector<Art> kIcons{Art::LampBulb, Art::Coin,      Art::Pause,      Art::Play,      Art::SoundOn,
                              Art::SoundOff, Art::ArrowLeft, Art::ArrowRight, Art::ArrowDown, Art::Rotate,
                              Art::FreeFall, Art::Plus,      Art::Minus,      Art::Close,     Art::Home,
                              Art::Restart,  Art::Stats,     Art::Cart,       Art::Info,      Art::Settings,
                              Art::Share,    Art::Exit,      Art::Star,       Art::Hand,      Art::KeyCap,
                              Art::Question, Art::Shield,    Art::Games};

class ArtLibraryTest : public ::testing::Test {
  protected:
    // GoogleTest calls this once before the first test of the suite, so drawing is paid for once.
    // The tests share the result and must not change it.
    static void SetUpTestSuite() { images_ = ArtLibrary::MakeAll(); }
    // at() throws if MakeAll returned too few pictures, where [] would read past the end.
    static const engine::Image& Image(Art art) { return images_.at(static_cast<std::size_t>(art)); }
    static std::vector<engine::Image> images_;
};

std::vector<engine::Image> ArtLibraryTest::images_;

TEST_F(ArtLibraryTest, EveryPictureIsWellFormedAndNamed) {
    // Fatal, because the loop below looks up a picture for each Art value.
    ASSERT_EQ(images_.size(), static_cast<std::size_t>(kArtCount));
    std::set<std::string> names;
    for (Art art : AllArt()) {
        const engine::Image& image = Image(art);
        const std::string name = ArtLibrary::Name(art);
        SCOPED_TRACE(name);
        EXPECT_GT(image.width, 0);
        EXPECT_GT(image.height, 0);
        EXPECT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width) * image.height * 4);
        EXPECT_FALSE(name.empty());
        // The second member of insert's result is false when the name was already in the set.
        EXPECT_TRUE(names.insert(name).second) << "name used twice";
    }
}

// The game colours every picture by tinting it, which only works on grey.
TEST_F(ArtLibraryTest, EveryPictureIsGreyscale) {
    for (Art art : AllArt()) {
        const engine::Image& image = Image(art);
        SCOPED_TRACE(ArtLibrary::Name(art));
        std::size_t coloured = 0;
        // i stands on the red byte, with green and blue after it. Fully clear pixels are held to
        // the rule too, and counting gives one message per picture instead of one per pixel.
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
            if (image.rgba[i] != image.rgba[i + 1] || image.rgba[i] != image.rgba[i + 2]) ++coloured;
        }
        EXPECT_EQ(coloured, 0u);
    }
}

TEST_F(ArtLibraryTest, GlowIsClearAtItsBorder) {
    const engine::Image& glow = Image(Art::Glow);
    // Any alpha left on the border would show as a hard straight edge where the picture ends.
    for (int i = 0; i < glow.width; ++i) {
        EXPECT_EQ(AlphaAt(glow, i, 0), 0) << "top " << i;
        EXPECT_EQ(AlphaAt(glow, i, glow.height - 1), 0) << "bottom " << i;
    }
    for (int i = 0; i < glow.height; ++i) {
        EXPECT_EQ(AlphaAt(glow, 0, i), 0) << "left " << i;
        EXPECT_EQ(AlphaAt(glow, glow.width - 1, i), 0) << "right " << i;
    }
}

TEST_F(ArtLibraryTest, GlowIsStrongestAtTheCentreAndFallsAlongEveryRadius) {
    const engine::Image& glow = Image(Art::Glow);
    // With an even size the true centre falls between pixels; this takes the one to the right of
    // it and below.
    const int cx = glow.width / 2;
    const int cy = glow.height / 2;
    int strongest = 0;
    for (std::size_t i = 3; i < glow.rgba.size(); i += 4)
        strongest = std::max<int>(strongest, glow.rgba[i]);
    // Other pixels may be equally strong; the centre just must not be weaker than any of them.
    EXPECT_EQ(AlphaAt(glow, cx, cy), strongest);
    EXPECT_GT(strongest, 200);

    struct Direction {
        int dx, dy;
    };
    // The first entry names its type so that the list's element type can be deduced; the others
    // follow it.
    for (Direction d : {Direction{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}) {
        SCOPED_TRACE(::testing::Message() << "direction " << d.dx << "," << d.dy);
        int previous = AlphaAt(glow, cx, cy);
        // Walks outward one pixel at a time until it leaves the picture. Equal neighbours pass, so
        // a flat stretch is fine but a rise is not.
        for (int x = cx + d.dx, y = cy + d.dy; x >= 0 && y >= 0 && x < glow.width && y < glow.height;
             x += d.dx, y += d.dy) {
            const int alpha = AlphaAt(glow, x, y);
            EXPECT_LE(alpha, previous) << "at " << x << "," << y;
            previous = alpha;
        }
        // The walk ended on a border pixel, so the glow must have faded out completely by then.
        EXPECT_EQ(previous, 0);
    }
}

// Points of the tiles and interface shapes with the opacity they must have there; positions are
// fractions of the picture's size so the checks hold if a picture is drawn larger.
struct Probe {
    Art art;
    float x, y;
    // Inclusive limits: equal ones demand an exact alpha, while a range such as 20 to 235 asks for
    // something partly clear.
    int minAlpha, maxAlpha;
    const char* what;
};

const Probe kProbes[] = {
    {Art::Block, 0.5f, 0.5f, 255, 255, "lit face"},
    {Art::Block, 0.f, 0.f, 0, 0, "rounded corner"},
    {Art::Block, 0.99f, 0.99f, 0, 0, "opposite corner"},
    {Art::Block, 0.05f, 0.5f, 255, 255, "near the left edge"},
    {Art::Block, 0.5f, 0.95f, 255, 255, "near the bottom edge"},
    {Art::Circle, 0.5f, 0.5f, 255, 255, "centre"},
    {Art::Circle, 0.f, 0.f, 0, 0, "corner"},
    {Art::Ring, 0.5f, 0.5f, 0, 0, "hole"},
    {Art::Ring, 0.5f, 0.03f, 255, 255, "band"},
    {Art::Ring, 0.f, 0.f, 0, 0, "corner"},
    {Art::RoundedPanel, 0.5f, 0.5f, 255, 255, "centre"},
    {Art::RoundedPanel, 0.f, 0.5f, 255, 255, "middle of the edge, so it stretches without a seam"},
    {Art::RoundedPanel, 0.f, 0.f, 0, 0, "rounded corner"},
    {Art::Square, 0.f, 0.f, 255, 255, "corner"},
    {Art::Square, 0.5f, 0.5f, 255, 255, "centre"},
    {Art::SoftShadow, 0.5f, 0.5f, 230, 255, "core"},
    {Art::SoftShadow, 0.f, 0.5f, 0, 0, "border"},
    {Art::SoftShadow, 0.25f, 0.5f, 20, 235, "blurred edge"},
    {Art::JoystickBase, 0.5f, 0.5f, 255, 255, "centre"},
    {Art::JoystickBase, 0.f, 0.f, 0, 0, "corner"},
    {Art::Button, 0.5f, 0.5f, 255, 255, "centre"},
    {Art::Button, 0.f, 0.f, 0, 0, "corner"},
};

TEST_F(ArtLibraryTest, ShapesAreSolidAndClearWhereTheyShouldBe) {
    for (const Probe& probe : kProbes) {
        const engine::Image& image = Image(probe.art);
        // Truncates to a pixel: 0.99 of a width of 100 gives 99. The min matters for a fraction of
        // 1, which would give 100, one past the last column.
        const int x = std::min(static_cast<int>(probe.x * image.width), image.width - 1);
        const int y = std::min(static_cast<int>(probe.y * image.height), image.height - 1);
        const int alpha = AlphaAt(image, x, y);
        EXPECT_GE(alpha, probe.minAlpha) << ArtLibrary::Name(probe.art) << ": " << probe.what;
        EXPECT_LE(alpha, probe.maxAlpha) << ArtLibrary::Name(probe.art) << ": " << probe.what;
    }
}

TEST_F(ArtLibraryTest, BlockIsOpaqueAcrossItsFace) {
    const engine::Image& block = Image(Art::Block);
    // Inside the rounded corners: the face less a border the size of the corner radius.
    const int margin = block.width / 5;
    // A gap where the two bands cross is counted twice, which does no harm as the expected count
    // is zero.
    int gaps = 0;
    // First band: the middle columns over nearly the full height. The two outermost rows are left
    // out, so a softened edge there does not count as a gap.
    for (int y = 2; y < block.height - 2; ++y) {
        for (int x = margin; x < block.width - margin; ++x)
            gaps += AlphaAt(block, x, y) < 255;
    }
    // Second band: the middle rows over nearly the full width. Together the bands form a cross
    // that leaves out the four corner squares.
    for (int y = margin; y < block.height - margin; ++y) {
        for (int x = 2; x < block.width - 2; ++x)
            gaps += AlphaAt(block, x, y) < 255;
    }
    EXPECT_EQ(gaps, 0);
}

TEST_F(ArtLibraryTest, IconsHaveInkClearSpaceAndSoftEdges) {
    for (Art art : kIcons) {
        const engine::Image& icon = Image(art);
        SCOPED_TRACE(ArtLibrary::Name(art));
        const std::size_t pixels = icon.rgba.size() / 4;
        // Solid, clear and edge split the pixels between them without overlap; ink cuts across
        // them, taking in the solid ones and the stronger half of the edge.
        std::size_t ink = 0, solid = 0, clear = 0, edge = 0;
        for (std::size_t i = 3; i < icon.rgba.size(); i += 4) {
            const int a = icon.rgba[i];
            ink += a >= 128;
            solid += a == 255;
            clear += a == 0;
            edge += a > 0 && a < 255;
        }
        // Multiplying before dividing keeps the integer percentages from becoming zero: of 16384
        // pixels, 5 percent is 819 and 75 percent is 12288.
        EXPECT_GT(ink, pixels * 5 / 100) << "too faint to read";
        EXPECT_LT(ink, pixels * 75 / 100) << "a blot, not a symbol";
        EXPECT_GT(solid, pixels * 3 / 100);
        EXPECT_GT(clear, pixels * 20 / 100);
        EXPECT_GT(edge, 0u) << "edges are not anti-aliased";
    }
}

TEST_F(ArtLibraryTest, IconsDifferFromEachOther) {
    for (std::size_t i = 0; i < kIcons.size(); ++i) {
        // Starting after i compares each pair once and never an icon with itself.
        for (std::size_t j = i + 1; j < kIcons.size(); ++j) {
            const engine::Image& a = Image(kIcons[i]);
            const engine::Image& b = Image(kIcons[j]);
            // Fatal, because the loop below uses a's length to index b as well.
            ASSERT_EQ(a.width, b.width);
            ASSERT_EQ(a.height, b.height);
            std::size_t different = 0;
            for (std::size_t k = 3; k < a.rgba.size(); k += 4)
                different += std::abs(a.rgba[k] - b.rgba[k]) > 128;
            // More than one pixel in 50 must differ by over half the alpha range, so a slight
            // shift in soft edges does not count as a different symbol.
            EXPECT_GT(different, a.rgba.size() / 4 / 50)
                << ArtLibrary::Name(kIcons[i]) << " looks like " << ArtLibrary::Name(kIcons[j]);
        }
    }
}

TEST_F(ArtLibraryTest, DrawingIsDeterministic) {
    const std::vector<engine::Image> again = ArtLibrary::MakeAll();
    ASSERT_EQ(again.size(), images_.size());
    for (Art art : AllArt()) {
        const engine::Image& first = Image(art);
        const engine::Image& second = again[static_cast<std::size_t>(art)];
        EXPECT_EQ(first.rgba, second.rgba) << ArtLibrary::Name(art);
        // Compares a picture drawn alone with the one drawn in the set. It catches a wrong order
        // in MakeAll, and also a picture that depends on what was drawn before it.
        EXPECT_EQ(first.rgba, ArtLibrary::Make(art).rgba)
            << ArtLibrary::Name(art) << " out of place in MakeAll";
    }
}

} // namespace
} // namespace assets
