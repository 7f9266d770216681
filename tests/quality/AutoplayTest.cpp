// The built-in player's planning on boards laid out by hand, and its steering in the real game:
// every piece must come to rest exactly where the plan put it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/Autoplay.h"
#include "app/Json.h"
#include "game/core/GameManager.h"
#include "game/core/GameSnapshot.h"
#include "game/core/Lines.h"
#include "game/core/Managers.h"
#include "game/core/TetrisShape.h"
#include "tests/quality/QualityProgram.h"

extern char** environ;

namespace lampfalltest {
namespace {

using lampfall::Autoplay;
using Shape = Autoplay::Shape;

const Shape kI{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
const Shape kO{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
const Shape kT{{0, 0}, {1, 0}, {1, 1}, {2, 0}};
const Shape kS{{0, 0}, {1, 0}, {1, 1}, {2, 1}};
const Shape kU{{0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}};
const Shape kV{{0, 0}, {0, 1}, {1, 0}};

// Rows top first, as they look: '#' a block.
Autoplay::Board Lay(const std::vector<std::string>& topFirst) {
    std::array<std::string, Autoplay::kRows> rows;
    for (std::size_t i = 0; i < topFirst.size(); ++i)
        rows[topFirst.size() - 1 - i] = topFirst[i];
    return Autoplay::Board::FromRows(rows);
}

struct TurnCase {
    const char* kind;
    Shape shape;
    std::size_t distinct;
};

TEST(AutoplayPlanning, EachKindHasItsDistinctTurns) {
    const TurnCase cases[] = {{"I", kI, 2}, {"O", kO, 1}, {"T", kT, 4},
                              {"S", kS, 2}, {"U", kU, 4}, {"V", kV, 4}};
    for (const TurnCase& c : cases) {
        const std::vector<Shape> turns = Autoplay::Turns(c.shape);
        EXPECT_EQ(turns.size(), c.distinct) << c.kind;
        EXPECT_EQ(turns.front(), c.shape) << c.kind;
        EXPECT_EQ(Autoplay::Turned(Autoplay::Turned(Autoplay::Turned(Autoplay::Turned(c.shape)))), c.shape)
            << c.kind;
    }
}

TEST(AutoplayPlanning, BoardFeaturesAndClearing) {
    Autoplay::Board board = Lay({
        "#.........",
        "..........",
        "##########",
        "#.#######.",
    });
    EXPECT_EQ(board.Height(0), 4);
    EXPECT_EQ(board.Height(1), 2);
    EXPECT_EQ(board.Height(9), 2);
    // (1,0) and (9,0) under the full row, and column 0's two empty cells under its top block.
    EXPECT_EQ(board.Holes(), 3);
    EXPECT_EQ(board.ClearFullRows(), 1);
    EXPECT_EQ(board.Height(0), 3);
    EXPECT_TRUE(board.Filled(0, 2));
    EXPECT_FALSE(board.Filled(0, 1));
}

TEST(AutoplayPlanning, APieceLandsOnWhatIsBelowIt) {
    const Autoplay::Board board = Lay({
        "...#......",
        "..........",
        "#.........",
    });
    EXPECT_EQ(Autoplay::LandingRow(board, kO, 5), 0);
    EXPECT_EQ(Autoplay::LandingRow(board, kO, 0), 1);            // on the block in column 0
    EXPECT_EQ(Autoplay::LandingRow(board, kO, 2), 3);            // on the block at row 2, not under it
    EXPECT_EQ(Autoplay::LandingRow(board, kI, 7), std::nullopt); // four wide does not fit from column 7
}

TEST(AutoplayPlanning, TheBestPlacementCompletesRowsAndLeavesNoHole) {
    // A well one wide and four deep at column 6: the upright I fills it and clears four rows.
    const Autoplay::Board well = Lay({
        "######.###",
        "######.###",
        "######.###",
        "######.###",
    });
    const auto best = Autoplay::Best(well, kI, nullptr, {});
    ASSERT_TRUE(best);
    EXPECT_EQ(best->shape, Autoplay::Turned(kI));
    EXPECT_EQ(best->column, 6);
    EXPECT_EQ(best->row, 0);

    // The O fits the two-wide gap flush; anywhere else it leaves a hole or a tower.
    const Autoplay::Board gap = Lay({
        "###..#####",
    });
    const auto o = Autoplay::Best(gap, kO, nullptr, {});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->column, 3);
}

TEST(AutoplayPlanning, LookingAheadKeepsTheWellForThePieceThatFitsIt) {
    // Alone, the T would go into the one-wide well and leave holes; with an I coming next, the
    // plan leaves the well to it.
    const Autoplay::Board board = Lay({
        "####.#####",
        "####.#####",
        "####.#####",
        "####.#####",
    });
    const auto withI = Autoplay::Best(board, kT, &kI, {});
    ASSERT_TRUE(withI);
    EXPECT_FALSE(withI->column <= 4 && withI->column + 2 >= 4 && withI->row <= 3)
        << "the T took the I's well";
}

TEST(AutoplayPlanning, AFullFieldLeavesNoPlacement) {
    std::vector<std::string> rows(Autoplay::kRows, "#########.");
    rows[0] = "##########";
    EXPECT_FALSE(Autoplay::Best(Lay(rows), kO, nullptr, {}));
}

bool StandsAsPlanned(const lampfall::GameSnapshot& s, const Autoplay::Placement& planned) {
    for (int drop = 0; drop <= planned.row; ++drop) {
        const bool all =
            std::all_of(planned.shape.begin(), planned.shape.end(), [&](const Autoplay::Cell& c) {
                const char mark = s.grid[static_cast<std::size_t>(planned.row - drop + c.row)]
                                        [static_cast<std::size_t>(planned.column + c.column)];
                return mark == '#' || mark == 'f';
            });
        if (all) return true;
    }
    return false;
}

// In the real game: each piece the player took somewhere comes to rest on exactly the cells it
// planned, so its turns and moves do what it thinks they do.
TEST(AutoplaySteering, EveryPieceComesToRestWherePlanned) {
    QualityProgram program(HeadlessOptions(5, ":memory:", true));
    Autoplay& player = *program.app().autoplay();
    player.settings().popUpChance = 0;
    player.settings().rescueLamps = false; // every action goes to the pieces

    engine::Ref<lampfall::TetrisShape> falling;
    std::optional<Autoplay::Placement> planned;
    int linesAtPlan = 0;
    int checked = 0;
    for (int frame = 0; frame < 20'000 && checked < 60 && program.Step(); ++frame) {
        const lampfall::GameManager* game = lampfall::Managers::Game();
        lampfall::TetrisShape* now = game ? game->currentShape.get() : nullptr;
        if (now == falling.get()) continue;
        lampfall::GameSnapshot s;
        // The piece before has landed; with no row cleared it stands on the board in the planned
        // turn and columns: on the planned row, or lower where a failing block went out under it.
        if (planned && lampfall::GameSnapshot::Take(program.world(), s) &&
            lampfall::Lines::lines == linesAtPlan) {
            EXPECT_TRUE(StandsAsPlanned(s, *planned)) << "piece " << checked << ": planned at column "
                                                      << planned->column << ", row " << planned->row;
            ++checked;
        }
        falling = now;
        planned.reset();
        if (now) {
            program.Step(); // the player plans on its next look
            planned = player.target();
            linesAtPlan = lampfall::Lines::lines;
        }
    }
    EXPECT_GE(checked, 40);
    EXPECT_FALSE(program.broken());
}

// The command line a demo runs with: the program starts on the start screen, the player presses
// play and clears rows, and the run ends with its frame count.
TEST(AutoplayProgram, PlaysFromTheCommandLine) {
    const std::string out = FreshStorePath("autoplay-program") + ".json";
    std::vector<std::string> args{LAMPFALL_EXE, "--headless", "--autoplay", "--prefs", ":memory:", "--seed",
                                  "3",          "--frames",   "4000",       "--dump",  out};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, LAMPFALL_EXE, nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<lampfall::Json> state = lampfall::ParseJson(text.str());
    ASSERT_TRUE(state) << text.str();
    // The run's frames, those under an advert it watched included; the state counts the game's.
    EXPECT_NEAR(state->at("realtime").get<double>(), 4000 / 60.0, 1e-6);
    EXPECT_LE(state->at("frame"), 4000);
    EXPECT_EQ(state->at("scene"), 2);
    const lampfall::Json* lines = lampfall::FindPath(*state, "game.lines");
    ASSERT_NE(lines, nullptr);
    EXPECT_GT(*lines, 0);
}

} // namespace
} // namespace lampfalltest
