// The heads-up display: the score labels, the earned-lamps notice, the combo flash and the coin
// notice, all on real time.
#include "tests/ui/InterfaceFixture.h"

#include "game/core/ShapeType.h"
#include "game/light/LampResque.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {

// A game whose falling piece is an I stood upright in column 0, over `rows` full rows but for it.
struct ClearingGame : UiGame {
    explicit ClearingGame(int rows) : UiGame([](engine::Preferences& prefs) { prefs.SetInt("Lamps", 5); }) {
        StartPlay();
        UsePiece(ShapeType::I);
        piece()->RotateClockWise(true);
        MoveBy(-4);
        Lay(std::vector<std::string>(static_cast<std::size_t>(rows), ".#########"));
        run.Step();
    }
    engine::UIText& notice() { return *hud().LightBulbTextAnimation; }
};

} // namespace

TEST(Hud, TheScoreLabelsShowTheScoreAndTheBest) {
    UiGame g([](engine::Preferences& prefs) { prefs.SetInt("highScore", 900); });
    g.StartPlay();
    EXPECT_EQ(g.hud().score->text, "0");
    EXPECT_EQ(g.hud().highScore->text, "900");
    g.score().OnScore(960, 8);
    EXPECT_EQ(g.hud().score->text, "960");
    EXPECT_EQ(g.hud().highScore->text, "960");
}

TEST(Hud, TheLampCounterIsTheLampToolsCounter) {
    UiGame g;
    ASSERT_TRUE(LampResque::Instance);
    EXPECT_EQ(g.hud().LightBulbText.get(),
              LampResque::Instance->CountText->gameObject().GetComponent<engine::UIRect>());
}

TEST(Hud, TwoRowsShowPlusTwoFallingOntoTheCounterWhileTheGameIsPaused) {
    ClearingGame g(2);
    engine::GameObject& notice = g.notice().gameObject();
    const float rest = notice.node().localPosition.y;
    EXPECT_FALSE(notice.activeSelf()) << "idle";
    g.DropNow(); // the lock clears the rows and scores them in this frame
    g.world.time().timeScale = 0;
    const double paused = g.world.time().time;
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_EQ(g.notice().text, "+2");
    EXPECT_GT(notice.node().localPosition.y, rest + 100) << "starting 140 above its place";
    EXPECT_EQ(g.Stored(prefkeys::Lamps), 7) << "the lamps are stored at once";
    g.run.Step();
    EXPECT_EQ(g.LampCounter(), "7") << "and counted in the next frame, while the notice falls";

    g.run.Step(FramesOf(0.2) - 1);
    EXPECT_FLOAT_EQ(g.notice().color.a, 1) << "faded in over 0.2 s";
    EXPECT_GT(notice.node().localPosition.y, rest);
    g.run.Step(FramesOf(0.4) - FramesOf(0.2));
    EXPECT_FLOAT_EQ(notice.node().localPosition.y, rest) << "in its place after 0.4 s";
    EXPECT_FLOAT_EQ(g.notice().color.a, 0);
    g.run.Step(2);
    EXPECT_FALSE(notice.activeSelf());
    EXPECT_EQ(g.LampCounter(), "7");
    EXPECT_EQ(g.world.time().time, paused) << "game time stood still throughout";
}

TEST(Hud, FourRowsAtOnceFlashTheComboImageThreeDoNot) {
    for (const int rows : {3, 4}) {
        ClearingGame g(rows);
        engine::UIImage& combo = *g.hud().ComboImage;
        combo.color.a = 0.8f; // whatever it held, the flash ends clear
        g.DropNow();
        g.world.time().timeScale = 0;
        if (rows == 3) {
            EXPECT_FLOAT_EQ(combo.color.a, 0.8f) << "no flash for three rows";
            EXPECT_FALSE(combo.gameObject().activeSelf()) << "not drawn while it does not flash";
            continue;
        }
        g.run.Step(FramesOf(0.05));
        EXPECT_FLOAT_EQ(combo.color.a, 0.3f) << "up to 0.3 in 0.05 s";
        EXPECT_TRUE(combo.gameObject().activeSelf());
        // The fade back starts with the next frame: it is begun by the first one's completion.
        g.run.Step(FramesOf(0.4));
        EXPECT_GT(combo.color.a, 0);
        EXPECT_TRUE(combo.gameObject().activeSelf()) << "shown to the end of its fade";
        g.run.Step(1);
        EXPECT_FLOAT_EQ(combo.color.a, 0) << "down to clear in 0.4 s";
        EXPECT_FALSE(combo.gameObject().activeSelf()) << "hidden once clear";
    }
}

TEST(Hud, TheCoinNoticeRisesInBouncesAndLeavesItsPlaceAsItWas) {
    UiGame g;
    g.StartPlay();
    g.world.time().timeScale = 0;
    InGameUI& hud = g.hud();
    engine::GameObject& block = hud.CoinBlock->gameObject();
    engine::GameObject& text = hud.CoinBlockText->gameObject();
    const float blockY = block.node().localPosition.y, textY = text.node().localPosition.y;
    hud.EarnCoinAnimation(); // between frames: its tweens and waits take their first step in the next
    EXPECT_TRUE(block.activeSelf());
    EXPECT_FLOAT_EQ(g.MaskAlpha(block), 0);
    EXPECT_FLOAT_EQ(block.node().localPosition.y, blockY - 20);
    g.run.Step(13); // 0.2 s
    EXPECT_FLOAT_EQ(g.MaskAlpha(block), 1);
    EXPECT_FLOAT_EQ(block.node().localPosition.y, blockY);
    g.run.Step(6); // the bounce starts with the frame that ends the wait, and takes 0.1 s
    EXPECT_FLOAT_EQ(text.node().localPosition.y, textY + 8) << "the text bounces up";
    g.run.Step(7);
    EXPECT_FLOAT_EQ(text.node().localPosition.y, textY);
    g.run.Step(13);
    EXPECT_FLOAT_EQ(g.MaskAlpha(block), 0);
    EXPECT_FLOAT_EQ(block.node().localPosition.y, blockY) << "back in its resting place";
    g.run.Step(1);
    EXPECT_FALSE(block.activeSelf());
}
