// The interstitial at the game's breaks: its pacing on real time, its retries on game time, the
// time scale it saves and puts back, and the callers that wait while it is on the screen.
#include "AdsFixture.h"

#include "game/core/SceneIndex.h"
#include "engine/ads/AdUnits.h"
#include "game/ui/ButtonsTetris.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;
using namespace adstest;

namespace {

// Plays the interstitial, and the banner beside it, through the real game scene while the test
// answers for the network. The usual path is a filled load, a pacing that has run out, a break
// that asks for a show, then an opening and a close, or a failure. The controller hears of an
// answer in a frame, so a Step follows before its effect is checked. The pacing lives in static
// fields of AdsTimer, which the fixture resets for each game; tests wind Timer forward instead of
// waiting. Tests that go home register a bare menu scene first, to have somewhere to land.
void RegisterMenu(engine::World& world) {
    world.RegisterScene(kMenuScene, [](engine::World& w) { w.CreateObject("menu"); });
}

} // namespace

TEST(InterstitialPacing, NothingInTheFirstThirtySecondsOfRealTimeEvenWhenLoaded) {
    AdsGame g;
    ASSERT_TRUE(g.ads().FillLoad(AdKind::Interstitial));
    g.Step();
    // Logged hands over the captured lines and empties the capture, so each later check sees what
    // was written since.
    ASSERT_TRUE(Contains(g.Logged(), "Interstitial loaded"));
    // The two waits straddle the interval with the same loaded advert: at 29.9 seconds the call
    // asks for nothing, 0.1 seconds later it asks for a show.
    g.WaitReal(29.9);
    g.controller().DisplayInterstitial();
    EXPECT_FALSE(g.ads().pendingShow());
    EXPECT_FALSE(Contains(g.Logged(), "Show interstitial")) << "nothing shown, nothing logged";
    g.WaitReal(0.1);
    g.controller().DisplayInterstitial();
    EXPECT_TRUE(g.ShowAsked(AdKind::Interstitial));
    EXPECT_TRUE(Contains(g.Logged(), "Show interstitial"));
}

TEST(InterstitialPacing, NothingForThirtySecondsAfterAClosePausedOrNot) {
    AdsGame g;
    g.PlayUntilActive();
    g.InterstitialDue();
    g.controller().DisplayInterstitial();
    ASSERT_TRUE(g.ads().OpenAdvert());
    g.Step();
    ASSERT_TRUE(g.ads().CloseAdvert());
    g.Step();
    ASSERT_TRUE(g.ads().FillLoad(AdKind::Interstitial)) << "a new one is asked for at the close";
    g.Step();

    g.Press(names::kPauseButton); // itself a break that offers one
    ASSERT_EQ(g.timeScale(), 0);
    EXPECT_FALSE(g.ads().pendingShow());
    // Shorter than the 29.9 above because frames have already counted since the close: one after
    // the fill and two in Press. The two waits together still pass thirty seconds.
    g.WaitReal(29.8);
    g.controller().DisplayInterstitial();
    EXPECT_FALSE(g.ads().pendingShow()) << "the paused game counts its real time";
    g.WaitReal(0.2);
    g.controller().DisplayInterstitial();
    EXPECT_TRUE(g.ShowAsked(AdKind::Interstitial));
}

TEST(InterstitialPacing, OnceRunOutThePermissionWaitsForTheNextBreak) {
    AdsGame g;
    // More than three intervals long, so a count that ran on or began again would end far from
    // kInterval.
    g.WaitReal(95);
    EXPECT_TRUE(AdsTimer::Finished);
    EXPECT_NEAR(AdsTimer::Timer, AdsTimer::kInterval, 1.0 / kSecond) << "the count stops";
    // Called directly, to show that the stop lies in Tick itself and not in whoever calls it each
    // frame.
    AdsTimer::Tick(5);
    EXPECT_NEAR(AdsTimer::Timer, AdsTimer::kInterval, 1.0 / kSecond) << "and Tick adds nothing then";
}

TEST(InterstitialRetries, DoubleFromTwoSecondsUpToSixtyFourOnGameTimeAndStartAgainAfterASuccess) {
    AdsGame g;
    // The delay doubles with each failure in a row and is held at 64: the sixth failure gives 64
    // and the seventh gives 64 again. FailAndTimeTheRetry returns once the next load is pending,
    // which is the one the next round fails.
    for (double expected : {2, 4, 8, 16, 32, 64, 64}) {
        EXPECT_NEAR(g.FailAndTimeTheRetry(AdKind::Interstitial), expected, 1e-9);
        EXPECT_EQ(g.controller().interstitialShowing, false);
    }
    // The count itself is not held back with the delay; it goes on to seven.
    EXPECT_EQ(g.controller().interstitialRetryAttempt, 7);

    // Answers the load that the last retry asked for.
    ASSERT_TRUE(g.ads().FillLoad(AdKind::Interstitial));
    g.Step();
    EXPECT_EQ(g.controller().interstitialRetryAttempt, 0);
    // The loaded advert has to be shown and closed before the controller asks for another, and
    // that new load is the one failed below.
    AdsTimer::Timer = AdsTimer::kInterval;
    g.Step();
    g.controller().DisplayInterstitial();
    ASSERT_TRUE(g.ads().OpenAdvert());
    g.Step();
    ASSERT_TRUE(g.ads().CloseAdvert());
    g.Step();
    EXPECT_NEAR(g.FailAndTimeTheRetry(AdKind::Interstitial), 2, 1e-9) << "a success starts the delays again";
}

TEST(InterstitialRetries, DoNotRunWhileTimeStandsStill) {
    AdsGame g;
    g.PlayUntilActive();
    g.Press(names::kPauseButton);
    ASSERT_EQ(g.timeScale(), 0);
    ASSERT_TRUE(g.ads().FailLoad(AdKind::Interstitial));
    // Longer than the longest delay of 64 seconds, so a retry timed on real time would have come
    // by now. Game time has not moved, and the first delay of two seconds is still whole at the
    // resume.
    g.WaitReal(100);
    EXPECT_FALSE(g.ads().HasPendingLoad(AdKind::Interstitial));
    g.Press(names::kResumeButton);
    g.WaitReal(2.1);
    EXPECT_TRUE(g.ads().HasPendingLoad(AdKind::Interstitial));
}

TEST(InterstitialFailedShows, LeaveTheTimeScaleAsTheyFoundItAndAskForANewOneAtOnce) {
    for (const float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        AdsGame g;
        g.InterstitialDue();
        // A value that neither case uses: if a failed show put back the saved scale, as a close
        // does, the game would end at 0.5 and the check below would see it.
        g.controller().timescale = 0.5f; // saved by some earlier advert
        g.world.time().timeScale = scale;
        g.controller().DisplayInterstitial();
        ASSERT_TRUE(g.ads().FailShow());
        g.Step();
        EXPECT_FALSE(g.controller().interstitialShowing);
        EXPECT_EQ(g.timeScale(), scale);
        // Holds at scale 0 too, since the first replacement waits for no game time.
        EXPECT_TRUE(g.ads().HasPendingLoad(AdKind::Interstitial)) << "the used-up one is replaced";
        EXPECT_TRUE(AdsTimer::Finished) << "nothing was seen: the next break may show one";
    }
}

TEST(InterstitialFailedShows, InARowAskAgainLaterAndLaterUntilOneOpens) {
    AdsGame g;
    g.InterstitialDue();
    // Game time from the failure until the controller asks for a new one.
    auto failTheShowAndTimeTheReload = [&g] {
        g.controller().DisplayInterstitial();
        EXPECT_TRUE(g.ads().FailShow());
        // Read before the step that delivers the failure, so a reload in that very frame measures
        // one frame and not zero.
        const double failedAt = g.world.time().time;
        for (int i = 0; i < 70 * kSecond && !g.ads().HasPendingLoad(AdKind::Interstitial); ++i)
            g.Step();
        const double waited = g.world.time().time - failedAt;
        // Every round ends with a filled load, yet the delays go on growing: a load that succeeds
        // does not end a run of failed shows.
        EXPECT_TRUE(g.ads().FillLoad(AdKind::Interstitial));
        g.Step();
        return waited;
    };
    // The first is replaced in the frame that hears of it.
    for (double expected : {1.0 / kSecond, 2.0, 4.0, 8.0})
        EXPECT_NEAR(failTheShowAndTimeTheReload(), expected, 1e-9);

    // An advert that opens does end the run, so the failure after it is again answered within one
    // frame.
    g.controller().DisplayInterstitial();
    ASSERT_TRUE(g.ads().OpenAdvert());
    g.Step();
    ASSERT_TRUE(g.ads().CloseAdvert());
    g.Step();
    ASSERT_TRUE(g.ads().FillLoad(AdKind::Interstitial));
    g.Step();
    // The close began the pacing anew; without this the next call would ask for no show and
    // FailShow would have nothing to fail.
    AdsTimer::Timer = AdsTimer::kInterval;
    g.Step();
    EXPECT_NEAR(failTheShowAndTimeTheReload(), 1.0 / kSecond, 1e-9) << "one that opened starts again";
}

TEST(InterstitialFailedShows, TheNextPauseOffersTheNewOne) {
    AdsGame g;
    g.PlayUntilActive();
    g.InterstitialDue();
    g.Press(names::kPauseButton);
    ASSERT_TRUE(g.ShowAsked(AdKind::Interstitial));
    ASSERT_TRUE(g.ads().FailShow());
    g.WaitReal(1.5);
    EXPECT_EQ(g.ActivePopUp(), names::kPausePopUp) << "the pause goes on without it";
    EXPECT_EQ(g.timeScale(), 0);
    g.Press(names::kResumeButton);
    // This load was asked for in the frame of the failure, although the pause had stopped game
    // time. Timer needs no winding here, because a failed show leaves the permission standing for
    // the second pause.
    ASSERT_TRUE(g.ads().FillLoad(AdKind::Interstitial));
    g.WaitReal(1.5);
    g.Press(names::kPauseButton);
    EXPECT_TRUE(g.ShowAsked(AdKind::Interstitial));
}

TEST(InterstitialTimeScale, TheScaleAtOpeningComesBackAtClosing) {
    // The two scales differ in each case, so a close that left the scale alone would be told apart
    // from one that restores it.
    struct Case {
        float atOpening;
        float meanwhile;
    };
    for (const Case c : {Case{1, 0}, Case{0, 1}, Case{0.5f, 0}}) {
        SCOPED_TRACE(c.atOpening);
        AdsGame g;
        g.InterstitialDue();
        g.world.time().timeScale = c.atOpening;
        g.controller().DisplayInterstitial();
        ASSERT_TRUE(g.ads().OpenAdvert());
        g.Step();
        ASSERT_TRUE(g.controller().interstitialShowing);
        EXPECT_EQ(g.controller().timescale, c.atOpening);
        // Something changes the scale under the advert, and the close overrules it: with 0 at the
        // opening and 1 meanwhile, the game ends at 0 and stays paused.
        g.world.time().timeScale = c.meanwhile;
        ASSERT_TRUE(g.ads().CloseAdvert());
        g.Step();
        EXPECT_FALSE(g.controller().interstitialShowing);
        EXPECT_EQ(g.timeScale(), c.atOpening);
        // Compared with a bound and not with zero, since the frame of the close may already have
        // counted.
        EXPECT_LT(AdsTimer::Timer, 1.0f) << "the pacing starts again at the close";
        EXPECT_FALSE(AdsTimer::Finished);
    }
}

TEST(InterstitialCallers, GoingHomeWaitsWhileItIsOnScreenAndGoesOnInTheFirstFrameAfter) {
    AdsGame g;
    RegisterMenu(g.world);
    g.StartPlay();
    g.InterstitialDue();
    g.EndTheGame();
    ASSERT_TRUE(g.ShowAsked(AdKind::Interstitial)) << "the game-over pop-up offers one";
    ASSERT_TRUE(g.ads().OpenAdvert());
    g.Step();
    ASSERT_TRUE(g.ads().CloseAdvert()); // as if the player skipped the game-over one
    g.Step();
    ASSERT_TRUE(g.ads().FillLoad(AdKind::Interstitial));
    // The first close began the pacing anew, so it is wound forward again; otherwise the home
    // button would find no advert due and leave at once.
    AdsTimer::Timer = AdsTimer::kInterval;
    g.Step(kSecond);

    g.Press(names::kHomeButton);
    ASSERT_TRUE(g.ShowAsked(AdKind::Interstitial));
    ASSERT_TRUE(g.ads().OpenAdvert());
    // Five seconds of frames under the advert, none of which may run the waiting step that loads
    // the menu.
    g.Step(5 * kSecond);
    EXPECT_EQ(g.world.activeScene(), kGameScene) << "it waits while the advert is on screen";
    ASSERT_TRUE(g.ads().CloseAdvert());
    g.Step();
    EXPECT_EQ(g.world.activeScene(), kMenuScene) << "the first frame after the close";
    EXPECT_TRUE(Ads::Instance) << "the controller lives on in the menu";
}

TEST(InterstitialCallers, ThePausePopUpWaitsUnderItAndGoesOnInTheFirstFrameAfter) {
    AdsGame g;
    g.PlayUntilActive();
    g.InterstitialDue();
    ASSERT_TRUE(g.run.Click(names::kPauseButton));
    g.Step(2);
    ASSERT_TRUE(g.ShowAsked(AdKind::Interstitial));
    ASSERT_TRUE(g.ads().OpenAdvert());
    g.Step();
    // Taken once the advert covers the game, as the mark that the pop-up must neither pass while
    // covered nor stay at afterwards.
    const float alpha = g.MaskAlpha(g.popUps().pausePopUpPanel->gameObject());
    const std::uint64_t frames = g.world.time().frameCount;
    g.Step(kSecond);
    EXPECT_EQ(g.world.time().frameCount, frames) << "no game frame under the advert";
    EXPECT_EQ(g.MaskAlpha(g.popUps().pausePopUpPanel->gameObject()), alpha);
    ASSERT_TRUE(g.ads().CloseAdvert());
    g.Step();
    EXPECT_GT(g.MaskAlpha(g.popUps().pausePopUpPanel->gameObject()), alpha) << "its opening goes on";
    EXPECT_EQ(g.ActivePopUp(), names::kPausePopUp);
    // The pause came before the opening, so 0 is the scale that was saved and put back.
    EXPECT_EQ(g.timeScale(), 0) << "opened while paused, it leaves the game paused";
}

TEST(InterstitialCallers, WithNoneLoadedGoingHomeGoesOnAtOnce) {
    AdsGame g;
    RegisterMenu(g.world);
    g.StartPlay();
    // The pacing allows an advert but the load is never filled, so it is the missing advert that
    // lets the caller go on, not the thirty seconds.
    AdsTimer::Timer = AdsTimer::kInterval;
    g.EndTheGame();
    g.Step(kSecond);
    g.Press(names::kHomeButton);
    EXPECT_FALSE(g.ads().pendingShow());
    g.Step();
    EXPECT_EQ(g.world.activeScene(), kMenuScene) << "on the next frame";
}

TEST(AdsLifetime, OneControllerAndOneTimerForTheRunLaterCopiesRemoveThemselves) {
    AdsGame g;
    const Ads* first = Ads::Instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Contains(g.Logged(), "DontDestroyOnLoad"));
    g.WaitReal(3);
    // Builds the scene again with its own controller and timer; the frames after it give those
    // copies the chance to find the first ones and go.
    g.world.LoadScene(kGameScene); // the restart
    g.Step(2);
    EXPECT_EQ(g.world.FindGameObjectsWithTag("Ads").size(), 1u);
    EXPECT_EQ(g.world.FindGameObjectsWithTag("Timer").size(), 1u);
    EXPECT_EQ(Ads::Instance.get(), first);
    EXPECT_EQ(g.world.FindObjectsOfType<Ads>().size(), 1u);
    EXPECT_EQ(g.world.FindObjectsOfType<AdsTimer>().size(), 1u);
    // Three seconds passed before the load, so a count begun again would stand at a few frames
    // only.
    EXPECT_GT(AdsTimer::Timer, 3.0f) << "the pacing keeps counting across the load";
    EXPECT_FALSE(Contains(g.Logged(), "DontDestroyOnLoad")) << "the copy does nothing else";

    ASSERT_TRUE(g.ads().FillLoad(AdKind::Interstitial)) << "the first controller's load still answers";
    g.Step();
    EXPECT_TRUE(Contains(g.Logged(), "Interstitial loaded"));
    // The fill used up the one load that was pending; a request from the copy would still be
    // waiting here.
    EXPECT_FALSE(g.ads().HasPendingLoad(AdKind::Interstitial)) << "the copy asked for nothing";
}

TEST(Banner, AskedForOnceAcrossTheTopAtFullWidth) {
    AdsGame g;
    ASSERT_TRUE(g.ads().HasPendingLoad(AdKind::Banner));
    ASSERT_TRUE(g.ads().FillLoad(AdKind::Banner));
    g.Step();
    const auto banner = g.ads().banner();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->unit, engine::AdUnits::kBanner);
    EXPECT_EQ(banner->size, engine::BannerSize::FullWidth());
    EXPECT_EQ(banner->edge, engine::BannerEdge::Top);
    // Asked for twice more, once by hand and once by the scene being built again.
    g.controller().RequestBanner();
    g.world.LoadScene(kGameScene);
    g.Step(2);
    EXPECT_FALSE(g.ads().HasPendingLoad(AdKind::Banner)) << "a second request does nothing";
    EXPECT_TRUE(g.ads().banner());
}

TEST(Banner, AFailedLoadIsAskedForAgainLaterAndLaterOnGameTimeUntilOneFills) {
    AdsGame g;
    for (double expected : {2, 4, 8, 16, 32, 64, 64})
        EXPECT_NEAR(g.FailAndTimeTheRetry(AdKind::Banner), expected, 1e-9);
    ASSERT_TRUE(g.ads().FillLoad(AdKind::Banner));
    g.Step();
    EXPECT_TRUE(g.ads().banner());
    // Longer than the longest delay, so a retry left over from the failures would have shown
    // itself.
    g.Step(70 * kSecond);
    EXPECT_FALSE(g.ads().HasPendingLoad(AdKind::Banner)) << "a banner that is up stays";
    EXPECT_TRUE(g.ads().banner());
}
