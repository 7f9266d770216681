// What the recorder writes for what reaches the world, read back through the script parser.
#include "app/Recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/ads/AdNetworkDouble.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/headless/HeadlessRunner.h"
#include "game/economy/PrefKeys.h"

using namespace lampfall;

namespace {

// Tests shape the world first and then call Start(), because the opening lines are written from
// the world as it stands at that moment. The world is declared before the runner and the recorder,
// so it is built first and destroyed after both.
struct Recorder_ : testing::Test {
    engine::World world;
    engine::HeadlessRunner input{world};
    // The process id and the test's name keep runs side by side from writing over one another's
    // recording.
    const std::string path = (std::filesystem::path(testing::TempDir()) /
                              ("recorder-" + std::to_string(getpid()) + "-" +
                               testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt"))
                                 .string();
    std::unique_ptr<Recorder> recorder;

    Recorder_() {
        world.SetAdverts(std::make_unique<engine::LocalAdNetwork>());
        world.input().SetScreenSize(540, 960);
    }
    ~Recorder_() override { std::filesystem::remove(path); }

    // A failed ASSERT_TRUE leaves this helper but not the test that called it. The 7 and the 1
    // come back in the file as "seed 7" and "scene 1".
    void Start() {
        std::string error;
        recorder = Recorder::Open(path, error);
        ASSERT_TRUE(recorder) << error;
        recorder->Start(world, 7, 1);
    }

    // Reads the file from disk while the recorder still has it in use, so a test sees just what
    // has been written out so far.
    std::string Text() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The lines after the opening, as the replay reads them.
    std::vector<std::string> Frames() const {
        const ParsedScript script = ParseScript(Text(), "recording.txt");
        EXPECT_FALSE(script.error) << script.error->message;
        std::vector<std::string> lines;
        // The first dt ends the opening and is itself kept. Commands after it stay in even when
        // they look like settings: "seed 7", "dt 0.02", "frames 1", "seed 9" gives "dt 0.02",
        // "frames 1", "seed 9".
        bool opening = true;
        for (const ScriptCommand& command : script.commands) {
            opening = opening && !std::holds_alternative<FrameTimeCommand>(command.action);
            if (!opening) lines.push_back(ScriptLine(command.action));
        }
        return lines;
    }
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(Recorder_, OpensWithTheRunsSettingsAndCountsUntouchedFramesOnOneLineAsTheyRun) {
    Start();
    // No frame has run yet, so the opening must already be on disk and hold no dt.
    const ParsedScript opening = ParseScript(Text(), "recording.txt");
    Lines lines;
    for (const ScriptCommand& command : opening.commands)
        lines.push_back(ScriptLine(command.action));
    EXPECT_EQ(lines, (Lines{"recording 1", "seed 7", "scene 1", "screen 540x960", "ad fill 0.9",
                            "ad load-delay 1", "ad show-fail 0.05", "ad length 5", "ad mode random"}));
    for (int i = 0; i < 3; ++i)
        recorder->Frame(1.0 / 60);
    // Read while the run goes on: what a crash would leave.
    EXPECT_EQ(Frames(), (Lines{"dt 0.016666666666666666", "frames 3"}));
    // The raw text shows what the parser would hide: the count stands on the last line, with its
    // line end already written.
    EXPECT_TRUE(Text().ends_with("\nframes 3\n"));
}

// Another tab of the browser game may play while this one is hidden; this one then opens the store
// again as that one left it, and a replay must take the same values at the same frame.
TEST_F(Recorder_, AStoreOpenedAgainMidRunGoesIntoTheRecordingBeforeTheNextFrame) {
    world.prefs().Set(prefkeys::Money, 10);
    Start();
    recorder->Frame(0.02);
    auto reopened = engine::Preferences::OpenMemory();
    reopened->Set(prefkeys::Money, 250);
    reopened->Set(prefkeys::Sound, "Off");
    world.SetPrefs(std::move(reopened));
    // The world holds the new store before the recorder is told, and the values written are the
    // new ones, 250 and "Off", not the 10 from before.
    recorder->StoreReopened();
    recorder->Frame(0.02);
    // The pref lines break the count in two, 1 and 1 instead of 2, which ties the new values to
    // the second frame. The dt is not repeated since the step stayed 0.02.
    EXPECT_EQ(Frames(), (Lines{"dt 0.02", "frames 1", "pref set Money int 250", "pref set Sound string Off",
                               "frames 1"}));
}

TEST_F(Recorder_, WritesTheInputAsItCameWithEachFrameAndEveryChangeOfTheTimeStep) {
    Start();
    using Type = engine::InputEvent::Type;
    recorder->Frame(0.02);
    input.PressKey(engine::Key::Left);
    recorder->Frame(0.02);
    // A bare KeyDown is written as "key down A", while PressKey above gives the short "key Left".
    // The touch queued between A's down and up must keep its place between them.
    world.input().Queue({.type = Type::KeyDown, .key = engine::Key::A, .finger = 0, .position = {}});
    input.TouchDown({10.5f, 1.0f / 3}, 2);
    world.input().Queue({.type = Type::KeyUp, .key = engine::Key::A, .finger = 0, .position = {}});
    // Two moves within one frame leave one line, the last position: "hover 3 4".
    input.PointerMove({1, 2});
    input.PointerMove({3, 4});
    recorder->Frame(0.02);
    // Nothing came in since the frame before, so this one joins its count and the two make "frames
    // 2" after the input lines.
    recorder->Frame(0.02);
    recorder->Frame(0.5);
    // A noted command is written where it falls, so it splits the two long frames into "frames 1",
    // "seed 9", "frames 1".
    recorder->Note(SeedCommand{.seed = 9});
    recorder->Frame(0.5);
    EXPECT_EQ(Frames(), (Lines{"dt 0.02", "frames 1", "key Left", "frames 1", "key down A",
                               "touch down 10.5 0.33333334 2", "key up A", "hover 3 4", "frames 2",
                               // Longer than a frame may count: as the world counts it.
                               "dt 0.3333333333333333", "frames 1", "seed 9", "frames 1"}));
}

TEST_F(Recorder_, EndsWithAStopWhereTheWindowChangedSize) {
    Start();
    recorder->Frame(1.0 / 60);
    recorder->Frame(1.0 / 60);
    // The third frame is the first at the new width. It is not counted, and the fourth adds
    // neither a frame nor a second stop.
    world.input().SetScreenSize(700, 960);
    recorder->Frame(1.0 / 60);
    recorder->Frame(1.0 / 60);
    EXPECT_EQ(Frames(),
              (Lines{"dt 0.016666666666666666", "frames 2",
                     "stop \"the window changed size here; a replay plays on the screen it started on\""}));
}

TEST_F(Recorder_, SaysInItsFirstLinesThatAdvertsOfAnotherNetworkCannotBeReplayed) {
    world.SetAdverts(std::make_unique<engine::AdNetworkDouble>()); // not a network a script can set up
    Start();
    recorder->Frame(1.0 / 60);
    // The note is a script comment, which parsing would drop, so the raw text is searched. The
    // stop must still be the last line after a frame has run.
    const std::string text = Text();
    EXPECT_NE(text.find("# The adverts came from a network a replay cannot ask again"), std::string::npos)
        << text;
    EXPECT_TRUE(
        text.ends_with("stop \"the adverts of this run came from a network a replay cannot ask again\"\n"))
        << text;
}

TEST_F(Recorder_, CannotWriteWhereNoFileCanBe) {
    std::string error;
    // The path is a folder, so it cannot be opened as a file. Open answers with null and puts the
    // reason in error.
    EXPECT_FALSE(Recorder::Open(testing::TempDir(), error));
    EXPECT_NE(error.find("cannot write the recording"), std::string::npos) << error;
}
