// The camera behind the bars as the SDL renderer draws it, on an offscreen 1280 x 720 screen: it
// draws first, the game view's clear and sprites stay inside their viewport, and the scene runs on
// into the bars at the view's scale.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>

#include "game/menus/AspectUtility.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlScreenshot.h"
#include "engine/sdl/SdlVideo.h"
#include "tests/engine_sdl/SdlFixture.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

using sdltest::Rgb;
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

// The screen of the renderer's tests, wide.
struct WideScreen : sdltest::Screen {
    explicit WideScreen(engine::SdlRendererSettings settings)
        : Screen(std::move(settings), {}, kWidth, kHeight) {
        engine::Log::SetQuiet(true);
    }
};

// A 9:16 view of 10 units high (72 pixels a unit) on green, red bars, and a blue band 2 units high
// across far more than the screen's width.
void Build(engine::World& world) {
    engine::GameObject& o = world.CreateObject("Main Camera");
    o.SetActive(false);
    o.tag = "MainCamera";
    o.node().localPosition = {0, 0, -10};
    auto& camera = o.AddComponent<engine::Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = {0, 1, 0, 1};
    auto& aspect = o.AddComponent<lampfall::AspectUtility>();
    aspect._wantedAspectRatio = lampfall::AspectUtility::kPortrait;
    aspect.bgColor = {1, 0, 0, 1};
    o.SetActive(true);

    engine::GameObject& band = world.CreateObject("band");
    auto& sprite = band.AddComponent<engine::SpriteRenderer>();
    sprite.size = {40, 2};
    sprite.color = {0, 0, 1, 1};
}

} // namespace

TEST(BarsDrawing, TheBackgroundCameraDrawsFirstAndTheSceneRunsOnIntoTheBarsAtTheViewsScale) {
    struct Case {
        const char* what;
        engine::SdlRendererSettings settings;
        int frames;
    };
    // The view spans columns 438 to 842; the band rows 288 to 431.
    const Case cases[] = {
        {"drawn directly", {.cacheWorld = false}, 1},
        {"from the cache, first frame", {}, 1},
        {"from the cache, once settled", {.settleFrames = 2}, 6},
    };
    struct Pixel {
        const char* where;
        int x, y;
        Rgb colour;
    };
    const Pixel pixels[] = {
        {"the left bar", 100, 100, kRed},
        {"the right bar", 1200, 600, kRed},
        {"the view", 640, 100, kGreen},
        {"the band in the view", 640, 360, kBlue},
        {"the band in the left bar", 100, 360, kBlue},
        {"the band in the right bar", 1200, 360, kBlue},
        {"just left of the view", 436, 100, kRed},
        {"just inside its left edge", 440, 100, kGreen},
        {"just inside its right edge", 840, 100, kGreen},
        {"just right of the view", 845, 100, kRed},
        {"the band's top edge in the bar", 100, 290, kBlue},
        {"and in the view", 640, 290, kBlue},
        {"above it in the bar", 100, 285, kRed},
        {"above it in the view", 640, 285, kGreen},
    };
    for (const Case& c : cases) {
        WideScreen screen(c.settings);
        Build(screen.world);
        screen.Frames(c.frames);
        for (const Pixel& p : pixels)
            EXPECT_EQ(screen.At(p.x, p.y), p.colour) << c.what << ": " << p.where;
    }
}
