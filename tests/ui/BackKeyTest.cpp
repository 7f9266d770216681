// The back key in the game: it pauses, and over a pop-up it does what that pop-up's own way out does.
#include "tests/ui/InterfaceFixture.h"

#include <functional>
#include <optional>
#include <vector>

#include "game/assets/SoundLibrary.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {

// The game scene with a stand-in menu scene for the way home.
struct BackGame : UiGame {
    BackGame() {
        world.RegisterScene(kMenuScene, [](engine::World& w) { w.CreateObject("menu"); });
        StartPlay();
    }
    void Back() {
        run.PressKey(engine::Key::Escape);
        run.Step();
    }
};

// What a player can tell once the press is over.
struct Outcome {
    int scene = 0;
    std::string activePopUp;
    std::vector<std::string> shown; // the pop-ups on screen
    float timeScale = 0;
    bool stopTime = false;
    bool isInShop = false;
    bool backdrop = false;
    int clicks = 0;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "scene " << o.scene << ", open " << o.activePopUp << ", shown [";
    for (const std::string& name : o.shown)
        *os << name << " ";
    *os << "], time scale " << o.timeScale << ", stop time " << o.stopTime << ", in shop " << o.isInShop
        << ", backdrop " << o.backdrop << ", clicks " << o.clicks;
}

Outcome Settled(BackGame& g) {
    g.Wait(1.5);
    Outcome o;
    o.scene = g.world.activeScene();
    o.clicks = g.Played(assets::Sound::Click);
    if (o.scene != kGameScene) return o;
    PopUp& p = g.popUps();
    for (const engine::GameObject* popUp :
         {p.pausePopUp.get(), p.shopPopUp.get(), p.moreMoneyPopUp.get(), p.playerStatsPopUp.get(),
          p.ControlsPopUp.get(), p.gameOverPopUp.get()})
        if (popUp->activeInHierarchy()) o.shown.push_back(popUp->name);
    o.activePopUp = g.ActivePopUp();
    o.timeScale = g.timeScale();
    o.stopTime = g.stopTime();
    o.isInShop = p.isInShop;
    o.backdrop = g.ui().panel->activeSelf();
    return o;
}

void OpenPause(BackGame& g) {
    g.Click(names::kPauseButton);
    g.Wait(0.6);
}

void OpenShop(BackGame& g) {
    g.Click(names::kShopButton);
    g.Wait(0.6);
}

void EndGame(BackGame& g) {
    g.EndTheGame();
    g.Wait(1); // its buttons are in sight
}

using Opening = std::function<void(BackGame&)>;

// `first`, then a press on `control` and the wait until the pop-up it opens, `shows`, is up (some
// open a second later).
Opening Then(Opening first, const char* control, const char* shows) {
    return [first, control, shows](BackGame& g) {
        first(g);
        g.Click(control);
        g.Wait(1.2);
        ASSERT_EQ(g.ActivePopUp(), shows);
    };
}

struct WayOutCase {
    const char* name;
    Opening open;                         // what is on screen when the key goes down
    const char* control;                  // what a finger would press instead
    std::optional<std::string> openAfter; // none: whatever the control leaves
    int sceneAfter = kGameScene;
};

void PrintTo(const WayOutCase& c, std::ostream* os) {
    *os << c.name;
}

class BackKeyWayOut : public testing::TestWithParam<WayOutCase> {};

TEST_P(BackKeyWayOut, DoesWhatTheControlDoes) {
    const WayOutCase& c = GetParam();
    BackGame pressed;
    c.open(pressed);
    pressed.Click(c.control);
    const Outcome byControl = Settled(pressed);

    BackGame backed;
    c.open(backed);
    backed.Back();
    const Outcome byKey = Settled(backed);

    EXPECT_EQ(byKey, byControl);
    EXPECT_EQ(byKey.scene, c.sceneAfter);
    if (c.openAfter) {
        EXPECT_EQ(byKey.activePopUp, *c.openAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackKeyWayOut,
    testing::Values(
        WayOutCase{"NothingOpenPauses", [](BackGame&) {}, names::kPauseButton, names::kPausePopUp},
        WayOutCase{"PauseResumes", OpenPause, names::kResumeButton, "none"},
        WayOutCase{"ShopCloses", OpenShop, names::kShopClose, "none"},
        // A fresh store has no coins to buy with.
        WayOutCase{"NotEnoughCoinsGoesBackToTheShop",
                   Then(OpenShop, names::kBuyButton, names::kMoreMoneyPopUp), names::kMoreMoneyClose,
                   names::kShopPopUp},
        WayOutCase{"MoreCoinsGoesBackToTheShop",
                   Then(OpenShop, names::kMoreCoinsButton, names::kMoreMoneyPopUp), names::kMoreMoneyClose,
                   names::kShopPopUp},
        WayOutCase{"StatisticsGoBackToThePause",
                   Then(OpenPause, names::kPauseStatsButton, names::kStatsPopUp), names::kStatsClose,
                   names::kPausePopUp},
        WayOutCase{"ControlsGoBackToThePause", Then(OpenPause, names::kControlsButton, names::kControlsPopUp),
                   names::kControlsClose, names::kPausePopUp},
        WayOutCase{"GameOverGoesHome", EndGame, names::kHomeButton, std::nullopt, kMenuScene},
        WayOutCase{"StatisticsAfterTheGameClose", Then(EndGame, names::kStatsButton, names::kStatsPopUp),
                   names::kStatsClose, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackKey, PausesAndResumesAGameUnderWay) {
    BackGame g;
    g.Back();
    g.run.Step();
    EXPECT_EQ(g.ActivePopUp(), names::kPausePopUp);
    EXPECT_EQ(g.timeScale(), 0);
    const Cells held = g.PieceCells();
    g.Wait(2);
    EXPECT_EQ(g.PieceCells(), held) << "nothing falls while paused";
    g.Back();
    EXPECT_EQ(g.timeScale(), 1) << "time goes on in the frame of the key";
    g.Wait(2);
    EXPECT_NE(g.PieceCells(), held);
    EXPECT_EQ(g.ActivePopUp(), "none");
}

// Its buttons are invisible for the pop-up's first 0.4 s: the key waits for them as a finger must.
TEST(BackKey, AtTheEndOfAGameWaitsUntilTheWayHomeCanBeSeen) {
    BackGame g;
    g.EndTheGame();
    g.Back();
    g.Wait(1);
    EXPECT_EQ(g.world.activeScene(), kGameScene);
    EXPECT_EQ(g.ActivePopUp(), names::kGameOverPopUp);
    EXPECT_EQ(g.Played(assets::Sound::Click), 0);
    g.Back();
    g.run.Step();
    EXPECT_EQ(g.world.activeScene(), kMenuScene);
}

} // namespace
