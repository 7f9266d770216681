// The store keeps every event whole when the game dies in the middle of one. The real program plays
// a script of purchases in the shop and games played to their end, and reports the store after each
// event on standard output. It is killed in two ways: by the store's own fault point (builds with
// tests), right after one chosen write statement, so that every point between the statements of
// every event is hit; and with SIGKILL from outside at random moments. After each kill the reopened
// store must hold exactly what the run held after some event: all of an event or none of it. In the
// player's terms: coins + price x lamps stays what the player started with, and the statistics are
// those of a whole number of games.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/Json.h"
#include "game/economy/PrefKeys.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "game/scenes/GameInterface.h"
#include "tests/quality/ProgramProcess.h"
#include "tests/quality/QualityProgram.h"

namespace lampfalltest {
namespace {

namespace fs = std::filesystem;
using lampfall::Json;

constexpr int kStartingCoins = 1000;
constexpr int kRounds = 3; // each: two purchases, then a game played to its end
const int kPrice = lampfall::GameInterfaceSettings{}.lampPrice;
constexpr int kRunsAtOnce = 4;

// No input during play, so no row is cleared and lamps come from the shop only; no advert fills,
// so none covers the restart button and no coin comes from one.
std::string EventScript(const fs::path& folder) {
    const fs::path path = folder / "events.txt";
    std::ofstream out(path);
    // The HUD takes presses once it has faded in.
    out << "pref set " << lampfall::prefkeys::Money.name << " int " << kStartingCoins << "\ndump -\nframes 8\n";
    for (int round = 0; round < kRounds; ++round) {
        for (int purchase = 0; purchase < 2; ++purchase)
            out << "click shopButton\nframes 8\nclick buyButton\nframes 8\ndump -\n";
        out << "wait 100\ndump -\nclick restartButton\nframes 30\n";
    }
    return path.string();
}

ProgramProcess StartEvents(const std::string& store, const std::string& script, const std::string& errors,
                           const std::vector<std::string>& environment = {}) {
    return StartProgram({"--headless", "--seed", "1", "--dt", "0.25", "--scene", "2", "--ad-mode", "nofill",
                         "--prefs", store, "--script", script},
                        errors, environment);
}

// The keys the events change.
struct Record {
    int money = 0;
    int lamps = 0;
    int games = 0;
    int highScore = 0;
    int maxLevel = 0;
    float timeSpent = 0;
    bool operator==(const Record&) const = default;
    std::string Describe() const {
        return "Money " + std::to_string(money) + ", Lamps " + std::to_string(lamps) + ", numberOfGames " +
               std::to_string(games) + ", highScore " + std::to_string(highScore) + ", MaxLevel " +
               std::to_string(maxLevel) + ", timeSpent " + std::to_string(timeSpent);
    }
};

Record FromReport(const Json& report) {
    using namespace lampfall::prefkeys;
    const auto number = [&report](const char* key) {
        const Json* value = lampfall::FindPath(report, std::string("prefs.") + key);
        return value && value->is_number() ? value->get<double>() : 0.0;
    };
    return {.money = static_cast<int>(number(Money.name)),
            .lamps = static_cast<int>(number(Lamps.name)),
            .games = static_cast<int>(number(NumberOfGames.name)),
            .highScore = static_cast<int>(number(HighScore.name)),
            .maxLevel = static_cast<int>(number(MaxLevel.name)),
            .timeSpent = static_cast<float>(number(TimeSpent.name))};
}

Record Reopened(const std::string& store) {
    using namespace lampfall::prefkeys;
    const std::unique_ptr<engine::Preferences> prefs = engine::Preferences::OpenFile(store);
    EXPECT_EQ(prefs->path(), store) << "the store did not open on its file";
    return {.money = prefs->Get(Money),
            .lamps = prefs->Get(Lamps),
            .games = prefs->Get(NumberOfGames),
            .highScore = prefs->Get(HighScore),
            .maxLevel = prefs->Get(MaxLevel),
            .timeSpent = prefs->Get(TimeSpent)};
}

// The two rules a player would check.
void ExpectWholeEvents(const Record& found, const std::vector<Record>& states, const std::string& what) {
    EXPECT_EQ(found.money + kPrice * found.lamps, kStartingCoins)
        << what << ": coins + price x lamps changed: " << found.Describe();
    bool aStateOfTheRun = false;
    for (const Record& state : states)
        aStateOfTheRun = aStateOfTheRun || (state.games == found.games && state.timeSpent == found.timeSpent);
    EXPECT_TRUE(aStateOfTheRun) << what << ": the statistics " << found.Describe()
                                << " are not those of a whole number of games";
}

class StoreEventKill : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        store_ = FreshStorePath("event-kill");
        folder_ = fs::path(store_).parent_path();
        script_ = EventScript(folder_);
        errors_ = (folder_ / "errors.txt").string();
    }
    void TearDown() override { engine::Log::SetQuiet(false); }

    void FreshStore() const {
        for (const char* side : {"", "-wal", "-shm"})
            fs::remove(store_ + side);
    }

    // The store after each event of a run nobody kills.
    std::vector<Record> Reference() const {
        FreshStore();
        ProgramProcess program = StartEvents(store_, script_, errors_);
        LineReader reports(program.output);
        std::vector<Record> states;
        while (const std::optional<std::string> line = reports.Next())
            if (const std::optional<Json> report = lampfall::ParseJson(*line)) states.push_back(FromReport(*report));
        const int status = WaitForEnd(program);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run ended with status " << status;
        return states;
    }

    struct PointKill {
        int statement;
        std::string store;
        ProgramProcess program;
    };
    PointKill StartPointKill(int statement) const {
        const std::string store = (folder_ / ("point-" + std::to_string(statement) + ".sqlite3")).string();
        const std::string errors = store + ".errors.txt";
        return {
            statement, store,
            StartEvents(store, script_, errors, {"LAMPFALL_STORE_FAULT=kill:" + std::to_string(statement)})};
    }

    std::string store_;
    fs::path folder_;
    std::string script_;
    std::string errors_;
};

TEST_F(StoreEventKill, AKillDuringAPurchaseOrAGameOverLeavesAllOfTheEventOrNoneOfIt) {
    const std::vector<Record> states = Reference();
    ASSERT_EQ(states.size(), static_cast<std::size_t>(1 + 3 * kRounds)) << "every event reported";
    for (std::size_t i = 0; i < states.size(); ++i)
        ExpectWholeEvents(states[i], states, "event " + std::to_string(i) + " of the run nobody killed");
    ASSERT_EQ(states.back().games, kRounds);
    ASSERT_EQ(states.back().lamps, 2 * kRounds);

    // Killed right after write statement N, for every N the run makes; a few runs at a time, each
    // on a store of its own.
    int pointKills = 0;
    bool pastTheLastStatement = false;
    for (int first = 1; !pastTheLastStatement; first += kRunsAtOnce) {
        std::vector<PointKill> runs;
        for (int statement = first; statement < first + kRunsAtOnce; ++statement)
            runs.push_back(StartPointKill(statement));
        for (PointKill& run : runs) {
            const std::string what = "killed after statement " + std::to_string(run.statement);
            ASSERT_GT(run.program.pid, 0) << "cannot start " << LAMPFALL_EXE;
            LineReader reader(run.program.output);
            std::size_t reports = 0;
            while (reader.Next())
                ++reports;
            const int status = WaitForEnd(run.program);
            if (WIFEXITED(status)) {
                ASSERT_EQ(reports, states.size()) << what << ": the run ended early";
                pastTheLastStatement = true;
                continue;
            }
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << what << ": status " << status;
            ++pointKills;
            // The script's first set is one statement, its own commit; every event after it is a
            // batch, and the one under way when the kill came must have left nothing.
            const Record& expected = states[reports == 0 ? 0 : reports - 1];
            const Record found = Reopened(run.store);
            EXPECT_EQ(found, expected) << what << ", " << reports << " events reported: found "
                                       << found.Describe() << ", expected " << expected.Describe();
            ExpectWholeEvents(found, states, what);
        }
    }
    EXPECT_GT(pointKills, 3 * kRounds) << "every event has statements to be killed after";

    // SIGKILL from outside, at random moments of the run: the store holds a state at or after the
    // last event reported.
    const int outsideKills = static_cast<int>(Knob("LAMPFALL_EVENT_KILLS", 8));
    std::mt19937 random(static_cast<std::uint32_t>(Knob("LAMPFALL_CRASH_SEED", 1)));
    for (int run = 0; run < outsideKills; ++run) {
        FreshStore();
        ProgramProcess program = StartEvents(store_, script_, errors_);
        LineReader reader(program.output);
        const int wanted = std::uniform_int_distribution<int>(1, static_cast<int>(states.size()) - 1)(random);
        std::size_t reports = 0;
        while (static_cast<int>(reports) < wanted && reader.Next())
            ++reports;
        usleep(std::uniform_int_distribution<useconds_t>(0, 30000)(random));
        kill(program.pid, SIGKILL);
        WaitForEnd(program);
        const Record found = Reopened(store_);
        const std::string what =
            "run " + std::to_string(run) + ", killed after " + std::to_string(reports) + " reported events";
        ExpectWholeEvents(found, states, what);
        std::size_t atOrAfter = 0;
        for (std::size_t i = reports == 0 ? 0 : reports - 1; i < states.size(); ++i)
            atOrAfter += states[i] == found ? 1 : 0;
        EXPECT_GT(atOrAfter, 0u) << what << ": the store lost a reported event: " << found.Describe();
    }
    std::cout << "store event kills: " << pointKills << " at every write statement of " << 2 * kRounds
              << " purchases and " << kRounds << " game overs, " << outsideKills
              << " from outside at random moments; every reopen held whole events (coins + " << kPrice
              << " x lamps = " << kStartingCoins << ", statistics of whole games)\n";
}

} // namespace
} // namespace lampfalltest
