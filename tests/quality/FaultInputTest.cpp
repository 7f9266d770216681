// Random input for many frames across every scene of the build: keys, touches with one or two
// fingers (some off the screen), clicks on whatever the screen lists, and scene changes. Nothing may
// crash or trip a sanitizer, and every rule of GameInvariants holds after every frame. Random keys
// alone never fill a row, so stretches of pure noise take turns with stretches where the built-in
// player plays through a thinner noise: rows clear there while lamps fail, pop-ups open and
// fingers land anywhere.
#include <random>

#include "tests/quality/QualityProgram.h"

#include "game/core/SceneIndex.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/headless/HeadlessRunner.h"

namespace lampfalltest {
namespace {

using engine::Key;
using engine::Vector2;

struct FaultMix {
    double key = 0.25;
    double touch = 0.25;
    double click = 0.08;
    double sceneChange = 0.002;
};

// The noise under the built-in player: enough to knock its pieces about and open pop-ups on it,
// little enough that its rows still fill.
constexpr FaultMix kUnderPlay{.key = 0.01, .touch = 0.02, .click = 0.01, .sceneChange = 0};

// Noise and play take turns in stretches of this many frames, noise first.
constexpr std::uint64_t kStretchFrames = 1000;

// A player with no idea what it is doing, but a steady hand: every touch that goes down comes up.
class RandomInput {
  public:
    RandomInput(engine::World& world, std::uint32_t seed) : world_(world), runner_(world), random_(seed) {}

    void BeforeFrame(const FaultMix& mix) {
        if (Chance(mix.key)) runner_.PressKey(static_cast<Key>(Below(static_cast<int>(Key::Count))));
        if (Chance(mix.touch)) Touch();
        if (Chance(mix.click)) ClickSomething();
        if (Chance(mix.sceneChange)) ChangeScene();
    }
    int sceneChanges() const { return sceneChanges_; }
    int clicks() const { return clicks_; }

  private:
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // Mostly on the screen, sometimes a little off it.
    Vector2 Somewhere() {
        const auto w = static_cast<float>(world_.input().screenWidth());
        const auto h = static_cast<float>(world_.input().screenHeight());
        std::uniform_real_distribution<float> x(-0.05f * w, 1.05f * w), y(-0.05f * h, 1.05f * h);
        return {x(random_), y(random_)};
    }

    void Touch() {
        const int finger = Below(2);
        bool& down = fingerDown_[static_cast<std::size_t>(finger)];
        if (!down) {
            runner_.TouchDown(Somewhere(), finger);
            down = true;
        } else if (Chance(0.6)) {
            runner_.TouchMove(Somewhere(), finger);
        } else {
            runner_.TouchUp(Somewhere(), finger);
            down = false;
        }
    }

    void ClickSomething() {
        const std::vector<lampfall::Autoplay::Control> controls =
            lampfall::Autoplay::ControlsOnScreen(world_);
        if (controls.empty()) return;
        const lampfall::Autoplay::Control& pick =
            controls[static_cast<std::size_t>(Below(static_cast<int>(controls.size())))];
        if (pick.object && runner_.Click(*pick.object)) ++clicks_;
    }

    void ChangeScene() {
        std::vector<int> scenes;
        for (int index : {lampfall::kIntroScene, lampfall::kMenuScene, lampfall::kGameScene})
            if (world_.HasScene(index)) scenes.push_back(index);
        world_.LoadScene(scenes[static_cast<std::size_t>(Below(static_cast<int>(scenes.size())))]);
        ++sceneChanges_;
    }

    engine::World& world_;
    engine::HeadlessRunner runner_; // queues input only
    std::mt19937 random_;
    std::array<bool, 2> fingerDown_{};
    int sceneChanges_ = 0;
    int clicks_ = 0;
};

struct FaultRun {
    std::uint32_t seed;
    int startScene;
};

class FaultInput : public testing::TestWithParam<FaultRun> {};

TEST_P(FaultInput, NoCrashAndEveryRuleHoldsAfterEveryFrame) {
    const FaultRun run = GetParam();
    const std::uint64_t frames = Knob("LAMPFALL_FAULT_FRAMES", 8'000);
    lampfall::Options options =
        HeadlessOptions(run.seed, FreshStorePath("fault-" + std::to_string(run.seed)), false);
    options.scene = run.startScene;
    QualityProgram program(options);
    RandomInput input(program.world(), run.seed);
    lampfall::AutoplaySettings play;
    play.seed = run.seed;
    lampfall::Autoplay player(program.world(), play);

    for (std::uint64_t frame = 0; frame < frames; ++frame) {
        const bool playing = frame / kStretchFrames % 2 == 1;
        // Noise leaves the screen anywhere (a panel over the menu's play button, the intro held
        // still by a pop-up's stopped time): the player's stretch begins in a new game.
        if (playing && frame % kStretchFrames == 0) program.world().LoadScene(lampfall::kGameScene);
        input.BeforeFrame(playing ? kUnderPlay : FaultMix{});
        if (playing) player.Act();
        if (!program.Step()) break;
    }

    const InvariantFigures& f = program.figures();
    std::cout << "fault input, seed " << run.seed << ": " << f.frames << " frames, " << input.clicks()
              << " clicks, " << input.sceneChanges() << " scene changes asked, " << f.gameScenesLoaded
              << " game loads, " << f.otherScenesLoaded << " other loads, " << f.gamesOver << " games over, "
              << f.rowsCleared << " rows, " << f.lampsSpent
              << " lamps spent; player: " << player.stats().piecesPlanned << " pieces, "
              << player.stats().popUpsOpened << " pop-ups opened\n";
    EXPECT_FALSE(program.broken());
    EXPECT_EQ(f.frames, frames);
    if (frames >= 2 * kStretchFrames) {
        EXPECT_GT(f.rowsCleared, 0) << "the rules were never checked while rows cleared";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, FaultInput,
                         testing::Values(FaultRun{.seed = 1, .startScene = lampfall::kIntroScene},
                                         FaultRun{.seed = 2, .startScene = lampfall::kGameScene},
                                         FaultRun{.seed = 3, .startScene = lampfall::kIntroScene}),
                         [](const testing::TestParamInfo<FaultRun>& info) {
                             return "Seed" + std::to_string(info.param.seed);
                         });

} // namespace
} // namespace lampfalltest
