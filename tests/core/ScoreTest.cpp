/*
 * Checks what one call of `OnScore` does to the score, level, thresholds, labels and stored
 * totals, and what happens at the limits. The call takes points and cleared lines: score, level
 * and store change inside it, the label texts follow on the next frame, and the step to the
 * threshold after next grows one second later. Tests that raise several levels must wait out that
 * second between calls. Levels and lines are static counters shared by the whole run, which a new
 * `Game` puts back to their start.
 */
#include "tests/core/GameFixture.h"

#include <limits>

#include "game/core/GameOverState.h"
#include "game/core/Saturating.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;
using namespace lampfalltest;
using engine::Preferences;

// Reaching the threshold is enough: 1080 + 120 = 1200 raises the level, 1079 + 120 = 1199 does
// not. The next threshold is the old one plus the step, 1200 + 2400 = 3600. The line count goes
// both to the run's counter and to the stored lamps.
TEST(Score, TheLevelRisesWhenTheScoreReachesTheThreshold) {
    struct Case {
        int before;
        int score;
        int level;
        int lvlScore;
    };
    const Case cases[] = {
        {1140, 1260, 2, 3600}, // past it
        {1080, 1200, 2, 3600}, // exactly on it
        {1079, 1199, 1, 1200}, // one point short
    };
    for (const Case& c : cases) {
        Game g;
        g.StartPlay();
        g.score().currentScore = c.before;
        g.score().OnScore(120, 1);
        EXPECT_EQ(g.score().currentScore, c.score) << c.before;
        EXPECT_EQ(Levels::lvl, c.level) << c.before;
        EXPECT_EQ(g.score().lvlScore, c.lvlScore) << c.before;
        EXPECT_EQ(Lines::lines, 1);
        EXPECT_EQ(g.world.prefs().GetInt("Lamps"), 1);
    }
}

TEST(Score, TheNextStepGrowsOneSecondAfterTheLevelUp) {
    Game g;
    g.StartPlay();
    g.score().currentScore = 1140;
    g.score().OnScore(120, 1);
    EXPECT_EQ(g.score().PlusLvlScore, 2400);
    // Stops one frame short of the second. Frame lengths add up exactly, so the change can be
    // pinned to frame 64.
    g.run.Step(kFramesPerSecond - 1);
    EXPECT_EQ(g.score().PlusLvlScore, 2400);
    g.run.Step();
    EXPECT_EQ(g.score().PlusLvlScore, 3600);
}

TEST(Score, ThresholdsFollowSixHundredTimesKTimesKPlusOne) {
    Game g;
    g.StartPlay();
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(g.score().lvlScore, 600 * k * (k + 1)) << "level " << k;
        // Gives just the points still needed, so the score lands on each threshold and never skips
        // a level.
        g.score().OnScore(g.score().lvlScore - g.score().currentScore, 0);
        EXPECT_EQ(Levels::lvl, k + 1);
        // Lets the step grow before the next level. Thresholds run 1200, 3600, 7200, with steps of
        // 2400 and then 3600; without the wait the third would be 3600 + 2400 = 6000.
        g.run.Step(kFramesPerSecond + 1);
    }
}

TEST(Score, TheLevelLabelFlashesWhiteAndShowsTheNewLevelInTheSameFrame) {
    Game g;
    g.StartPlay();
    engine::UIText& label = *g.score().LvlTxt;
    const engine::Color own = g.score().startLvlColor;
    ASSERT_NE(own, engine::Color::White());
    g.score().currentScore = 1140;
    g.score().OnScore(120, 1);
    // The colour changes inside the call, but the text needs the next frame. Both are therefore
    // checked at different moments, and three seconds later the label has its own colour again.
    EXPECT_EQ(label.color, engine::Color::White());
    g.run.Step();
    EXPECT_EQ(label.text, "2");
    g.run.Step(3 * kFramesPerSecond);
    EXPECT_EQ(label.color, own);
}

TEST(Score, ANewBestIsStoredAtTheClearThatBeatsItAndTotalsAddUpAcrossGames) {
    Game g({}, 1, [](engine::Preferences& prefs) {
        prefs.SetInt("highScore", 1000);
        prefs.SetInt("totalScore", 500);
    });
    g.StartPlay();
    EXPECT_EQ(g.score().highScore, 1000);
    // 960 stays below the stored best of 1000, so nothing is written. The next 120 make 1080,
    // which beats it. The total counts both calls on top of the old games: 500 + 960 + 120 = 1580.
    g.score().OnScore(960, 8);
    EXPECT_EQ(g.world.prefs().GetInt("highScore"), 1000);
    EXPECT_EQ(g.score().highScore, 1000);
    g.score().OnScore(120, 1);
    EXPECT_EQ(g.score().highScore, 1080);
    EXPECT_EQ(g.world.prefs().GetInt("highScore"), 1080) << "stored during the game";
    EXPECT_EQ(g.world.prefs().GetInt("totalScore"), 1580);
}

TEST(Score, TheHudShowsTheScoreAndTheBest) {
    Game g;
    g.StartPlay();
    g.score().OnScore(360, 3);
    g.run.Step();
    EXPECT_EQ(g.world.Find(names::kScore)->GetComponent<engine::UIText>()->text, "360");
    // The store starts without a best score, so the first points are also the best.
    EXPECT_EQ(g.world.Find(names::kHighScore)->GetComponent<engine::UIText>()->text, "360");
    EXPECT_EQ(g.world.Find(names::kLines)->GetComponent<engine::UIText>()->text, "3");
}

TEST(Score, ResetGameBringsBackTheStartingThresholdsAndCounters) {
    Game g;
    g.StartPlay();
    // Three level-ups with two lines each bring the game to level 4 and six lines, so each value
    // checked below has moved away from its start.
    for (int i = 0; i < 3; ++i) {
        g.score().OnScore(g.score().lvlScore - g.score().currentScore, 2);
        g.run.Step(kFramesPerSecond + 1);
    }
    g.score().ResetGame();
    EXPECT_EQ(g.score().currentScore, 0);
    EXPECT_EQ(g.score().lvlScore, 1200);
    EXPECT_EQ(g.score().PlusLvlScore, 2400);
    EXPECT_EQ(Levels::lvl, 1);
    EXPECT_EQ(Lines::lines, 0);
    // The flag stays up until the next frame has run, so code that looks at it during that frame
    // can still see the reset.
    EXPECT_TRUE(ScoreManager::reset);
    g.run.Step();
    EXPECT_FALSE(ScoreManager::reset);
}

TEST(Score, CountersStayAtTheThirtyTwoBitLimitInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // Plain signed addition would overflow here, which is undefined in C++, so the helper has to
    // stop at the limit. It does the same at the lower end.
    EXPECT_EQ(SaturatingAdd(kMax - 5, 120), kMax);
    EXPECT_EQ(SaturatingAdd(std::numeric_limits<int>::min(), -1), std::numeric_limits<int>::min());
    EXPECT_EQ(SaturatingAdd(40, 2), 42);

    Game g;
    g.StartPlay();
    // Each counter is placed so close to the limit that the one call below would pass it: four
    // lines on kMax - 1, 480 points on kMax - 200 and on kMax - 100. The score also passes the
    // threshold, so threshold plus step has to saturate too.
    g.world.prefs().SetInt("Lamps", kMax - 1);
    g.world.prefs().SetInt("totalScore", kMax - 100);
    g.world.prefs().SetInt("numberOfGames", kMax);
    Lines::lines = kMax - 1;
    g.score().currentScore = kMax - 200;
    g.score().lvlScore = kMax - 300;
    g.score().PlusLvlScore = kMax;
    g.score().OnScore(480, 4);
    EXPECT_EQ(g.score().currentScore, kMax);
    EXPECT_EQ(g.score().lvlScore, kMax);
    EXPECT_EQ(Lines::lines, kMax);
    EXPECT_EQ(g.world.prefs().GetInt("Lamps"), kMax);
    EXPECT_EQ(g.world.prefs().GetInt("totalScore"), kMax);
    // Waits for the delayed growth of the step, which is already at the limit and must stay there.
    g.run.Step(kFramesPerSecond + 1);
    EXPECT_EQ(g.score().PlusLvlScore, kMax);
    // Score and threshold are now both at the limit, so the next call counts as reaching it and
    // tries to raise a level that cannot go higher.
    Levels::lvl = kMax;
    g.score().OnScore(120, 1);
    EXPECT_EQ(Levels::lvl, kMax);
    g.game().SetState<GameOverState>();
    EXPECT_EQ(g.world.prefs().GetInt("numberOfGames"), kMax);
}
