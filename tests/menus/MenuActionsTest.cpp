// The menu buttons' actions through the real menu scene: play with and without an interstitial,
// the three link buttons and the link of the information panel, the quit question's two answers,
// and sharing through the platform's share class.
#include "tests/menus/MenuFixture.h"

using namespace menutest;
using engine::AdKind;
using engine::ExternalLinks;
using engine::Key;

namespace {

// ---------------------------------------------------------------- play

TEST(Play, WithNoAdvertDueTheGameSceneLoadsInTheNextFrameAndNoAdvertIsAskedFor) {
    // The fixture sets AdsTimer::Timer to 0, so the loaded interstitial is not yet due. The step
    // after FillLoad runs the network's event before play is pressed, which leaves the pacing as
    // the one thing holding the advert back.
    Menu m;
    m.Revealed();
    ASSERT_TRUE(m.ads->FillLoad(AdKind::Interstitial)) << "one is loaded, but the pacing has not run out";
    m.Step();
    m.Click(names::kPlayButton);
    // Click has already run two frames, and the press was handled in the second. The menu scene is
    // still active here, since the load takes effect in the next frame.
    EXPECT_EQ(m.world.activeScene(), lampfall::kMenuScene);
    m.Step();
    EXPECT_EQ(m.world.activeScene(), lampfall::kGameScene);
    EXPECT_FALSE(m.ads->pendingShow());
    EXPECT_EQ(m.ads->counts().showsRequested, 0);
}

// The interstitial is loaded and the pacing has run out when the player presses play.
void ClickPlayWithAnInterstitialDue(Menu& m) {
    // The reveal comes first so that the play button can be pressed. The advert is filled and
    // stepped in before the timer is moved, and the timer gets a frame of its own before the
    // click, so both conditions hold when the press is handled.
    m.Revealed();
    ASSERT_TRUE(m.ads->FillLoad(AdKind::Interstitial));
    m.Step();
    // Setting the static timer straight to the interval saves stepping through the whole pause
    // between adverts. The Platform constructor puts it back to 0 for the next test.
    lampfall::AdsTimer::Timer = lampfall::AdsTimer::kInterval;
    m.Step();
    m.Click(names::kPlayButton);
}

TEST(Play, WithAnInterstitialOnTheScreenItWaitsAndGoesOnInTheFirstFrameAfterItCloses) {
    Menu m;
    ClickPlayWithAnInterstitialDue(m);
    ASSERT_TRUE(m.ads->pendingShow()) << "the interstitial is due and loaded";
    ASSERT_TRUE(m.ads->OpenAdvert());
    // While the advert covers the game, its frames are not run, so three seconds of steps must
    // leave the menu scene loaded and interstitialShowing set.
    m.Step(3 * kSecond);
    EXPECT_EQ(m.world.activeScene(), lampfall::kMenuScene) << "waiting while the advert shows";
    EXPECT_TRUE(lampfall::Ads::Instance->interstitialShowing);
    ASSERT_TRUE(m.ads->CloseAdvert());
    m.Step();
    EXPECT_EQ(m.world.activeScene(), lampfall::kGameScene);
}

TEST(Play, AnInterstitialThatFailsToShowLetsTheGameLoadAndIsReplaced) {
    Menu m;
    ClickPlayWithAnInterstitialDue(m);
    // The show fails before the advert ever opens, so no close event follows. The failure itself
    // has to clear interstitialShowing and let the load go on, or play would wait forever.
    ASSERT_TRUE(m.ads->FailShow());
    m.Step();
    EXPECT_EQ(m.world.activeScene(), lampfall::kGameScene);
    EXPECT_FALSE(lampfall::Ads::Instance->interstitialShowing);
    // FillLoad answers a load that was asked for, so its success shows that the failed advert led
    // to a new request. The step then delivers the loaded advert before it is displayed.
    ASSERT_TRUE(m.ads->FillLoad(AdKind::Interstitial)) << "a new one was asked for";
    m.Step();
    lampfall::Ads::Instance->DisplayInterstitial();
    EXPECT_TRUE(m.ads->pendingShow()) << "and is there for the next break";
}

// ---------------------------------------------------------------- links

struct LinkCase {
    const char* button;
    bool inSettings;
    std::string_view url;
};

class Links : public testing::TestWithParam<LinkCase> {};

TEST_P(Links, EachButtonOpensItsAddressASecondAfterThePress) {
    const LinkCase& c = GetParam();
    Menu m;
    m.Revealed();
    if (c.inSettings) {
        m.Click(names::kSettingsButton);
        // 0.7 s outlasts the panel's opening, whose longest part, the rise of the settings row,
        // takes 0.6 s.
        m.Wait(0.7);
    }
    m.Click(c.button);
    // The two waits bracket the one-second delay: nothing at 0.95 s, the address at 1.05 s.
    // Comparing the whole list also shows that it was opened once.
    m.Wait(0.95);
    EXPECT_TRUE(m.Urls().empty());
    m.Wait(0.1);
    EXPECT_EQ(m.Urls(), std::vector<std::string>{std::string(c.url)});
}

INSTANTIATE_TEST_SUITE_P(Buttons, Links,
                         testing::Values(LinkCase{names::kRateButton, false, ExternalLinks::kRateUrl},
                                         LinkCase{names::kPrivacyButton, true, ExternalLinks::kPrivacyUrl},
                                         LinkCase{names::kDeveloperButton, true,
                                                  ExternalLinks::kDeveloperUrl}),
                         [](const auto& info) { return std::string(info.param.button); });

// The second press neither cancels nor restarts the first one's delay. The addresses open about 1
// s and 1.3 s after the first press, and the waits run to about 1.4 s.
TEST(Links, TwoPressesWithinASecondOpenTheAddressTwice) {
    Menu m;
    m.Revealed();
    m.Click(names::kRateButton);
    m.Wait(0.3);
    m.Click(names::kRateButton);
    m.Wait(1.1);
    EXPECT_EQ(m.Urls().size(), 2u);
}

TEST(Links, ALinkPressedJustBeforeTheSceneIsReplacedOpensNothing) {
    Menu m;
    m.Revealed();
    m.Click(names::kRateButton);
    // Play is pressed with about half of the link's delay still to run. The two seconds waited in
    // the game scene are more than enough for the link to open if its delay had outlived the menu
    // scene.
    m.Wait(0.5);
    m.Click(names::kPlayButton);
    m.Step();
    ASSERT_EQ(m.world.activeScene(), lampfall::kGameScene);
    m.Wait(2);
    EXPECT_TRUE(m.Urls().empty());
}

TEST(Links, TheInformationPanelsLinkOpensAtOnce) {
    Menu m;
    m.Revealed();
    m.Click(names::kSettingsButton);
    m.Wait(0.7);
    m.Click(names::kInformationButton);
    m.Wait(0.7);
    // No wait follows this click: unlike the three link buttons, GoTo opens its address within the
    // frames that Click runs.
    m.Click(names::kWebsiteLink);
    EXPECT_EQ(m.Urls(), std::vector<std::string>{std::string(ExternalLinks::kWebsiteUrl)});
}

TEST(Links, AnAddressTheSystemCannotOpenIsLoggedAndNothingElseHappens) {
    Menu m;
    m.Revealed();
    // The address is emptied on the component itself, before the panel is opened, so the click
    // goes the same way as in the test above and differs in its address alone.
    m.Object(names::kWebsiteLink).GetComponent<lampfall::GoTo>()->URL.clear();
    m.Click(names::kSettingsButton);
    m.Wait(0.7);
    m.Click(names::kInformationButton);
    m.Wait(0.7);
    // The lines logged so far are thrown away, so what is searched below was logged by the click.
    engine::Log::TakeCaptured();
    m.Click(names::kWebsiteLink);
    EXPECT_TRUE(m.Urls().empty());
    const std::vector<std::string> logged = engine::Log::TakeCaptured();
    EXPECT_NE(std::find(logged.begin(), logged.end(), "application: no address to open"), logged.end());
    EXPECT_TRUE(m.menu().InfoPopUp->activeSelf());
}

// ---------------------------------------------------------------- the quit question

void AskToQuit(Menu& m) {
    m.Revealed();
    m.Click(names::kExitButton);
    ASSERT_TRUE(m.Quit().activeInHierarchy());
    ASSERT_TRUE(m.ui().panel->activeSelf()) << "it shows on the backdrop";
    ASSERT_EQ(m.ui().activePopUp.get(), &m.Quit());
}

TEST(QuitQuestion, QuitQuitsAtOnce) {
    Menu m;
    AskToQuit(m);
    // The count is read right after the click, with no wait. SettingsButtons::Quit, by contrast,
    // lets a second of game time pass first.
    m.Click(names::kQuitYesButton);
    EXPECT_EQ(m.Quits(), 1);
}

TEST(QuitQuestion, StayClosesTheQuestionItsHolderAndTheBackdropAndLeavesTheTimeScale) {
    // Both scales are tried because closing a pop-up could also resume the game: with 0 a reset to
    // 1 would show, with 1 a stop would.
    for (const float timeScale : {1.0f, 0.0f}) {
        Menu m;
        AskToQuit(m);
        // The scale is changed once the question is open, since the start reveal before it waits
        // on game time and would not get going at 0.
        m.world.time().timeScale = timeScale;
        m.Click(names::kQuitStayButton);
        EXPECT_FALSE(m.Quit().activeSelf());
        EXPECT_FALSE(m.Quit().node().parent()->gameObject().activeSelf());
        EXPECT_FALSE(m.ui().panel->activeSelf());
        EXPECT_FALSE(m.ui().activePopUp);
        EXPECT_EQ(m.world.time().timeScale, timeScale);
        EXPECT_EQ(m.Quits(), 0);
    }
}

// On a phone back never confirms: over the question it stays, as the STAY button does, and only the
// next press, with nothing open, quits.
TEST(QuitQuestion, TheBackKeyAnswersStay) {
    Menu m;
    AskToQuit(m);
    m.Key(Key::Escape);
    EXPECT_EQ(m.Quits(), 0);
    EXPECT_FALSE(m.Quit().activeSelf());
    EXPECT_FALSE(m.Quit().node().parent()->gameObject().activeSelf());
    EXPECT_FALSE(m.ui().panel->activeSelf());
    EXPECT_FALSE(m.ui().activePopUp);
    // The first press emptied activePopUp, so this one finds nothing open and quits in its own
    // frame.
    m.Key(Key::Escape);
    EXPECT_EQ(m.Quits(), 1);
}

TEST(QuitQuestion, CanBeAskedAgainAfterStaying) {
    Menu m;
    AskToQuit(m);
    m.Click(names::kQuitStayButton);
    m.Click(names::kExitButton);
    // Staying switched off the question and its holder, so asking again has to switch both back
    // on; activeInHierarchy is false if either is still off.
    EXPECT_TRUE(m.Quit().activeInHierarchy());
}

// ---------------------------------------------------------------- sharing

TEST(Sharing, TheShareClassIsLookedUpBeforeTheFirstFrame) {
    Menu m;
    // The handle is static and the Platform destructor empties it, so each test starts without
    // one. Building the scene leaves it empty; the first frame fills it.
    EXPECT_FALSE(lampfall::Share::sharePluginClass);
    m.Step();
    EXPECT_TRUE(lampfall::Share::sharePluginClass);
    EXPECT_EQ(lampfall::Share::sharePluginClass.name(), kShareClass);
}

TEST(Sharing, TheShareButtonSharesTheTitleAndTheContentWithAnEmptySubjectASecondLater) {
    struct Case {
        std::string title, content;
    };
    // Besides plain text, the cases cover empty strings, which are still shared, a content that
    // speaks of a subject, characters outside ASCII, and 2000 characters that must arrive uncut.
    const Case cases[] = {{"Lampfall", "Every block is a lamp"},
                          {"", ""},
                          {"Subject?", "A subject of its own: still none"},
                          {"L\u00e4mpfall \u2728", std::string(2000, 'x')}};
    for (const Case& c : cases) {
        // Each case gets its own menu, because the Platform constructor clears the recorded
        // shares; otherwise the list would also hold the earlier cases.
        Menu m;
        m.Revealed();
        m.share().title = c.title;
        m.share().content = c.content;
        m.Click(names::kShareButton);
        m.Wait(0.95);
        EXPECT_TRUE(engine::RecordingShare::shared().empty()) << c.title;
        m.Wait(0.1);
        const std::vector<engine::RecordingShare::Shared> expected{{c.title, "", c.content}};
        EXPECT_EQ(engine::RecordingShare::shared(), expected) << c.title;
    }
}

TEST(Sharing, CallShareHandsTheThreeStringsInOrderToTheStaticMethodShare) {
    // A bare Platform will do: CallShare is static and works on the stored handle, with no scene
    // and no frames.
    Platform p;
    std::vector<engine::PlatformClass::Args> calls;
    // This replaces the recording class the Platform registered under the same name. The lookup
    // has to come after it, as a handle keeps the class it found and would go on calling the
    // recorder.
    engine::PlatformClass::Register(kShareClass,
                                    {{"share", [&](const auto& args) { calls.push_back(args); }}});
    lampfall::Share::sharePluginClass = engine::PlatformClass::Find(kShareClass);
    lampfall::Share::CallShare("heading", "subject", "text");
    EXPECT_EQ(calls, (std::vector<engine::PlatformClass::Args>{{"heading", "subject", "text"}}));
}

TEST(Sharing, WithoutTheShareClassTheMenuLogsItAndSharesNothing) {
    // The callback runs after the Platform has registered the class and before the scene is built,
    // the one point at which the first frame's lookup can be made to fail.
    Menu m([](engine::Preferences&) { engine::PlatformClass::Unregister(kShareClass); });
    m.Revealed();
    EXPECT_FALSE(lampfall::Share::sharePluginClass);
    // Clears what was logged up to here, the failed lookup included, so the line searched for
    // below comes from the press.
    engine::Log::TakeCaptured();
    m.Click(names::kShareButton);
    m.Wait(1.1);
    EXPECT_TRUE(engine::RecordingShare::shared().empty());
    const std::vector<std::string> logged = engine::Log::TakeCaptured();
    EXPECT_NE(std::find(logged.begin(), logged.end(),
                        "platform class " + kShareClass + ": not there, share not called"),
              logged.end());
    EXPECT_EQ(m.Quits(), 0);
}

} // namespace
