// The built-in player plays the real program for many games while every rule is checked after
// every frame. CI plays a few short games (the player misplaces a piece now and then, so games end
// soon); scripts/soak plays long ones at full skill through the same test, by setting
// LAMPFALL_SOAK_GAMES, LAMPFALL_SOAK_SEED, LAMPFALL_SOAK_BLUNDERS (per thousand pieces),
// LAMPFALL_SOAK_MAX_FRAMES and LAMPFALL_SOAK_MIN_LEVEL. With LAMPFALL_SOAK_RSS_SLACK_KB it also checks
// that the resident memory levels off: its peak in the last tenth of the run stays within that
// slack of its peak in the first tenth (a sanitizer's quarantine grows on its own, hence a knob).
#include "tests/quality/QualityProgram.h"
#include "tests/quality/ResidentMemory.h"

#include <limits>
#include <optional>

#include "game/core/SceneIndex.h"
#include "engine/World.h"

namespace lampfalltest {
namespace {

struct SoakPlan {
    int games = 5;
    std::uint32_t seed = 1;
    int blundersPerThousand = 120;
    std::uint64_t maxFrames = 400'000;
    int minLevel = 0; // the highest level some game must reach
    std::optional<std::uint64_t> rssSlackKb; // none: the memory is shown, not checked

    static SoakPlan FromEnvironment() {
        SoakPlan plan;
        plan.games = static_cast<int>(Knob("LAMPFALL_SOAK_GAMES", static_cast<std::uint64_t>(plan.games)));
        plan.seed = static_cast<std::uint32_t>(Knob("LAMPFALL_SOAK_SEED", plan.seed));
        plan.blundersPerThousand = static_cast<int>(
            Knob("LAMPFALL_SOAK_BLUNDERS", static_cast<std::uint64_t>(plan.blundersPerThousand)));
        plan.maxFrames = Knob("LAMPFALL_SOAK_MAX_FRAMES", plan.maxFrames);
        plan.minLevel =
            static_cast<int>(Knob("LAMPFALL_SOAK_MIN_LEVEL", static_cast<std::uint64_t>(plan.minLevel)));
        if (const std::uint64_t slack = Knob("LAMPFALL_SOAK_RSS_SLACK_KB", 0)) plan.rssSlackKb = slack;
        return plan;
    }
};

// While the game offers no way out of a finished game, the test takes the player out itself:
// mostly a new game, every fourth time the start screen, whose play button the player presses.
class WayOut {
  public:
    void Take(engine::World& world) {
        const bool home = ++taken_ % 4 == 0;
        world.LoadScene(home ? lampfall::kIntroScene : lampfall::kGameScene);
        ++(home ? home_ : restarts_);
    }
    int restarts() const { return restarts_; }
    int home() const { return home_; }

  private:
    int taken_ = 0;
    int restarts_ = 0;
    int home_ = 0;
};

TEST(Soak, TheBuiltInPlayerPlaysWholeGamesAndEveryRuleHoldsAfterEveryFrame) {
    const SoakPlan plan = SoakPlan::FromEnvironment();
    QualityProgram program(HeadlessOptions(plan.seed, FreshStorePath("soak"), true));
    lampfall::Autoplay* player = program.app().autoplay();
    ASSERT_NE(player, nullptr);
    player->settings().blunderChance = plan.blundersPerThousand / 1000.0;
    // Shopping whatever lamps it has, so that purchases and rewarded adverts (and their failures,
    // drawn by the advertising network) come often enough for their rules to be tried.
    player->settings().fewLamps = std::numeric_limits<int>::max();
    player->settings().shopChance = 0.04;

    WayOut wayOut;
    ResidentMemory memory;
    constexpr std::uint64_t kFramesPerSample = 1000;
    bool stuck = false;
    while (program.figures().gamesOver < plan.games && program.figures().frames < plan.maxFrames &&
           program.Step()) {
        if (program.figures().frames % kFramesPerSample == 0) memory.Sample();
        // Once per finished game, after the player has looked for a control in vain.
        if (player->stuckAtGameOver() && !stuck && !program.world().sceneLoadPending())
            wayOut.Take(program.world());
        stuck = player->stuckAtGameOver();
    }

    const InvariantFigures& f = program.figures();
    const lampfall::AutoplayStats& s = player->stats();
    std::cout << "soak, seed " << plan.seed << ": " << f.gamesOver << " games over, " << f.frames
              << " frames, " << f.gameScenesLoaded << " game loads, " << f.otherScenesLoaded
              << " other scene loads, " << s.piecesPlanned << " pieces (" << s.blunders << " misplaced), "
              << f.rowsCleared << " rows, highest level " << f.highestLevel << "; player: " << s.restarts
              << " restart clicks, " << s.tripsHome << " home clicks, " << s.playPresses << " play presses, "
              << s.popUpsOpened << " pop-ups opened, " << s.popUpsClosed << " closed, " << s.rescuesTried
              << " rescues tried; test: " << wayOut.restarts() << " restarts, " << wayOut.home()
              << " trips home; lamps bought " << f.lampsBought << ", spent " << f.lampsSpent << ", rewards "
              << f.rewards << "; shop: " << s.shopVisits << " visits, " << s.purchases << " purchases, "
              << s.advertsRequested << " adverts asked for, " << s.rewardedWatched
              << " watched for a reward, " << s.advertsClosed << " full-screen adverts closed\n";
    if (memory.measured())
        std::cout << "soak memory: resident peak " << memory.firstTenthPeakKb() << " kB in the first tenth, "
                  << memory.lastTenthPeakKb() << " kB in the last (" << memory.samples() << " samples)\n";
    EXPECT_FALSE(program.broken());
    EXPECT_GE(f.gamesOver, plan.games) << "the games did not end within " << plan.maxFrames << " frames";
    EXPECT_GE(f.highestLevel, plan.minLevel);
    // The economy was used, and every change of the balances it made was one of the game's rules.
    EXPECT_GT(s.purchases, 0);
    EXPECT_GE(f.lampsBought, s.purchases) << "each purchase adds a lamp at least";
    EXPECT_GT(s.rewardedWatched, 0);
    // Each reward the rules saw is an advert the player watched; the run may end under the last.
    EXPECT_GE(f.rewards, s.rewardedWatched);
    EXPECT_LE(f.rewards, s.rewardedWatched + 1);
    if (plan.rssSlackKb) {
        ASSERT_TRUE(memory.measured()) << "too short a run, or no /proc, to follow the memory";
        EXPECT_LE(memory.lastTenthPeakKb(), memory.firstTenthPeakKb() + *plan.rssSlackKb)
            << "the resident memory still grows at the end of the run";
    }
}

} // namespace
} // namespace lampfalltest
