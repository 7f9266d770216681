// A run recorded with --record and played back with --script reaches the same state in every frame
// checked, and the same picture at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ProgramRun.h"

using lampfall_test::Lampfall;
using lampfall_test::ProgramRun;
using lampfall_test::ReadFile;

namespace {

std::string TempFile(const std::string& name) {
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    return (std::filesystem::path(testing::TempDir()) / (std::to_string(getpid()) + "-" + test + "-" + name))
        .string();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The frames a script's `frames N` lines run, in all.
long FramesIn(const std::string& script) {
    long frames = 0;
    for (const std::string& line : Lines(script))
        if (line.starts_with("frames ")) frames += std::stol(line.substr(7));
    return frames;
}

// The script with `dump -` after each of the given frames, its runs of frames split where needed.
std::string WithDumpsAt(const std::string& script, const std::set<long>& at) {
    std::vector<std::string> out;
    long frame = 0;
    for (const std::string& line : Lines(script)) {
        if (!line.starts_with("frames ")) {
            out.push_back(line);
            continue;
        }
        long left = std::stol(line.substr(7));
        while (left > 0) {
            const auto next = at.upper_bound(frame);
            const long step = next == at.end() ? left : std::min(left, *next - frame);
            out.push_back("frames " + std::to_string(step));
            frame += step;
            left -= step;
            if (at.contains(frame)) out.push_back("dump -");
        }
    }
    return Joined(out);
}

// The frames after which the script dumps the state.
std::set<long> DumpFrames(const std::string& script) {
    std::set<long> at;
    long frame = 0;
    for (const std::string& line : Lines(script)) {
        if (line.starts_with("frames ")) frame += std::stol(line.substr(7));
        if (line == "dump -") at.insert(frame);
    }
    return at;
}

// Three minutes of the built-in player (10,560 frames) with the state every two seconds. Now and then the
// probe drops pieces fast, so that games end, and once it takes every lamp, so that the player shops.
std::string BusyProbe() {
    std::string script;
    for (int minute = 0; minute < 4; ++minute) {
        if (minute == 1) script += "pref set Lamps int 0\n";
        for (int i = 0; i < 20; ++i)
            script += "frames 120\ndump -\n";
        for (int i = 0; i < 120; ++i)
            script += "key Down\nframes 2\n";
        script += "dump -\n";
    }
    return script;
}

std::string Probe(long frames) {
    return "frames " + std::to_string(frames) + "\ndump -\n";
}

struct Recorded {
    ProgramRun run;
    std::string recording;
};

Recorded Record(const std::string& probe, std::vector<std::string> args) {
    const std::string script = TempFile("probe.txt"), recording = TempFile("recording.txt");
    WriteFile(script, probe);
    args.insert(args.end(), {"--headless", "--record", recording, "--script", script});
    Recorded recorded{Lampfall(args), {}};
    recorded.recording = ReadFile(recording);
    return recorded;
}

ProgramRun Replay(const std::string& recording, std::vector<std::string> args = {}) {
    const std::string path = TempFile("replay.txt");
    WriteFile(path, recording);
    args.insert(args.end(), {"--headless", "--script", path});
    return Lampfall(args);
}

bool Holds(const std::vector<std::string>& dumps, const std::string& what) {
    return std::any_of(dumps.begin(), dumps.end(),
                       [&](const std::string& d) { return d.find(what) != std::string::npos; });
}

} // namespace

TEST(Replay, MinutesOfTheBuiltInPlayerReplayToTheSameStateEveryTwoSecondsAndTheSamePicture) {
    const std::string shot = TempFile("recorded.png"), replayShot = TempFile("replayed.png");
    const std::string probe = BusyProbe();
    const Recorded recorded =
        Record(probe, {"--autoplay", "--seed", "9", "--ad-fill", "1", "--screenshot", shot});
    ASSERT_EQ(recorded.run.status, 0) << recorded.run.err;
    const std::vector<std::string> dumps = Lines(recorded.run.out);
    ASSERT_EQ(dumps.size(), DumpFrames(probe).size());
    // What the built-in player went through, past the menu: pop-ups that stop the game's time, an
    // advert watched for coins and the coins spent in the shop, games to their end.
    for (const char* seen : {"\"scene\":0", "\"scene\":2", "\"timeScale\":0", "\"rewards\":1",
                             "\"Money\":150", "\"Money\":0", "GameOverState", "\"numberOfGames\":"})
        EXPECT_TRUE(Holds(dumps, seen)) << seen;
    EXPECT_EQ(FramesIn(recorded.recording), 10560);

    const ProgramRun replayed =
        Replay(WithDumpsAt(recorded.recording, DumpFrames(probe)), {"--screenshot", replayShot});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    const std::vector<std::string> again = Lines(replayed.out);
    ASSERT_EQ(again.size(), dumps.size());
    for (std::size_t i = 0; i < dumps.size(); ++i)
        ASSERT_EQ(again[i], dumps[i]) << "dump " << i;
    EXPECT_EQ(ReadFile(replayShot), ReadFile(shot)) << "the last frame's picture";
}

TEST(Replay, FramesOfVaryingLengthAndAScriptsOwnChangesReplayAsTheyRan) {
    const std::string probe = "pref set Money int 500\n"
                              "dt 0.01\nframes 400\ndump -\n"
                              "dt 0.0333\nframes 300\ndump -\n"
                              "timescale 0.5\ndt 0.02127\nframes 500\ndump -\n"
                              "seed 77\ntimescale 1\ndt 0.3\nframes 90\ndump -\n"
                              "ad mode watch\ndt 0.016\nframes 1500\ndump -\n"
                              "dt 0.005\nframes 700\ndump -\n";
    const Recorded recorded = Record(probe, {"--autoplay", "--seed", "4"});
    ASSERT_EQ(recorded.run.status, 0) << recorded.run.err;
    for (const char* line :
         {"dt 0.0333", "timescale 0.5", "seed 77", "ad mode watch", "pref set Money int 500"})
        EXPECT_NE(recorded.recording.find(std::string("\n") + line + "\n"), std::string::npos) << line;

    const ProgramRun replayed = Replay(WithDumpsAt(recorded.recording, DumpFrames(probe)));
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.run.out);
}

TEST(Replay, TheBenchmarksBoardLaidByAScriptReplaysAsItRan) {
    const std::string probe = "frames 60\nboard worst\nframes 200\ndump -\nboard fail 20\nframes 400\ndump -\n";
    const Recorded recorded = Record(probe, {"--scene", "2", "--seed", "5"});
    ASSERT_EQ(recorded.run.status, 0) << recorded.run.err;
    for (const char* line : {"board worst", "board fail 20"})
        EXPECT_NE(recorded.recording.find(std::string("\n") + line + "\n"), std::string::npos) << line;

    const ProgramRun replayed = Replay(WithDumpsAt(recorded.recording, DumpFrames(probe)));
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.run.out);
}

TEST(Replay, ARecordingCutShortAsByACrashPlaysUpToItsEnd) {
    const Recorded recorded = Record(Probe(3000), {"--autoplay", "--seed", "12"});
    ASSERT_EQ(recorded.run.status, 0) << recorded.run.err;
    // Cut in the middle of a line about two thirds in.
    std::string cut = recorded.recording.substr(0, recorded.recording.size() * 2 / 3);
    while (cut.back() == '\n' || cut.ends_with("frames") ||
           std::isdigit(static_cast<unsigned char>(cut.back())))
        cut.pop_back();
    ASSERT_NE(cut.back(), '\n');
    const std::string played = cut.substr(0, cut.rfind('\n') + 1);
    const long frames = FramesIn(played);
    ASSERT_GT(frames, 100);

    const ProgramRun truncated = Replay(cut, {"--dump", "-"});
    EXPECT_EQ(truncated.status, 0) << truncated.err;
    EXPECT_NE(truncated.err.find("cut short"), std::string::npos) << truncated.err;
    const ProgramRun whole = Replay(WithDumpsAt(recorded.recording, {frames}));
    ASSERT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(truncated.out, Lines(whole.out).front() + "\n")
        << "the state at the recording's last whole line";
}

// The comparison catches a recording that lost a single key press or touch.
TEST(Replay, ARecordingThatLostOneInputGoesAnotherWay) {
    const Recorded recorded = Record(Probe(2400), {"--autoplay", "--seed", "5"});
    ASSERT_EQ(recorded.run.status, 0) << recorded.run.err;
    ASSERT_EQ(Replay(recorded.recording, {"--dump", "-"}).out, recorded.run.out);
    for (const char* input : {"key ", "touch down "}) {
        std::vector<std::string> lines = Lines(recorded.recording);
        const auto dropped = std::find_if(lines.begin() + static_cast<long>(lines.size()) / 3, lines.end(),
                                          [&](const std::string& line) { return line.starts_with(input); });
        ASSERT_NE(dropped, lines.end()) << input;
        lines.erase(dropped);
        EXPECT_NE(Replay(Joined(lines), {"--dump", "-"}).out, recorded.run.out) << "without one " << input;
    }
}

// A recording carries the store as the run found it and replays on a store of its own: the viewer's
// store neither changes the replay nor is changed by it.
TEST(Replay, TheStoreAsTheRunFoundItReplaysWhateverTheViewersStoreHolds) {
    const std::string store = TempFile("player.sqlite3"), viewer = TempFile("viewer.sqlite3");
    for (const auto& [path, values] :
         {std::pair{store, "pref set Money int 340\npref set highScore int 2400\n"
                           "pref set ButtonPos string Left\npref set timeSpent float 0.1\n"},
          std::pair{viewer, "pref set Money int 5\npref set Lamps int 9\n"}}) {
        std::filesystem::remove(path);
        WriteFile(TempFile("fill.txt"), values);
        ASSERT_EQ(Lampfall({"--headless", "--prefs", path, "--script", TempFile("fill.txt")}).status, 0);
    }
    // The game scene reads the best score as it is built.
    const Recorded recorded = Record(Probe(900), {"--prefs", store, "--scene", "2", "--seed", "3"});
    ASSERT_EQ(recorded.run.status, 0) << recorded.run.err;
    EXPECT_NE(recorded.recording.find("\npref set highScore int 2400\n"), std::string::npos);
    EXPECT_NE(recorded.recording.find("\npref set timeSpent float 0.1\n"), std::string::npos);
    EXPECT_EQ(recorded.recording.find(store), std::string::npos) << "no path in a recording";

    const std::string viewerBefore = ReadFile(viewer);
    const ProgramRun replayed = Replay(WithDumpsAt(recorded.recording, {900}), {"--prefs", viewer});
    EXPECT_EQ(replayed.out, recorded.run.out) << replayed.err;
    EXPECT_EQ(ReadFile(viewer), viewerBefore);
}

// In a window, a scripted frame lasts what the script says rather than what the clock measured,
// so a recording plays there as it does headless. (SDL's offscreen driver stands in for a display.)
TEST(Replay, ARecordingPlaysInAWindowToTheSameState) {
    const std::string probe = "frames 300\ndump -\nframes 300\ndump -\n";
    const Recorded recorded = Record(probe, {"--autoplay", "--seed", "6"});
    ASSERT_EQ(recorded.run.status, 0) << recorded.run.err;
    const std::string path = TempFile("window.txt");
    WriteFile(path, WithDumpsAt(recorded.recording, DumpFrames(probe)));
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const ProgramRun replayed = Lampfall({"--script", path, "--frames", "600"});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.run.out);
}
