// The game-over pop-up's entrance, its two ways back that reset the game in place, and the restart,
// statistics and home buttons.
#include "tests/ui/InterfaceFixture.h"

#include <algorithm>

#include "game/ads/Ads.h"
#include "game/assets/SoundLibrary.h"
#include "game/core/GameOverState.h"
#include "game/core/Levels.h"
#include "game/core/Lines.h"
#include "engine/CanvasLayout.h"
#include "engine/PointerEvents.h"
#include "game/ui/ButtonsTetris.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {

// Step counts frames while Wait takes seconds, so whole seconds given to Step go through this.
constexpr int kSecond = kFramesPerSecond;

// Starts a test in the frame where the game-over pop-up has just opened, so frames stepped from
// here measure its entrance from the beginning. A test that presses one of its buttons must first
// wait out the 0.4 s in which they are invisible.
struct OverGame : UiGame {
    OverGame() {
        StartPlay();
        EndTheGame(); // the pop-up opened in the last frame
    }
    GameOverPopUp& over() { return *popUps().gameOverPopUp->GetComponent<GameOverPopUp>(); }
    engine::GameObject& buttons() { return over().buttons->gameObject(); }
    engine::GameObject& heading() { return over().gameOverText->gameObject(); }
};

// A one-object menu scene for the tests that leave the game. Register it before the press that
// goes home, so that there is a scene to load.
void RegisterMenu(engine::World& world) {
    world.RegisterScene(kMenuScene, [](engine::World& w) { w.CreateObject("menu"); });
}

} // namespace

TEST(GameOverPopUp, StopsTheClockAtZero) {
    UiGame g;
    g.StartPlay();
    g.run.Step(kSecond);
    // Makes sure the clock had moved, or the zero expected below would prove nothing.
    ASSERT_GT(Timer::timespend, 0);
    g.EndTheGame();
    EXPECT_EQ(Timer::timespend, 0);
    EXPECT_FALSE(Timer::usingTimer);
    const std::string shown = g.Label(names::kClock);
    g.run.Step(kSecond);
    EXPECT_EQ(g.Label(names::kClock), shown) << "the label keeps its last text";
}

TEST(GameOverPopUp, TheButtonsWaitThenFadeInAndRiseWhileTheHeadingDropsEvenWithTimeStopped) {
    OverGame g;
    // With game time at a standstill, the entrance can finish only if its fades and moves run on
    // real time.
    g.world.time().timeScale = 0;
    // Read in the opening frame, this is the resting height: the buttons stay there through the
    // invisible wait and move 50 down only when their fade begins.
    const float buttonsY = g.buttons().node().localPosition.y;
    const float headingY = 370; // where the scene puts it
    // The drop starts at 370 + 40 = 410; asking for more than 400 leaves room for movement already
    // made in the opening frame.
    EXPECT_GT(g.heading().node().localPosition.y, headingY + 30) << "from 40 above";
    g.run.Step(FramesOf(0.2));
    EXPECT_FLOAT_EQ(g.heading().node().localPosition.y, headingY) << "dropped into place in 0.2 s";
    EXPECT_FLOAT_EQ(g.MaskAlpha(g.over().panel->gameObject()), 1);

    // Moments are counted from the opening, so the frames already run are taken off: this step
    // ends at 0.4 s, not 0.6 s.
    g.run.Step(FramesOf(0.4) - FramesOf(0.2));
    EXPECT_EQ(g.MaskAlpha(g.buttons()), 0) << "the buttons stay invisible for 0.4 s";
    EXPECT_FLOAT_EQ(g.buttons().node().localPosition.y, buttonsY);
    // One frame past the wait, fade and rise have both begun: the alpha has left 0, and the
    // buttons have climbed less than 10 of their 50.
    g.run.Step(1);
    EXPECT_GT(g.MaskAlpha(g.buttons()), 0);
    EXPECT_LT(g.buttons().node().localPosition.y, buttonsY - 40) << "starting 50 below";
    // Fade and rise start together but last 0.2 s and 0.8 s, so here the buttons are fully opaque
    // and still below their place.
    g.run.Step(FramesOf(0.2));
    EXPECT_FLOAT_EQ(g.MaskAlpha(g.buttons()), 1) << "faded in over 0.2 s";
    EXPECT_LT(g.buttons().node().localPosition.y, buttonsY);
    g.run.Step(FramesOf(0.8) - FramesOf(0.2));
    EXPECT_FLOAT_EQ(g.buttons().node().localPosition.y, buttonsY) << "risen over 0.8 s";
}

TEST(GameOverPopUp, BackToMainMenuResetsTheFinishedGameInPlace) {
    OverGame g;
    // Score, lines, level and board all get values a new game would not have, so each check after
    // the reset can fail.
    g.score().currentScore = 480;
    g.score().highScore = 960;
    Lines::lines = 4;
    Levels::lvl = 2;
    g.Lay({"##########"});
    const int games = g.Stored(prefkeys::NumberOfGames);
    const float scale = g.timeScale();
    // Forgets the sounds played so far, so the single click counted below belongs to the call
    // under test.
    g.world.recorder().ClearRecord();

    g.over().BackToMainMenu();
    // Must be checked before the next step, because the flag is still waiting for the spawner at
    // this point.
    EXPECT_TRUE(ScoreManager::reset) << "the spawner restores the speed on its next frame";
    g.run.Step();
    EXPECT_FALSE(g.grid().dontTouch);
    EXPECT_EQ(g.Label(names::kClock), "00:00");
    EXPECT_EQ(Timer::timespend, 0);
    EXPECT_EQ(Timer::timeStamp, 0);
    EXPECT_EQ(g.hud().score->text, "0");
    // The reset clears the current score but keeps the best: 480 goes to 0 while 960 stays.
    EXPECT_EQ(g.hud().highScore->text, "960");
    EXPECT_EQ(Lines::lines, 0);
    EXPECT_EQ(Levels::lvl, 1);
    EXPECT_EQ(g.Board(1)[0], "..........");
    EXPECT_EQ(g.Played(assets::Sound::Click), 1);
    EXPECT_FALSE(g.popUps().gameOverPopUp->activeSelf());
    EXPECT_EQ(g.ActivePopUp(), names::kGameOverPopUp) << "left as it was";
    EXPECT_EQ(g.Stored(prefkeys::NumberOfGames), games);
    EXPECT_EQ(g.timeScale(), scale);
    EXPECT_EQ(g.world.activeScene(), kGameScene);
}

TEST(GameOverPopUp, BackToMainMenuSettingsDuringAGameEndsItWithoutRecordingIt) {
    UiGame g;
    g.StartPlay();
    engine::GameObject& settings = g.world.CreateObject("settings");
    GameOverPopUp& over = *g.popUps().gameOverPopUp->GetComponent<GameOverPopUp>();
    // The method hides whatever object this field holds, so a plain one stands in for the settings
    // pop-up.
    over.Settings = settings;
    // Nine cells of ten: the row cannot disappear as a completed line, so an empty row afterwards
    // comes from the reset.
    g.Lay({"#########."});
    g.score().currentScore = 360;
    Lines::lines = 3;

    over.BackToMainMenuSettings();
    g.run.Step();
    EXPECT_FALSE(g.game().isGameActive);
    EXPECT_EQ(g.Board(1)[0], "..........");
    EXPECT_FALSE(settings.activeSelf());
    EXPECT_EQ(g.hud().score->text, "0");
    EXPECT_EQ(Lines::lines, 0);
    // Asks whether the key exists at all, since a stored count of 0 would also mean something had
    // been written.
    EXPECT_FALSE(g.world.prefs().HasKey(prefkeys::NumberOfGames.name)) << "no statistics";
    EXPECT_FALSE(g.popUps().gameOverPopUp->activeSelf()) << "the pop-up is left as it was";
}

TEST(RestartButton, ReloadsTheGameSceneWithAClick) {
    OverGame g;
    // The reloaded scene has the same number as the old one, so the identity of the game object is
    // what shows that a reload took place.
    const engine::Handle before = g.game().handle();
    g.world.recorder().ClearRecord();
    g.Wait(1);
    g.Click(names::kRestartButton);
    EXPECT_EQ(g.Played(assets::Sound::Click), 1);
    EXPECT_NE(g.game().handle(), before) << "a fresh game scene";
    EXPECT_EQ(g.world.activeScene(), kGameScene);
    EXPECT_EQ(g.Snap().state, "GamePlayState");
    EXPECT_EQ(g.ActivePopUp(), "none");
}

TEST(RestartButton, FromThePausePopUpTheNewGamesClockStartsAtZero) {
    UiGame g;
    g.StartPlay();
    // Three seconds on the clock, so time carried over into the new game would show in the label.
    g.run.Step(3 * kSecond);
    g.Click(names::kPauseButton);
    g.Click(names::kPauseRestartButton);
    g.run.Step();
    EXPECT_EQ(g.Label(names::kClock), "00:00");
    // Not exactly 0, because the new game's clock may already have run for a few frames.
    EXPECT_LT(Timer::timespend, 0.1f);
    EXPECT_EQ(g.timeScale(), 1) << "the new game's clock lets time run";
    EXPECT_FALSE(g.stopTime());
}

TEST(PlayerStatsButton, ShowsTheBackdropAtOnceAndTheStatisticsASecondLaterTwoPressesOnePopUp) {
    OverGame g;
    g.Wait(1);
    g.Click(names::kStatsButton);
    EXPECT_TRUE(g.ui().panel->activeSelf());
    // The second press comes while the first opener is still waiting, so two delayed openings are
    // now under way.
    g.Click(names::kStatsButton);
    // Stops just short of the first opener's second; the two steps after it reach that opening,
    // and the next two let the second opener finish as well.
    g.run.Step(kSecond - 4);
    EXPECT_FALSE(g.popUps().playerStatsPopUp->activeSelf());
    g.run.Step(2);
    EXPECT_TRUE(g.popUps().playerStatsPopUp->activeSelf());
    EXPECT_EQ(g.ActivePopUp(), names::kStatsPopUp);
    g.run.Step(2);
    EXPECT_EQ(g.ActivePopUp(), names::kStatsPopUp) << "the second opener shows the same pop-up";
    g.Click(names::kStatsClose);
    EXPECT_TRUE(g.popUps().gameOverPopUp->activeSelf()) << "the game-over pop-up is still there";
    EXPECT_FALSE(g.ui().panel->activeSelf());
}

TEST(PlayerStatsButton, ClosingTheStatisticsGoesBackToTheGameOverPopUpWithTimeAsItWas) {
    OverGame g;
    g.Wait(1);
    ASSERT_FALSE(g.stopTime());
    // Saved before the statistics stop time, because closing them must restore this value and not
    // simply set some running speed.
    const float scale = g.timeScale();
    g.Click(names::kStatsButton);
    g.run.Step(kSecond + 1);
    ASSERT_EQ(g.ActivePopUp(), names::kStatsPopUp);
    EXPECT_EQ(g.timeScale(), 0) << "time stands still under the statistics";
    g.Click(names::kStatsClose);
    g.run.Step(3);
    EXPECT_EQ(g.ActivePopUp(), names::kGameOverPopUp);
    EXPECT_FALSE(g.stopTime());
    EXPECT_EQ(g.timeScale(), scale);
    EXPECT_FALSE(g.popUps().pausePopUp->activeInHierarchy()) << "no pause pop-up comes back";
    EXPECT_TRUE(g.popUps().gameOverPopUp->activeInHierarchy());
    EXPECT_TRUE(g.run.Click(names::kRestartButton)) << "its buttons take presses again";
}

TEST(GameOverPopUp, ItsButtonsTakeNoPressWhileTheyAreStillInvisible) {
    OverGame g;
    RegisterMenu(g.world);
    engine::GameObject& home = g.Object(names::kHomeButton);
    // A true result here does not mean the button took the press; the unchanged scene a few frames
    // later decides that.
    ASSERT_TRUE(g.run.Click(home)); // a tap on the spot where it will show
    g.run.Step(5);
    ASSERT_EQ(g.world.activeScene(), kGameScene) << "an invisible button does not go home";
    // Confirms that the five frames stayed inside the invisible wait, so the checks around it
    // really concern a hidden button.
    ASSERT_EQ(g.MaskAlpha(g.buttons()), 0);
    const std::vector<engine::GameObject*> targets = engine::PointerEvents::Targets(g.world);
    EXPECT_EQ(std::count(targets.begin(), targets.end(), &home), 0) << "nor is it listed as taking presses";

    // Together with the five frames above this passes 0.4 s but not the 0.2 s fade, so the button
    // takes presses as soon as it is partly visible.
    g.Wait(0.4);
    ASSERT_GT(g.MaskAlpha(g.buttons()), 0);
    ASSERT_TRUE(g.run.Click(home));
    g.run.Step(3);
    EXPECT_EQ(g.world.activeScene(), kMenuScene) << "once it can be seen it does";
}

TEST(ButtonsTetris, HomeLoadsTheMenuOnceNoInterstitialIsOnScreen) {
    OverGame g;
    RegisterMenu(g.world);
    ASSERT_TRUE(Ads::Instance);
    // Set by hand to hold the home button back without showing a real advert.
    Ads::Instance->interstitialShowing = true;
    // A scale of 0.5 and a clock of 5 differ from the 1 and 0 expected at the end, so going home
    // has to reset both.
    g.world.time().timeScale = 0.5f;
    Timer::timespend = 5;
    g.Wait(1);
    g.Click(names::kHomeButton);
    g.run.Step(10);
    EXPECT_EQ(g.world.activeScene(), kGameScene) << "it waits while an interstitial is on screen";
    Ads::Instance->interstitialShowing = false;
    g.run.Step();
    EXPECT_EQ(g.world.activeScene(), kMenuScene) << "the first frame it is gone";
    EXPECT_EQ(g.timeScale(), 1);
    EXPECT_EQ(Timer::timespend, 0);
}

TEST(ButtonsTetris, ResetGameLoadsTheMenuAtOnce) {
    OverGame g;
    RegisterMenu(g.world);
    g.world.time().timeScale = 0;
    g.popUps().gameOverPopUp->AddComponent<ButtonsTetris>().ResetGame();
    // Time is released within the call itself, while the scene changes only in the step that
    // follows.
    EXPECT_EQ(g.timeScale(), 1);
    g.run.Step();
    EXPECT_EQ(g.world.activeScene(), kMenuScene);
}

// The lock panel shows "GAME OVER" through the sweep; the pop-up's heading then drops into its
// place. In no frame do both show.
TEST(GameOverPopUp, ItsHeadingTakesThePlaceOfTheLockPanelsWithoutShowingTwice) {
    UiGame g;
    g.StartPlay();
    // Runs the closing sweep directly, so the loop below can look at each of its frames instead of
    // starting after the pop-up has opened.
    g.grid().StartSequence(g.grid().ClearBoardGameOverSequence());
    // Being active is not enough to count as shown: a heading whose fade is still at 0 is in the
    // scene but cannot be seen.
    const auto shown = [&](const engine::GameObject& o) {
        return o.activeInHierarchy() && engine::CanvasLayout::FadeAlpha(o) > 0;
    };
    engine::GameObject& lock = *g.grid().lockPanel;
    // Relies on the heading being the lock panel's first child; reordering its children would make
    // the test watch another object.
    const engine::GameObject& lockHeading = lock.node().GetChild(0)->gameObject();
    const engine::GameObject& heading = g.popUps().gameOverPopUp->GetComponent<GameOverPopUp>()->gameOverText->gameObject();
    // Without these two flags the loop would also pass if neither heading ever appeared.
    bool lockSeen = false, popUpSeen = false;
    // Four seconds have to cover the sweep and the pop-up's opening, or the last check fails.
    for (int frame = 0; frame < 4 * kFramesPerSecond; ++frame) {
        g.run.Step();
        lockSeen = lockSeen || shown(lockHeading);
        popUpSeen = popUpSeen || shown(heading);
        EXPECT_FALSE(shown(lockHeading) && shown(heading)) << "frame " << frame;
    }
    EXPECT_TRUE(lockSeen);
    EXPECT_TRUE(popUpSeen);
}
