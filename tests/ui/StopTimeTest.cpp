// The stop-time flag and the time scale, pop-up by pop-up, reached with the scene's own buttons.
#include "tests/ui/InterfaceFixture.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {

constexpr int kSecond = kFramesPerSecond;

void Pause(UiGame& g) {
    g.Click(names::kPauseButton);
}

// The delayed openers show their pop-up one second of real time after the press.
void PauseThenOpen(UiGame& g, const char* button) {
    Pause(g);
    g.Click(button);
    g.run.Step(kSecond);
}

// The coins are taken away before the shop opens, so the purchase cannot be paid for and the buy
// button brings up the more-money pop-up, with the shop still underneath.
void ShopShortOfCoins(UiGame& g) {
    g.Store(prefkeys::Money, 0);
    g.Click(names::kShopButton);
    g.Click(names::kBuyButton);
}

// One row of the table: the steps start from a game just put into play, and the last three fields
// are what must hold one frame after them. "none" stands for no open pop-up, and the situation is
// printed when a check fails.
struct Case {
    const char* situation;
    std::function<void(UiGame&)> steps;
    const char* activePopUp;
    bool stopTime;
    float timeScale;
};

} // namespace

TEST(StopTime, FollowsEveryPopUpThatStopsTheGame) {
    const Case cases[] = {
        {"play, no pop-up", [](UiGame&) {}, "none", false, 1},
        {"pause pop-up open", Pause, names::kPausePopUp, true, 0},
        {"statistics shown from the pause pop-up",
         [](UiGame& g) { PauseThenOpen(g, names::kPauseStatsButton); }, names::kStatsPopUp, true, 0},
        {"controls shown from the pause pop-up", [](UiGame& g) { PauseThenOpen(g, names::kControlsButton); },
         names::kControlsPopUp, true, 0},
        {"statistics closed with the general close: back on the pause pop-up",
         [](UiGame& g) {
             PauseThenOpen(g, names::kPauseStatsButton);
             g.Click(names::kStatsClose);
         },
         names::kPausePopUp, true, 0},
        {"controls closed with the general close: back on the pause pop-up",
         [](UiGame& g) {
             PauseThenOpen(g, names::kControlsButton);
             g.Click(names::kControlsClose);
         },
         names::kPausePopUp, true, 0},
        {"pause pop-up closed",
         [](UiGame& g) {
             Pause(g);
             g.Click(names::kResumeButton);
         },
         names::kPausePopUp, false, 1}, // still the open one while its fade runs
        {"shop open", [](UiGame& g) { g.Click(names::kShopButton); }, names::kShopPopUp, true, 0},
        {"too few coins: the more-money pop-up over the shop", ShopShortOfCoins, names::kMoreMoneyPopUp, true,
         0},
        {"that more-money pop-up closed with its animated close, the shop still there",
         [](UiGame& g) {
             ShopShortOfCoins(g);
             // The animated close needs time to play, hence the wait before the shop is expected
             // as the open pop-up again.
             g.popUps().CloseMoreMoneyPopUp();
             g.Wait(0.25);
         },
         names::kShopPopUp, true, 0},
        {"that more-money pop-up closed with the general close: the shop opens again",
         [](UiGame& g) {
             ShopShortOfCoins(g);
             // No wait follows here, unlike the animated close: the shop must be the open pop-up
             // again by the single frame the loop steps.
             g.popUps().ClosePopUp(*g.popUps().moreMoneyPopUp);
         },
         names::kShopPopUp, true, 0},
        {"shop closed",
         [](UiGame& g) {
             g.Click(names::kShopButton);
             g.Click(names::kShopClose);
             // The shop holds the stop until its 0.2 second closing has played, so 0.25 seconds is
             // enough for the flag and time scale to be released.
             g.Wait(0.25);
         },
         "none", false, 1},
    };
    for (const Case& c : cases) {
        // A new game for each row keeps a pop-up or a stopped clock left by one situation out of
        // the next.
        UiGame g;
        g.StartPlay();
        c.steps(g);
        g.run.Step();
        EXPECT_EQ(g.ActivePopUp(), c.activePopUp) << c.situation;
        EXPECT_EQ(g.stopTime(), c.stopTime) << c.situation;
        EXPECT_EQ(g.timeScale(), c.timeScale) << c.situation;
    }
}

TEST(StopTime, GameTimeStandsStillWhilePausedAndResumesInTheFrameOfTheClose) {
    UiGame g;
    g.StartPlay();
    g.Click(names::kPauseButton);
    // Exact equality is right for both values later on, because at time scale 0 the frames add
    // nothing to them, not even a rounding error.
    const double stoppedAt = g.world.time().time;
    const float clock = Timer::timespend;
    g.run.Step(3 * kSecond);
    EXPECT_EQ(g.world.time().time, stoppedAt);
    EXPECT_EQ(Timer::timespend, clock) << "the game clock stands still";

    // The runner's own click is used so that the test counts the frames itself: two carry the
    // press through, and the pop-up must still be active then, although time already runs.
    ASSERT_TRUE(g.run.Click(names::kResumeButton));
    g.run.Step(2);
    EXPECT_EQ(g.timeScale(), 1) << "in the frame of the press, while the pop-up still fades out";
    EXPECT_TRUE(g.Object(names::kPausePopUp).activeSelf());
    // The scale came back during an earlier frame; one more frame gives game time the chance to
    // move past the moment it stopped.
    g.run.Step();
    EXPECT_GT(g.world.time().time, stoppedAt);
}

TEST(StopTime, TheShopLetsTimeRunOnlyOnceItsClosingHasPlayed) {
    UiGame g;
    g.StartPlay();
    g.Click(names::kShopButton);
    g.Click(names::kShopClose); // the closing starts in the second frame of the click
    // At 60 frames a second, for example, 0.2 seconds are 12 frames. One has passed within the
    // click, so 11 remain: after 10 of them the shop must still stop the game, and the eleventh
    // must release it.
    const int closing = static_cast<int>(std::ceil(0.2 * kFramesPerSecond)) - 1; // frames after that one
    g.run.Step(closing - 1);
    EXPECT_TRUE(g.stopTime());
    EXPECT_EQ(g.timeScale(), 0);
    EXPECT_TRUE(g.popUps().isInShop);
    // The flag, the time scale, isInShop, the open pop-up and the shop object must all change
    // within this one frame, so no state is left half closed.
    g.run.Step();
    EXPECT_FALSE(g.stopTime());
    EXPECT_EQ(g.timeScale(), 1);
    EXPECT_FALSE(g.popUps().isInShop);
    EXPECT_EQ(g.ActivePopUp(), "none");
    EXPECT_FALSE(g.popUps().shopPopUp->activeSelf());
}

TEST(StopTime, TheGameOverPopUpLeavesFlagAndTimeScaleAsTheyWere) {
    // The scale of 0.5 is the telling case: a pop-up that reset the scale to 1 would pass
    // unnoticed with 1 alone.
    for (const float scale : {1.0f, 0.5f}) {
        UiGame g;
        g.StartPlay();
        // The scale is written directly, with no pop-up involved, so the stop-time flag stays
        // false while the scale differs from 1.
        g.world.time().timeScale = scale;
        g.EndTheGame();
        g.run.Step();
        EXPECT_EQ(g.ActivePopUp(), names::kGameOverPopUp);
        EXPECT_FALSE(g.stopTime());
        EXPECT_EQ(g.timeScale(), scale);
    }
}
