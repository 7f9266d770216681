// A press outside the open pop-up closes it, unless the pop-up is tagged "DontClose".
#include "tests/ui/InterfaceFixture.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {

// Screen points on a 1080 x 1920 screen (origin bottom-left): canvas units plus the centre.
constexpr engine::Vector2 kOutsideTheCards{60, 200};
constexpr engine::Vector2 kInsideThePauseCard{840, 1210}; // on the card, beside its title

struct PausedGame : UiGame {
    PausedGame() {
        StartPlay();
        Click(names::kPauseButton);
    }
    engine::GameObject& pause() { return *popUps().pausePopUp; }
    engine::GameObject& holder() { return pause().node().parent()->gameObject(); }
};

} // namespace

TEST(OutsidePress, NoPopUpOfTheSceneClosesThatWay) {
    const std::vector<std::string> popUps{names::kPausePopUp, names::kShopPopUp,     names::kMoreMoneyPopUp,
                                          names::kStatsPopUp, names::kControlsPopUp, names::kGameOverPopUp};
    UiGame g;
    const std::vector<engine::GameObject*> held{
        g.popUps().pausePopUp.get(),       g.popUps().shopPopUp.get(),     g.popUps().moreMoneyPopUp.get(),
        g.popUps().playerStatsPopUp.get(), g.popUps().ControlsPopUp.get(), g.popUps().gameOverPopUp.get()};
    for (std::size_t i = 0; i < held.size(); ++i) {
        ASSERT_NE(held[i], nullptr) << popUps[i];
        EXPECT_EQ(held[i]->name, popUps[i]);
        EXPECT_EQ(held[i]->tag, UIManager::kDontCloseTag) << popUps[i];
    }
}

TEST(OutsidePress, APopUpTaggedDontCloseStaysOpen) {
    PausedGame g;
    g.run.TouchDown(kOutsideTheCards);
    g.run.Step(10);
    g.run.TouchUp(kOutsideTheCards);
    g.run.Step(2);
    EXPECT_EQ(g.ActivePopUp(), names::kPausePopUp);
    EXPECT_TRUE(g.pause().activeSelf());
    EXPECT_EQ(g.timeScale(), 0);
}

TEST(OutsidePress, AnUntaggedPopUpClosesWithItsParentAndTheBackdropInTheFirstFrameOutside) {
    PausedGame g;
    g.pause().tag.clear();
    g.ui().panel->SetActive(true);
    g.run.TouchDown(kOutsideTheCards);
    g.run.Step();
    EXPECT_FALSE(g.pause().activeSelf());
    EXPECT_FALSE(g.holder().activeSelf());
    EXPECT_FALSE(g.ui().panel->activeSelf());
    EXPECT_EQ(g.ActivePopUp(), "none");
    // The close lets time run, but the controller's flag is not the outside press's to clear: the
    // hold, later in the same frame, stops time again. Hence the tag on every pop-up that stops time.
    EXPECT_TRUE(g.stopTime());
    EXPECT_EQ(g.timeScale(), 0);
}

TEST(OutsidePress, AnUntaggedPopUpThatLeftTimeAloneLetsItRun) {
    UiGame g;
    g.StartPlay();
    g.EndTheGame();
    g.world.time().timeScale = 0.25f;
    engine::GameObject& over = *g.popUps().gameOverPopUp;
    over.tag.clear();
    g.run.TouchDown(kOutsideTheCards);
    g.run.Step();
    EXPECT_FALSE(over.activeSelf());
    EXPECT_EQ(g.timeScale(), 1);
}

TEST(OutsidePress, APressInsideDoesNothingUntilItIsDraggedOut) {
    PausedGame g;
    g.pause().tag.clear();
    g.run.TouchDown(kInsideThePauseCard);
    g.run.Step(5);
    EXPECT_TRUE(g.pause().activeSelf()) << "held inside";
    g.run.TouchMove({840, 1500}); // above the card
    g.run.Step();
    EXPECT_FALSE(g.pause().activeSelf()) << "the first frame outside";
}

TEST(OutsidePress, WithNoPopUpOpenPressesChangeNothingHere) {
    UiGame g;
    g.StartPlay();
    g.run.TouchDown(kOutsideTheCards);
    g.run.Step(3);
    g.run.TouchUp(kOutsideTheCards);
    g.run.Step(2);
    EXPECT_EQ(g.ActivePopUp(), "none");
    EXPECT_EQ(g.timeScale(), 1);
}
