/*
 * Checks how a falling piece steps down, locks, turns and moves sideways. PieceGame puts a chosen
 * kind at the top of a game under way; a test then calls the piece's controller or steps the
 * runner and compares the cells before and after. The DropStep sound serves as a second witness,
 * since it tells an accepted turn or move from a refused one even where the cells look the same.
 * Time enters through frame length and time scale, which the timing tests change to separate the
 * fall interval from the frame rate.
 */
#include "tests/core/GameFixture.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {
// A game under way with a fresh piece of this kind at the top.
struct PieceGame : Game {
    explicit PieceGame(ShapeType kind) {
        StartPlay();
        UsePiece(kind);
    }
    int BottomRow() {
        // 99 lies above the rows of the grid, so the first cell replaces it.
        int bottom = 99;
        for (const Cell& c : PieceCells())
            bottom = std::min(bottom, c.row);
        return bottom;
    }
};
} // namespace

// ---------------------------------------------------------------- falling

TEST(FallTiming, OneRowOnTheFirstFrameAtLeastOneIntervalAfterTheLast) {
    PieceGame g(ShapeType::O);
    const int start = g.BottomRow();
    g.run.Step(kFramesPerSecond - 1);
    EXPECT_EQ(g.BottomRow(), start);
    g.run.Step();
    EXPECT_EQ(g.BottomRow(), start - 1);
    g.run.Step(kFramesPerSecond - 1);
    EXPECT_EQ(g.BottomRow(), start - 1) << "the next interval counts from the frame of the step";
    g.run.Step();
    EXPECT_EQ(g.BottomRow(), start - 2);
}

TEST(FallTiming, LongFramesNeverMakeUpRowsAndCarryNothingOver) {
    struct Case {
        float timeScale; // game seconds a frame: 0.25 s frames times this
        int frames;
        int rows;
    };
    // 2.5 s a frame: one row each, never two. 0.75 s a frame: steps at 1.5 s and 3.0 s, since the
    // half second beyond the first interval is not carried into the next.
    const Case cases[] = {{10, 3, 3}, {3, 4, 2}, {4, 3, 3}};
    for (const Case& c : cases) {
        PieceGame g(ShapeType::O);
        const int start = g.BottomRow();
        g.run.SetFrameSeconds(0.25);
        g.world.time().timeScale = c.timeScale;
        g.run.Step(c.frames);
        EXPECT_EQ(start - g.BottomRow(), c.rows) << "time scale " << c.timeScale;
    }
}

TEST(FallTiming, NothingFallsWhileTheTimeScaleIsZeroWhateverTheInterval) {
    struct Case {
        const char* what;
        bool fastFall; // at 0, a step is due at every frame
    };
    const Case cases[] = {{"the normal interval", false}, {"a fast fall", true}};
    for (const Case& c : cases) {
        PieceGame g(ShapeType::T);
        // An interval of 0 is reached even when no game time passes, so comparing elapsed time
        // with the interval would not stop this piece; the pause has to hold it back by itself.
        if (c.fastFall) g.piece()->InstantFall();
        const Cells before = g.PieceCells();
        const int sounds = g.Played(assets::Sound::DropStep);
        g.world.time().timeScale = 0;
        g.run.Step(10 * kFramesPerSecond);
        EXPECT_EQ(g.PieceCells(), before) << c.what;
        EXPECT_EQ(g.Played(assets::Sound::DropStep), sounds) << c.what;
        g.world.time().timeScale = 1;
        // Paused frames count for nothing, so the normal piece still needs its full second, while
        // the fast one moves in the first frame after the pause.
        g.run.Step(c.fastFall ? 1 : kFramesPerSecond);
        EXPECT_EQ(g.PieceCells(), Shifted(before, 0, -1)) << c.what << ": it goes on where it stood";
    }
}

TEST(FallTiming, FastFallAtIntervalZeroMovesOneRowEveryFrameUntilItLocks) {
    PieceGame g(ShapeType::O); // rows 12 and 13: twelve rows to fall
    g.piece()->InstantFall();
    const int sounds = g.Played(assets::Sound::DropStep);
    for (int frame = 1; frame <= 12; ++frame) {
        g.run.Step();
        EXPECT_EQ(g.BottomRow(), 12 - frame);
    }
    // The landing piece is remembered because currentShape refers to its successor once the next
    // step has locked it.
    const engine::Ref<TetrisShape> landing = g.game().currentShape;
    g.run.Step();
    EXPECT_FALSE(g.game().currentShape == landing) << "the thirteenth step is refused and locks it";
    EXPECT_EQ(g.Played(assets::Sound::DropStep) - sounds, 13) << "the refused step sounds too";
}

TEST(Locking, ARefusedStepLocksThePieceWhereItStoodAndHandsOverToTheNext) {
    PieceGame g(ShapeType::O);
    const engine::Ref<TetrisShape> landing = g.game().currentShape;
    // Both references are taken before the drop; afterwards piece() and currentShape no longer
    // lead to the piece that landed.
    const engine::Ref<ShapeMovementController> controller = g.piece();
    g.light().wasSelected = true; // as if light failures were under way: the landing starts none
    g.DropNow();
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(landing->enabled());
    for (const auto& block : controller->childBlocks)
        EXPECT_TRUE(block->isLocked);
    const std::vector<std::string> board = g.Board();
    // The top row comes first, so of fourteen rows indices 12 and 13 are rows 1 and 0: the O rests
    // on the floor.
    EXPECT_EQ(board[12], "....##....");
    EXPECT_EQ(board[13], "....##....");
    g.ExpectBlocksOnTheirCells();
}

// ---------------------------------------------------------------- turning

TEST(Turning, AQuarterTurnAboutThePivotEitherWay) {
    struct Case {
        ShapeType kind;
        bool isCw;
        Cells after;
    };
    // The T's bar lies on row 12 about its middle block (4, 12), its nub above at (4, 13); the I
    // lies on row 12 about the corner (4.5, 11.5).
    const Case cases[] = {
        {ShapeType::T, false, {{4, 13}, {4, 12}, {4, 11}, {5, 12}}}, // right end below, nub right
        {ShapeType::T, true, {{4, 11}, {4, 12}, {4, 13}, {3, 12}}},  // right end above, nub left
        {ShapeType::I, true, {{4, 10}, {4, 11}, {4, 12}, {4, 13}}},
        {ShapeType::I, false, {{5, 10}, {5, 11}, {5, 12}, {5, 13}}},
        {ShapeType::O, true, {{4, 12}, {5, 12}, {4, 13}, {5, 13}}},
    };
    for (const Case& c : cases) {
        PieceGame g(c.kind);
        const Cells before = g.PieceCells();
        const int sounds = g.Played(assets::Sound::DropStep);
        g.piece()->RotateClockWise(c.isCw);
        // PieceCells gives its cells in sorted order, so the expected ones are sorted before the
        // comparison.
        EXPECT_EQ(g.PieceCells(), Sorted(c.after)) << ShapeLetter(int(c.kind)) << " isCw " << c.isCw;
        // The O covers the same cells after a turn, so for it the sound is what shows that the
        // turn was accepted.
        EXPECT_EQ(g.Played(assets::Sound::DropStep) - sounds, 1);
        g.piece()->RotateClockWise(!c.isCw);
        EXPECT_EQ(g.PieceCells(), before) << "the opposite turn undoes it";
    }
}

TEST(Turning, FourTurnsComeBackToWholeCells) {
    PieceGame g(ShapeType::S);
    g.FallRows(3);
    const Cells before = g.PieceCells();
    for (int i = 0; i < 4; ++i) {
        g.piece()->RotateClockWise(true);
        // Checked after each quarter, because an offset from whole cells could cancel out by the
        // fourth turn.
        g.ExpectBlocksOnTheirCells();
    }
    EXPECT_EQ(g.PieceCells(), before);
}

TEST(Turning, EveryKindTurnsBothWaysWhereItAppears) {
    for (int kind = 0; kind < 9; ++kind)
        for (const bool isCw : {true, false}) {
            PieceGame g(static_cast<ShapeType>(kind));
            // The sound is counted instead of comparing cells, since a symmetric piece can turn
            // without changing them.
            const int sounds = g.Played(assets::Sound::DropStep);
            g.piece()->RotateClockWise(isCw);
            EXPECT_EQ(g.Played(assets::Sound::DropStep) - sounds, 1)
                << ShapeLetter(kind) << " isCw " << isCw << ": the turn was refused";
        }
}

TEST(Turning, ARefusedTurnLeavesThePieceAsItWasAndIsSilent) {
    PieceGame g(ShapeType::T); // turned either way, its bar would stand on (4, 11)
    // The block at (4, 11) is one row below the T's pivot. Either turn brings an end of the bar
    // there, so both are refused.
    g.Lay({"....#....."}, 11);
    g.run.Step();
    const Cells before = g.PieceCells();
    const engine::Vector3 at = g.game().currentShape->node().position();
    const int sounds = g.Played(assets::Sound::DropStep);
    g.piece()->RotateClockWise(true);
    g.piece()->RotateClockWise(false);
    EXPECT_EQ(g.PieceCells(), before);
    const engine::Vector3 back = g.game().currentShape->node().position();
    EXPECT_NEAR(back.x, at.x, 1e-4) << "turned back about the pivot, within float rounding";
    EXPECT_NEAR(back.y, at.y, 1e-4);
    EXPECT_EQ(g.Played(assets::Sound::DropStep), sounds);
}

// ---------------------------------------------------------------- moving

TEST(Moving, OnlyExactlyOneZeroGoesRight) {
    struct Case {
        engine::Vector2 direction;
        int dx;
    };
    // A direction other than exactly (1, 0) goes left, the zero vector and (2, 0) included.
    // Callers who want no movement must therefore not call at all.
    const Case cases[] = {{{1, 0}, 1},       {{-1, 0}, -1},     {{0, 0}, -1},
                          {{0.999f, 0}, -1}, {{1, 0.001f}, -1}, {{2, 0}, -1}};
    for (const Case& c : cases) {
        PieceGame g(ShapeType::O);
        const Cells before = g.PieceCells();
        g.piece()->MoveHorizontal(c.direction);
        EXPECT_EQ(g.PieceCells(), Shifted(before, c.dx, 0)) << c.direction.x << "," << c.direction.y;
    }
}

TEST(Moving, IntoAWallOrALockedBlockLeavesThePieceExactlyWhereItWasAndIsSilent) {
    struct Case {
        const char* name;
        std::vector<std::string> lay; // rows 12 and 13
        int direction;
        int movesAllowed;
    };
    // The first string is row 13, the second row 12. From columns 4 and 5 the O has four moves to
    // either wall. A block in column 2 stops it at columns 3 and 4, one in column 7 at columns 5
    // and 6.
    const Case cases[] = {
        {"left wall", {"..........", ".........."}, -1, 4},
        {"right wall", {"..........", ".........."}, 1, 4},
        {"locked block", {"..........", "..#......."}, -1, 1},
        {"locked block right", {".......#..", ".........."}, 1, 1},
    };
    for (const Case& c : cases) {
        PieceGame g(ShapeType::O); // columns 4 and 5, rows 12 and 13
        g.Lay(c.lay, 12);
        g.run.Step();
        const Cells start = g.PieceCells();
        g.MoveBy(c.direction * c.movesAllowed);
        const Cells stopped = g.PieceCells();
        EXPECT_EQ(stopped, Shifted(start, c.direction * c.movesAllowed, 0)) << c.name;
        const engine::Vector3 at = g.game().currentShape->node().position();
        const int sounds = g.Played(assets::Sound::DropStep);
        g.MoveBy(c.direction);
        EXPECT_EQ(g.PieceCells(), stopped) << c.name;
        // Position is compared exactly here, unlike after a refused turn: a blocked move must
        // leave no rounding trace.
        EXPECT_EQ(g.game().currentShape->node().position(), at) << c.name;
        EXPECT_EQ(g.Played(assets::Sound::DropStep), sounds) << c.name;
    }
}

TEST(Moving, EverySuccessfulMoveSoundsOnce) {
    PieceGame g(ShapeType::T);
    const int sounds = g.Played(assets::Sound::DropStep);
    // MoveBy goes one cell at a time, so two cells left and one right make three moves and three
    // sounds, although the piece ends just one column away.
    g.MoveBy(-2);
    g.MoveBy(1);
    EXPECT_EQ(g.Played(assets::Sound::DropStep) - sounds, 3);
}
