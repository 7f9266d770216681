#include "tests/core/GameFixture.h"

#include "game/core/GameOverState.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {
// The blink lasts half a second; stepping this many frames after a drop reaches the frame in which
// rows fall and the next piece appears.
constexpr int kRowBlinkFrames = kFramesPerSecond / 2;

// A game under way whose next piece is an I stood upright in column 0, ready to drop.
struct ClearingGame : Game {
    ClearingGame() {
        StartPlay();
        UsePiece(ShapeType::I);
        piece()->RotateClockWise(true); // column 4, rows 10 to 13
        MoveBy(-4);
    }
    int Lamps() { return world.prefs().GetInt("Lamps"); }
};
} // namespace

TEST(Clearing, RowsThreeAndFiveWithFourNotFull) {
    ClearingGame g;
    g.Lay({
        ".####.....", // 6
        ".#########", // 5
        ".####.####", // 4: one gap left after the I
        ".#########", // 3
        "#########.", // 2
        "#########.", // 1
        "#########.", // 0
    });
    g.run.Step();
    g.light().wasSelected = true; // as if light failures were under way: the landing starts none
    g.DropNow(); // the I lands in column 0, rows 3 to 6
    EXPECT_FALSE(g.game().currentShape) << "the next piece waits while the rows blink out";
    // Board lists the top row first, so of seven rows index 1 is row 5.
    EXPECT_EQ(g.Board(7)[1], "..........") << "row 5 is emptied at once";
    g.run.Step(kRowBlinkFrames);
    const std::vector<std::string> board = g.Board(7);
    EXPECT_EQ(board, (std::vector<std::string>{
                         "..........",
                         "..........",
                         "#####.....", // row 6 dropped two
                         "#####.####", // row 4 dropped one
                         "#########.",
                         "#########.",
                         "#########.",
                     }));
    g.ExpectBlocksOnTheirCells();
    EXPECT_TRUE(g.game().currentShape) << "the next piece follows the drop";
    EXPECT_EQ(g.score().currentScore, 240);
    EXPECT_EQ(Lines::lines, 2);
    EXPECT_EQ(g.Lamps(), 2);
}

TEST(Clearing, PointsLampsAndLinesPerRowWithNoBonus) {
    struct Case {
        int rows;
        int points;
        bool lightCycleGoesOn; // stops once no locked, shining block is left
    };
    const Case cases[] = {{1, 120, true}, {2, 240, true}, {3, 360, true}, {4, 480, false}};
    for (const Case& c : cases) {
        ClearingGame g;
        g.Lay(std::vector<std::string>(static_cast<std::size_t>(c.rows), ".#########"));
        g.run.Step();
        g.light().wasSelected = true; // a failure cycle under way
        // The lamp count is kept in prefs, so the gain is measured as a difference and not as an
        // absolute number.
        const int lamps = g.Lamps();
        g.DropNow();
        EXPECT_EQ(g.Played(assets::Sound::LineClear), 1) << c.rows;
        EXPECT_EQ(g.light().wasSelected, c.lightCycleGoesOn) << c.rows;
        g.run.Step(kRowBlinkFrames);
        EXPECT_EQ(g.score().currentScore, c.points) << c.rows;
        EXPECT_EQ(g.Lamps() - lamps, c.rows) << c.rows;
        EXPECT_EQ(Lines::lines, c.rows) << c.rows;
        EXPECT_EQ(g.world.prefs().GetInt("totalScore"), c.points) << c.rows;
        // The I's blocks above the cleared rows are all that is left, dropped to the floor.
        const std::vector<std::string> board = g.Board(4);
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(board[static_cast<std::size_t>(3 - row)],
                      row < 4 - c.rows ? "#........." : "..........")
                << c.rows << " rows, row " << row;
    }
}

TEST(Clearing, APieceWithNoBlockLeftIsRemovedOnceItsBlocksHaveBrokenThemselves) {
    ClearingGame g;
    g.Lay({".#########", ".#########", ".#########", ".#########"});
    g.run.Step();
    // The reference is taken before the drop, since currentShape moves on to the next piece. It
    // turns false once the object is destroyed.
    const engine::Ref<engine::GameObject> dropped = g.game().currentShape->gameObject();
    g.DropNow();
    EXPECT_TRUE(dropped) << "its blocks are still blinking out";
    g.run.Step(kRowBlinkFrames);
    EXPECT_FALSE(dropped) << "all four broke within the half second, so the same placement removed it";
    EXPECT_EQ(g.game().blockHolder->childCount(), 1) << "only the new piece is left in the playfield";
}

// ---------------------------------------------------------------- the game-over sweep

namespace {
// A game whose next piece will appear on taken cells.
struct ToppedOutGame : Game {
    ToppedOutGame() {
        engine::Log::StartCapture();
        StartPlay();
        UsePiece(ShapeType::O);
        // The O must leave rows 12 and 13 before blocks are laid there. It then lands far below
        // them, and its successor enters on columns that are already taken.
        FallRows(4);
        Lay({"...####...", "...####..."}, 12);
        run.Step();
    }
    ~ToppedOutGame() { engine::Log::TakeCaptured(); }
    int Count(const std::vector<std::string>& lines, const char* line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};
} // namespace

TEST(GameOver, APieceEnteringOntoTakenCellsEndsTheGameWithTheSweep) {
    ToppedOutGame g;
    g.DropNow();
    ASSERT_TRUE(g.game().currentShape) << "the next piece is made at once";
    // The refusal needs this step: DropNow leaves the new piece in place, and the checks that
    // follow describe the frame in which it is turned away.
    g.run.Step(); // and refused before its first frame
    EXPECT_FALSE(g.game().currentShape) << "the refused piece is destroyed";
    EXPECT_EQ(g.Count(engine::Log::TakeCaptured(), "GameOver"), 1);
    EXPECT_TRUE(g.grid().lockPanel->activeSelf());
    EXPECT_EQ(g.Played(assets::Sound::Lose), 1);
    EXPECT_TRUE(g.grid().dontTouch);
    for (const std::string& row : g.Board())
        EXPECT_EQ(row, "..........") << "every block left the grid at once";
    for (const auto* box : g.world.FindObjectsOfType<engine::BoxCollider>())
        EXPECT_FALSE(box->node().IsChildOf(*g.game().blockHolder))
            << "every block started breaking in the same frame";
    EXPECT_EQ(g.Snap().state, "GamePlayState");
    EXPECT_TRUE(g.grid().isPlaying);
}

TEST(GameOver, TheGameOverStateComesAfterBothWaitsAndTheStatisticsAreWrittenOnce) {
    ToppedOutGame g;
    g.world.prefs().SetInt("numberOfGames", 4);
    g.DropNow();
    g.run.Step();
    const double swept = g.world.time().time;
    while (g.Snap().state != "GameOverState")
        g.run.Step();
    // The two waits add up to 1.15 s. Each can end only on a frame boundary, so the state may come
    // slightly late but never early; 1e-9 absorbs rounding in the subtraction.
    EXPECT_GE(g.world.time().time - swept, 1.15 - 1e-9);
    EXPECT_LT(g.world.time().time - swept, 1.15 + 3 * kFrame);
    EXPECT_FALSE(g.grid().isPlaying);
    EXPECT_FALSE(g.game().isGameActive);
    EXPECT_EQ(g.game().blockHolder->childCount(), 0) << "every piece is gone";
    for (const auto& shape : g.spawner().shapeTypes)
        EXPECT_FLOAT_EQ(shape->GetComponent<ShapeMovementController>()->transitionInterval, 1.0f);
    // Five more seconds give a repeated write the chance to show: the count must go from 4 to 5
    // and no further.
    g.run.Step(5 * kFramesPerSecond);
    EXPECT_EQ(g.world.prefs().GetInt("numberOfGames"), 5);
    EXPECT_FALSE(g.game().currentShape) << "nothing falls after the game";
    EXPECT_TRUE(g.spawner().nextShape) << "the preview stays until the scene changes";
}

// ---------------------------------------------------------------- blocks breaking

TEST(BlockBreaking, FlickersThenFadesStepByStepAndDestroysItself) {
    struct Case {
        bool gameover;
        float lastAlpha; // the fade factor to the power of the number of fade steps
        int waits;       // two per flicker, one per fade step
        double seconds;
    };
    // An ordinary break halves alpha five times, 0.5^5 = 0.03125, and takes 0.2 + 0.05 = 0.25 s.
    // At game over nine steps of 0.7 give 0.040353607 after 0.4 + 0.45 = 0.85 s.
    const Case cases[] = {{false, 0.03125f, 2 * 2 + 5, 2 * 0.1 + 5 * 0.01},
                          {true, 0.040353607f, 10 * 2 + 9, 10 * 0.04 + 9 * 0.05}};
    for (const Case& c : cases) {
        Game g;
        // A wait can overrun by up to a frame, so frames must be short against the 0.01 s fade
        // steps. With nine waits the tolerance is 10 / 1024, just under 0.01 s.
        constexpr double frame = 1.0 / 1024;
        g.run.SetFrameSeconds(frame);
        g.Lay({"#"});
        g.run.Step();
        const engine::Ref<engine::GameObject> block = g.grid().gameGridcol[0].row[0]->gameObject();
        const engine::SpriteRenderer* sprite = block->GetComponent<engine::SpriteRenderer>();
        const double start = g.world.time().time;
        block->GetComponent<Block>()->StartDestroyBlock(c.gameover);
        EXPECT_FALSE(block->GetComponent<engine::BoxCollider>()->enabled()) << "it takes no more presses";
        float lastAlpha = 1;
        for (int i = 0; i < 4096 && block; ++i) {
            // Alpha is read before the step because the step may destroy the block and its sprite.
            // The value kept is therefore the last one shown.
            lastAlpha = sprite->color.a;
            g.run.Step();
        }
        EXPECT_FALSE(block);
        EXPECT_NEAR(lastAlpha, c.lastAlpha, 1e-5) << "gameover " << c.gameover;
        EXPECT_NEAR(g.world.time().time - start, c.seconds, (c.waits + 1) * frame)
            << "gameover " << c.gameover;
    }
}
