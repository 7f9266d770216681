/*
 * Presses, holds and releases the on-screen control buttons in a running game, then compares the
 * falling piece with where it should be. Each test sends an input and steps the frames that let
 * the game answer it, so the number of steps decides how many rows a fast piece has fallen. Most
 * start from an InputGame, which already has a falling piece; a bare Game has none yet. Fast fall
 * shows as a transitionInterval of 0, which moves the piece one row a frame.
 */
#include "tests/input/InputFixture.h"

#include "game/input/ButtonControl.h"
#include "engine/AudioSource.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;
using namespace lampfalltest;

TEST(ControlButtons, APressClicksAndActsByTheButtonsNameAndTheReleaseDoesNothingMore) {
    struct Case {
        const char* button;
        // Turn, then columns (negative is left), then whether fast fall begins; what a case leaves
        // out is expected not to happen.
        Outcome outcome;
    };
    // A press arrives before the frame's updates, so a fast fall already takes its first row in
    // the frame of the press; the moves and turns are checked on a piece that does not fall.
    const Case cases[] = {
        {names::kRightControl, {Turn::None, 1}},
        {names::kLeftControl, {Turn::None, -1}},
        {names::kRotateControl, {Turn::Cw}},
        {names::kFreeFallControl, {Turn::None, 0, true}},
    };
    for (const Case& c : cases) {
        InputGame g;
        // Counted before the press, so the difference below holds this button's clicks alone.
        const int clicks = g.Played(assets::Sound::Click);
        ASSERT_TRUE(g.run.Press(c.button));
        g.run.Step();
        ASSERT_TRUE(g.run.Release(c.button));
        g.run.Step();
        EXPECT_EQ(g.Played(assets::Sound::Click) - clicks, 1) << c.button;
        // Fast fall gets its own check because the piece keeps moving: one row in the frame of the
        // press and one in the frame of the release make the shift of -2.
        if (c.outcome.fastFall) {
            EXPECT_EQ(g.piece()->transitionInterval, 0.0f) << "the rest of the fall stays fast";
            EXPECT_EQ(g.PieceCells(), Shifted(TurnedT(Turn::None), 0, -2)) << "a row a frame";
        } else {
            g.ExpectOutcome(c.outcome, std::string(c.button) + ": one step, and its release is no tap");
        }
    }
}

TEST(ControlButtons, DownFallsFastWhileHeldAndAtTheNormalRateAfterTheRelease) {
    InputGame g;
    g.piece()->myTransitionInterval = 1; // the normal rate to come back to
    ASSERT_TRUE(g.run.Press(names::kDownControl));
    g.run.Step();
    EXPECT_EQ(g.piece()->transitionInterval, 0.0f);
    g.run.Step(3);
    EXPECT_EQ(g.PieceCells(), Shifted(TurnedT(Turn::None), 0, -4)) << "a row a frame while held";
    ASSERT_TRUE(g.run.Release(names::kDownControl));
    g.run.Step();
    EXPECT_EQ(g.piece()->transitionInterval, 1.0f);
    const Cells released = g.PieceCells();
    // Together with the step after the release this is 11 frames, well short of the one second a
    // row now takes, so a cell that moved would mean the fast rate had stayed on.
    g.run.Step(10);
    EXPECT_EQ(g.PieceCells(), released);
}

TEST(ControlButtons, DownHeldUntilThePieceLandsLeavesTheNextPieceItsOwnRate) {
    InputGame g;
    // Kept to tell by identity that another piece has become the current one; from then on
    // g.piece() is that next piece.
    const engine::Ref<TetrisShape> first = g.game().currentShape;
    ASSERT_TRUE(g.run.Press(names::kDownControl));
    g.run.Step(20);
    ASSERT_FALSE(g.game().currentShape == first) << "landed while held";
    ASSERT_TRUE(g.run.Release(names::kDownControl));
    g.run.Step();
    EXPECT_FLOAT_EQ(g.piece()->transitionInterval, 1.0f);
}

TEST(ControlButtons, ActWhilePausedAndOnlyClickWithNoPiece) {
    {
        InputGame g;
        g.world.time().timeScale = 0;
        ASSERT_TRUE(g.run.Click(names::kLeftControl));
        g.run.Step(2);
        g.ExpectOutcome({Turn::None, -1}, "paused: the buttons do not check the pause");
    }
    {
        Game g; // zooming in: no piece yet
        ASSERT_TRUE(g.run.Click(names::kRotateControl));
        g.run.Step(2);
        EXPECT_EQ(g.Played(assets::Sound::Click), 1);
        EXPECT_FALSE(g.game().currentShape);
    }
}

TEST(ControlButtons, FreeFallPressedWhilePausedDropsThePieceOnlyOnceTheGameGoesOn) {
    InputGame g;
    g.world.time().timeScale = 0;
    ASSERT_TRUE(g.run.Click(names::kFreeFallControl));
    // At time scale 0 even an interval of 0 moves nothing, however many frames pass.
    g.run.Step(30);
    g.ExpectOutcome({Turn::None, 0, true}, "paused: the press takes, the piece stands");
    g.world.time().timeScale = 1;
    g.run.Step();
    EXPECT_EQ(g.PieceCells(), Shifted(TurnedT(Turn::None), 0, -1)) << "a row a frame from then on";
}

TEST(ControlButtons, ButtonUnderAnyOtherNameOnlyClicks) {
    InputGame g;
    engine::GameObject& spare = g.world.CreateObject("spare");
    spare.node().localPosition = {4.5f, 3, 0};
    spare.AddComponent<engine::BoxCollider>();
    auto& click = spare.AddComponent<engine::AudioSource>();
    click.clip = static_cast<engine::ClipId>(assets::Sound::Click);
    spare.AddComponent<ButtonControl>().audioSource = click;
    ASSERT_TRUE(g.run.Click("spare"));
    g.run.Step(2);
    // The button's own AudioSource plays the click, though its name matches no control.
    EXPECT_EQ(g.Played(assets::Sound::Click), 1);
    g.ExpectOutcome({}, "a tap on it is not a gesture either");
}

TEST(ControlButtons, SitAlongTheBottomOfAPortraitScreenBelowTheField) {
    InputGame g;
    // The names below run from left to right and each centre must lie right of the one before; -1
    // lets the first pass.
    engine::Vector2 previous{-1, 0};
    for (const char* name : {names::kLeftControl, names::kRightControl, names::kDownControl,
                             names::kFreeFallControl, names::kRotateControl}) {
        engine::Vector2 centre;
        ASSERT_TRUE(engine::PointerEvents::ScreenCentre(g.world, *g.world.Find(name), centre)) << name;
        EXPECT_GT(centre.x, previous.x) << name;
        EXPECT_GT(centre.x, 0) << name;
        EXPECT_LT(centre.x, 1080) << name;
        EXPECT_GT(centre.y, 0) << name;
        EXPECT_LT(centre.y, 250) << name;
        previous = centre;
    }
}
