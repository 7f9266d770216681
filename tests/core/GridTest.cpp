/*
 * Checks how positions become cells and how the grid records, tests and moves the blocks on them.
 * Placement tests put one loose block at chosen coordinates and ask whether it fits, and recording
 * is a separate call, so a test decides when the block starts to occupy a cell. The board tests
 * lay locked blocks through the fixture and then call the grid directly. They step a frame only
 * where the blocks have to shine, because laid blocks are recorded at once but start on the next
 * frame.
 */
#include "tests/core/GameFixture.h"

using namespace lampfall;
using namespace lampfalltest;
using engine::Vector2;

// Ties go to the even neighbour, so 0.5 and 2.5 go down but 1.5 goes up. Both axes get the same
// table. A result of negative zero, as -0.5 may give, still compares equal to 0.
TEST(Vector2Extension, RoundsHalvesToTheEvenNumber) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2}, {-0.5f, 0},     {-1.5f, -2},  {3.49f, 3},
                          {3.51f, 4}, {-2.6f, -3}, {7.0f, 7}, {12.9999f, 13}, {-0.0001f, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Vector2Extension::roundVec2({c.in, 0}).x, c.out) << c.in;
        EXPECT_EQ(Vector2Extension::roundVec2({0, c.in}).y, c.out) << c.in;
    }
}

// This border test is looser than `IsValidGridPosition`: 9.9 is inside here though it would round
// to column 10 there, and row 400 passes though the grid refuses row 14. It is static, so no game
// is built.
TEST(GridBorder, HasSidesAndAFloorButNoTop) {
    struct Case {
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {{{0, 0}, true},     {{9, 0}, true},   {{10, 0}, false}, {{-1, 0}, false},
                          {{4, -1}, false},   {{4, 13}, true},  {{4, 14}, true},  {{4, 400}, true},
                          {{-0.5f, 3}, true}, {{9.9f, 3}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(GridManager::InsideBorder(c.p), c.inside) << c.p.x << "," << c.p.y;
}

// A lone block put where the case says, tested as a piece of its own.
class GridPlacement : public ::testing::Test {
  protected:
    // The order of these members matters: both references are initialised from the world inside
    // `g`, so `g` has to be declared first.
    Game g;
    engine::GameObject& loose = g.world.CreateObject("loose");
    engine::GameObject& block = g.world.CreateObject("block", &loose.node());

    GridPlacement() { block.tag = "Block"; }
    // Leaves the block where it was tested, whatever the answer, so a later `UpdateGrid` records
    // the last position tried.
    bool ValidAt(float x, float y) {
        block.node().SetPosition({x, y, 0});
        return g.grid().IsValidGridPosition(loose.node());
    }
};

TEST_F(GridPlacement, RoundsEachBlockToItsCellAndRefusesWallsFloorAndTheRowsAboveTheField) {
    EXPECT_TRUE(ValidAt(-0.5f, 5)) << "-0.5 rounds to column 0";
    EXPECT_FALSE(ValidAt(9.5f, 5)) << "9.5 rounds to column 10";
    EXPECT_TRUE(ValidAt(9.49f, 5));
    EXPECT_FALSE(ValidAt(-0.51f, 5));
    EXPECT_FALSE(ValidAt(4, -0.51f));
    EXPECT_FALSE(ValidAt(4, 13.5f)) << "13.5 rounds to the even 14, above the field";
    EXPECT_TRUE(ValidAt(4, 12.5f)) << "12.5 rounds to the even 12";
}

TEST_F(GridPlacement, ARowOfFourteenOrMoreIsOutsideLikeAWall) {
    EXPECT_TRUE(ValidAt(4, 13));
    EXPECT_FALSE(ValidAt(4, 14));
    EXPECT_FALSE(ValidAt(4, 250));
    // The block is still at row 250 from the last check. Recording it must neither write outside
    // the rows nor mark a cell.
    g.grid().UpdateGrid(loose.node());
    for (const std::string& row : g.Board())
        EXPECT_EQ(row, "..........") << "nothing is recorded above the field";
}

// A piece is tested while its old cells are still recorded, so a block that met its own piece
// there must not count as blocked. The owner is told by the parent object: `Lay` makes a new one
// for each call.
TEST_F(GridPlacement, OverlappingItsOwnCellsIsFineAndAnotherPiecesIsNot) {
    ASSERT_TRUE(ValidAt(2, 3));
    g.grid().UpdateGrid(loose.node());
    EXPECT_TRUE(ValidAt(2, 3)) << "its own recorded cell";
    g.Lay({"#"}, 4);
    EXPECT_FALSE(ValidAt(0, 4)) << "a locked block of another piece";
    EXPECT_TRUE(ValidAt(1, 4));
}

TEST(Grid, UpdateAfterATurnLeavesNoStaleCell) {
    Game g;
    g.StartPlay();
    g.UsePiece(ShapeType::L);
    g.FallRows(2);
    g.piece()->RotateClockWise(false);
    const Cells cells = g.PieceCells();
    Cells marked;
    const std::vector<std::string> board = g.Board();
    for (int line = 0; line < 14; ++line)
        for (int c = 0; c < 10; ++c)
            if (board[static_cast<std::size_t>(line)][static_cast<std::size_t>(c)] == 'o')
                marked.push_back({c, 13 - line});
    EXPECT_EQ(Sorted(marked), cells);
}

// No frame runs here, so the blocks do not shine yet: holding a cell is enough to fill it. Rows
// just outside, -1 and 14, count as not full.
TEST(Grid, ARowIsFullOnlyWithAllTenCellsHeldWhateverPiecesHoldThem) {
    Game g;
    g.Lay({"#########."});
    EXPECT_FALSE(g.grid().IsRowFull(0));
    g.Lay({".........#"});
    EXPECT_TRUE(g.grid().IsRowFull(0)) << "blocks of two pieces";
    EXPECT_FALSE(g.grid().IsRowFull(-1));
    EXPECT_FALSE(g.grid().IsRowFull(14));
}

TEST(Grid, DecreaseRowMovesTheBlocksOneCellAndOneUnitDown) {
    Game g;
    // The picture is two lines high with its bottom on row 4, so the blocks lie on row 5 above an
    // empty row 4.
    g.Lay({"#.#.#.....", ".........."}, 4);
    // Without this frame the blocks would not shine yet and the snapshot would not show them as
    // '#'.
    g.run.Step();
    g.grid().DecreaseRow(5);
    EXPECT_EQ(g.Snap().grid[4], "#.#.#.....");
    EXPECT_EQ(g.Snap().grid[5], "..........");
    g.ExpectBlocksOnTheirCells();
    g.grid().DecreaseRow(0); // there is no row below the floor: nothing moves
    g.grid().DecreaseRow(14);
    EXPECT_EQ(g.Snap().grid[4], "#.#.#.....");
}

// Goes through the conditions one at a time. The falling piece shines but is not locked, a newly
// laid block is locked but does not shine, and only after a frame does one block meet both.
TEST(Grid, ALampIsAvailableOnceALockedShiningBlockIsRecorded) {
    Game g;
    EXPECT_FALSE(g.grid().IsLampAvailable()) << "empty board";
    g.StartPlay();
    EXPECT_FALSE(g.grid().IsLampAvailable()) << "the falling piece shines but has not landed";
    g.Lay({"#"});
    EXPECT_FALSE(g.grid().IsLampAvailable()) << "a block shines from its start";
    g.run.Step();
    EXPECT_TRUE(g.grid().IsLampAvailable());
}
