// The statistics pop-up inside a game: what its openings add to the store, and the reload that
// follows clearing the statistics.
#include "tests/ui/InterfaceFixture.h"

#include "game/core/GameOverState.h"
#include "game/core/Levels.h"
#include "game/core/Lines.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {

constexpr int kSecond = kFramesPerSecond;

float TimeSpent(engine::World& world) {
    return world.prefs().Get(prefkeys::TimeSpent);
}

// Call it with the pause pop-up on screen, since the button belongs to that one. The step lets the
// delayed opener finish. The ASSERT returns only from this helper, so after a failure the calling
// test still runs on.
void OpenStatisticsFromPause(UiGame& g) {
    g.Click(names::kPauseStatsButton);
    g.run.Step(kSecond);
    ASSERT_EQ(g.ActivePopUp(), names::kStatsPopUp);
}

// Paused, with the statistics cleared from the pause pop-up and the pause pop-up back on screen.
struct ClearedGame : UiGame {
    // The lambda seeds the store before play starts, so the score manager holds the best of 5000
    // from the beginning, and the clear wipes the store under a running game. The steps must keep
    // this order: the statistics button needs the pause pop-up, and the clear button needs the
    // statistics.
    ClearedGame()
        : UiGame([](engine::Preferences& prefs) {
              prefs.Set(prefkeys::HighScore, 5000);
              prefs.Set(prefkeys::Money, 300);
              prefs.Set(prefkeys::Lamps, 4);
              prefs.Set(prefkeys::Sound, "Off");
          }) {
        StartPlay();
        Click(names::kPauseButton);
        OpenStatisticsFromPause(*this);
        Click(names::kClearStatsButton);
        Click(names::kStatsClose);
        // Set only after the clear, so the next opening finds 42 seconds it could add to a total
        // that has just been zeroed.
        Timer::timespend = 42;
    }
};

} // namespace

TEST(StatisticsFlow, TwoOpeningsInA60SecondGameAdd120SecondsAndTheGameOverAddsItsTimeAgain) {
    // The seeded 10 tells adding from overwriting: 10 + 60 = 70 at the first opening, 130 at the
    // second, 190 at the game over.
    UiGame g([](engine::Preferences& prefs) { prefs.Set(prefkeys::TimeSpent, 10.0f); });
    g.StartPlay();
    g.Click(names::kPauseButton);
    Timer::timespend = 60; // the clock stands still while paused
    OpenStatisticsFromPause(g);
    EXPECT_FLOAT_EQ(TimeSpent(g.world), 70);
    g.Click(names::kStatsClose);
    OpenStatisticsFromPause(g);
    EXPECT_FLOAT_EQ(TimeSpent(g.world), 130) << "each opening adds the elapsed time again";
    // 130 seconds are 2 minutes and 10 seconds, so the label is checked against the stored total
    // and not the clock's 60.
    EXPECT_EQ(g.Label(names::kStatsTimeSpent), "00:02:10");
    g.Click(names::kStatsClose);
    g.Click(names::kResumeButton);
    // An opening reads the clock without resetting it, which is why the same 60 seconds can be
    // added again.
    EXPECT_FLOAT_EQ(Timer::timespend, 60);
    g.game().SetState<GameOverState>();
    EXPECT_FLOAT_EQ(TimeSpent(g.world), 190) << "and the game over adds the game's whole time once more";
    EXPECT_EQ(Timer::timespend, 0);
    g.Wait(1);
    // The clock was zeroed at the game over, so this opening has no time left to add and the total
    // stays at 190, not 250.
    g.Click(names::kStatsButton); // on the game-over pop-up
    g.run.Step(kSecond);
    ASSERT_EQ(g.ActivePopUp(), names::kStatsPopUp);
    EXPECT_FLOAT_EQ(TimeSpent(g.world), 190) << "after the game over an opening adds nothing";
}

// Each stored best is compared on its own: 12 lines beat the stored 10 and replace it, while level
// 2 loses to the stored 5 and leaves it alone.
TEST(StatisticsFlow, AGameInProgressRaisesTheBestLinesAndLevelButNeverLowersThem) {
    UiGame g([](engine::Preferences& prefs) {
        prefs.Set(prefkeys::MaxLines, 10);
        prefs.Set(prefkeys::MaxLevel, 5);
    });
    g.StartPlay();
    g.score().OnScore(1200, 10); // one level up
    Lines::lines = 12;
    g.Click(names::kPauseButton);
    OpenStatisticsFromPause(g);
    EXPECT_EQ(g.Stored(prefkeys::MaxLines), 12);
    EXPECT_EQ(g.Stored(prefkeys::MaxLevel), 5) << "level 2 is below the best";
    EXPECT_EQ(g.Stored(prefkeys::HighScore), 1200);
    EXPECT_EQ(g.Label(names::kStatsMaxLine), "12");
    EXPECT_EQ(g.Label(names::kStatsMaxLevel), "5");
    EXPECT_EQ(g.Label(names::kStatsHighScore), "1200");
    EXPECT_EQ(g.Stored(prefkeys::NumberOfGames), 0) << "only the game over counts a game";
}

TEST(StatisticsFlow, ClearingZeroesEveryLabelAtOnceAndLeavesCoinsLampsAndSound) {
    ClearedGame g;
    // No opening comes between the clear and these checks, so the texts are those the clear itself
    // left behind. An opening would refresh them and hide a label that had been missed.
    const StatsUI& stats = *g.popUps().playerStatsPopUp->GetComponent<StatsUI>();
    EXPECT_EQ(stats.highScore->text, "0");
    EXPECT_EQ(stats.totalScore->text, "0");
    EXPECT_EQ(stats.timeSpent->text, "00:00:00");
    EXPECT_EQ(stats.numberOfGames->text, "0");
    EXPECT_EQ(stats.maxLine->text, "0");
    EXPECT_EQ(stats.maxLevel->text, "0") << "until the next opening raises it to 1";
    // The 300 coins, 4 lamps and "Off" are the values seeded by ClearedGame. They are not
    // statistics, so a clear that wiped the whole store would fail here.
    EXPECT_EQ(g.Stored(prefkeys::Money), 300);
    EXPECT_EQ(g.Stored(prefkeys::Lamps), 4);
    EXPECT_EQ(g.world.prefs().Get(prefkeys::Sound), "Off");
    EXPECT_TRUE(g.ui().isStatsCleared);
    EXPECT_EQ(g.ActivePopUp(), names::kPausePopUp) << "closing the statistics does not reload";
}

TEST(StatisticsFlow, AClearStaysClearedWhenTheStatisticsOpenAgainBeforeTheReload) {
    ClearedGame g; // the score manager still holds the best of 5000; 42 s on the clock
    // A precondition: were the old best already gone from memory, the stored 0 below would prove
    // nothing.
    ASSERT_EQ(g.score().highScore, 5000);
    // Together with the 42 seconds, these are values an ordinary opening would record: 7 lines,
    // level 3. After a clear none of them may reach the store.
    Lines::lines = 7;
    Levels::lvl = 3;
    OpenStatisticsFromPause(g);
    EXPECT_EQ(g.Stored(prefkeys::HighScore), 0) << "the old best does not come back";
    EXPECT_FLOAT_EQ(TimeSpent(g.world), 0);
    EXPECT_EQ(g.Stored(prefkeys::MaxLines), 0);
    EXPECT_EQ(g.Stored(prefkeys::MaxLevel), 1) << "raised to 1, as at every opening";
    EXPECT_EQ(g.Label(names::kStatsHighScore), "0");
    EXPECT_EQ(g.Label(names::kStatsTimeSpent), "00:00:00");
    EXPECT_EQ(g.Label(names::kStatsMaxLine), "0");
}

TEST(StatisticsFlow, ClosingThePausePopUpAfterAClearReloadsTheGame) {
    // Both ways of closing must lead to the reload, and each gets a game of its own because the
    // reload uses up the cleared state.
    for (const bool generalClose : {false, true}) {
        ClearedGame g;
        // The handle is kept for comparison because the reload replaces the game object; g.game()
        // is asked again afterwards and must give another one.
        const engine::Handle before = g.game().handle();
        if (generalClose)
            g.popUps().ClosePopUp(*g.popUps().pausePopUp);
        else
            g.Click(names::kResumeButton);
        // Time scale and clock are already reset before the extra step, and the new scene is
        // looked for only after it.
        EXPECT_EQ(g.timeScale(), 1);
        EXPECT_EQ(Timer::timespend, 0);
        g.run.Step();
        EXPECT_NE(g.game().handle(), before) << "a fresh game scene, " << generalClose;
        EXPECT_FALSE(g.ui().isStatsCleared);
        EXPECT_EQ(g.score().highScore, 0) << "its best score comes from the cleared store";
        EXPECT_EQ(g.hud().highScore->text, "0");
        EXPECT_EQ(g.timeScale(), 1);
        EXPECT_FALSE(g.stopTime());
    }
}
