// Frame costs of the SDL renderer on the software renderer at 540 x 960, each beside the empty
// frame: a clear and a present. The target is in a window's pixel format (RGB888, as the X11 window
// surface is), so every picture drawn pays the conversion a window pays; headless screenshots draw
// in ARGB8888, which spares it.
//
// Every benchmark times each frame alone and reports medians: `median_ms` its frame, `empty_ms` the
// empty frame measured right after it in the same process, `x_empty` the one over the other, and
// `load` the machine's load average over the last minute, as the figures depend on it.
//
// BM_Board draws a synthetic board: 140 glowing blocks, a few of them flickering, HUD labels and
// the preview.
//
// BM_GameBoard draws the real game scene on its worst steady board (bench/logic/WorstCaseGame:
// 117 locked lamps, every row but the top nearly full, the lamps given failing and humming, the HUD's
// notices playing, with or without the combo flash); its time is the drawing alone (the renderer's
// pass and the present), not the game's logic, which logic_bench measures.
//
// BM_MenuScene draws the real menu (build index 1) as the window shows it, nobody touching it: past
// its reveal, the banner strip up, the title and a few lamps flickering. Its time is the renderer's
// pass, the advert overlay and the present.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Samples.h"
#include "WorstCaseGame.h"
#include "game/assets/ArtLibrary.h"
#include "game/core/SceneIndex.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PointLight.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIImage.h"
#include "engine/UIRect.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "engine/ads/AdLayout.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/sdl/SdlAdOverlay.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlVideo.h"
#include "game/scenes/MenuScene.h"

using namespace engine;

namespace {

constexpr int kColumns = 10, kRows = 14;
constexpr float kBlock = 0.5f;     // world units: 48 pixels at this camera
constexpr float kGlowRange = 0.6f; // glows 115 pixels across, overlapping their neighbours
constexpr double kFrame = 1.0 / 60;

std::unique_ptr<SdlVideo> OpenScreen() {
    return SdlVideo::Open({.offscreen = true, .offscreenFormat = ScreenFormat::Rgb888});
}

// A lamp tile: white, rounded, a little darker at the rim, tinted by the sprite colour.
Image BlockImage() {
    const int n = 64;
    Image image{.width = n, .height = n, .rgba = std::vector<std::uint8_t>(std::size_t(n * n * 4))};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = std::max(std::abs(x + 0.5f - n / 2.0f) - 20, 0.0f);
            const float dy = std::max(std::abs(y + 0.5f - n / 2.0f) - 20, 0.0f);
            const float d = std::sqrt(dx * dx + dy * dy);
            const auto shade = static_cast<std::uint8_t>(255 - std::min(d * 6, 80.0f));
            std::uint8_t* p = &image.rgba[std::size_t((y * n + x) * 4)];
            p[0] = p[1] = p[2] = shade;
            p[3] = static_cast<std::uint8_t>(std::clamp(12.5f - d, 0.0f, 1.0f) * 255);
        }
    return image;
}

// A lamp that fails: its colour and light change every frame.
class Flicker : public ComponentOf<Flicker> {
  public:
    void Update() override {
        ++frame_;
        const float k = 0.55f + 0.45f * std::sin(frame_ * 0.9f + phase);
        GetLight().intensity = k;
        gameObject().GetComponent<SpriteRenderer>()->color =
            Color{1, 0.85f, 0.4f, 1}.WithAlpha(0.6f + 0.4f * k);
    }
    float phase = 0;

  private:
    PointLight& GetLight() { return *gameObject().GetComponent<PointLight>(); }
    int frame_ = 0;
};

struct Board {
    std::unique_ptr<SdlVideo> video;
    std::unique_ptr<World> world;
    std::unique_ptr<SdlRenderer> renderer;

    Board(int flickering, bool withBoard, SdlRendererSettings settings) {
        video = OpenScreen();
        world = std::make_unique<World>();
        renderer =
            std::make_unique<SdlRenderer>(*video, std::vector<Image>{BlockImage()}, std::move(settings));
        world->RegisterScene(0, [&](World& w) { Build(w, flickering, withBoard); });
        world->LoadSceneImmediately(0);
        world->SetRenderer(renderer.get());
        world->input().SetScreenSize(540, 960);
        // Past the settling frames: the cost measured is the steady one.
        for (int i = 0; i < 90; ++i)
            Frame();
    }
    void Frame() {
        world->RunFrame(kFrame);
        video->Present();
    }

    static void Build(World& w, int flickering, bool withBoard) {
        GameObject& cam = w.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.node().localPosition = {0, 0, -10};
        cam.AddComponent<Camera>().orthographicSize = 5;
        if (!withBoard) return;
        const Color palette[] = {
            {1, 0.8f, 0.3f, 1}, {0.4f, 0.8f, 1, 1}, {1, 0.4f, 0.5f, 1}, {0.5f, 1, 0.5f, 1}};
        for (int i = 0; i < kColumns * kRows; ++i) {
            const int col = i % kColumns, row = i / kColumns;
            GameObject& block = w.CreateObject("block");
            block.node().localPosition = {(col - (kColumns - 1) / 2.0f) * kBlock,
                                          (row - kRows / 2.0f) * kBlock - 0.6f, 0};
            auto& sprite = block.AddComponent<SpriteRenderer>();
            sprite.texture = 0;
            sprite.size = {kBlock, kBlock};
            sprite.color = palette[i % 4];
            auto& light = block.AddComponent<PointLight>();
            light.color = palette[i % 4];
            light.range = kGlowRange;
            light.intensity = 0.8f;
            // Spread over the board, as failing lamps are.
            if (i * flickering / (kColumns * kRows) != (i + 1) * flickering / (kColumns * kRows))
                block.AddComponent<Flicker>().phase = float(i);
        }
        BuildHud(w);
    }

    static void BuildHud(World& w) {
        GameObject& canvas = w.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        const char* labels[] = {"SCORE 12840", "LEVEL 7", "LINES 63", "01:42"};
        for (int i = 0; i < 4; ++i) {
            GameObject& label = w.CreateObject(labels[i], &canvas.node());
            label.node().localPosition = {-300.0f + 200 * (i % 2) * 3, 880.0f - 70 * (i / 2), 0};
            label.AddComponent<UIRect>().size = {500, 70};
            auto& text = label.AddComponent<UIText>();
            text.text = labels[i];
            text.fontSize = 52;
            text.bold = i == 0;
        }
        for (int i = 0; i < 4; ++i) {
            GameObject& cell = w.CreateObject("preview", &canvas.node());
            cell.node().localPosition = {380.0f + 44 * (i % 3), 760.0f - 44 * (i / 3), 0};
            cell.AddComponent<UIRect>().size = {42, 42};
            auto& image = cell.AddComponent<UIImage>();
            image.texture = 0;
            image.color = {0.4f, 0.8f, 1, 1};
        }
    }
};

// Each iteration's own time, for the medians; the benchmark library's time is the same sum.
template <class F> benchsupport::Samples TimeFrames(benchmark::State& state, F frame) {
    benchsupport::Samples samples;
    for (auto _ : state) {
        const double seconds = frame();
        state.SetIterationTime(seconds);
        samples.Add(seconds);
    }
    return samples;
}

double EmptyFrameSeconds(SdlVideo& video) {
    return benchsupport::Seconds([&] {
        video.Clear(0.02f, 0.02f, 0.05f);
        video.Present();
    });
}

// The baseline, measured after each benchmark in the same process so both see the same machine.
double EmptyFrameMedian() {
    auto video = OpenScreen();
    constexpr int kFrames = 300;
    for (int i = 0; i < kFrames / 10; ++i)
        EmptyFrameSeconds(*video);
    benchsupport::Samples samples;
    for (int i = 0; i < kFrames; ++i)
        samples.Add(EmptyFrameSeconds(*video));
    return samples.Median();
}

double LoadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

void ReportBesideEmpty(benchmark::State& state, benchsupport::Samples& samples) {
    const double median = samples.Median(), empty = EmptyFrameMedian();
    state.counters["median_ms"] = median * 1e3;
    state.counters["empty_ms"] = empty * 1e3;
    state.counters["x_empty"] = empty > 0 ? median / empty : 0;
    state.counters["load"] = LoadAverage();
}

void BM_EmptyFrame(benchmark::State& state) {
    auto video = OpenScreen();
    benchsupport::Samples samples = TimeFrames(state, [&] { return EmptyFrameSeconds(*video); });
    ReportBesideEmpty(state, samples);
}

void RunBoard(benchmark::State& state, int flickering, bool withBoard, SdlRendererSettings settings = {}) {
    Board board(flickering, withBoard, std::move(settings));
    benchsupport::Samples samples =
        TimeFrames(state, [&] { return benchsupport::Seconds([&] { board.Frame(); }); });
    ReportBesideEmpty(state, samples);
    const SdlRendererStats s = board.renderer->stats();
    state.counters["rebuilds"] = double(s.layerRebuilds);
    state.counters["live"] = double(s.liveSprites + s.liveGlows);
    state.counters["direct"] = double(s.directFrames);
    state.counters["texts"] = double(s.textTexturesMade);
}

void BM_EmptyScene(benchmark::State& state) {
    RunBoard(state, 0, false);
}
void BM_Board(benchmark::State& state) {
    RunBoard(state, int(state.range(0)), true);
}
// For scale: every sprite and glow drawn each frame, with our glow loop and with SDL's own blit.
void BM_BoardUncached(benchmark::State& state) {
    RunBoard(state, int(state.range(0)), true, {.cacheWorld = false});
}
void BM_BoardPlainSdl(benchmark::State& state) {
    RunBoard(state, int(state.range(0)), true, {.cacheWorld = false, .fastGlows = false});
}

// The renderer's pass inside the world's frame, timed on its own.
class TimedRenderer final : public FrameRenderer {
  public:
    explicit TimedRenderer(SdlRenderer& inner) : inner_(inner) {}
    void Render(World& world) override {
        seconds += benchsupport::Seconds([&] { inner_.Render(world); });
    }
    double seconds = 0;

  private:
    SdlRenderer& inner_;
};

// The game drawn as the program draws it: the game's art table, the screen's size for the input.
struct GameBoard {
    std::unique_ptr<benchsupport::WorstCaseGame> game;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<TimedRenderer> timed;

    GameBoard(SdlVideo& video, int failing, bool comboFlash)
        : game(std::make_unique<benchsupport::WorstCaseGame>(benchsupport::WorstCaseSettings{
              .failingLamps = failing, .comboFlash = comboFlash, .frameSeconds = kFrame})),
          renderer(std::make_unique<SdlRenderer>(video, assets::ArtLibrary::MakeAll())),
          timed(std::make_unique<TimedRenderer>(*renderer)) {
        World& world = game->world();
        world.SetRenderer(timed.get());
        world.input().SetScreenSize(540, 960);
    }
    ~GameBoard() { game->world().SetRenderer(nullptr); }
    GameBoard(const GameBoard&) = delete;
    GameBoard& operator=(const GameBoard&) = delete;

    // Seconds of drawing in one frame of the game.
    double Frame(SdlVideo& video) {
        timed->seconds = 0;
        game->KeepNoticesPlaying();
        game->Frame();
        return timed->seconds + benchsupport::Seconds([&] { video.Present(); });
    }
};

// Past the settling frames (text made, layers cached), as for the boards above.
constexpr int kGameSettleFrames = 30;

void BM_GameBoard(benchmark::State& state) {
    auto video = OpenScreen();
    const int failing = int(state.range(0));
    const bool comboFlash = state.range(1) != 0;
    std::unique_ptr<GameBoard> board;
    benchsupport::Samples samples = TimeFrames(state, [&] {
        if (!board || board->game->hummingFramesLeft() <= 0) {
            board.reset();
            board = std::make_unique<GameBoard>(*video, failing, comboFlash);
            for (int i = 0; i < kGameSettleFrames; ++i)
                board->Frame(*video);
        }
        return board->Frame(*video);
    });
    ReportBesideEmpty(state, samples);
    state.counters["humming"] = board ? board->game->Count().humming : 0;
    if (!board) return;
    const SdlRendererStats s = board->renderer->stats();
    state.counters["rebuilds"] = double(s.layerRebuilds);
    state.counters["live"] = double(s.liveSprites + s.liveGlows);
    state.counters["direct"] = double(s.directFrames);
    state.counters["texts"] = double(s.textTexturesMade);
    state.counters["unchanged"] = double(s.unchangedFrames);
    state.counters["partial"] = double(s.partialFrames);
    state.counters["frames"] = double(s.frames);
    state.counters["tint_kb"] = double(s.tintBytes) / 1024;
}

// The menu as the program runs it in a window: the advertising network beside it (every load filled,
// so the banner is up), the game laid out below the banner.
struct MenuScreen {
    std::unique_ptr<SdlVideo> video;
    World world;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<TimedRenderer> timed;
    std::unique_ptr<SdlAdOverlay> overlay;
    std::unique_ptr<HeadlessRunner> frames;

    MenuScreen() {
        world.random().Seed(1);
        Log::SetQuiet(true);
        world.SetAdverts(std::make_unique<LocalAdNetwork>(LocalAdSettings{.mode = AdMode::Fill}, 1));
        video = OpenScreen();
        renderer = std::make_unique<SdlRenderer>(*video, assets::ArtLibrary::MakeAll());
        timed = std::make_unique<TimedRenderer>(*renderer);
        overlay = std::make_unique<SdlAdOverlay>(*video, *renderer);
        frames = std::make_unique<HeadlessRunner>(world, kFrame);
        world.SetRenderer(timed.get());
        lampfall::RegisterMenuScene(world);
        world.LoadSceneImmediately(lampfall::kMenuScene);
    }
    ~MenuScreen() {
        world.SetRenderer(nullptr);
    }
    MenuScreen(const MenuScreen&) = delete;
    MenuScreen& operator=(const MenuScreen&) = delete;

    // Seconds of drawing in one frame of the menu.
    double Frame() {
        LeaveRoomForTheBanner();
        timed->seconds = 0;
        frames->StepBesideAdverts();
        return timed->seconds + benchsupport::Seconds([&] {
                   overlay->Draw(world, world.adverts());
                   video->Present();
               });
    }

  private:
    void LeaveRoomForTheBanner() {
        const AdNetwork& network = world.adverts();
        int inset = 0;
        if (const auto banner = network.banner(); banner && banner->edge == BannerEdge::Top)
            inset = int(AdLayout::Banner(banner->size, banner->edge, 540, 960).height);
        renderer->SetTopInset(inset);
        world.input().SetScreenSize(540, 960 - inset);
    }
};

// Past the reveal (0.6 s) and the banner's load (1 s), as the screenshots take it.
constexpr int kMenuSettleFrames = 150;

void BM_MenuScene(benchmark::State& state) {
    MenuScreen menu;
    for (int i = 0; i < kMenuSettleFrames; ++i)
        menu.Frame();
    const SdlRendererStats before = menu.renderer->stats();
    benchsupport::Samples samples = TimeFrames(state, [&] { return menu.Frame(); });
    ReportBesideEmpty(state, samples);
    const SdlRendererStats s = menu.renderer->stats();
    state.counters["unchanged"] = double(s.unchangedFrames - before.unchangedFrames);
    state.counters["partial"] = double(s.partialFrames - before.partialFrames);
    state.counters["frames"] = double(s.frames - before.frames);
    state.counters["texts"] = double(s.textTexturesMade - before.textTexturesMade);
    state.counters["live"] = double(s.liveSprites + s.liveGlows);
    state.counters["tint_kb"] = double(s.tintBytes) / 1024;
}

// For counting instructions, which a shared machine's load does not change: a fixed number of
// frames after settling, the collection switched on around this function only
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*DrawCountedFrames*').
[[gnu::noinline]] void DrawCountedFrames(const std::function<void()>& frame, int frames) {
    for (int i = 0; i < frames; ++i)
        frame();
}

// `--count-frames=N[,failing[,combo]]`: N frames of the worst board, for callgrind (failing -1: the
// empty clear and present, the baseline); without it, the benchmarks.
bool CountFrames(int argc, char** argv) {
    constexpr std::string_view kFlag = "--count-frames=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!arg.starts_with(kFlag)) continue;
        int frames = 0, failing = 20, combo = 0;
        std::sscanf(argv[i] + kFlag.size(), "%d,%d,%d", &frames, &failing, &combo);
        auto video = OpenScreen();
        if (failing < 0) {
            DrawCountedFrames([&] { EmptyFrameSeconds(*video); }, frames);
            return true;
        }
        GameBoard board(*video, failing, combo != 0);
        for (int f = 0; f < kGameSettleFrames; ++f)
            board.Frame(*video);
        DrawCountedFrames([&] { board.Frame(*video); }, std::min(frames, board.game->hummingFramesLeft()));
        return true;
    }
    return false;
}

} // namespace

BENCHMARK(BM_EmptyFrame)->UseManualTime();
BENCHMARK(BM_EmptyScene)->UseManualTime();
BENCHMARK(BM_Board)->ArgName("flickering")->Arg(0)->Arg(3)->Arg(20)->UseManualTime();
BENCHMARK(BM_BoardUncached)->ArgName("flickering")->Arg(3)->UseManualTime();
BENCHMARK(BM_BoardPlainSdl)->ArgName("flickering")->Arg(3)->UseManualTime();
// The combo flash (a translucent image over the whole field, for 0.45 s after four rows at once) is
// the one notice that costs much to draw; it is measured with and without.
BENCHMARK(BM_GameBoard)->ArgNames({"failing", "combo"})->ArgsProduct({{0, 3, 20}, {0, 1}})->UseManualTime();

BENCHMARK(BM_MenuScene)->UseManualTime();

int main(int argc, char** argv) {
    if (CountFrames(argc, argv)) return 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
