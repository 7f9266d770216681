// The scenes as SDL's accelerated renderer draws them (what phones and browsers draw with; here
// OpenGL on Mesa's software rasteriser, through SDL's offscreen video driver) against SDL's
// software renderer, which every other picture test reads: the same pictures within a small
// tolerance. And a steady frame on the accelerated path sends no picture to the GPU.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlScreenshot.h"
#include "engine/sdl/SdlVideo.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/SceneIndex.h"
#include "game/core/WorstBoard.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using engine::RendererChoice;

// Mesa's GL driver leaves allocations behind when it is unloaded at exit, which the leak checker
// cannot even name: what is allocated while an accelerated run lives is not counted as a leak.
// The address checks still run.
class DriverLeaksIgnored {
  public:
    explicit DriverLeaksIgnored(bool ignore) : ignore_(ignore) {
#if defined(__SANITIZE_ADDRESS__)
        if (ignore_) __lsan_disable();
#endif
    }
    ~DriverLeaksIgnored() {
#if defined(__SANITIZE_ADDRESS__)
        if (ignore_) __lsan_enable();
#endif
    }
    DriverLeaksIgnored(const DriverLeaksIgnored&) = delete;
    DriverLeaksIgnored& operator=(const DriverLeaksIgnored&) = delete;

  private:
    bool ignore_;
};

// One headless run of the program on the given renderer; none where it cannot be had.
class GameRun {
  public:
    static std::unique_ptr<GameRun> Open(RendererChoice renderer, int scene, std::string& error) {
        lampfall::Options options;
        options.headless = true;
        options.seed = 5;
        options.prefsPath = ":memory:";
        options.scene = scene;
        options.renderer = renderer;
        options.adverts.mode = engine::AdMode::NoFill;
        auto run = std::unique_ptr<GameRun>(new GameRun(options));
        if (!run->app.Open(error)) return nullptr;
        run->input = std::make_unique<engine::HeadlessRunner>(run->app.world());
        return run;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app.RunOneFrame();
    }
    void Seconds(double seconds) { Frames(int(seconds * 60 + 0.5)); }
    bool Click(const char* object) {
        const bool found = input->Click(object);
        Frames(1);
        return found;
    }
    // The game under way on the worst board, `failing` lamps humming.
    bool WorstBoard(int failing) {
        for (int i = 0; i < 600 && !GameActive(); ++i)
            Frames(1);
        if (!GameActive() || !lampfall::WorstBoard::Lay(app.world())) return false;
        Seconds(1);
        lampfall::WorstBoard::FailLamps(failing);
        Seconds(5.5);
        return true;
    }
    std::uint64_t Uploads() const { return app.renderer().stats().texturesUploaded; }

    DriverLeaksIgnored driverLeaks;
    lampfall::App app;
    std::unique_ptr<engine::HeadlessRunner> input;

  private:
    explicit GameRun(lampfall::Options options)
        : driverLeaks(options.renderer == RendererChoice::Accelerated), app(std::move(options)) {}
    static bool GameActive() {
        const lampfall::GameManager* game = lampfall::Managers::Game();
        return game && game->isGameActive;
    }
};

struct Moment {
    const char* name;
    int scene;
    // Brings the run to the moment; false where the game did not get there.
    std::function<bool(GameRun&)> reach;
};

const Moment kMoments[] = {
    {"menu", lampfall::kMenuScene,
     [](GameRun& r) {
         r.Seconds(2.5);
         return true;
     }},
    {"settings_pop_up", lampfall::kMenuScene,
     [](GameRun& r) {
         r.Seconds(2.5);
         const bool opened = r.Click("settingsButton");
         r.Seconds(1.5);
         return opened;
     }},
    {"worst_board_20_failing", lampfall::kGameScene, [](GameRun& r) { return r.WorstBoard(20); }},
    {"pause_pop_up_over_the_board", lampfall::kGameScene,
     [](GameRun& r) {
         if (!r.WorstBoard(3) || !r.Click("pauseButton")) return false;
         r.Seconds(1.5);
         return true;
     }},
};

struct Difference {
    double meanPerChannel = 0; // of all channels, 0 to 255
    double shareOver = 0;      // of the pixels, off by more than the tolerance from all around it
    int largest = 0;           // of those, after the neighbours
};

constexpr int kChannelTolerance = 24;

int Off(const engine::Image& a, const engine::Image& b, std::size_t i, std::size_t j) {
    int worst = 0;
    for (std::size_t c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(int(a.rgba[i * 4 + c]) - int(b.rgba[j * 4 + c])));
    return worst;
}

// The GPU samples a scaled picture half a pixel off here and there, so a sharp edge lands a pixel
// over: a pixel is taken as right when it is close to the other picture's pixel there or beside it.
Difference Compare(const engine::Image& a, const engine::Image& b) {
    Difference d;
    std::uint64_t sum = 0, over = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(a.width) + std::size_t(x);
            for (std::size_t c = 0; c < 3; ++c)
                sum += std::uint64_t(std::abs(int(a.rgba[i * 4 + c]) - int(b.rgba[i * 4 + c])));
            int nearest = 255;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= a.width || ny >= a.height) continue;
                    nearest = std::min(
                        nearest, Off(a, b, i, std::size_t(ny) * std::size_t(a.width) + std::size_t(nx)));
                }
            over += nearest > kChannelTolerance ? 1 : 0;
            d.largest = std::max(d.largest, nearest);
        }
    const double pixels = double(a.width) * double(a.height);
    d.meanPerChannel = double(sum) / (pixels * 3);
    d.shareOver = double(over) / pixels;
    return d;
}

engine::Image Picture(RendererChoice renderer, const Moment& moment, std::string& skip) {
    std::string error;
    std::unique_ptr<GameRun> run = GameRun::Open(renderer, moment.scene, error);
    if (!run) {
        skip = error;
        return {};
    }
    if (!moment.reach(*run)) {
        ADD_FAILURE() << moment.name << ": the run did not get there";
        return {};
    }
    return run->app.Picture();
}

class Renderers : public ::testing::TestWithParam<Moment> {};

TEST_P(Renderers, DrawTheSamePictureWithinASmallTolerance) {
    engine::Log::SetQuiet(true);
    const Moment& moment = GetParam();
    std::string skip;
    const engine::Image accelerated = Picture(RendererChoice::Accelerated, moment, skip);
    if (!skip.empty()) GTEST_SKIP() << "no accelerated renderer can be had here: " << skip;
    const engine::Image software = Picture(RendererChoice::Software, moment, skip);
    ASSERT_EQ(accelerated.width, software.width);
    ASSERT_EQ(accelerated.height, software.height);
    ASSERT_FALSE(software.rgba.empty());
    if (const char* folder = std::getenv("LAMPFALL_SCREENS_DIR")) {
        engine::SdlScreenshot::WritePng(software,
                                        std::string(folder) + "/renderer_software_" + moment.name + ".png");
        engine::SdlScreenshot::WritePng(accelerated, std::string(folder) + "/renderer_accelerated_" +
                                                         moment.name + ".png");
    }
    const Difference d = Compare(accelerated, software);
    EXPECT_LT(d.meanPerChannel, 3.0) << moment.name;
    EXPECT_LT(d.shareOver, 0.004) << moment.name << ": largest difference " << d.largest;
    std::cout << moment.name << ": mean " << d.meanPerChannel << " a channel, " << d.shareOver * 100
              << " % of the pixels off by more than " << kChannelTolerance << ", largest " << d.largest
              << "\n";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, Renderers, ::testing::ValuesIn(kMoments),
                         [](const auto& info) { return std::string(info.param.name); });

// The stats before and after the same frame drawn once more, once every item has had the frames
// to settle into the cached layers.
std::pair<engine::SdlRendererStats, engine::SdlRendererStats> SteadyFrame(GameRun& run) {
    for (int again = 0; again < 40; ++again)
        run.app.Picture();
    const engine::SdlRendererStats before = run.app.renderer().stats();
    run.app.Picture();
    return {before, run.app.renderer().stats()};
}

// A GPU draws the world directly, every frame, as cheap for it as a copy of a layer, and never
// waits on a framebuffer switch.
TEST(AcceleratedRenderer, UploadsNoTextureAndMakesNoLayerTheTargetInASteadyFrame) {
    engine::Log::SetQuiet(true);
    std::string error;
    std::unique_ptr<GameRun> run = GameRun::Open(RendererChoice::Accelerated, lampfall::kGameScene, error);
    if (!run) GTEST_SKIP() << "no accelerated renderer can be had here: " << error;
    ASSERT_TRUE(run->WorstBoard(20));
    const auto [before, same] = SteadyFrame(*run);
    EXPECT_EQ(same.texturesUploaded, before.texturesUploaded) << "the same frame again";
    EXPECT_EQ(same.layerTargets, 0u);
    EXPECT_GT(same.directFrames, before.directFrames);

    // Lamps humming, flickering, going out and fading, their art made by the frames before: only
    // the clock's label changes its words, once a second.
    const int seconds = 6;
    for (int frame = 0; frame < seconds * 60; ++frame) {
        run->Frames(1);
        run->app.Picture();
    }
    const engine::SdlRendererStats after = run->app.renderer().stats();
    EXPECT_EQ(after.texturesUploaded - before.texturesUploaded,
              after.textTexturesMade - before.textTexturesMade)
        << "every picture sent is a label";
    EXPECT_LE(after.textTexturesMade - before.textTexturesMade, std::uint64_t(seconds + 1));
}

// A lamp that stays as it is, then changes: on the accelerated path too a frame like the last is
// neither drawn nor presented, and one that changed is drawn whole (a GPU's back buffer does not
// hold the frame before).
TEST(AcceleratedRenderer, DrawsNothingForAFrameLikeTheLastAndAChangedOneWhole) {
    const DriverLeaksIgnored driverLeaks(true);
    std::unique_ptr<engine::SdlVideo> video = engine::SdlVideo::Open(
        {.width = 540, .height = 960, .offscreen = true, .renderer = RendererChoice::Accelerated});
    if (!video) GTEST_SKIP() << "no accelerated renderer can be had here";
    engine::SdlRenderer renderer(*video, {});
    engine::World world;
    world.SetRenderer(&renderer);
    world.input().SetScreenSize(540, 960);
    engine::GameObject& eye = world.CreateObject("Main Camera");
    eye.node().localPosition = {0, 0, -10};
    eye.AddComponent<engine::Camera>().orthographicSize = 5;
    auto& lamp = world.CreateObject("lamp").AddComponent<engine::SpriteRenderer>();
    lamp.color = {1, 0.8f, 0.3f, 1};

    const auto frame = [&](bool change) {
        if (change) lamp.color = lamp.color.WithAlpha(lamp.color.a == 1 ? 0.5f : 1.0f);
        world.RunFrame(1.0 / 60);
        return renderer.PresentDue();
    };
    frame(false);
    const engine::SdlRendererStats before = renderer.stats();
    EXPECT_FALSE(frame(false)) << "the same frame again";
    EXPECT_TRUE(frame(true)) << "the lamp changed";
    EXPECT_TRUE(renderer.DrewOnRows(0, 1) && renderer.DrewOnRows(959, 1)) << "drawn whole";
    EXPECT_FALSE(frame(false));
    const engine::SdlRendererStats after = renderer.stats();
    EXPECT_EQ(after.unchangedFrames - before.unchangedFrames, 2u);
    EXPECT_EQ(after.partialFrames, before.partialFrames);
    world.SetRenderer(nullptr);
}

} // namespace
