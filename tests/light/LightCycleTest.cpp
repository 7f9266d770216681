/*
 * Drives the light manager's failure cycle on the real board and checks when it starts, how long
 * it pauses and what stops it. Setting select asks for a cycle, wasSelected says that one is
 * running, and time lists the pauses in seconds from which each wait is drawn. A test lays rows,
 * requests a cycle, runs frames and counts marks in the snapshot, 'f' for a failing block and '#'
 * for a shining one. A test that needs its own pauses must set the list before the request, since
 * it is already consulted in the frame of the first failure.
 */
#include "tests/light/LightFixture.h"

#include <set>

using namespace lampfall;
using namespace lampfalltest;

namespace {
// The cells of the board that show this mark.
Cells Marked(LightGame& g, char mark) {
    // Cells are gathered row by row from row 0, then by column, so two lists are equal when the
    // same cells are marked. The snapshot is indexed row first, whereas a cell holds its column
    // first.
    Cells cells;
    const GameSnapshot s = g.Snap();
    for (int row = 0; row < GridManager::kRows; ++row)
        for (int column = 0; column < GridManager::kColumns; ++column)
            if (s.grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == mark)
                cells.push_back({column, row});
    return cells;
}

// What a landing does while no cycle runs: a request, taken by the manager's next update.
void RequestCycle(LightGame& g) {
    g.light().select = true;
    g.run.Step();
}
} // namespace

// ---------------------------------------------------------------- starting

TEST(FailureCycle, TheFirstLandingOnAnEmptyBoardMakesOneOfItsBlocksFailByTheManagersNextUpdate) {
    LightGame g;
    g.UsePiece(ShapeType::T);
    ASSERT_FALSE(g.light().wasSelected);
    ASSERT_FALSE(g.light().select);
    g.DropNow();
    // The landing and the manager's update fall in the same frame: the game manager, which lets the
    // piece fall, updates before the light manager on the registry.
    EXPECT_TRUE(g.light().wasSelected);
    EXPECT_FALSE(g.light().select) << "the request is taken";
    const Cells landed = Sorted({{3, 0}, {4, 0}, {5, 0}, {4, 1}});
    // Asserted, not just expected, because front() below needs a non-empty list.
    ASSERT_EQ(Marked(g, 'f').size(), 1u);
    EXPECT_TRUE(std::count(landed.begin(), landed.end(), Marked(g, 'f').front()) == 1)
        << "one of the landed piece's blocks fails";
    EXPECT_EQ(Marked(g, '#').size(), 3u);

    // HoldPiece slows only the piece in play when it is called, so it is called again after a
    // landing.
    g.HoldPiece();
    // Nine seconds is less than the ten a failure lasts, so the first block still shows 'f' beside
    // the second.
    g.Seconds(9);
    EXPECT_EQ(Marked(g, 'f').size(), 2u) << "the cycle went on with the piece's other blocks";
    EXPECT_TRUE(g.light().wasSelected);
}

TEST(FailureCycle, PausesAreDrawnFromTheTimeListAndALandingNeitherShortensNorRestartsThem) {
    LightGame g;
    g.Lay({"#########.", "#########."});
    g.Seconds(0.5);
    // A list with one entry makes the random draw certain: every pause is 4 s.
    g.light().time = {4};
    RequestCycle(g);
    const double first = g.world.time().time;
    ASSERT_EQ(Marked(g, 'f').size(), 1u);

    g.Seconds(1);
    g.DropNow(); // the held piece lands a second into the pause
    EXPECT_FALSE(g.light().select) << "no request while a cycle runs";
    EXPECT_EQ(Marked(g, 'f').size(), 1u) << "the landing picked nobody";
    g.HoldPiece();
    // Runs to one frame before the pause ends: with the first failure at 10 s, to 14 s less a
    // frame. The next step must then bring the second failure; a pause restarted by the landing
    // would end near 15 s.
    g.Seconds(first + 4 - kFrame - g.world.time().time);
    EXPECT_EQ(Marked(g, 'f').size(), 1u);
    g.run.Step();
    EXPECT_EQ(Marked(g, 'f').size(), 2u) << "the next failure four seconds after the first";
}

TEST(FailureCycle, EveryPauseOfTheSceneIsDrawnAndEachIsAWholeSecondShorterThanAFailure) {
    LightGame g;
    const std::vector<std::int32_t> pauses = g.light().time;
    ASSERT_FALSE(pauses.empty());
    constexpr int kLaid = 100;
    g.Lay(std::vector<std::string>(kLaid / 10, "##########"));
    g.Seconds(0.5);
    RequestCycle(g);
    // Every laid block that no longer shines was picked, failing or gone.
    const auto picked = [&] { return kLaid - g.CountInGrid('#'); };
    std::set<double> seen;
    double last = g.world.time().time;
    int count = picked();
    // Stops once there are as many different gaps as listed pauses, or at 300 s of game time if
    // some pause is not drawn.
    while (seen.size() < pauses.size() && g.world.time().time < 300) {
        g.run.Step();
        if (picked() == count) continue;
        // The gap is stored unrounded and looked up below as a whole number, so a pick that came a
        // frame late would count as a different pause.
        seen.insert(g.world.time().time - last);
        last = g.world.time().time;
        count = picked();
    }
    for (const std::int32_t pause : pauses) {
        EXPECT_TRUE(seen.count(pause)) << "a pause of " << pause << " s was drawn";
        EXPECT_GT(pause, 0);
        EXPECT_LT(pause, 10) << "failures overlap: several lamps may fail at once";
    }
    // Works together with the lookups above: if 2 and 3 were listed and gaps of 2 and 5 seen, the
    // sizes would match but the lookup of 3 would fail. The listed pauses must be distinct, since
    // a set keeps a repeated one once.
    EXPECT_EQ(seen.size(), pauses.size()) << "no other pause";
}

// ---------------------------------------------------------------- stopping

TEST(FailureCycle, SelectingTheLastCandidateStopsTheCycleAndARescueDoesNotRestartIt) {
    LightGame g(1);
    g.Lay({"#"});
    g.Seconds(0.5);
    RequestCycle(g);
    Block& block = *g.BlockAt(0, 0);
    EXPECT_FALSE(block.isShine);
    // The first pick takes the board's only block, so the cycle starts and stops within the same
    // frame.
    EXPECT_FALSE(g.light().wasSelected) << "no candidate was left";
    EXPECT_FALSE(g.light().select);

    g.TapTool();
    g.TapBlock(block);
    ASSERT_TRUE(block.isShine) << "rescued: a candidate again";
    // Longer than any pause of the scene, so a cycle still running would have picked the block
    // again.
    g.Seconds(20);
    EXPECT_TRUE(block.isShine) << "but no failure starts before the next landing";
    EXPECT_FALSE(g.light().wasSelected);

    g.DropNow();
    EXPECT_TRUE(g.light().wasSelected) << "the next landing starts a new cycle";
    EXPECT_EQ(Marked(g, 'f').size(), 1u);
}

TEST(FailureCycle, SelectBlockWithNoCandidateSelectsNothingAndStops) {
    LightGame g;
    g.Lay({"#"});
    g.Seconds(0.5);
    // The light is put out by hand, without Select(), and the cycle marked as running, so
    // SelectBlock meets a live cycle with nothing to pick.
    g.BlockAt(0, 0)->isShine = false;
    g.light().wasSelected = true;
    g.light().SelectBlock();
    EXPECT_FALSE(g.light().wasSelected);
    EXPECT_FALSE(g.light().select);
    // No expectation follows because returning is the result: a search that kept drawing cells
    // would hang here.
    g.light().SelectBlock(); // the board still has no candidate: it returns at once
}

TEST(FailureCycle, AFailedBlockThatGoesOutAsTheLastCandidateStopsTheCycle) {
    LightGame g;
    g.Lay({"##"});
    g.Seconds(0.5);
    // Outlasts the 10.5 s below, so the cycle's own timer plays no part in the stop.
    g.light().time = {30};
    RequestCycle(g);
    ASSERT_TRUE(g.light().wasSelected);
    const Cells first = Marked(g, 'f');
    ASSERT_EQ(first.size(), 1u);
    // No frame has run since the first pick, so both failures begin at the same game time and are
    // over within the wait below.
    g.light().SelectBlock(); // the other one too: the cycle stops from inside
    EXPECT_FALSE(g.light().wasSelected);
    g.light().wasSelected = true; // as if a landing had started another
    g.Seconds(10.5);
    EXPECT_EQ(Marked(g, 'f').size(), 0u);
    EXPECT_FALSE(g.light().wasSelected) << "the last one to go out stopped it";
}

TEST(FailureCycle, AClearedRowThatTakesTheLastCandidatesStopsItAndTheNextLandingStartsAnother) {
    LightGame g;
    g.UsePiece(ShapeType::I); // flat on columns 3 to 6: it completes the bottom row alone
    g.HoldPiece();
    g.Lay({"###....###"});
    g.Seconds(0.5);
    g.light().time = {30};
    RequestCycle(g);
    ASSERT_TRUE(g.light().wasSelected);
    g.DropNow();
    EXPECT_FALSE(g.light().wasSelected) << "no locked, shining block is left";
    EXPECT_FALSE(g.light().select);
    // Gives the next piece time to come into play; DropNow needs one, hence the assertion.
    g.Seconds(0.5);
    ASSERT_TRUE(g.game().currentShape);
    g.DropNow();
    EXPECT_TRUE(g.light().wasSelected);
    EXPECT_EQ(Marked(g, 'f').size(), 1u);
}

TEST(FailureCycle, GameOverStopsItBeforeTheSweepAndNothingFailsAfterwards) {
    LightGame g;
    engine::Log::StartCapture();
    // The O is brought down before blocks are laid from row 12 up, so it can still land while the
    // piece after it finds its place taken.
    g.UsePiece(ShapeType::O);
    g.FallRows(4);
    g.HoldPiece();
    g.Lay({"...####...", "...####..."}, 12);
    g.Lay({"#########."});
    g.Seconds(0.5);
    // With a pause of 1 s, a cycle that survived the game over would show itself within the 3 s
    // run below.
    g.light().time = {1};
    RequestCycle(g);
    g.DropNow();
    g.run.Step(); // the next piece is refused: the sweep begins
    EXPECT_FALSE(g.light().wasSelected);
    EXPECT_FALSE(g.light().select);
    for (const Block* block : g.world.FindObjectsOfType<Block>()) {
        // Skips blocks that are not locked on the board, such as those of a piece still in play.
        if (!block->node().IsChildOf(*g.game().blockHolder) || !block->isLocked) continue;
        EXPECT_FALSE(block->gameObject().GetComponent<engine::BoxCollider>()->enabled())
            << "every block on the board is breaking";
    }
    g.Seconds(3);
    EXPECT_EQ(g.Snap().state, "GameOverState");
    EXPECT_FALSE(g.grid().isPlaying);
    EXPECT_FALSE(g.light().wasSelected);
    engine::Log::TakeCaptured();
}

TEST(FailureCycle, WithTheTimeScaleAtZeroNeitherThePauseNorAFailureAdvances) {
    LightGame g;
    g.Lay({"##########"});
    g.Seconds(0.5);
    g.light().time = {2};
    RequestCycle(g);
    const Cells first = Marked(g, 'f');
    ASSERT_EQ(first.size(), 1u);
    Block& failing = *g.BlockAt(first[0].column, first[0].row);
    g.Seconds(1.5);

    g.world.time().timeScale = 0;
    // Frames go on running but game time stands still, so 1.5 s of the 2 s pause stay used up.
    g.Seconds(60);
    EXPECT_EQ(Marked(g, 'f'), first) << "no new failure while paused";
    EXPECT_FALSE(Humming(failing));
    EXPECT_EQ(Alpha(failing), 1.0f);

    g.world.time().timeScale = 1;
    // The 0.5 s left of the pause, plus a frame. With the 3 s that follow, the first failure
    // reaches 1.5 + 0.5 + 3 = 5 s, when its hum is heard.
    g.Seconds(0.5 + kFrame);
    EXPECT_EQ(Marked(g, 'f').size(), 2u) << "the pause resumes where it stood";
    g.Seconds(3);
    EXPECT_TRUE(Humming(failing)) << "and so does the failure: 5 s of game time after it began";
}

TEST(FailureCycle, AnEmptyTimeListEndsTheCycleAfterItsFirstFailure) {
    LightGame g;
    g.Lay({"##########"});
    g.Seconds(0.5);
    // The first block is picked before a pause is needed, so an empty list still allows one
    // failure; with nothing to draw the cycle then ends instead of waiting.
    g.light().time.clear();
    RequestCycle(g);
    EXPECT_EQ(Marked(g, 'f').size(), 1u);
    EXPECT_FALSE(g.light().wasSelected) << "stopped, so the next landing can start a new one";
    g.Seconds(5);
    EXPECT_EQ(Marked(g, 'f').size(), 1u);
}

TEST(FailureCycle, RandomCellsCoverTheWholeFieldAndNothingOutsideIt) {
    engine::World world;
    // A fixed seed repeats the same draws on each run, and 2000 of them leave ample room for all
    // 10 columns and 14 rows to turn up.
    world.random().Seed(3);
    LightManager& light = world.CreateObject("light").AddComponent<LightManager>();
    std::set<int> columns, rows;
    for (int i = 0; i < 2000; ++i) {
        columns.insert(light.x());
        rows.insert(light.y());
    }
    // Ten different whole numbers with 0 as the smallest and 9 as the largest can only be 0 to 9
    // without a gap; the set is ordered, so its ends are those limits. The rows are checked
    // likewise.
    EXPECT_EQ(columns.size(), 10u);
    EXPECT_EQ(*columns.begin(), 0);
    EXPECT_EQ(*columns.rbegin(), 9);
    EXPECT_EQ(rows.size(), 14u);
    EXPECT_EQ(*rows.begin(), 0);
    EXPECT_EQ(*rows.rbegin(), 13);
}
