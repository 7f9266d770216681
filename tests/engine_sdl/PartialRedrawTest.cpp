// A frame drawn again only where it changed: which rectangles, and that the screen then shows what
// a whole redraw shows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "SdlFixture.h"
#include "engine/Canvas.h"
#include "engine/PointLight.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIImage.h"
#include "engine/UIRect.h"
#include "engine/UIText.h"
#include "engine/sdl/SdlDirtyRegion.h"

using namespace engine;
using sdltest::Screen;

namespace {

// The size of the test screens, handed to Finish as the area to draw within. A frame drawn whole
// comes back as exactly this one rectangle.
constexpr DirtyRect kScreen{0, 0, 540, 960};

bool Same(const DirtyRect& a, const DirtyRect& b) {
    return a == b;
}

// One item as the region is told of it. The key says which item it is from frame to frame, and
// another look under the same key marks its bounds as changed. An item with whole set is redrawn
// in full as soon as a changed rectangle touches it.
struct Listed {
    std::uint64_t key, look;
    DirtyRect bounds;
    bool whole = false;
};

// Plays one frame through the region: Begin with the layout, Add for each item, then Finish. The
// region compares with the frame played before, so calls on one region build on each other, and
// the order of the items is part of what is compared.
std::vector<DirtyRect> Frame(SdlDirtyRegion& region, const std::vector<Listed>& items,
                             std::uint64_t layout = 1) {
    region.Begin(layout);
    for (const Listed& i : items)
        region.Add(i.key, i.look, i.bounds, i.whole);
    const auto rects = region.Finish(kScreen);
    // Copied out, so the result stays as it is while the region goes on to another frame.
    return {rects.begin(), rects.end()};
}

TEST(DirtyRegion, RedrawsWhereItemsChangedAndAllWhenTheFrameChangesShape) {
    const std::vector<Listed> first{{1, 10, {10, 10, 20, 20}}, {2, 20, {300, 300, 40, 40}}};
    struct Case {
        const char* what;
        std::vector<Listed> next;
        std::uint64_t layout;
        std::vector<DirtyRect> expected;
    };
    // Each next frame is compared with first. In the overlap case 10 to 30 and 15 to 35 join into
    // 10 to 35, which is 25 a side. The limit for drawing in part lies between the two large
    // cases: 540 x 800 is 83% of the screen and becomes a whole redraw, 540 x 600 is 62.5% and
    // stays a rectangle beside the 20 x 20 one the item left. Bounds at -100 with a side of 20 end
    // at -80, outside the screen, so they add nothing.
    const Case cases[] = {
        {"the same frame again", first, 1, {}},
        {"one look changed, in place", {{1, 11, {10, 10, 20, 20}}, first[1]}, 1, {{10, 10, 20, 20}}},
        {"one moved: where it was and where it is",
         {{1, 11, {100, 10, 20, 20}}, first[1]},
         1,
         {{10, 10, 20, 20}, {100, 10, 20, 20}}},
        {"overlapping rectangles become one", {{1, 11, {15, 15, 20, 20}}, first[1]}, 1, {{10, 10, 25, 25}}},
        {"an item more", {first[0], first[1], {3, 30, {0, 0, 5, 5}}}, 1, {kScreen}},
        {"the items in another order", {first[1], first[0]}, 1, {kScreen}},
        {"a new layout (a resize, a banner)", first, 2, {kScreen}},
        {"most of the screen changed", {{1, 11, {0, 0, 540, 800}}, first[1]}, 1, {kScreen}},
        {"over half of it (a flash over the playfield): still in part",
         {{1, 11, {0, 100, 540, 600}}, first[1]},
         1,
         {{10, 10, 20, 20}, {0, 100, 540, 600}}},
        {"moved off the screen: only where it was",
         {{1, 11, {-100, -100, 20, 20}}, first[1]},
         1,
         {{10, 10, 20, 20}}},
    };
    for (const Case& c : cases) {
        // A new region for each case, so that it is compared with first and not with the case
        // before it.
        SdlDirtyRegion region;
        ASSERT_EQ(Frame(region, first).size(), 1u) << "the first frame is drawn whole";
        const std::vector<DirtyRect> got = Frame(region, c.next, c.layout);
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        // The counts match by now, so finding each expected rectangle is enough; their order is
        // left free.
        for (const DirtyRect& want : c.expected)
            EXPECT_TRUE(
                std::any_of(got.begin(), got.end(), [&](const DirtyRect& r) { return Same(r, want); }))
                << c.what << ": " << want.x << "," << want.y << " " << want.w << "x" << want.h;
    }
}

TEST(DirtyRegion, APictureTouchedInPartIsTakenInWholeAndInvalidatingRedrawsAll) {
    SdlDirtyRegion region;
    const std::vector<Listed> items{{1, 10, {10, 10, 20, 20}}, {2, 20, {25, 0, 100, 50}, true}};
    Frame(region, items);
    // The change spans x 10 to 30 and the picture starts at 25, so they touch and join: x from 10
    // to 125 gives a width of 115, and y from 0 to 50 already holds 10 to 30.
    const std::vector<DirtyRect> got = Frame(region, {{1, 11, {10, 10, 20, 20}}, items[1]});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(Same(got[0], {10, 0, 115, 50})) << "the resampled picture is drawn whole";

    // A partial redraw and a whole one can both come back as one rectangle, so whole() is asked to
    // tell them apart. Item 1 going back from look 11 to 10 is a change like any other.
    EXPECT_TRUE(Frame(region, items).size() == 1 && !region.whole());
    // The items that follow are those of the frame just played, which would otherwise give no
    // rectangle at all.
    region.Invalidate();
    const std::vector<DirtyRect> all = Frame(region, items);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(Same(all[0], kScreen)) << "the screen's pixels are not known any more";
}

// A lamp tile, white with a soft rim, drawn scaled: the resampled pictures are where a clipped
// redraw could differ from a whole one.
Image Tile() {
    const int n = 40;
    Image image{.width = n, .height = n, .rgba = std::vector<std::uint8_t>(std::size_t(n * n * 4))};
    for (int i = 0; i < n * n; ++i) {
        const int x = i % n, y = i / n;
        std::uint8_t* p = &image.rgba[std::size_t(i) * 4];
        // Red rises with x and green with y, by 6 a pixel up to 39 * 6 = 234, which still fits a
        // byte. A picture sampled one pixel off therefore gives other bytes.
        p[0] = static_cast<std::uint8_t>(x * 6);
        p[1] = static_cast<std::uint8_t>(y * 6);
        p[2] = 200;
        // Every seventh diagonal is translucent, for example at (3, 4), and the rest is opaque, so
        // each row holds both pixels that blend and pixels that cover.
        p[3] = (x + y) % 7 == 0 ? 90 : 255;
    }
    return image;
}

std::size_t DifferingBytes(const Image& a, const Image& b) {
    // Pictures of different sizes can't be compared byte by byte. The larger of two unequal sizes
    // is above 0, so a caller expecting 0 fails.
    if (a.rgba.size() != b.rgba.size()) return std::max(a.rgba.size(), b.rgba.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        differing += a.rgba[i] != b.rgba[i];
    return differing;
}

// The screen formats drawn on: the screenshots' ARGB8888 and a window's RGB888.
class PartialRedraw : public ::testing::TestWithParam<ScreenFormat> {
  protected:
    // Tile is the only picture given to the renderer, so texture 0 means Tile in these tests. The
    // canvas made here is the parent of their interface graphics.
    PartialRedraw() : screen({}, {Tile()}, sdltest::kWidth, sdltest::kHeight, GetParam()) {
        screen.AddCamera();
        GameObject& c = screen.world.CreateObject("Canvas");
        c.AddComponent<Canvas>();
        canvas = &c.node();
    }
    // Places a graphic relative to the shared canvas. Graphics added later are drawn over earlier
    // ones, so the order of the calls decides what covers what.
    UIImage& AddImage(Vector2 at, Vector2 size, Color color, TextureId texture = kNoTexture) {
        GameObject& o = screen.world.CreateObject("image", canvas);
        o.node().localPosition = at;
        o.AddComponent<UIRect>().size = size;
        auto& image = o.AddComponent<UIImage>();
        image.color = color;
        image.texture = texture;
        return image;
    }
    // Puts a translucent, tinted Tile and a light on one object. Only the sprite is returned: the
    // tests change its colour and leave the light as it was.
    SpriteRenderer& AddLamp(Vector3 at) {
        GameObject& o = screen.world.CreateObject("lamp");
        o.node().localPosition = at;
        auto& sprite = o.AddComponent<SpriteRenderer>();
        sprite.texture = 0;
        sprite.color = {1, 0.8f, 0.3f, 0.6f};
        auto& light = o.AddComponent<PointLight>();
        light.color = {1, 0.8f, 0.3f, 1};
        light.range = 0.9f;
        light.intensity = 0.4f;
        return sprite;
    }
    // The frame as drawn, against the same frame drawn whole.
    void ExpectSameAsWhole(const char* when) {
        screen.Frames();
        const Image partial = screen.shot;
        // Render is called straight on the renderer, not through Frames, so the world takes no
        // step between the two pictures and only the way of drawing differs. This forced redraw is
        // also the frame that the next change is compared with.
        screen.renderer->RedrawNextFrame();
        screen.renderer->Render(screen.world);
        const Image whole = SdlScreenshot::Capture(*screen.video);
        EXPECT_EQ(DifferingBytes(partial, whole), 0u) << when;
    }

    Screen screen;
    Node* canvas = nullptr;
};

TEST_P(PartialRedraw, WhatChangesIsDrawnAgainAndTheScreenShowsWhatAWholeRedrawShows) {
    std::vector<SpriteRenderer*> lamps;
    for (int i = 0; i < 5; ++i)
        lamps.push_back(&AddLamp({-2.0f + i, -3, 0}));
    // The title shares the glow's centre and the icon lies within the dock, so a change to one of
    // them has to be blended again with what is under or over it.
    UIImage& glow = AddImage({0, 300}, {700, 300}, {1, 1, 1, 0.3f}, 0);
    AddImage({0, -620}, {500, 160}, {0.2f, 0.2f, 0.3f, 0.85f});
    UIImage& icon = AddImage({30, -620}, {90, 90}, Color::White(), 0);
    UIText& title = screen.world.CreateObject("title", canvas).AddComponent<UIText>();
    title.gameObject().AddComponent<UIRect>().size = {900, 200};
    title.gameObject().node().localPosition = {0, 300, 0};
    title.text = "Lampfall";
    title.fontSize = 120;
    screen.Frames(40); // every item settled into the world's layer

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps run in order, each from the state the last one left: lamp 2 goes from alpha 0.6 to
    // 0.1 and back, and the title turns brown in the third step and white in the fifth.
    const Step steps[] = {
        {"a lamp dims under the dock", [&] { lamps[2]->color = lamps[2]->color.WithAlpha(0.1f); }},
        {"it lights again", [&] { lamps[2]->color = lamps[2]->color.WithAlpha(0.6f); }},
        {"the title blinks over its glow",
         [&] {
             title.color = {0.6f, 0.4f, 0.2f, 1};
         }},
        {"the glow changes colour",
         [&] {
             glow.color = {0.4f, 0.8f, 1, 0.3f};
         }},
        {"a lamp and the title at once",
         [&] {
             lamps[0]->color = lamps[0]->color.WithAlpha(0.2f);
             title.color = Color::White();
         }},
        {"the icon on the dock moves",
         [&] {
             // From (30, -620) to (44, -615): the icon is 90 a side, so its old and new places
             // overlap, and the strip it leaves must show the dock again.
             icon.gameObject().node().localPosition = {44, -615, 0};
         }},
        {"nothing", [] {}},
    };
    // Taken after the 40 settling frames, so that only the steps are counted.
    const auto before = screen.renderer->stats();
    for (const Step& s : steps) {
        s.change();
        ExpectSameAsWhole(s.what);
    }
    const auto after = screen.renderer->stats();
    // Six of the seven steps change something, so the bound allows one of them to be drawn whole.
    EXPECT_GE(after.partialFrames - before.partialFrames, 5u) << "the changes were drawn in part";
    EXPECT_GE(after.unchangedFrames - before.unchangedFrames, 1u) << "the frame with no change drew nothing";
}

// The combo flash: a translucent colour over the whole playfield, well over half the screen, fading
// frame by frame while the lamps under it flicker. Its rectangle is drawn again each frame, and the
// rest of the screen (the heads-up display above it) is left as it is.
TEST_P(PartialRedraw, AFlashOverMostOfTheScreenIsDrawnInPartAsItFades) {
    std::vector<SpriteRenderer*> lamps;
    for (int i = 0; i < 5; ++i)
        lamps.push_back(&AddLamp({-2.0f + i, -1, 0}));
    AddImage({0, 850}, {900, 120}, {0.2f, 0.2f, 0.3f, 1}, 0); // the display above the field
    UIImage& flash = AddImage({0, -22}, {936, 1300}, {1, 0.88f, 0.62f, 0.3f});
    screen.Frames(40);
    flash.color = flash.color.WithAlpha(0.29f); // the world's layer is made at the first change
    screen.Frames();
    const auto before = screen.renderer->stats();
    for (int frame = 0; frame < 8; ++frame) {
        // Alpha falls from 0.27 to 0.06 at frame 7. No two frames in a row share a value, and the
        // first differs from the 0.29 set above, so there is a change to draw each time.
        flash.color = flash.color.WithAlpha(0.27f - 0.03f * float(frame));
        // Takes the lamps in turn; frames 5 to 7 come back to lamps 0 to 2 with another alpha,
        // 0.45 after 0.2 for lamp 0.
        lamps[std::size_t(frame) % lamps.size()]->color = {1, 0.8f, 0.3f, 0.2f + 0.05f * float(frame)};
        screen.Frames();
        // Asked before the forced redraw below, which would draw on these rows too.
        EXPECT_FALSE(screen.renderer->DrewOnRows(0, 40)) << "the display's rows are not drawn again";
        const Image partial = screen.shot;
        screen.renderer->RedrawNextFrame();
        screen.renderer->Render(screen.world);
        EXPECT_EQ(DifferingBytes(partial, SdlScreenshot::Capture(*screen.video)), 0u) << "frame " << frame;
    }
    // Sixteen frames are drawn in the loop and eight count as partial: the forced redraws don't.
    EXPECT_EQ(screen.renderer->stats().partialFrames - before.partialFrames, 8u);
}

TEST_P(PartialRedraw, AFullyTransparentGraphicDrawsNothingAndChangesNothing) {
    AddImage({0, 0}, {400, 400}, Color::White());
    // Lies over the middle of the white square, so the pixel at (270, 480), the centre of the 540
    // x 960 screen, shows whether it was drawn.
    UIImage& clear = AddImage({0, 0}, {300, 300}, {1, 0, 0, 0});
    screen.Frames(3);
    EXPECT_EQ(screen.At(270, 480), (sdltest::Rgb{255, 255, 255}));
    const auto before = screen.renderer->stats();
    clear.color = {0, 0, 1, 0}; // another colour, still transparent
    screen.Frames();
    EXPECT_EQ(screen.renderer->stats().unchangedFrames, before.unchangedFrames + 1)
        << "a graphic that changes no pixel is not a change";
    clear.color = {0, 0, 1, 1};
    screen.Frames();
    EXPECT_EQ(screen.At(270, 480), (sdltest::Rgb{0, 0, 255}));
}

TEST_P(PartialRedraw, AChangedLayoutIsDrawnWhole) {
    AddImage({0, 0}, {400, 400}, Color::White());
    screen.Frames(3);
    const auto before = screen.renderer->stats();
    screen.renderer->SetTopInset(96); // as a banner arrives, or the window is resized
    screen.Frames();
    const auto after = screen.renderer->stats();
    // What is left of the frames after taking off the unchanged and the partial ones is those
    // drawn whole, and it must grow by exactly one.
    EXPECT_EQ(after.frames - after.unchangedFrames - after.partialFrames,
              before.frames - before.unchangedFrames - before.partialFrames + 1)
        << "the frame was drawn whole";
    EXPECT_TRUE(screen.renderer->DrewOnRows(0, 10)) << "down to the top rows";
}

TEST_P(PartialRedraw, ALabelBlinkingBetweenTwoColoursKeepsBothPictures) {
    UIText& label = screen.world.CreateObject("label", canvas).AddComponent<UIText>();
    label.gameObject().AddComponent<UIRect>().size = {900, 200};
    label.text = "Lampfall";
    label.fontSize = 80;
    screen.Frames();
    for (int blink = 0; blink < 6; ++blink) {
        label.color = blink % 2 ? Color::White() : Color{0.6f, 0.4f, 0.2f, 1};
        ExpectSameAsWhole("a blink");
    }
    // The count runs from the screen's start, so the frame before the loop and all six blinks,
    // each drawn twice, get by with one picture for each colour. A picture dropped at every change
    // would be made again and raise it.
    EXPECT_EQ(screen.renderer->stats().textTexturesMade, 2u);
}

// Runs each TEST_P above once for each format, which the fixture's constructor reads with
// GetParam.
INSTANTIATE_TEST_SUITE_P(ScreenFormats, PartialRedraw,
                         ::testing::Values(ScreenFormat::Argb8888, ScreenFormat::Rgb888));

// A board of lamps, settled into the world's layer, a few of them flickering (each composed afresh
// over the layer every frame), on opaque rectangles, under an opaque panel and a translucent one.
void BuildFlickeringBoard(Screen& screen) {
    screen.AddCamera();
    World& world = screen.world;
    // The frame's corners fall between pixels, the well's on whole ones.
    const struct {
        Vector2 size;
        Color color;
    } backs[] = {{{5.23f, 7.21f}, {0.3f, 0.3f, 0.4f, 1}}, {{5, 7}, {0.1f, 0.12f, 0.2f, 1}}};
    for (const auto& back : backs) {
        GameObject& o = world.CreateObject("well");
        o.node().localPosition = {0, -0.5f, 0};
        auto& fill = o.AddComponent<SpriteRenderer>();
        fill.size = back.size;
        fill.color = back.color;
        // Keeps both rectangles under the lamps, whose order is left at its default.
        fill.sortingOrder = -1;
    }
    for (int i = 0; i < 40; ++i) {
        GameObject& lamp = world.CreateObject("lamp");
        // Ten columns and four rows, 0.5 apart like the lamps' size, so neighbours touch. Lamp 13
        // is in column 3 of row 1, at (-0.75, -3).
        lamp.node().localPosition = {-2.25f + 0.5f * float(i % 10), -3.5f + 0.5f * float(i / 10), 0};
        auto& sprite = lamp.AddComponent<SpriteRenderer>();
        sprite.texture = 0;
        sprite.size = {0.5f, 0.5f};
        sprite.color = {1, 0.8f, 0.3f, 0.9f};
        auto& light = lamp.AddComponent<PointLight>();
        light.color = {1, 0.7f, 0.3f, 1};
        // More than the 0.5 between lamps, so a glow reaches its neighbours and a change in one
        // lamp goes past its own sprite.
        light.range = 0.6f;
        light.intensity = 0.7f;
    }
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    const Color panels[] = {{0.2f, 0.2f, 0.3f, 1}, {0.9f, 0.9f, 1, 0.4f}};
    for (int i = 0; i < 2; ++i) {
        GameObject& panel = world.CreateObject("panel", &canvas.node());
        // The panels are 300 wide and centred at -100 and 100, so they span -250 to 50 and -50 to
        // 250, and the translucent one overlaps the opaque one by 100.
        panel.node().localPosition = {-100.0f + 200 * float(i), -700, 0};
        panel.AddComponent<UIRect>().size = {300, 400};
        panel.AddComponent<UIImage>().color = panels[i];
    }
    // Pictures on the interface, resampled, one of them over the lamps.
    const struct {
        Vector2 at, size;
        Color color;
    } pictures[] = {{{-150, -250}, {130, 90}, {1, 0.8f, 0.5f, 0.7f}}, {{180, 600}, {33, 57}, Color::White()}};
    for (const auto& p : pictures) {
        GameObject& picture = world.CreateObject("picture", &canvas.node());
        picture.node().localPosition = {p.at.x, p.at.y, 0};
        picture.AddComponent<UIRect>().size = p.size;
        auto& image = picture.AddComponent<UIImage>();
        image.texture = 0;
        image.color = p.color;
    }
}

void Flicker(Screen& screen, int frame) {
    int lamp = 0;
    screen.world.ForEachComponent<SpriteRenderer>([&](SpriteRenderer& s) {
        // Untextured rectangles are left out before the counter moves, so only lamps are numbered.
        // Of the 40, numbers 3, 10, 17, 24, 31 and 38 flicker and the others keep still.
        if (s.texture == kNoTexture || lamp++ % 7 != 3) return;
        // Alpha runs through six values and the intensity below through five, so the same pair
        // comes back only after 30 frames.
        s.color = s.color.WithAlpha(0.4f + 0.1f * float(frame % 6));
        // The light is used unchecked, so every textured sprite in the world must have one beside
        // it.
        s.gameObject().GetComponent<PointLight>()->intensity = 0.3f + 0.1f * float(frame % 5);
    });
}

// Lamps side by side, a few flickering, as the game's board is: each frame drawn only where it
// changed shows what a whole redraw shows, in either screen format, and most frames are drawn in part.
TEST(PartialRedrawOfABoard, FlickeringLampsAmongSettledOnesAreDrawnInPartAsAWholeRedrawDrawsThem) {
    for (const ScreenFormat format : {ScreenFormat::Argb8888, ScreenFormat::Rgb888}) {
        Screen screen({}, {Tile()}, sdltest::kWidth, sdltest::kHeight, format);
        BuildFlickeringBoard(screen);
        const auto before = screen.renderer->stats();
        for (int frame = 0; frame < 45; ++frame) {
            Flicker(screen, frame);
            screen.Frames();
            const Image partial = screen.shot;
            screen.renderer->RedrawNextFrame();
            screen.renderer->Render(screen.world);
            ASSERT_EQ(DifferingBytes(partial, SdlScreenshot::Capture(*screen.video)), 0u)
                << "format " << int(format) << ", frame " << frame;
        }
        // The flickering lamps get a new alpha in each of the 45 frames; the bound leaves 15 that
        // may be drawn another way.
        EXPECT_GE(screen.renderer->stats().partialFrames - before.partialFrames, 30u)
            << "a few lamps changing are drawn where they are, not across the board";
    }
}

// Our own ways (the glows and the glow layer added into a software screen by our loops, opaque
// rectangles filled) against SDL drawing everything itself.
TEST(OwnDrawing, GivesSdlsPixelsInEitherScreenFormat) {
    for (const ScreenFormat format : {ScreenFormat::Argb8888, ScreenFormat::Rgb888}) {
        Screen own({}, {Tile()}, sdltest::kWidth, sdltest::kHeight, format);
        // With both settings off SDL does this drawing, so this screen is the reference for own,
        // which keeps the defaults.
        Screen sdl({.fastGlows = false, .plainFills = false}, {Tile()}, sdltest::kWidth, sdltest::kHeight,
                   format);
        for (Screen* s : {&own, &sdl})
            BuildFlickeringBoard(*s);
        for (int frame = 0; frame < 45; ++frame) {
            for (Screen* s : {&own, &sdl}) {
                // Both worlds get the same frame number and the same number of steps, so a
                // difference in the pictures can come only from the settings.
                Flicker(*s, frame);
                s->Frames();
            }
            ASSERT_EQ(DifferingBytes(own.shot, sdl.shot), 0u)
                << "format " << int(format) << ", frame " << frame;
        }
        // Equal pictures would prove little if nothing had been composed over a layer, so both
        // counts must show that it happened.
        EXPECT_GT(own.renderer->stats().liveSprites, 0) << "flickering lamps composed over the layer";
        EXPECT_GT(own.renderer->stats().cachedFrames, 0u);
    }
}

// Tinted pictures of many sizes, some past the screen's edge, a few moving and changing colour, so
// each is resampled at many scales and cut by the rectangles drawn again: our blit against SDL's.
TEST(OwnDrawing, GivesSdlsPixelsForPicturesOfEverySizeAndTint) {
    // A fixed seed repeats the same run. This generator is not reset between the formats, so the
    // second goes through other moves than the first.
    std::mt19937 random(11);
    const auto uniform = [&](float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(random);
    };
    for (const ScreenFormat format : {ScreenFormat::Argb8888, ScreenFormat::Rgb888}) {
        Screen own({}, {Tile()}, sdltest::kWidth, sdltest::kHeight, format);
        Screen sdl({.fastGlows = false, .plainFills = false}, {Tile()}, sdltest::kWidth, sdltest::kHeight,
                   format);
        std::vector<std::vector<SpriteRenderer*>> sprites(2);
        for (int s = 0; s < 2; ++s) {
            Screen& screen = s == 0 ? own : sdl;
            screen.AddCamera();
            std::mt19937 same(5); // both screens get the same sprites
            for (int i = 0; i < 60; ++i) {
                GameObject& o = screen.world.CreateObject("picture");
                const auto pick = [&](float from, float to) {
                    return std::uniform_real_distribution<float>(from, to)(same);
                };
                o.node().localPosition = {pick(-3.2f, 3.2f), pick(-5.3f, 5.3f), 0};
                auto& sprite = o.AddComponent<SpriteRenderer>();
                sprite.texture = 0;
                sprite.size = {pick(0.1f, 2.0f), pick(0.1f, 2.0f)};
                // Every third picture is opaque. No value is picked for its alpha, which shifts
                // the values after it, but in the same way on both screens.
                sprite.color = {pick(0, 1), pick(0, 1), pick(0, 1), i % 3 ? pick(0, 1) : 1.0f};
                sprite.sortingOrder = i % 4;
                sprites[s].push_back(&sprite);
            }
        }
        for (int frame = 0; frame < 50; ++frame) {
            // The sprite, its step and its tint are chosen once a frame, before the loop over the
            // screens; chosen inside it, they would differ between the two.
            const std::size_t which = random() % 60;
            const Vector3 step{uniform(-0.05f, 0.05f), uniform(-0.05f, 0.05f), 0};
            const Color tint{uniform(0, 1), uniform(0, 1), uniform(0, 1), uniform(0.2f, 1)};
            for (int s = 0; s < 2; ++s) {
                SpriteRenderer& sprite = *sprites[s][which];
                sprite.node().localPosition = sprite.node().localPosition + step;
                sprite.color = tint;
                (s == 0 ? own : sdl).Frames();
            }
            ASSERT_EQ(DifferingBytes(own.shot, sdl.shot), 0u)
                << "format " << int(format) << ", frame " << frame;
        }
    }
}

} // namespace

// A picture fading in and out takes a new tint every frame. The tints kept for our blit stay within
// their budget (1 MB a painter, past what a frame draws) instead of piling up, and a tint let go is
// made again to the same pixels: SDL's.
TEST(OwnDrawing, AFadingPictureKeepsItsTintsWithinABudgetAndGivesSdlsPixels) {
    constexpr int kSide = 256; // 256 KB a tint
    Image art{
        .width = kSide, .height = kSide, .rgba = std::vector<std::uint8_t>(std::size_t(kSide * kSide * 4))};
    // A row is 1024 bytes and the pattern repeats after 251, so rows start at different points in
    // it: row 1 begins with 140. Alpha varies along with the colours.
    for (std::size_t i = 0; i < art.rgba.size(); ++i)
        art.rgba[i] = static_cast<std::uint8_t>(i * 7 % 251);
    Screen own({}, {art});
    Screen sdl({.fastGlows = false, .plainFills = false}, {art});
    std::vector<UIImage*> pictures;
    // own comes first, so pictures[0] is its picture, as the frame loop relies on.
    for (Screen* s : {&own, &sdl}) {
        s->AddCamera();
        GameObject& canvas = s->world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& o = s->world.CreateObject("picture", &canvas.node());
        o.AddComponent<UIRect>().size = {600, 600};
        pictures.push_back(&o.AddComponent<UIImage>());
        pictures.back()->texture = 0;
    }
    std::uint64_t most = 0;
    for (int frame = 0; frame < 120; ++frame) {
        for (std::size_t s = 0; s < 2; ++s) {
            // Alpha climbs from 0.1 to 0.985 in 60 frames and starts again, so frames 60 to 119
            // ask for the same tints a second time.
            pictures[s]->color = Color::White().WithAlpha(0.1f + 0.015f * float(frame % 60));
            (s == 0 ? own : sdl).Frames();
        }
        ASSERT_EQ(DifferingBytes(own.shot, sdl.shot), 0u) << "frame " << frame;
        // Read after every frame, because the total can fall again when tints are let go.
        most = std::max(most, own.renderer->stats().tintBytes);
    }
    EXPECT_GT(most, 0u) << "the picture was drawn by our blit";
    // 2 MB is room for 8 tints of 256 KB; all 60 would take 15 MB.
    EXPECT_LE(most, 2u << 20) << "60 tints of 256 KB were not all kept";
}
