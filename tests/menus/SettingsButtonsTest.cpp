// The menu screen's panels and pop-ups through the real menu scene: the start reveal, the four
// cross-fades, the delayed pop-ups, the back key and quitting, on real time and on game time.
#include "tests/menus/MenuFixture.h"

using namespace menutest;
using engine::GameObject;
using engine::Key;

namespace {

// ---------------------------------------------------------------- the start reveal

TEST(StartReveal, TheMenuFadesInAndTheCoverFadesOutAfterATenthOfASecond) {
    Menu m;
    // Both values are read before any frame runs, as the reveal changes them: the cover's alpha
    // goes to 0 and the row starts lower than it stands now.
    const engine::Color cover = m.menu().backgroundMask->color;
    const float rowY = m.menu().menuButtons->node().localPosition.y;
    m.Step();
    EXPECT_EQ(Menu::Alpha(*m.menu().MainMenu), 0);
    EXPECT_EQ(m.menu().backgroundMask->color.a, 1) << "the cover is opaque until the reveal";
    m.Wait(0.05);
    EXPECT_EQ(Menu::Alpha(*m.menu().MainMenu), 0) << "still waiting";

    // The waits so far add up to just over 0.05 s. This one takes the total past 0.15 s, so the
    // 0.1 s delay is over and the fade has begun but not ended.
    m.Wait(0.1);
    EXPECT_GT(Menu::Alpha(*m.menu().MainMenu), 0);
    EXPECT_LT(m.menu().menuButtons->node().localPosition.y, rowY) << "the row rises from below";
    m.Wait(0.6);
    EXPECT_EQ(Menu::Alpha(*m.menu().MainMenu), 1);
    const engine::Color revealed = m.menu().backgroundMask->color;
    EXPECT_EQ(revealed.a, 0);
    // Setting both alphas to 1 takes them out of the comparison, which leaves red, green and blue.
    EXPECT_EQ(revealed.WithAlpha(1), cover.WithAlpha(1)) << "only the cover's alpha changes";
    EXPECT_EQ(m.menu().menuButtons->node().localPosition.y, rowY);
}

TEST(StartReveal, WaitsWhileTheTimeScaleIsZeroThenRunsOnRealTime) {
    Menu m;
    m.world.time().timeScale = 0;
    m.Wait(2);
    EXPECT_EQ(Menu::Alpha(*m.menu().MainMenu), 0) << "the 0.1 s wait is on game time";
    EXPECT_EQ(m.menu().backgroundMask->color.a, 1);
    m.world.time().timeScale = 1;
    // Time runs for 0.12 s, just enough for the 0.1 s delay to end and the fades to start. It is
    // then stopped again, so the fades can finish in the next 0.6 s on real time alone.
    m.Wait(0.12);
    m.world.time().timeScale = 0;
    m.Wait(0.6);
    EXPECT_EQ(Menu::Alpha(*m.menu().MainMenu), 1) << "the fades themselves run on real time";
    EXPECT_EQ(m.menu().backgroundMask->color.a, 0);
}

// ---------------------------------------------------------------- the cross-fades

struct PanelState {
    bool active;
    float alpha;
};

// The state expected once all the presses are done. `opened` names the last panel opened and is
// not cleared on closing, so CloseSettings expects the settings panel there together with
// isPopUpOpen false.
struct CrossFadeCase {
    const char* name;
    std::vector<const char*> presses; // the buttons pressed, each after the last fade is over
    PanelState menu, settings, info;
    bool isPopUpOpen;
    const char* opened;
};

// The float is the time scale. Four cases at two scales give eight tests with the same
// expectations, which shows that the cross-fades run on real time.
class CrossFade : public testing::TestWithParam<std::tuple<CrossFadeCase, float>> {};

TEST_P(CrossFade, EndsWithEachPanelShownOrHiddenAndTheFlagsSet) {
    const auto& [c, timeScale] = GetParam();
    Menu m;
    m.Revealed();
    // The scale is set after the reveal, whose delay is on game time; with 0 from the start the
    // menu would stay covered.
    m.world.time().timeScale = timeScale;
    for (const char* button : c.presses) {
        m.Click(button);
        // The longest move, the settings row's 0.6 s rise, is over after 0.7 s, so the next button
        // is pressed on a panel at rest.
        m.Wait(0.7);
    }
    const lampfall::SettingsButtons& s = m.menu();
    EXPECT_EQ(s.MainMenu->activeSelf(), c.menu.active);
    EXPECT_EQ(Menu::Alpha(*s.MainMenu), c.menu.alpha);
    EXPECT_EQ(s.SettingsPopUp->activeSelf(), c.settings.active);
    EXPECT_EQ(Menu::Alpha(*s.SettingsPopUp), c.settings.alpha);
    EXPECT_EQ(s.InfoPopUp->activeSelf(), c.info.active);
    EXPECT_EQ(Menu::Alpha(*s.InfoPopUp), c.info.alpha);
    EXPECT_EQ(s.isPopUpOpen, c.isPopUpOpen);
    EXPECT_EQ(m.Opened(), c.opened);
}

// The information panel starts unfaded: it has not been faded yet.
INSTANTIATE_TEST_SUITE_P(
    Panels, CrossFade,
    testing::Combine(testing::Values(CrossFadeCase{"OpenSettings",
                                                   {names::kSettingsButton},
                                                   {false, 0},
                                                   {true, 1},
                                                   {false, 1},
                                                   true,
                                                   names::kSettingsPanel},
                                     CrossFadeCase{"CloseSettings",
                                                   {names::kSettingsButton, names::kSettingsBackButton},
                                                   {true, 1},
                                                   {false, 0},
                                                   {false, 1},
                                                   false,
                                                   names::kSettingsPanel},
                                     CrossFadeCase{"OpenInfoFromSettings",
                                                   {names::kSettingsButton, names::kInformationButton},
                                                   {false, 0},
                                                   {false, 0},
                                                   {true, 1},
                                                   true,
                                                   names::kInfoPanel},
                                     CrossFadeCase{"CloseInfoToTheMenu",
                                                   {names::kSettingsButton, names::kInformationButton,
                                                    names::kInfoBackButton},
                                                   {true, 1},
                                                   {false, 0},
                                                   {false, 0},
                                                   false,
                                                   names::kInfoPanel}),
                     testing::Values(1.0f, 0.0f)),
    [](const auto& info) {
        // Test names must be unique, so the runs at scale 0 get a suffix: OpenSettings and
        // OpenSettingsTimeStopped.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == 0 ? "TimeStopped" : "");
    });

TEST(CrossFade, TheOutgoingPanelLeavesAfterItsFadeAndTheIncomingFadesLonger) {
    Menu m;
    m.Revealed();
    lampfall::SettingsButtons& s = m.menu();
    // Called directly, between two frames, so the frames counted from here are exactly those of
    // the fade. A click would put two frames of its own in front.
    s.OpenSettingsPopUp();
    EXPECT_TRUE(s.SettingsPopUp->activeSelf()) << "shown at once";
    EXPECT_EQ(Menu::Alpha(*s.MainMenu), 1);
    EXPECT_EQ(Menu::Alpha(*s.SettingsPopUp), 0);
    m.Step(FramesOf(0.2));
    EXPECT_FALSE(s.MainMenu->activeSelf()) << "the menu panel goes after 0.2 s";
    EXPECT_EQ(Menu::Alpha(*s.MainMenu), 0);
    EXPECT_LT(Menu::Alpha(*s.SettingsPopUp), 1);
    // The difference brings the total since the call to FramesOf(0.4), the end of the incoming
    // panel's fade, which is twice as long as the outgoing one's.
    m.Step(FramesOf(0.4) - FramesOf(0.2));
    EXPECT_EQ(Menu::Alpha(*s.SettingsPopUp), 1);
}

TEST(CrossFade, TheSettingsRowRisesInAndAfterClosingStandsWhereItStarted) {
    Menu m;
    m.Revealed();
    lampfall::SettingsButtons& s = m.menu();
    engine::Node& row = s.settingsButtons->node();
    const float start = row.localPosition.y;
    s.OpenSettingsPopUp();
    EXPECT_EQ(row.localPosition.y, start - 50) << "50 lower at once";
    // One frame short of the 0.6 s rise the row must still be below its place, and the next frame
    // must put it there exactly. Together the two checks pin the length of the move to a single
    // frame.
    m.Step(FramesOf(0.6) - 1);
    EXPECT_LT(row.localPosition.y, start);
    m.Step();
    EXPECT_EQ(row.localPosition.y, start);

    s.CloseSettingsPopUp();
    // The same bracket for closing, which takes 0.4 s. In the last frame before the end the row is
    // more than 40 units down; the next one switches the panel off and sets the row back, so there
    // is no frame in which the row is seen to jump.
    m.Step(FramesOf(0.4) - 1);
    EXPECT_LT(row.localPosition.y, start - 40) << "sinking with the panel";
    m.Step();
    EXPECT_EQ(row.localPosition.y, start) << "put back once out of sight";
    EXPECT_FALSE(s.SettingsPopUp->activeSelf());
    EXPECT_EQ(Menu::Alpha(*s.SettingsPopUp), 0);
}

// ---------------------------------------------------------------- the delayed pop-ups

TEST(DelayedPopUps, OpenAfterASecondOfGameTimeAndOnlyIfNothingIsOpenByThen) {
    Menu m;
    m.Revealed();
    lampfall::SettingsButtons& s = m.menu();
    // Both calls are made while nothing is open, so a check at the time of the call would let both
    // through. Counted from the first call, the controls open at 1 s; the second pop-up comes due
    // at 1.5 s, finds isPopUpOpen set and is dropped, and the test looks again at 1.62 s.
    s.OpenControlsPopUp(m.Controls());
    m.Wait(0.5);
    s.OpenControlsPopUp(m.HowTo());
    EXPECT_FALSE(m.Controls().activeSelf());
    m.Wait(0.52);
    EXPECT_TRUE(m.Controls().activeSelf()) << "the first opens a second after its call";
    EXPECT_TRUE(s.isPopUpOpen);
    m.Wait(0.6);
    EXPECT_FALSE(m.HowTo().activeSelf()) << "the second finds the first open";
    EXPECT_EQ(m.Opened(), names::kControlsPopUp);
}

TEST(DelayedPopUps, TheWaitStandsStillWhileTheTimeScaleIsZero) {
    Menu m;
    m.Revealed();
    m.world.time().timeScale = 0;
    // Two separate delays are started in the same frame. Neither advances in three seconds of real
    // time, and both run out within 1.02 s once time goes on; the pop-up that opens does not hold
    // up the quit.
    m.menu().OpenHowToPopUp(m.HowTo());
    m.menu().Quit();
    m.Wait(3);
    EXPECT_FALSE(m.HowTo().activeSelf());
    EXPECT_EQ(m.Quits(), 0);
    m.world.time().timeScale = 1;
    m.Wait(1.02);
    EXPECT_TRUE(m.HowTo().activeSelf());
    EXPECT_EQ(m.Quits(), 1);
}

TEST(DelayedPopUps, ClosingHidesAfterASecondAndLeavesTheOpenedPopUpRecorded) {
    Menu m;
    m.Revealed();
    lampfall::SettingsButtons& s = m.menu();
    m.Click(names::kCoinsButton);
    EXPECT_TRUE(m.MoreMoney().activeSelf()) << "the more-money pop-up shows at once";
    EXPECT_TRUE(s.isPopUpOpen);
    m.Click(names::kMoreMoneyClose);
    // The close takes a second to act: the pop-up is still there at 0.9 s and gone at 1.02 s.
    m.Wait(0.9);
    EXPECT_TRUE(m.MoreMoney().activeSelf());
    m.Wait(0.12);
    EXPECT_FALSE(m.MoreMoney().activeSelf());
    EXPECT_FALSE(s.isPopUpOpen);
    // OpenedPopUp keeps the last pop-up after it has closed, so isPopUpOpen is the value that
    // tells whether one is showing.
    EXPECT_EQ(m.Opened(), names::kMoreMoneyPopUp);
}

// The settings panel's controls and rules buttons open their pop-ups over the menu: the panel goes
// back first, or the pop-up would find the panel open and never show.
TEST(DelayedPopUps, FromTheSettingsPanelTheControlsOpenOverTheMenu) {
    struct Case {
        const char* button;
        const char* popUp;
    };
    for (const Case c : {Case{names::kControlsButton, names::kControlsPopUp},
                         Case{names::kHowToButton, names::kHowToPopUp}}) {
        Menu m;
        m.Revealed();
        m.Click(names::kSettingsButton);
        m.Wait(0.7);
        m.Click(c.button);
        // The settings panel has this one second to close. The delayed pop-up checks isPopUpOpen
        // at the end of it, so closing must have cleared the flag by then.
        m.Wait(1);
        EXPECT_TRUE(m.Object(c.popUp).activeSelf()) << c.button;
        EXPECT_TRUE(m.menu().MainMenu->activeSelf()) << c.button;
        EXPECT_FALSE(m.menu().SettingsPopUp->activeSelf()) << c.button;
        EXPECT_EQ(m.Opened(), c.popUp);
    }
}

// ---------------------------------------------------------------- the back key and quitting

struct BackKeyCase {
    const char* name;
    std::function<void(Menu&)> open; // what is showing when the key goes down
    int presses;
    int quits;
    bool isPopUpOpen; // afterwards
};

class BackKey : public testing::TestWithParam<BackKeyCase> {};

TEST_P(BackKey, QuitsWithNothingOpenClosesThePanelsAndLeavesOtherPopUpsBe) {
    const BackKeyCase& c = GetParam();
    Menu m;
    m.Revealed();
    c.open(m);
    // Each press runs a single frame, so a second press comes while a panel closed by the first is
    // still fading.
    for (int i = 0; i < c.presses; ++i)
        m.Key(Key::Escape);
    EXPECT_EQ(m.Quits(), c.quits) << "a quit comes in the frame of the key";
    EXPECT_EQ(m.menu().isPopUpOpen, c.isPopUpOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackKey,
    testing::Values(BackKeyCase{"NothingOpen", [](Menu&) {}, 1, 1, false},
                    BackKeyCase{"SettingsOpen",
                                [](Menu& m) {
                                    m.Click(names::kSettingsButton);
                                    m.Wait(0.7);
                                },
                                1, 0, false},
                    BackKeyCase{"SettingsOpenPressedTwice",
                                [](Menu& m) {
                                    // The first press closes the panel and clears isPopUpOpen at
                                    // once. The second, one frame later, therefore finds nothing
                                    // open and quits, though the panel's 0.4 s fade has hardly
                                    // begun.
                                    m.Click(names::kSettingsButton);
                                    m.Wait(0.7);
                                },
                                2, 1, false},
                    BackKeyCase{"InfoOpen",
                                [](Menu& m) {
                                    // The information panel is reached through the settings panel,
                                    // so both openings have to run their course. One press then
                                    // closes it without quitting.
                                    m.Click(names::kSettingsButton);
                                    m.Wait(0.7);
                                    m.Click(names::kInformationButton);
                                    m.Wait(0.7);
                                },
                                1, 0, false},
                    BackKeyCase{"MoreMoneyOpen", [](Menu& m) { m.Click(names::kCoinsButton); }, 2, 0, true},
                    BackKeyCase{"ControlsOpen",
                                [](Menu& m) {
                                    // This pop-up and the one in the next case open a second after
                                    // the call, so the wait of 1.1 s makes sure they are showing.
                                    // The back key then leaves them open: two presses, no quit,
                                    // and isPopUpOpen still set.
                                    m.menu().OpenControlsPopUp(m.Controls());
                                    m.Wait(1.1);
                                },
                                2, 0, true},
                    BackKeyCase{"HowToOpen",
                                [](Menu& m) {
                                    m.Click(names::kInfoButton);
                                    m.Wait(1.1);
                                },
                                2, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackKey, ClosingTheInformationPanelLandsOnTheMenuWithTheSettingsPanelHidden) {
    Menu m;
    m.Revealed();
    m.Click(names::kSettingsButton);
    m.Wait(0.7);
    m.Click(names::kInformationButton);
    m.Wait(0.7);
    m.Key(Key::Escape);
    // Half a second is enough for the menu panel to fade in fully. The settings panel stays hidden
    // although the information panel was opened from it: closing leads to the menu, not one step
    // back.
    m.Wait(0.5);
    EXPECT_TRUE(m.menu().MainMenu->activeSelf());
    EXPECT_EQ(Menu::Alpha(*m.menu().MainMenu), 1);
    EXPECT_FALSE(m.menu().InfoPopUp->activeSelf());
    EXPECT_FALSE(m.menu().SettingsPopUp->activeSelf());
}

TEST(Quitting, TheQuitOperationQuitsOnlyAfterASecondOfGameTime) {
    Menu m;
    m.Revealed();
    // Called directly, so the second is counted from here with no frames of a click before it. The
    // checks at 0.98 s and 1.02 s bracket its end.
    m.menu().Quit();
    m.Wait(0.98);
    EXPECT_EQ(m.Quits(), 0);
    m.Wait(0.04);
    EXPECT_EQ(m.Quits(), 1);
}

} // namespace
