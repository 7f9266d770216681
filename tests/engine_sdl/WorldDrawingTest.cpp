// The world as the SDL renderer draws it: cameras, sprites and the additive glows of lights,
// read back from the offscreen software target.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "SdlFixture.h"
#include "engine/Canvas.h"
#include "engine/PointLight.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIRect.h"
#include "engine/UIText.h"
#include "engine/sdl/SdlEventInjector.h"

using namespace engine;
using sdltest::Rgb;
using sdltest::Screen;

namespace {

// The camera of every test: orthographic size 5 on a 960 pixel high screen is 96 pixels a unit,
// and world (0, 0) is the screen's centre (270, 480).
constexpr float kPixelsPerUnit = 96;
Vector2 ScreenOf(Vector2 world) {
    return {270 + world.x * kPixelsPerUnit, 480 + world.y * kPixelsPerUnit};
}

const Rgb kBackground{5, 5, 13};

GameObject& AddLamp(World& w, Vector3 at, Color color, float range, float intensity = 1) {
    GameObject& o = w.CreateObject("lamp");
    o.node().localPosition = at;
    auto& light = o.AddComponent<PointLight>();
    light.color = color;
    light.range = range;
    light.intensity = intensity;
    return o;
}

GameObject& AddSprite(World& w, Vector3 at, Color color, Vector2 size, int order = 0) {
    GameObject& o = w.CreateObject("sprite");
    o.node().localPosition = at;
    auto& s = o.AddComponent<SpriteRenderer>();
    s.color = color;
    s.size = size;
    s.sortingOrder = order;
    return o;
}

TEST(WorldDrawing, ALightGlowsAtItsScreenPositionAndAddsToTheBackground) {
    Screen screen;
    screen.AddCamera();
    GameObject& block = AddSprite(screen.world, {1, 2, 0}, {0.2f, 0.2f, 0.2f, 1}, {0.25f, 0.25f});
    AddLamp(screen.world, {1, 2, 0}, {1, 0.5f, 0, 1}, 1).node().SetParent(&block.node());
    screen.Frames();

    const Vector2 centre = ScreenOf({1, 2});
    // The sprite under the light: its grey plus the full glow.
    EXPECT_EQ(screen.AtScreen(centre.x, centre.y), (Rgb{255, 51 + 128, 51}));
    // Beside the sprite the glow falls off with distance and adds to the background.
    int previous = 256;
    for (float d : {20.0f, 40.0f, 60.0f, 80.0f}) {
        const Rgb p = screen.AtScreen(centre.x + d, centre.y);
        EXPECT_GT(p.r, kBackground.r + 2) << "glow at " << d << " pixels";
        EXPECT_LT(p.r, previous) << "glow at " << d << " pixels";
        EXPECT_EQ(p.b, kBackground.b) << "an orange light adds no blue";
        previous = p.r;
    }
    // Its range is one unit: nothing beyond it, and the rest of the screen is the camera's clear.
    EXPECT_EQ(screen.AtScreen(centre.x + 100, centre.y), kBackground);
    EXPECT_EQ(screen.AtScreen(centre.x, centre.y - 100), kBackground);
    EXPECT_EQ(screen.At(10, 10), kBackground);
    EXPECT_EQ(screen.At(530, 950), kBackground);
}

TEST(WorldDrawing, GlowsAddUpAndScaleWithIntensity) {
    Screen twoLights, oneBrighter, dim;
    for (Screen* s : {&twoLights, &oneBrighter, &dim})
        s->AddCamera("cam", Color::Black());
    AddLamp(twoLights.world, {0, 0, 0}, {1, 0, 0, 1}, 1, 0.25f);
    AddLamp(twoLights.world, {0, 0, 0}, {1, 0, 0, 1}, 1, 0.25f);
    AddLamp(oneBrighter.world, {0, 0, 0}, {1, 0, 0, 1}, 1, 0.5f);
    AddLamp(dim.world, {0, 0, 0}, {1, 0, 0, 1}, 1, 0.25f);
    for (Screen* s : {&twoLights, &oneBrighter, &dim})
        s->Frames();

    const int sum = twoLights.At(270, 480).r, brighter = oneBrighter.At(270, 480).r,
              single = dim.At(270, 480).r;
    EXPECT_NEAR(sum, 2 * single, 1);
    EXPECT_NEAR(sum, brighter, 2);
    EXPECT_NEAR(brighter, sdltest::Byte(0.5f), 1)
        << "the glow's middle is the light's colour times its intensity";
}

TEST(WorldDrawing, SpritesDrawBySortingOrderThenSceneOrder) {
    Screen screen;
    screen.AddCamera();
    AddSprite(screen.world, {0, 0, 0}, {1, 0, 0, 1}, {1, 1}, 1);
    AddSprite(screen.world, {0, 0, 0}, {0, 0, 1, 1}, {1, 1}, 0); // below the red one
    AddSprite(screen.world, {1.5f, 0, 0}, {0, 1, 0, 1}, {1, 1}, 0);
    AddSprite(screen.world, {1.5f, 0, 0}, {1, 1, 0, 1}, {1, 1}, 0);     // same order, later in the scene
    AddSprite(screen.world, {-1.5f, 0, 0}, {1, 1, 1, 0.5f}, {1, 1}, 0); // half transparent
    screen.Frames();

    EXPECT_EQ(screen.AtScreen(270, 480), (Rgb{255, 0, 0}));
    EXPECT_EQ(screen.AtScreen(ScreenOf({1.5f, 0}).x, 480), (Rgb{255, 255, 0}));
    const Rgb half = screen.AtScreen(ScreenOf({-1.5f, 0}).x, 480);
    EXPECT_NEAR(half.r, (255 + 5) / 2, 2);
}

TEST(WorldDrawing, SpritesTurnWithTheirNodeAndScaleWithIt) {
    Screen screen;
    screen.AddCamera();
    GameObject& bar = AddSprite(screen.world, {0, 0, 0}, Color::White(), {2, 0.2f});
    bar.node().localRotation = Quaternion::AngleAxis(90, Vector3::Forward());
    GameObject& grown = AddSprite(screen.world, {-2, 3, 0}, Color::White(), {0.5f, 0.5f});
    grown.node().localScale = {2, 2, 1};
    screen.Frames();

    // Turned a quarter: the long side runs up the screen.
    EXPECT_EQ(screen.AtScreen(270, 480 + 80), (Rgb{255, 255, 255}));
    EXPECT_EQ(screen.AtScreen(270 + 80, 480), kBackground);
    // Half a unit wide at scale 2: one unit, 96 pixels.
    const Vector2 c = ScreenOf({-2, 3});
    EXPECT_EQ(screen.AtScreen(c.x + 44, c.y), (Rgb{255, 255, 255}));
    EXPECT_EQ(screen.AtScreen(c.x + 52, c.y), kBackground);
}

struct ViewportCase {
    const char* name;
    bool cameraBehind;
    Rgb left, right;
    friend void PrintTo(const ViewportCase& c, std::ostream* os) { *os << c.name; }
};

class Viewports : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(Viewports, ACameraClearsOnlyItsViewport) {
    const ViewportCase& c = GetParam();
    Screen screen;
    Camera& right = screen.AddCamera("right", {1, 0, 0, 1});
    right.viewport = {0.5f, 0, 0.5f, 1};
    right.depth = 1;
    if (c.cameraBehind) {
        Camera& behind = screen.AddCamera("behind", {0, 0, 1, 1});
        behind.depth = 0;
        behind.gameObject().tag = "";
    }
    // A sprite straddling the split is cut at the viewport's edge.
    AddSprite(screen.world, {0, 0, 0}, {0, 1, 0, 1}, {8, 0.5f});
    screen.Frames();

    EXPECT_EQ(screen.At(100, 100), c.left);
    EXPECT_EQ(screen.At(269, 900), c.left);
    EXPECT_EQ(screen.At(270, 100), c.right);
    EXPECT_EQ(screen.At(539, 959), c.right);
    EXPECT_EQ(screen.At(400, 480), (Rgb{0, 255, 0})) << "the right camera draws the sprite in its half";
}

INSTANTIATE_TEST_SUITE_P(WorldDrawing, Viewports,
                         ::testing::Values(ViewportCase{"alone_leaves_bars", false, {0, 0, 0}, {255, 0, 0}},
                                           ViewportCase{
                                               "over_a_camera_behind", true, {0, 0, 255}, {255, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WorldDrawing, TheLeftBarStaysBlackWhenOnlyTheRightViewportIsDrawn) {
    Screen screen;
    Camera& right = screen.AddCamera("right", {1, 0, 0, 1});
    right.viewport = {0.5f, 0, 0.5f, 1};
    screen.Frames(2);
    EXPECT_EQ(screen.At(100, 480), (Rgb{0, 0, 0}));
}

// A lamp that fails: its light and its colour change every frame.
class Flicker : public ComponentOf<Flicker> {
public:
    void Update() override {
        ++frame_;
        const float k = 0.5f + 0.5f * std::sin(float(frame_) * 0.7f);
        gameObject().GetComponent<PointLight>()->intensity = k;
        gameObject().GetComponent<SpriteRenderer>()->color = {1, k, 0.3f, 1};
    }

private:
    int frame_ = 0;
};

// Moves one step now and then, as a falling piece does.
class Stepper : public ComponentOf<Stepper> {
public:
    void Update() override {
        if (++frame_ % 20 == 0) node().localPosition = node().localPosition + Vector3{0, -0.25f, 0};
    }

private:
    int frame_ = 0;
};

void BuildBoard(Screen& s) {
    s.AddCamera();
    for (int i = 0; i < 24; ++i) {
        GameObject& block = AddSprite(s.world, {-1.5f + 0.5f * float(i % 6), -1 + 0.5f * float(i / 6), 0},
                                      {0.4f + 0.02f * float(i), 0.8f, 1, 1}, {0.5f, 0.5f});
        block.AddComponent<PointLight>().range = 0.6f;
        block.GetComponent<PointLight>()->color = {0.3f, 0.6f, 1, 1};
        if (i % 7 == 3) block.AddComponent<Flicker>();
    }
    GameObject& piece = AddSprite(s.world, {0.25f, 3, 0}, {1, 0.4f, 0.4f, 1}, {0.5f, 0.5f}, 1);
    piece.AddComponent<PointLight>().range = 0.8f;
    piece.AddComponent<Stepper>();
}

struct PathCase {
    const char* name;
    SdlRendererSettings settings;
};

// The ways of drawing the world: plain SDL first, then our glow loop, the cached layer, and both.
const PathCase kPaths[] = {
    {"plain", {.cacheWorld = false, .fastGlows = false}},
    {"glow_loop", {.cacheWorld = false, .fastGlows = true}},
    {"cached", {.cacheWorld = true, .fastGlows = false, .settleFrames = 5}},
    {"cached_glow_loop", {.cacheWorld = true, .fastGlows = true, .settleFrames = 5}},
};

// A screen for each way, each built alike.
std::vector<std::unique_ptr<Screen>> ScreenPerPath(const std::function<void(Screen&)>& build) {
    std::vector<std::unique_ptr<Screen>> screens;
    for (const PathCase& c : kPaths) {
        screens.push_back(std::make_unique<Screen>(c.settings));
        build(*screens.back());
    }
    return screens;
}

// One frame on every screen (each world runs as the current one while it steps); the first way
// whose picture is not the plain draw's, or none.
const char* StepAndCompare(std::vector<std::unique_ptr<Screen>>& screens) {
    for (auto& s : screens)
        s->Frames();
    for (std::size_t i = 1; i < screens.size(); ++i)
        if (screens[i]->shot.rgba != screens[0]->shot.rgba) return kPaths[i].name;
    return nullptr;
}

// The cached layer and our own glow loop are only ways of drawing faster: frame by frame they must
// give exactly the picture of a plain SDL draw, while lamps flicker, a piece steps down, and items
// join the layer and leave it.
TEST(WorldDrawing, TheCacheAndTheGlowLoopGiveThePixelsOfAPlainDraw) {
    std::vector<std::unique_ptr<Screen>> screens = ScreenPerPath(BuildBoard);
    for (int frame = 1; frame <= 70; ++frame) {
        const char* differs = StepAndCompare(screens);
        ASSERT_EQ(differs, nullptr) << differs << " at frame " << frame;
    }
    const SdlRendererStats cached = screens[3]->renderer->stats();
    EXPECT_GT(cached.cachedFrames, 50u) << "the layer was in use";
    EXPECT_GT(cached.layerRegionRedraws, 0u) << "items joined and left it";
    EXPECT_GT(cached.liveGlows, 0) << "the flickering lamps were drawn fresh";
    EXPECT_LT(cached.liveGlows, 10);
}

// A game camera narrower than the screen (a banner took the top, so the game keeps its shape), over
// a camera that fills the bars beside it: that one shows only in the bars and is drawn only there,
// with no cached layer of its own, the same on every way of drawing.
TEST(WorldDrawing, ACameraBehindANarrowerOneIsDrawnOnlyInTheBarsBesideIt) {
    std::vector<std::unique_ptr<Screen>> screens = ScreenPerPath([](Screen& s) {
        BuildBoard(s);
        s.world.ForEachComponent<Camera>([](Camera& main) {
            main.viewport = {0.1f, 0, 0.8f, 1};
            main.depth = 1;
        });
        Camera& behind = s.AddCamera("behind", {0, 0, 1, 1});
        behind.gameObject().tag = "";
        behind.orthographicSize = 6;
        AddSprite(s.world, {-3.2f, 0, 0}, {0, 1, 0, 1}, {0.4f, 0.4f}); // in the left bar
    });
    for (int frame = 1; frame <= 40; ++frame) {
        const char* differs = StepAndCompare(screens);
        ASSERT_EQ(differs, nullptr) << differs << " at frame " << frame;
    }
    const Screen& cached = *screens[3];
    EXPECT_EQ(cached.At(14, 480), (Rgb{0, 255, 0})) << "the sprite in the bar, drawn by the camera behind";
    EXPECT_EQ(cached.At(5, 100), (Rgb{0, 0, 255})) << "the bar cleared by the camera behind";
    EXPECT_EQ(cached.renderer->stats().mostLayersHeld, 1u) << "only the game camera keeps a layer";
    EXPECT_GT(cached.renderer->stats().cachedFrames, 20u);
}

// The cover over a menu while it loads: opaque, then fading out.
class FadingCover : public ComponentOf<FadingCover> {
public:
    void Update() override {
        if (++frame_ > 10) sprite().color.a = std::max(0.0f, 1 - float(frame_ - 10) / 40);
    }
    SpriteRenderer& sprite() { return *gameObject().GetComponent<SpriteRenderer>(); }

private:
    int frame_ = 0;
};

const Rgb kCover{20, 20, 40};
Color CoverColour(float alpha) {
    return {kCover.r / 255.0f, kCover.g / 255.0f, kCover.b / 255.0f, alpha};
}

// A lamp's glow is drawn in its block's sorting order: a sprite above the block covers the glow as
// it covers the block, opaque or fading, drawn plainly or from the cache, and the light of a block
// beside the cover still shines.
TEST(WorldDrawing, ASpriteOverABlockCoversItsLightOnEveryPath) {
    std::vector<std::unique_ptr<Screen>> screens = ScreenPerPath([](Screen& s) {
        BuildBoard(s);
        // Over the board's left half: 6 units wide, its right edge at x = 0.
        AddSprite(s.world, {-3, 0, 0}, CoverColour(1), {6, 10}, 100).AddComponent<FadingCover>();
    });
    // The lamp at (-1.5, -1) is under the cover, the one at (1, -1) beside it.
    const Vector2 covered = ScreenOf({-1.5f, -1}), beside = ScreenOf({1, -1});
    for (int frame = 1; frame <= 60; ++frame) {
        const char* differs = StepAndCompare(screens);
        ASSERT_EQ(differs, nullptr) << differs << " at frame " << frame;
        if (frame <= 10) {
            ASSERT_EQ(screens[0]->AtScreen(covered.x, covered.y), kCover) << "frame " << frame;
            ASSERT_EQ(screens[0]->AtScreen(covered.x + 30, covered.y + 30), kCover)
                << "its glow, frame " << frame;
            ASSERT_GT(screens[0]->AtScreen(beside.x, beside.y).b, 200) << "frame " << frame;
        }
    }
    // Half faded, the cover blends over the lamp and its glow together, once.
    Screen bare;
    BuildBoard(bare);
    bare.Frames(30);
    const Rgb lit = bare.AtScreen(covered.x + 30, covered.y + 30);
    Screen half;
    BuildBoard(half);
    AddSprite(half.world, {-3, 0, 0}, CoverColour(0.5f), {6, 10}, 100);
    half.Frames(30);
    const Rgb seen = half.AtScreen(covered.x + 30, covered.y + 30);
    EXPECT_NEAR(seen.r, (lit.r + kCover.r) / 2, 2);
    EXPECT_NEAR(seen.b, (lit.b + kCover.b) / 2, 2);
}

TEST(WorldDrawing, ALostDeviceMakesEveryTextureAgain) {
    Screen screen;
    BuildBoard(screen);
    screen.Frames(3);
    SdlEventInjector::RenderReset(true); // noticed by the renderer as SDL posts it
    screen.Frames();
    const Image after = screen.shot;

    Screen fresh;
    BuildBoard(fresh);
    fresh.Frames(4);
    EXPECT_EQ(screen.renderer->stats().deviceReloads, 1u);
    EXPECT_EQ(after.rgba, fresh.shot.rgba);
}

// What a phone's low-memory warning lets go, the cached layer and the text pictures, is made again
// at the next frame, to the picture it would have been.
TEST(WorldDrawing, ReleasedCachesAreMadeAgainToTheSamePicture) {
    const SdlRendererSettings settings{.settleFrames = 5};
    Screen screen(settings), kept(settings);
    for (Screen* s : {&screen, &kept}) {
        BuildBoard(*s);
        GameObject& canvas = s->world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& label = s->world.CreateObject("score", &canvas.node());
        label.AddComponent<UIRect>().size = {900, 200};
        auto& text = label.AddComponent<UIText>();
        text.text = "Score 120";
        text.fontSize = 80;
    }
    screen.Frames(20);
    const SdlRendererStats before = screen.renderer->stats();
    ASSERT_GT(before.cachedFrames, 0u);
    screen.renderer->ReleaseCaches();
    screen.Frames();
    kept.Frames(21);
    const SdlRendererStats after = screen.renderer->stats();
    EXPECT_EQ(after.textTexturesMade, before.textTexturesMade + 1);
    EXPECT_GT(after.layerRebuilds + after.directFrames, before.layerRebuilds + before.directFrames)
        << "the world is drawn afresh, not from the layer let go";
    EXPECT_EQ(screen.shot.rgba, kept.shot.rgba);
}

TEST(WorldDrawing, AFrameLikeTheLastIsNotDrawnAgainYetStillShown) {
    Screen skipping, drawing({.skipUnchangedFrames = false});
    GameObject* lamps[2] = {};
    for (Screen* s : {&skipping, &drawing}) {
        s->AddCamera();
        GameObject& lamp = AddSprite(s->world, {0, 0, 0}, {0.5f, 0.5f, 1, 1}, {1, 1});
        lamp.AddComponent<PointLight>().range = 1.5f;
        lamps[s == &drawing] = &lamp;
    }
    const auto skipped = [&] { return skipping.renderer->stats().unchangedFrames; };
    for (Screen* s : {&skipping, &drawing})
        s->Frames(4);
    EXPECT_EQ(skipped(), 3u);
    EXPECT_EQ(skipping.shot.rgba, drawing.shot.rgba);

    for (GameObject* lamp : lamps)
        lamp->GetComponent<SpriteRenderer>()->color = {1, 0, 0, 1};
    for (Screen* s : {&skipping, &drawing})
        s->Frames();
    EXPECT_EQ(skipped(), 3u) << "a changed sprite is drawn";
    EXPECT_EQ(skipping.shot.rgba, drawing.shot.rgba);

    skipping.renderer->RedrawNextFrame();
    skipping.Frames();
    EXPECT_EQ(skipped(), 3u) << "asked to draw in full";
}

TEST(Screenshot, WritesThePictureAsAPng) {
    Screen screen;
    screen.AddCamera("cam", {0, 1, 0, 1});
    screen.Frames();
    EXPECT_EQ(screen.shot.width, sdltest::kWidth);
    EXPECT_EQ(screen.At(0, 0), (Rgb{0, 255, 0}));
    const std::string path = ::testing::TempDir() + "lampfall_sdl_screenshot.png";
    ASSERT_TRUE(SdlScreenshot::WritePng(screen.shot, path));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char signature[8] = {};
    EXPECT_EQ(std::fread(signature, 1, 8, f), 8u);
    std::fclose(f);
    std::remove(path.c_str());
    EXPECT_EQ(signature[1], 'P');
    EXPECT_EQ(signature[2], 'N');
    EXPECT_EQ(signature[3], 'G');
    EXPECT_FALSE(SdlScreenshot::WritePng(screen.shot, "/nonexistent-folder/shot.png"));
    EXPECT_FALSE(SdlScreenshot::WritePng(Image{}, path)) << "an empty picture is no screenshot";
}

} // namespace
