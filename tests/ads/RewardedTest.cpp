// The rewarded advert behind the more-money pop-up's button: 150 coins for one watched to the
// end, nothing for one closed early, and the return-later notice when none can be had.
#include "AdsFixture.h"

#include "game/assets/SoundLibrary.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;
using namespace adstest;

// Follows a rewarded advert from the button to the stored purse. The press asks for a load and
// puts the please-wait sign in the button's place; a filled load is shown in the next frame, and
// an earned reward followed by a close ends in the new sum. A failed load or show instead brings
// the button back with the return-later notice and its sound. The notice is timed on real time,
// because the pop-up holds the time scale at 0 throughout.
TEST(RewardedAdvert, WatchedToTheEndAddsExactly150CoinsShownOnTheNextFrame) {
    AdsGame g([](engine::Preferences& prefs) { prefs.Set(prefkeys::Money, 40); });
    // Drops the lines written at the start, since the log is compared below as a whole list.
    g.Logged();
    g.AskForRewardedAdvert();
    PopUp& p = g.popUps();
    EXPECT_TRUE(p.pleaseWait->gameObject().activeSelf());
    EXPECT_FALSE(p.AdsButton->activeSelf());
    ASSERT_TRUE(g.ads().FillLoad(AdKind::Rewarded));
    g.Step();
    EXPECT_TRUE(g.ShowAsked(AdKind::Rewarded)) << "shown as soon as it has loaded";
    EXPECT_FALSE(p.pleaseWait->gameObject().activeSelf());
    EXPECT_TRUE(p.AdsButton->activeSelf());
    ASSERT_TRUE(g.ads().OpenAdvert(5, {.type = "coins", .amount = 7})) << "the network's amount is not ours";
    g.Step();
    ASSERT_TRUE(g.ads().EarnReward());
    ASSERT_TRUE(g.ads().CloseAdvert());
    g.Step();
    // 40 stored and 150 earned; the network's own 7 would have made it 47.
    EXPECT_EQ(g.Stored(prefkeys::Money), 190);
    EXPECT_EQ(g.Label(names::kCoinsCount), "190");
    EXPECT_EQ(g.timeScale(), 0) << "the more-money pop-up still holds the game";
    EXPECT_EQ(g.Logged(),
              (std::vector<std::string>{"Revarded Ad Requested", "Revarded Ad Loaded", "Revarded Ad Showing",
                                        "Revarded Ad Opening", "HandleRewardedAdClosed event received"}));
}

TEST(RewardedAdvert, ClosedEarlyPaysNothing) {
    AdsGame g;
    g.OpenRewardedAdvert();
    // Closed with no reward earned first: a close alone pays nothing and counts as no failure
    // either.
    ASSERT_TRUE(g.ads().CloseAdvert());
    g.Step(2);
    EXPECT_EQ(g.Stored(prefkeys::Money), 0);
    EXPECT_FALSE(g.NoticeVisible());
}

TEST(RewardedAdvert, TheRewardNeverWrapsAFullPurse) {
    // 150 more would pass the largest 32-bit int by 103, so the sum stops at 2147483647 instead of
    // turning negative.
    AdsGame g([](engine::Preferences& prefs) { prefs.Set(prefkeys::Money, 2147483600); });
    g.OpenRewardedAdvert();
    ASSERT_TRUE(g.ads().EarnReward());
    ASSERT_TRUE(g.ads().CloseAdvert());
    g.Step();
    EXPECT_EQ(g.Stored(prefkeys::Money), 2147483647);
}

TEST(RewardedAdvert, APurseEditedBelowZeroEarnsFromNone) {
    // The debt counts as zero, so the purse ends at 150 and not at -350.
    AdsGame g([](engine::Preferences& prefs) { prefs.Set(prefkeys::Money, -500); });
    g.OpenRewardedAdvert();
    ASSERT_TRUE(g.ads().EarnReward());
    ASSERT_TRUE(g.ads().CloseAdvert());
    g.Step();
    EXPECT_EQ(g.Stored(prefkeys::Money), 150);
}

TEST(RewardedAdvert, DoesNotTouchTheInterstitialPacing) {
    AdsGame g;
    g.OpenRewardedAdvert();
    const float counted = AdsTimer::Timer;
    ASSERT_TRUE(g.ads().EarnReward());
    ASSERT_TRUE(g.ads().CloseAdvert());
    g.Step();
    // Had the close begun the pacing anew, as an interstitial's does, the count would have fallen
    // below this; frames run meanwhile may only raise it.
    EXPECT_GE(AdsTimer::Timer, counted);
}

namespace {

// The two ways a rewarded advert fails after the button was pressed.
struct Failure {
    const char* name;
    const char* logged;
    // Called with the advert already asked for and its load still pending.
    void (*fail)(AdsGame&);
};

const Failure kFailures[] = {
    {"load", "Revarded Ad Failed to load",
     [](AdsGame& g) { ASSERT_TRUE(g.ads().FailLoad(AdKind::Rewarded)); }},
    {"show", "Revarded Ad Failed to show",
     [](AdsGame& g) {
         // A show can fail only after it was asked for, which takes a filled load and one frame.
         ASSERT_TRUE(g.ads().FillLoad(AdKind::Rewarded));
         g.Step();
         ASSERT_TRUE(g.ads().FailShow());
     }},
};

} // namespace

TEST(ReturnLater, AFailureShowsTheNoticeWithItsSoundForTwoSecondsOfRealTime) {
    for (const Failure& f : kFailures) {
        SCOPED_TRACE(f.name);
        AdsGame g;
        g.AskForRewardedAdvert();
        // Forgets the sounds of the presses, so that what is counted below belongs to the failure.
        g.world.recorder().ClearRecord();
        f.fail(g);
        g.Step();
        EXPECT_TRUE(g.NoticeVisible());
        EXPECT_EQ(g.Played(assets::Sound::ReturnLater), 1);
        EXPECT_FALSE(g.popUps().pleaseWait->gameObject().activeSelf());
        EXPECT_TRUE(g.popUps().AdsButton->activeSelf());
        EXPECT_TRUE(Contains(g.Logged(), f.logged));
        ASSERT_EQ(g.timeScale(), 0) << "real time, while the pop-up holds the game";
        // The two waits straddle the two seconds: still there at 1.95, gone 0.05 later.
        g.WaitReal(1.95);
        EXPECT_TRUE(g.NoticeVisible());
        g.WaitReal(0.05);
        EXPECT_FALSE(g.NoticeVisible());
        EXPECT_EQ(g.Stored(prefkeys::Money), 0);
    }
}

TEST(ReturnLater, ASecondFailureWithinTheTwoSecondsStartsThemAgain) {
    for (const Failure& f : kFailures) {
        SCOPED_TRACE(f.name);
        AdsGame g;
        g.AskForRewardedAdvert();
        f.fail(g);
        g.Step();
        g.WaitReal(1.5);
        g.world.recorder().ClearRecord();
        // Possible because the first failure brought the button back.
        g.Press(names::kAdsButton);
        f.fail(g);
        g.Step();
        EXPECT_EQ(g.Played(assets::Sound::ReturnLater), 1);
        // The first failure is now about 3.4 seconds old, so an end still timed from it would have
        // hidden the notice long ago.
        g.WaitReal(1.9);
        EXPECT_TRUE(g.NoticeVisible()) << "the first failure's two seconds do not end it";
        g.WaitReal(0.1);
        EXPECT_FALSE(g.NoticeVisible());
    }
}

TEST(ReturnLater, PressingTheAdvertButtonHidesAVisibleNoticeAtOnce) {
    AdsGame g;
    g.AskForRewardedAdvert();
    ASSERT_TRUE(g.ads().FailLoad(AdKind::Rewarded));
    g.Step();
    ASSERT_TRUE(g.NoticeVisible());
    ASSERT_TRUE(g.run.Click(names::kAdsButton));
    g.Step(2);
    EXPECT_FALSE(g.NoticeVisible());
    EXPECT_TRUE(g.popUps().pleaseWait->gameObject().activeSelf());
    EXPECT_TRUE(g.ads().HasPendingLoad(AdKind::Rewarded));
}

TEST(ReturnLater, AnAnswerAfterLeavingTheGameSceneFindsNoPopUpsAndLeavesThemBe) {
    AdsGame g;
    g.world.RegisterScene(kMenuScene, [](engine::World& w) { w.CreateObject("menu"); });
    g.AskForRewardedAdvert();
    // The load is still pending when the scene goes. The controller outlives the scene and hears
    // the answer, while the pop-ups it would have told are gone.
    g.world.LoadScene(kMenuScene);
    g.Step();
    ASSERT_EQ(g.world.activeScene(), kMenuScene);
    ASSERT_TRUE(g.ads().FailLoad(AdKind::Rewarded));
    g.Step();
    // Outlasts the two seconds of a notice, so that a late step to hide one would fall within the
    // test.
    g.WaitReal(2.5);
    EXPECT_TRUE(Contains(g.Logged(), "Revarded Ad Failed to load"));
}
