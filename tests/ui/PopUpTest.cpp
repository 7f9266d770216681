// The pop-ups' openings and closings on real time, the delayed openers and the waiting notice.
#include "tests/ui/InterfaceFixture.h"

#include "game/ads/Ads.h"
#include "game/assets/SoundLibrary.h"
#include "engine/UIMesh.h"
#include "engine/ads/AdNetworkDouble.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {

// One second counted in frames, so that a test can stop on the last frame before a delayed change
// and then step once into it. Halves and quarters of it are whole-number divisions, which round
// down.
constexpr int kSecond = kFramesPerSecond;

// A game already under way: the base builds the scene and sets the screen size, then the
// constructor starts play, so each test begins with time running and no pop-up open.
struct PlayingGame : UiGame {
    PlayingGame() { StartPlay(); }

    engine::GameObject& pause() { return *popUps().pausePopUp; }
    // Two separate alphas decide how visible this panel is: the colour of the image itself, and
    // the FadeMask on the same object, read through MaskAlpha. The tests check both, because an
    // animation that leaves either one low would hide the pop-up at its next showing.
    engine::UIImage& pausePanel() { return *popUps().pausePopUpPanel; }
    engine::GameObject& pauseButtons() { return popUps().pausePopUpButtons->gameObject(); }
    engine::GameObject& pauseCircles() { return popUps().pausePopUpCircles->gameObject(); }
};

} // namespace

// Follows one opening through its three lengths: 0.2 s for the panel, 0.4 s for the buttons and
// 0.5 s for the circles. Each is checked as unfinished at the end of the one before it, so a tween
// that ran too fast would fail as well as one that ran too slow.
TEST(PausePopUp, OpensWithItsPanelButtonsAndCirclesOnRealTime) {
    PlayingGame g;
    // The resting values are read while the pop-up is still closed, because the opening moves the
    // panel and buttons away from them and then tweens back.
    const float shade = g.pausePanel().color.a;
    const float buttonsY = g.pauseButtons().node().localPosition.y;
    g.Click(
        names::kPauseButton); // the opening ran in the second frame, and its tweens took that frame's step
    EXPECT_LT(g.pausePanel().color.a, shade);
    EXPECT_LT(g.MaskAlpha(g.pausePanel().gameObject()), 1);
    // The buttons start 50 below their place, so after a single frame they must still be more than
    // 25 below it; likewise the circles, starting at 1.2, must still be above 1.1.
    EXPECT_LT(g.pauseButtons().node().localPosition.y, buttonsY - 25);
    EXPECT_GT(g.pauseCircles().node().localScale.x, 1.1f);

    // Click has already spent the first frame of the tweens, and FramesOf leaves that one out: of
    // a tween 10 frames long, 9 are left to step.
    g.run.Step(FramesOf(0.2));
    EXPECT_FLOAT_EQ(g.pausePanel().color.a, shade)
        << "the panel fades in over 0.2 s, while time stands still";
    EXPECT_FLOAT_EQ(g.MaskAlpha(g.pausePanel().gameObject()), 1);
    EXPECT_LT(g.pauseButtons().node().localPosition.y, buttonsY);
    // The steps add up from the opening, so only the difference is stepped here: FramesOf(0.2)
    // frames have gone, and this brings the total to FramesOf(0.4).
    g.run.Step(FramesOf(0.4) - FramesOf(0.2));
    EXPECT_FLOAT_EQ(g.pauseButtons().node().localPosition.y, buttonsY) << "the buttons rise 50 over 0.4 s";
    EXPECT_GT(g.pauseCircles().node().localScale.x, 1.0f);
    g.run.Step(FramesOf(0.5) - FramesOf(0.4));
    EXPECT_FLOAT_EQ(g.pauseCircles().node().localScale.x, 1.0f) << "the circles settle from 1.2 over 0.5 s";
    EXPECT_EQ(g.timeScale(), 0);
}

TEST(PausePopUp, ClosesWithAFadeAndComesBackWhole) {
    PlayingGame g;
    const engine::Color shade = g.pausePanel().color;
    g.Click(names::kPauseButton);
    // Outlasts the longest opening tween, 0.5 s, so the close starts from a pop-up at rest.
    g.Wait(0.6);
    g.Click(names::kResumeButton);
    EXPECT_LT(g.pausePanel().color.a, shade.a);
    EXPECT_EQ(g.ActivePopUp(), names::kPausePopUp) << "until its fade-out ends";
    // The close runs the circles back out to 1.2 in its first 0.1 s, while the pop-up itself is
    // hidden at 0.2 s.
    g.run.Step(FramesOf(0.1));
    EXPECT_FLOAT_EQ(g.pauseCircles().node().localScale.x, 1.2f);
    g.run.Step(FramesOf(0.2) - FramesOf(0.1));
    EXPECT_FALSE(g.pause().activeSelf());
    EXPECT_EQ(g.ActivePopUp(), "none");
    EXPECT_EQ(g.pausePanel().color, shade) << "ready for the next opening";
    EXPECT_EQ(g.MaskAlpha(g.pausePanel().gameObject()), 1) << "and for a showing without animation";
}

// The second opening takes the panel's current alpha as the one to fade in to. Called three frames
// into the first fade, it therefore settles at that partial value and not at the full shade.
TEST(PausePopUp, OpeningAgainDuringItsFadeInTakesTheAlphaOfThatMoment) {
    PlayingGame g;
    // Called directly, since a press would spend two frames and the test needs the exact frame of
    // each opening.
    g.popUps().ActivatePausePopUp();
    g.run.Step(3);
    const float partway = g.pausePanel().color.a;
    g.popUps().ActivatePausePopUp();
    g.Wait(0.5);
    EXPECT_FLOAT_EQ(g.pausePanel().color.a, partway);
}

// Both closes act on the open pop-up alone. Closing the pause pop-up when none is open leaves time
// running, and closing the shop while the pause pop-up is open neither takes its place as the open
// one nor lets time run.
TEST(PausePopUp, ClosingIsGuardedByTheActivePopUp) {
    PlayingGame g;
    g.popUps().ClosePausePopUp();
    g.run.Step();
    EXPECT_EQ(g.timeScale(), 1);
    g.Click(names::kPauseButton);
    g.popUps().ClosePopUp(*g.popUps().shopPopUp);
    g.run.Step();
    EXPECT_EQ(g.ActivePopUp(), names::kPausePopUp)
        << "the general close of a pop-up that is not open does nothing";
    EXPECT_EQ(g.timeScale(), 0);
}

TEST(DelayedOpeners, StatisticsReplaceThePausePopUpASecondAfterThePress) {
    PlayingGame g;
    g.Click(names::kPauseButton);
    g.Click(names::kPauseStatsButton);
    // Stops one frame short of the delay, so that the single step after the checks is the one that
    // swaps the pop-ups.
    g.run.Step(kSecond - 1);
    EXPECT_TRUE(g.pause().activeSelf());
    EXPECT_FALSE(g.popUps().playerStatsPopUp->activeSelf());
    g.run.Step();
    EXPECT_FALSE(g.pause().activeSelf());
    EXPECT_TRUE(g.popUps().playerStatsPopUp->activeSelf());
    EXPECT_TRUE(g.ui().panel->activeSelf()) << "on the backdrop";
    // This close has no fade to wait for: the pause pop-up is back by the time the click's two
    // frames are done.
    g.Click(names::kStatsClose);
    EXPECT_TRUE(g.pause().activeSelf());
    EXPECT_EQ(g.ActivePopUp(), names::kPausePopUp);
    EXPECT_FALSE(g.ui().panel->activeSelf()) << "the pause pop-up has its own shade";
}

TEST(DelayedOpeners, ControlsShowOverThePausePopUpAndGoBackToIt) {
    PlayingGame g;
    g.Click(names::kPauseButton);
    g.Click(names::kControlsButton);
    g.run.Step(kSecond);
    EXPECT_TRUE(g.popUps().ControlsPopUp->activeSelf());
    EXPECT_TRUE(g.pause().activeSelf()) << "the pause pop-up stays";
    g.Click(names::kControlsClose);
    EXPECT_FALSE(g.popUps().ControlsPopUp->activeSelf());
    EXPECT_EQ(g.ActivePopUp(), names::kPausePopUp);
    EXPECT_EQ(g.timeScale(), 0);
}

// The pause pop-up's CONTROLS button opens a pop-up headed as its caption says (the heading is its
// largest text).
TEST(DelayedOpeners, TheControlsCaptionIsTheHeadingOfWhatItOpens) {
    PlayingGame g;
    g.Click(names::kPauseButton);
    // The caption is an object of its own, named after the button with "Caption" added. It is read
    // before the press that opens the other pop-up.
    const std::string caption = g.Label(std::string(names::kControlsButton) + "Caption");
    g.Click(names::kControlsButton);
    g.run.Step(kSecond);
    ASSERT_NE(g.ui().activePopUp.get(), nullptr);
    const engine::UIText* heading = nullptr;
    // The comparison is strict, so among texts of equal size the first one found is kept.
    for (const engine::UIText* text : g.ui().activePopUp->GetComponentsInChildren<engine::UIText>())
        if (!heading || text->fontSize > heading->fontSize) heading = text;
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text, caption);
}

// Resuming in the second before the statistics show: the closing pause pop-up must not take the
// statistics pop-up's place as the open one, or nothing could close it again.
TEST(DelayedOpeners, AResumeJustBeforeTheStatisticsShowLeavesThemClosable) {
    PlayingGame g;
    g.Click(names::kPauseButton);
    g.Click(names::kPauseStatsButton);
    // Five frames remain before the statistics show. The click on resume uses two of them, so the
    // statistics come up three frames later, in the middle of the 0.2 s fade-out.
    g.run.Step(kSecond - 5);
    g.Click(names::kResumeButton); // its fade-out ends after the statistics show
    g.Wait(0.3);
    EXPECT_EQ(g.ActivePopUp(), names::kStatsPopUp);
    EXPECT_TRUE(g.stopTime());
    // Closing the statistics leads back to the pause pop-up even though resume was pressed on it.
    // The second resume below then runs with nothing else pending and has to close it for good.
    g.Click(names::kStatsClose);
    EXPECT_EQ(g.ActivePopUp(), names::kPausePopUp);
    EXPECT_EQ(g.MaskAlpha(g.pausePanel().gameObject()), 1)
        << "shown again without animation, so it must be visible";
    EXPECT_GT(g.pausePanel().color.a, 0);
    g.Click(names::kResumeButton);
    g.Wait(0.3);
    EXPECT_EQ(g.ActivePopUp(), "none");
    EXPECT_EQ(g.timeScale(), 1);
}

// The shop has its own numbers: the panel and the contents take 0.4 s, and the circle grows from
// 0.95 to 1 over 0.5 s. On closing, the circle is back at 0.95 after 0.1 s and the shop is hidden
// after 0.2 s.
TEST(Shop, OpensAndClosesWithItsOwnAnimation) {
    PlayingGame g;
    PopUp& p = g.popUps();
    engine::GameObject& circle = p.shopPopUpCircle->gameObject();
    engine::GameObject& objects = p.shopPopUpObjects->gameObject();
    const float shade = p.shopPopUpPanel->color.a;
    const float objectsY = objects.node().localPosition.y;
    g.Click(names::kShopButton);
    EXPECT_TRUE(p.isInShop);
    EXPECT_LT(circle.node().localScale.x, 1.0f);
    g.run.Step(FramesOf(0.2));
    EXPECT_LT(p.shopPopUpPanel->color.a, shade) << "the shop's panel takes 0.4 s";
    g.run.Step(FramesOf(0.4) - FramesOf(0.2));
    EXPECT_FLOAT_EQ(p.shopPopUpPanel->color.a, shade);
    EXPECT_FLOAT_EQ(objects.node().localPosition.y, objectsY);
    g.run.Step(FramesOf(0.5) - FramesOf(0.4));
    EXPECT_FLOAT_EQ(circle.node().localScale.x, 1.0f) << "settled from 0.95";

    g.Click(names::kShopClose);
    g.run.Step(FramesOf(0.1));
    EXPECT_FLOAT_EQ(circle.node().localScale.x, 0.95f);
    // Halfway through the close the contents must be well below their place. They are put back
    // only when the shop is hidden, so the jump is not seen and the next opening starts from the
    // right height.
    EXPECT_LT(objects.node().localPosition.y, objectsY - 25) << "sinking";
    g.run.Step(FramesOf(0.2) - FramesOf(0.1));
    EXPECT_FLOAT_EQ(objects.node().localPosition.y, objectsY) << "back in place once hidden";
    EXPECT_FALSE(p.shopPopUp->activeSelf());
}

TEST(MoreMoney, TheMoreCoinsButtonShowsItInPlaceOfTheShopASecondLater) {
    PlayingGame g;
    g.Click(names::kShopButton);
    g.Wait(0.5);
    g.Click(names::kMoreCoinsButton);
    g.run.Step(kSecond - 1);
    EXPECT_TRUE(g.popUps().shopPopUp->activeSelf()) << "nothing changes for a second";
    EXPECT_EQ(g.ActivePopUp(), names::kShopPopUp);
    g.run.Step();
    EXPECT_FALSE(g.popUps().shopPopUp->activeSelf());
    EXPECT_TRUE(g.popUps().moreMoneyPopUp->activeSelf());
    // The pop-up carries two texts and shows one of them: this one when it is reached by the
    // more-coins button, noMoneyText when a purchase cannot be paid for.
    EXPECT_TRUE(g.popUps().moreMoneyText->activeSelf());
    EXPECT_FALSE(g.popUps().noMoneyText->activeSelf());
    EXPECT_TRUE(g.popUps().isInShop) << "left as it was";
    EXPECT_EQ(g.MaskAlpha(g.popUps().moreMoneyPopUpPanel->gameObject()), 1) << "without animation";

    g.Click(names::kMoreMoneyClose);
    EXPECT_EQ(g.ActivePopUp(), names::kShopPopUp) << "back to the shop, which opens again";
    EXPECT_TRUE(g.popUps().shopPopUp->activeSelf());
    EXPECT_FALSE(g.ui().panel->activeSelf());
}

// "NOT ENOUGH COINS" over the shop: one close cross shows, where the shop's was, and closing it
// leaves the shop as it stands: its shade never drops, time never runs, nothing fades in anew.
TEST(MoreMoney, OverTheShopItsOneCrossClosesItAndLeavesTheShopAsItStands) {
    PlayingGame g;
    // With no coins, the press on the buy button below brings up the more-money pop-up.
    g.Store(prefkeys::Money, 0);
    g.Click(names::kShopButton);
    g.Wait(0.5);
    g.Click(names::kBuyButton);
    g.Wait(0.5);
    ASSERT_TRUE(g.popUps().noMoneyText->activeSelf());
    const engine::GameObject& shopShade = g.popUps().shopPopUpPanel->gameObject();
    // Read after the 0.4 s fade-in has ended, so this is the shop's full shade and any later dip
    // shows against it.
    const float shade = g.popUps().shopPopUpPanel->color.a;

    g.Click(names::kShopClose); // where the shop's cross was: the more-money pop-up's own is on top
    // Checked frame by frame, because a shade that dropped and came back, or time running for one
    // frame, would leave no trace at the end. The 0.6 s also covers a reopening of the shop,
    // should one wrongly start.
    for (int frame = 0; frame < FramesOf(0.6); ++frame) {
        EXPECT_EQ(g.MaskAlpha(shopShade), 1) << "frame " << frame;
        EXPECT_FLOAT_EQ(g.popUps().shopPopUpPanel->color.a, shade) << "frame " << frame;
        EXPECT_EQ(g.timeScale(), 0) << "frame " << frame;
        g.run.Step();
    }
    EXPECT_FALSE(g.popUps().moreMoneyPopUp->activeSelf());
    EXPECT_TRUE(g.popUps().shopPopUp->activeSelf());
    EXPECT_EQ(g.ActivePopUp(), names::kShopPopUp);
}

// The animated close fades the pop-up out, and the delayed opener shows it without a fade-in.
// Unless the close puts the mask's alpha back to 1, that second showing would be active yet
// invisible.
TEST(MoreMoney, AfterItsAnimatedCloseAShowingWithoutAnimationIsStillVisible) {
    PlayingGame g;
    g.Store(prefkeys::Money, 0);
    g.Click(names::kShopButton);
    g.Click(names::kBuyButton);
    EXPECT_TRUE(g.popUps().noMoneyText->activeSelf());
    EXPECT_TRUE(g.popUps().shopPopUp->activeSelf()) << "over the shop";
    g.Wait(0.5);
    g.popUps().CloseMoreMoneyPopUp();
    g.Wait(0.3);
    EXPECT_EQ(g.ActivePopUp(), names::kShopPopUp);
    g.Click(names::kMoreCoinsButton);
    // The one-second delay of the more-coins button, with a little to spare.
    g.Wait(1.1);
    EXPECT_TRUE(g.popUps().moreMoneyPopUp->activeSelf());
    EXPECT_EQ(g.MaskAlpha(g.popUps().moreMoneyPopUpPanel->gameObject()), 1);
}

TEST(WaitingNotice, CyclesItsDotsEveryHalfSecondInPlaceOfTheAdvertButton) {
    PlayingGame g;
    PopUp& p = g.popUps();
    p.ActivateMoreMoneyPopUp(false);
    p.PleaseWait(true);
    EXPECT_TRUE(p.pleaseWait->gameObject().activeSelf());
    EXPECT_FALSE(p.AdsButton->activeSelf());
    // Four texts make a cycle; the last two entries show that it starts over after three dots.
    const char* expected[] = {"Please, wait",    "Please, wait.", "Please, wait..",
                              "Please, wait...", "Please, wait",  "Please, wait."};
    for (const char* text : expected) {
        EXPECT_EQ(p.pleaseWait->text, text);
        g.run.Step(kSecond / 2);
    }
    p.PleaseWait(false);
    EXPECT_FALSE(p.pleaseWait->gameObject().activeSelf());
    EXPECT_TRUE(p.AdsButton->activeSelf());
    // A quarter of a second puts the new showing out of step with the old one. If the earlier
    // cycle were still running, it would tick once more inside the half second checked below, and
    // the text would not be at a single dot.
    g.run.Step(kSecond / 4);
    p.PleaseWait(true);
    EXPECT_EQ(p.pleaseWait->text, "Please, wait") << "from the start whenever it is shown";
    g.run.Step(kSecond / 2);
    EXPECT_EQ(p.pleaseWait->text, "Please, wait.") << "one cycle only: the earlier one has ended";
}

// The words stand centred where the advert button was, and the dots grow to their right: the
// notice's start never moves.
TEST(WaitingNotice, ItsWordsStandCentredAndItsStartStaysPutAsTheDotsGrow) {
    PlayingGame g;
    PopUp& p = g.popUps();
    p.ActivateMoreMoneyPopUp(false);
    const float button = p.AdsButton->node().position().x;
    p.PleaseWait(true);
    const engine::UIText& notice = *p.pleaseWait;
    // The first two vertices of the text's mesh give its left and right ends relative to the
    // label, so adding the label's position puts them in the same terms as the button's.
    const auto drawn = [&] {
        engine::UIMesh mesh;
        notice.PopulateMesh(mesh);
        const float x = notice.node().position().x;
        return std::pair{x + mesh.vertices[0].position.x, x + mesh.vertices[1].position.x};
    };
    const auto [start, end] = drawn();
    EXPECT_NEAR((start + end) / 2, button, 1.0f) << "\"" << notice.text << "\" is centred on the button";
    // Four half seconds run through one, two and three dots and back to none. Only the left end is
    // compared, as the right end moves with the dots.
    for (int step = 0; step < 4; ++step) {
        g.run.Step(kSecond / 2);
        EXPECT_FLOAT_EQ(drawn().first, start) << notice.text;
    }
}

TEST(WaitingNotice, WithNoAdvertToLoadTheButtonShowsTheReturnLaterNoticeForTwoSeconds) {
    PlayingGame g;
    g.Click(names::kShopButton);
    g.Click(names::kMoreCoinsButton);
    g.Wait(1.1);
    // The record is emptied here so that the count of the sound below starts from the advert
    // button's press.
    g.world.recorder().ClearRecord();
    // A network that has no advert to give this time.
    auto& network = g.world.SetAdverts(std::make_unique<engine::AdNetworkDouble>());
    // The network has to be in place before this press, which is what asks for an advert. The test
    // then fails that load itself, and the outcome reaches the pop-up when the events are
    // delivered, with no frame stepped in between.
    g.Click(names::kAdsButton);
    ASSERT_TRUE(network.FailLoad(engine::AdKind::Rewarded));
    network.DeliverEvents();
    PopUp& p = g.popUps();
    EXPECT_TRUE(p.ReturnLater->activeSelf());
    EXPECT_TRUE(p.AdsButton->activeSelf());
    EXPECT_FALSE(p.pleaseWait->gameObject().activeSelf());
    EXPECT_EQ(g.Played(assets::Sound::ReturnLater), 1);
    // The two checks bracket the two seconds: the notice is still up at 1.9 s and gone at 2.0 s.
    g.Wait(1.9);
    EXPECT_TRUE(p.ReturnLater->activeSelf());
    g.Wait(0.1);
    EXPECT_FALSE(p.ReturnLater->activeSelf());
    EXPECT_EQ(g.Stored(prefkeys::Money), 0) << "no reward";
}

// The call is static and takes no pop-up: it finds the game under way by itself and opens the
// pause pop-up, which stops time.
TEST(PauseForBackground, PausesAGameUnderWayWithNoPopUpOpen) {
    PlayingGame g;
    PopUp::PauseForBackground();
    g.run.Step();
    EXPECT_EQ(g.ActivePopUp(), names::kPausePopUp);
    EXPECT_EQ(g.timeScale(), 0);
}

// Each case has its own block, so its game is destroyed before the next one is built. By the last
// line no game is left, and the call has to cope with having no scene to look at.
TEST(PauseForBackground, LeavesEverythingElseAlone) {
    {
        UiGame g; // the camera has not zoomed in yet: no game under way
        g.run.Step();
        PopUp::PauseForBackground();
        EXPECT_EQ(g.ActivePopUp(), "none");
    }
    {
        PlayingGame g;
        // The shop already stops time, so it stays the open pop-up and the pause pop-up is not
        // laid over it.
        g.Click(names::kShopButton);
        PopUp::PauseForBackground();
        EXPECT_EQ(g.ActivePopUp(), names::kShopPopUp);
        EXPECT_FALSE(g.pause().activeSelf());
    }
    {
        PlayingGame g;
        g.EndTheGame();
        PopUp::PauseForBackground();
        EXPECT_EQ(g.ActivePopUp(), names::kGameOverPopUp);
    }
    EXPECT_NO_FATAL_FAILURE(PopUp::PauseForBackground()) << "no game scene at all";
}

// Closing the shop in the second before the more-money pop-up takes its place: the shop's closing
// must not let time run under the more-money pop-up or leave it with no way to close.
TEST(MoreMoney, AShopClosedJustBeforeItShowsLeavesItOpenAndClosable) {
    PlayingGame g;
    g.Click(names::kShopButton);
    g.Wait(0.5);
    g.Click(names::kMoreCoinsButton);
    // Five frames remain before the more-money pop-up shows, and the click on the shop's cross
    // takes two of them. The shop's 0.2 s close is thus still running when the other pop-up takes
    // over as the open one.
    g.run.Step(kSecond - 5);
    g.Click(names::kShopClose); // its closing ends after the more-money pop-up shows
    g.Wait(0.3);
    EXPECT_EQ(g.ActivePopUp(), names::kMoreMoneyPopUp);
    EXPECT_TRUE(g.stopTime());
    EXPECT_EQ(g.timeScale(), 0);
    g.Click(names::kMoreMoneyClose);
    EXPECT_EQ(g.ActivePopUp(), "none") << "the shop was closed, so back to the game";
    EXPECT_EQ(g.timeScale(), 1);
    EXPECT_FALSE(g.ui().panel->activeSelf());
}

// A close pressed twice within its 0.2 s (a double tap, the back key twice) closes once: the sinking
// contents come back to their resting place, and every later opening shows them there.
struct DoubleClose {
    // Becomes the last part of the test's name, so it may hold only letters and digits.
    const char* name;
    // A plain function pointer, so the lambdas given for it can capture nothing and get the game
    // as their argument.
    void (*open)(PlayingGame&);
    const char* close;
    // A pointer to the member and not to the object, because the cases are listed before any game
    // exists; each test applies it to its own pop-ups.
    engine::Ref<engine::UIRect> PopUp::*objects;
};

class PopUpClosedTwice : public ::testing::TestWithParam<DoubleClose> {};

TEST_P(PopUpClosedTwice, ComesBackToItsRestingPlace) {
    const DoubleClose& c = GetParam();
    PlayingGame g;
    engine::GameObject& objects = (g.popUps().*c.objects)->gameObject();
    // Taken before the first opening. A close that took the half-sunk height for the resting one
    // would shift the contents for good, and comparing with a value read later could miss that.
    const float restingY = objects.node().localPosition.y;
    // The second round opens on whatever the first one left behind, so an error that builds up
    // from close to close shows as well.
    for (int round = 0; round < 2; ++round) {
        c.open(g);
        g.Wait(0.6);
        g.Click(c.close);
        // Three frames and the two of the next click put the second press five frames after the
        // first one landed, while the close is still running and the button can still be pressed.
        g.run.Step(3);
        g.Click(c.close);
        g.Wait(0.5);
        EXPECT_FLOAT_EQ(objects.node().localPosition.y, restingY) << "round " << round;
    }
    c.open(g);
    g.Wait(0.6);
    EXPECT_FLOAT_EQ(objects.node().localPosition.y, restingY) << "opened again";
}

INSTANTIATE_TEST_SUITE_P(
    Closes, PopUpClosedTwice,
    ::testing::Values(DoubleClose{"shop", [](PlayingGame& g) { g.Click(names::kShopButton); },
                                  names::kShopClose, &PopUp::shopPopUpObjects},
                      DoubleClose{"moreMoneyOverTheShop",
                                  [](PlayingGame& g) {
                                      g.Store(prefkeys::Money, 0);
                                      // Closing the more-money pop-up leaves the shop open beneath
                                      // it, so from the second round on the shop is already there
                                      // and its button must not be pressed again.
                                      if (!g.popUps().shopPopUp->activeSelf()) g.Click(names::kShopButton);
                                      g.Wait(0.5);
                                      g.Click(names::kBuyButton);
                                  },
                                  names::kMoreMoneyClose, &PopUp::moreMoneyPopUpObjects}),
    [](const ::testing::TestParamInfo<DoubleClose>& info) { return std::string(info.param.name); });
