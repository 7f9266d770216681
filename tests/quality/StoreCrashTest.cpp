// The store survives the game being killed while it writes. The real program runs a script that
// sets four values (two ints, a float and a long string) in rounds and reports each finished round
// on standard output; the test reads some rounds' reports, kills the program with SIGKILL, and
// reopens the store. It must open as a store of ours, hold every value of every reported round, and
// hold exactly what some point of the write sequence left: no value torn, none from the future.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/economy/PrefKeys.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "tests/quality/ProgramProcess.h"
#include "tests/quality/QualityProgram.h"

namespace lampfalltest {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 240;
// A report arrives after its round; the program can be this far ahead when the kill lands, so the
// kill is aimed early enough that it always lands while the program is still writing.
constexpr int kLatestKill = kRounds - 60;
constexpr std::size_t kTextLength = 6000; // spans several database pages

// What the store holds of the four keys.
struct Held {
    int money = 0;
    int lamps = 0;
    float timeSpent = 0;
    std::string buttonPos;
    bool operator==(const Held&) const = default;
};

// The values written in round `round` of run `run`: every run writes values of its own, and every
// text is different all along its length, so a text put together from two writes shows.
int Number(int run, int round) {
    return run * 1000 + round + 1;
}

float Seconds(int run, int round) {
    return static_cast<float>(run % 64 * 1000 + round) + 0.5f;
}

std::string Text(int run, int round) {
    const int n = Number(run, round);
    std::string alphabet(26, ' ');
    for (int i = 0; i < 26; ++i)
        alphabet[static_cast<std::size_t>(i)] = static_cast<char>('a' + (n + i) % 26);
    std::string text = std::to_string(n) + "-";
    while (text.size() < kTextLength)
        text += alphabet;
    return text;
}

// The store after one more set of the run: set number `write`, counted from 0.
void ApplyWrite(Held& held, int run, int write) {
    const int round = write / 4;
    switch (write % 4) {
    case 0:
        held.money = Number(run, round);
        break;
    case 1:
        held.lamps = Number(run, round);
        break;
    case 2:
        held.timeSpent = Seconds(run, round);
        break;
    default:
        held.buttonPos = Text(run, round);
        break;
    }
}

std::string WriterScript(const fs::path& folder, int run) {
    const fs::path path = folder / ("writer-" + std::to_string(run) + ".txt");
    std::ofstream out(path);
    using namespace lampfall::prefkeys;
    for (int round = 0; round < kRounds; ++round) {
        out << "pref set " << Money.name << " int " << Number(run, round) << "\n"
            << "pref set " << Lamps.name << " int " << Number(run, round) << "\n"
            << "pref set " << TimeSpent.name << " float " << Seconds(run, round) << "\n"
            << "pref set " << ButtonPos.name << " string " << Text(run, round) << "\n"
            << "dump -\n";
    }
    return path.string();
}

// Blocks until at least `rounds` reports have come, or the writer's output ends; the whole reports
// read.
int ReadReports(int fd, int rounds) {
    int lines = 0;
    char buffer[8192];
    while (lines < rounds) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i)
            lines += buffer[i] == '\n' ? 1 : 0;
    }
    return lines;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool AnyMovedAside(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".broken-") != std::string::npos) return true;
    return false;
}

Held Read(const engine::Preferences& store) {
    using namespace lampfall::prefkeys;
    return {.money = store.Get(Money),
            .lamps = store.Get(Lamps),
            .timeSpent = store.Get(TimeSpent),
            .buttonPos = store.Get(ButtonPos)};
}

std::string Describe(const Held& h) {
    return "Money " + std::to_string(h.money) + ", Lamps " + std::to_string(h.lamps) + ", timeSpent " +
           std::to_string(h.timeSpent) + ", ButtonPos " + h.buttonPos.substr(0, 12) + "... (" +
           std::to_string(h.buttonPos.size()) + " characters)";
}

// The number of sets of the run that explains what the store holds, at least `confirmed`.
std::optional<int> WritesExplaining(const Held& found, Held held, int run, int confirmed) {
    for (int writes = 0; writes <= 4 * kRounds; ++writes) {
        if (writes >= confirmed && held == found) return writes;
        if (writes < 4 * kRounds) ApplyWrite(held, run, writes);
    }
    return std::nullopt;
}

TEST(StoreCrash, KilledWhileWritingTheStoreOpensAndKeepsEveryFinishedSetWhole) {
    const int kills = static_cast<int>(Knob("LAMPFALL_CRASH_KILLS", 20));
    std::mt19937 random(static_cast<std::uint32_t>(Knob("LAMPFALL_CRASH_SEED", 1)));
    const fs::path store = FreshStorePath("crash");
    const fs::path folder = store.parent_path();
    engine::Log::SetQuiet(true);

    Held before;
    int killedMidWrite = 0, killedAtStart = 0;
    for (int run = 0; run < kills; ++run) {
        const std::string script = WriterScript(folder, run);
        const fs::path errors = folder / "errors.txt";
        // One kill in five lands at start-up, while the program loads or opens the store.
        const int wanted = std::bernoulli_distribution(0.2)(random)
                               ? 0
                               : std::uniform_int_distribution<int>(1, kLatestKill)(random);
        ProgramProcess writer = StartProgram(
            {"--headless", "--seed", "1", "--prefs", store.string(), "--script", script}, errors.string());
        ASSERT_GT(writer.pid, 0) << "cannot start " << LAMPFALL_EXE;
        const int confirmed = wanted > 0 ? ReadReports(writer.output, wanted) : 0;
        kill(writer.pid, SIGKILL);
        const int status = WaitForEnd(writer);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "run " << run << ": the writer ended before the kill; aim the kill earlier";
        // One read may bring a report more than was waited for; every whole line counts.
        ASSERT_GE(confirmed, wanted) << "run " << run << ": the writer stopped reporting";
        ++(wanted > 0 ? killedMidWrite : killedAtStart);

        const std::string complaints = ReadText(errors);
        EXPECT_EQ(complaints.find("preferences:"), std::string::npos) << "run " << run << ": " << complaints;
        auto reopened = engine::Preferences::OpenFile(store.string());
        ASSERT_EQ(reopened->path(), store.string())
            << "run " << run << ": the store did not open on its file";
        ASSERT_FALSE(AnyMovedAside(folder)) << "run " << run << ": the store was set aside as broken";
        const Held found = Read(*reopened);
        const std::optional<int> writes = WritesExplaining(found, before, run, 4 * confirmed);
        ASSERT_TRUE(writes) << "run " << run << ", killed after " << confirmed
                            << " reported rounds: the store holds " << Describe(found)
                            << ", which no point after the reported rounds left";
        before = found;
    }
    std::cout << "store crash: " << kills << " kills (" << killedMidWrite << " while writing, "
              << killedAtStart << " at start-up); every reopen found a whole store with every reported set\n";
    engine::Log::SetQuiet(false);
}

} // namespace
} // namespace lampfalltest
