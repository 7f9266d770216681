#include "tests/input/InputFixture.h"

#include "game/light/LampResque.h"

using namespace lampfall;
using namespace lampfalltest;
using engine::Key;

TEST(Keyboard, KeysThatWentDownThisFrameGiveTheirCommands) {
    struct Case {
        std::vector<Key> keys;
        Outcome outcome;
        const char* what;
    };
    const Case cases[] = {
        {{}, {}, "nothing pressed"},
        {{Key::A}, {Turn::Cw}, "A turns with isCw false"},
        {{Key::Up}, {Turn::Cw}, "Up turns with isCw false"},
        {{Key::D}, {Turn::Ccw}, "D turns with isCw true"},
        {{Key::A, Key::D}, {Turn::Cw}, "A and D: one turn, A's"},
        {{Key::Up, Key::D}, {Turn::Cw}, "Up and D: one turn, Up's"},
        {{Key::Left}, {Turn::None, -1}, "Left"},
        {{Key::Right}, {Turn::None, 1}, "Right"},
        {{Key::Left, Key::Right}, {Turn::None, -1}, "Left wins over Right"},
        {{Key::Down}, {Turn::None, 0, true}, "Down drops"},
        {{Key::Left, Key::Down}, {Turn::None, -1}, "Left and Down: the move, no drop"},
        {{Key::Right, Key::Down}, {Turn::None, 1}, "Right and Down: the move, no drop"},
        {{Key::A, Key::Left}, {Turn::Cw, -1}, "a turn and a move together"},
        {{Key::D, Key::Down}, {Turn::Ccw, 0, true}, "a turn and a drop together"},
    };
    for (const Case& c : cases) {
        InputGame g;
        for (Key k : c.keys)
            g.run.PressKey(k);
        g.run.Step();
        g.ExpectOutcome(c.outcome, c.what);
    }
}

TEST(Keyboard, HoldingAKeyRepeatsNothing) {
    InputGame g;
    g.world.input().Queue(
        {.type = engine::InputEvent::Type::KeyDown, .key = Key::Left, .finger = 0, .position = {}});
    g.run.Step(30);
    g.ExpectOutcome({Turn::None, -1}, "one column for one press");
}

TEST(Keyboard, NothingIsReadWhilePausedOrWhileALampTapIsUnderWay) {
    {
        InputGame g;
        g.world.time().timeScale = 0;
        g.run.PressKey(Key::Left);
        g.run.PressKey(Key::A);
        g.run.Step();
        g.ExpectOutcome({}, "paused");
    }
    {
        InputGame g;
        LampResque& lamp = g.world.CreateObject("lamp").AddComponent<LampResque>();
        lamp.isSelecting = true;
        g.run.PressKey(Key::Right);
        g.run.PressKey(Key::Down);
        g.run.Step();
        g.ExpectOutcome({}, "lamp pressed");
        lamp.isSelecting = false;
        g.run.PressKey(Key::Right);
        g.run.Step();
        g.ExpectOutcome({Turn::None, 1}, "lamp released");
    }
}

TEST(Keyboard, WithNoCurrentPieceEveryCommandIsSkipped) {
    Game g; // the camera is still zooming: no piece yet
    for (Key k : {Key::Down, Key::Left, Key::A, Key::D}) {
        g.run.PressKey(k);
        g.run.Step();
    }
    g.StartPlay();
    EXPECT_FLOAT_EQ(g.piece()->transitionInterval, 1.0f);
}

namespace {
// An O resting on the floor, held until `LockWith` lets its next step be refused; the next piece
// is an O too, whose cells at the top (columns 4 and 5 of rows 12 and 13) may be laid on.
struct LockFrameGame : Game {
    explicit LockFrameGame(const std::vector<std::string>& rows12And13) {
        StartPlay();
        UsePiece(ShapeType::O);
        FallRows(12);
        piece()->transitionInterval = InputGame::kHeld;
        grid().i = static_cast<int>(ShapeType::O);
        Lay(rows12And13, 12);
        run.Step();
    }
    // The O locks in the next frame, and the key goes down in that same frame.
    void LockWith(Key key) {
        piece()->transitionInterval = 0;
        run.PressKey(key);
        run.Step();
    }
};
} // namespace

TEST(Keyboard, AKeyInTheFrameOfALockCannotCarryTheNextPieceOffTakenCells) {
    struct Case {
        Key key;
        std::vector<std::string> taken;
    };
    const Case cases[] = {
        {Key::Left, {".....#....", ".....#...."}},  // the O one column left would be clear
        {Key::Right, {"....#.....", "....#....."}}, // and one column right
    };
    for (const Case& c : cases) {
        LockFrameGame g(c.taken);
        g.LockWith(c.key);
        g.run.Step(); // the next piece's first frame
        EXPECT_FALSE(g.game().currentShape) << "key " << static_cast<int>(c.key);
        EXPECT_TRUE(g.grid().lockPanel->activeSelf())
            << "key " << static_cast<int>(c.key) << ": the game is over";
    }
}

TEST(Keyboard, DownInTheFrameOfALockLeavesTheNextPieceToFallAtItsOwnRate) {
    LockFrameGame g({"..........", ".........."});
    g.LockWith(Key::Down);
    g.run.Step(); // the next piece's first frame
    ASSERT_TRUE(g.piece());
    EXPECT_EQ(g.PieceCells(), Sorted({{4, 12}, {5, 12}, {4, 13}, {5, 13}})) << "where it appeared";
    EXPECT_FLOAT_EQ(g.piece()->transitionInterval, 1.0f);
}
