/*
 * Runs short scripts against a small scene and checks what comes of them: clicks, input seen,
 * frames run, printed text and exit status. The fixture joins a runner to the scene through
 * callbacks, with dumps and faults going to string streams. RunScript parses a whole text before
 * running it, while RunLine and RunLines take raw text and report unreadable lines themselves.
 * Tests that need other callbacks replace the runner before they run a script. The status is 0
 * when all went well, 1 when a command or expectation failed and 2 when a line could not be read.
 */
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "TestScene.h"
#include "engine/Random.h"
#include "engine/ads/AdNetworkDouble.h"
#include "engine/ads/AdUnits.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/LocalAdNetwork.h"

namespace {

using namespace lampfall;
using apptest::TestScene;
using Lines = std::vector<std::string>;

// The runner is declared last because its settings point at the scene and the streams; this way it
// is built after them and destroyed before them.
struct ScriptRunner_ : testing::Test {
    TestScene scene;
    StateDump dump;
    std::ostringstream out, err;
    std::unique_ptr<ScriptRunner> runner = std::make_unique<ScriptRunner>(scene.world, dump, Settings());

    // A callback left empty is an ability this run lacks: "shot" then fails for want of a renderer
    // and "dt" for want of a time step to set. Tests override what they need.
    ScriptRunnerSettings Settings(std::string scriptName = "test.lfs") {
        return {.scriptName = std::move(scriptName),
                .stepFrame = [this] { scene.run.Step(); },
                .stopRequested = {},
                .screenshot = {},
                .setFrameSeconds = {},
                .suspend = {},
                .changedRun = {},
                .standardOutput = &out,
                .errors = &err};
    }

    // A parse error marks the test as failed but does not return, so whatever was parsed still
    // runs. World and runner carry over between calls, and a second script goes on from the frame
    // the first one reached.
    int RunScript(std::string_view text) {
        const ParsedScript script = ParseScript(text, "test.lfs");
        if (script.error) ADD_FAILURE() << script.error->message;
        return runner->Run(script.commands);
    }
    std::uint64_t frames() const { return scene.world.time().frameCount; }
};

// --- pointer commands

struct PointerCase {
    // The counts are the clicks the scene's own objects have received by the end of the script,
    // not the presses sent.
    const char* script;
    int playClicks;
    int lampClicks;
};

// gtest finds this through the argument's type and shows the script text as the parameter;
// otherwise it would print the bytes of the struct.
void PrintTo(const PointerCase& c, std::ostream* os) {
    *os << c.script;
}

struct PointerScript : ScriptRunner_, testing::WithParamInterface<PointerCase> {};

TEST_P(PointerScript, ReachesTheNamedObjectThroughHitTesting) {
    EXPECT_EQ(RunScript(GetParam().script), 0);
    // A press that ends in no click is no fault, so even the cases with zero clicks must print
    // nothing and return 0.
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(scene.playClicks, GetParam().playClicks);
    EXPECT_EQ(scene.lampClicks, GetParam().lampClicks);
}

// A click needs two frames, one for the press and one for the release. The last case gives two
// clicks in a row with no frames between them, and four frames are enough for both to arrive.
INSTANTIATE_TEST_SUITE_P(Commands, PointerScript,
                         testing::Values(PointerCase{"click play\nframes 2", 1, 0},
                                         PointerCase{"click lamp\nframes 2", 0, 1},
                                         // the release of a click is seen in the frame after the press
                                         PointerCase{"click play\nframes 1", 0, 0},
                                         PointerCase{"press play\nframes 1\nrelease play\nframes 1", 1, 0},
                                         PointerCase{"press lamp\nframes 3\nrelease lamp\nframes 1", 0, 1},
                                         // released over something else: a press and a release, no click
                                         PointerCase{"press play\nframes 1\nrelease lamp\nframes 1", 0, 0},
                                         // a press on the icon inside the button is a press on the button
                                         PointerCase{"click playIcon\nframes 2", 1, 0},
                                         PointerCase{"click play\nclick lamp\nframes 4", 1, 1}));

TEST_F(ScriptRunner_, AnElementOverTheNamedObjectTakesThePressAsItWouldFromAFinger) {
    // The cover lies over the play button, so the hit test at the button's place finds the cover
    // first.
    engine::GameObject& cover =
        scene.Element(scene.world, "cover", *scene.world.Find("canvas"), {0, -600, 0}, {1080, 400});
    // The script still succeeds: the name only decides where the press goes, and the hit test
    // decides who gets it.
    EXPECT_EQ(RunScript("click play\nframes 2"), 0);
    EXPECT_EQ(scene.playClicks, 0);

    // With the cover inactive the same script reaches the button. The count is 1, not 2, because
    // the first attempt added nothing.
    cover.SetActive(false);
    EXPECT_EQ(RunScript("click play\nframes 2"), 0);
    EXPECT_EQ(scene.playClicks, 1);
}

struct MissingCase {
    const char* command;
    const char* message;
};

// Shows the command in place of the struct's bytes when a case fails.
void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.command;
}

struct MissingObject : ScriptRunner_, testing::WithParamInterface<MissingCase> {};

TEST_P(MissingObject, IsReportedByNameAndTheScriptGoesOnToExitWithOne) {
    EXPECT_EQ(RunScript(std::string("frames 1\n") + GetParam().command + "\nframes 2"), 1);
    EXPECT_EQ(err.str(), std::string("test.lfs: line 2: ") + GetParam().message + "\n");
    EXPECT_EQ(frames(), 3u);
}

// An inactive object counts as missing, and names must match exactly, so "play " with its trailing
// space is not play. The objects decor and canvas are found but cannot be pressed, which has a
// message of its own.
INSTANTIATE_TEST_SUITE_P(
    Names, MissingObject,
    testing::Values(MissingCase{"click nobody", "click \"nobody\": no active object has that name"},
                    MissingCase{"press hidden", "press \"hidden\": no active object has that name"},
                    MissingCase{"release \"play \"", "release \"play \": no active object has that name"},
                    MissingCase{"click decor",
                                "click \"decor\": the object takes no presses (no interface "
                                "rectangle on a canvas, and no collider seen by the main camera)"},
                    MissingCase{"click canvas",
                                "click \"canvas\": the object takes no presses (no interface "
                                "rectangle on a canvas, and no collider seen by the main camera)"}));

// --- keys and touches

class KeyScript : public ScriptRunner_, public testing::WithParamInterface<const char*> {};

TEST_P(KeyScript, GoesDownInTheNextFrameOnly) {
    EXPECT_EQ(RunScript(std::string("frames 1\nkey ") + GetParam() + "\nframes 2"), 0);
    // Frame 1 passes before the key is given, and two frames follow it. One entry, for frame 2,
    // shows that the key neither came early nor went down again in frame 3.
    EXPECT_EQ(scene.inputSeen, Lines{std::string("2 ") + GetParam()});
}

INSTANTIATE_TEST_SUITE_P(EveryName, KeyScript,
                         testing::Values("Left", "Right", "Up", "Down", "A", "D", "Escape"));

TEST_F(ScriptRunner_, TouchesTakeEffectInTheNextFrameAtTheirScreenPoint) {
    // Each touch line is given between frames and is seen in the one after it. The extra frame at
    // the end would show an ended touch being reported twice.
    EXPECT_EQ(RunScript("touch down 10 20\nframes 1\ntouch move 30 40\nframes 1\ntouch up 31 41\nframes 2"),
              0);
    EXPECT_EQ(scene.inputSeen, (Lines{"1 touch Began 10,20", "2 touch Moved 30,40", "3 touch Ended 31,41"}));
}

// --- frames and time

struct WaitCase {
    // The number is the world's frame count at the end of the script, so it includes frames run
    // before the wait.
    const char* script;
    std::uint64_t frames;
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.script;
}

struct WaitScript : ScriptRunner_, testing::WithParamInterface<WaitCase> {};

TEST_P(WaitScript, RunsFramesOfASixtiethUntilThatMuchTimeHasPassed) {
    EXPECT_EQ(RunScript(GetParam().script), 0);
    EXPECT_EQ(frames(), GetParam().frames);
}

// A wait shorter than a frame still takes a whole one: 0.01 s is less than 1/60 s and runs 1
// frame. The 10 s case must give exactly 600, so adding up sixtieths may not cost a frame. With a
// time scale of 0, a wait measured in scaled time would not end.
INSTANTIATE_TEST_SUITE_P(Seconds, WaitScript,
                         testing::Values(WaitCase{"wait 0", 0}, WaitCase{"wait 0.01", 1},
                                         WaitCase{"wait 0.5", 30}, WaitCase{"wait 1", 60},
                                         WaitCase{"wait 10", 600},
                                         // from now, not from the start of the run
                                         WaitCase{"frames 10\nwait 0.5", 40},
                                         // real time: the time scale does not stretch a wait
                                         WaitCase{"timescale 0.5\nwait 2", 120},
                                         WaitCase{"timescale 0\nwait 1", 60}));

TEST_F(ScriptRunner_, SeedAndTimeScaleReachTheEngine) {
    EXPECT_EQ(RunScript("seed 42\ntimescale 0.25\nframes 4"), 0);
    engine::Random& random = scene.world.random();
    // This is the first draw after the script. Seeding with 42 again and drawing the same number
    // shows that the script's seed took hold and that the four frames drew nothing in between. The
    // wide range makes a match by chance unlikely.
    const int drawn = random.Range(0, 1 << 30);
    random.Seed(42);
    EXPECT_EQ(random.Range(0, 1 << 30), drawn);
    EXPECT_FLOAT_EQ(scene.world.time().timeScale, 0.25f);
    // Four frames of 1/60 s at a quarter of the speed add up to 4 × 1/60 × 0.25 = 1/60 s of game
    // time.
    EXPECT_DOUBLE_EQ(scene.world.time().time, 1.0 / 60);
}

TEST_F(ScriptRunner_, AStopRequestEndsTheScriptBeforeTheNextFrame) {
    // The stop is asked for from frame 5 on, which falls inside the wait: three frames come from
    // the first line and two from the second.
    runner =
        std::make_unique<ScriptRunner>(scene.world, dump,
                                       ScriptRunnerSettings{.scriptName = "test.lfs",
                                                            .stepFrame = [this] { scene.run.Step(); },
                                                            .stopRequested = [this] { return frames() >= 5; },
                                                            .screenshot = {},
                                                            .setFrameSeconds = {},
                                                            .suspend = {},
                                                            .changedRun = {},
                                                            .standardOutput = &out,
                                                            .errors = &err});
    // The last expectation is false at frame 5 and would turn the status into 1 if it ran. A
    // requested stop is not a failure, so the status stays 0.
    EXPECT_EQ(RunScript("frames 3\nwait 1\nexpect frame == 0"), 0)
        << "the expectation after the stop never ran";
    EXPECT_EQ(frames(), 5u);
    EXPECT_TRUE(runner->stopped());
}

// --- expectations

TEST_F(ScriptRunner_, ExpectationsThatHoldSayNothing) {
    // A number in a path picks an entry of a list, so objects.0 is the first object. Three frames
    // make 3/60 = 0.05 s of real time, just above the 0.04 asked for.
    EXPECT_EQ(RunScript("frames 3\nexpect frame == 3\nexpect objects.0.name == play\nexpect realtime > 0.04"),
              0);
    EXPECT_EQ(err.str(), "");
}

TEST_F(ScriptRunner_, AFailedExpectationPrintsLinePathValuesAndTheRunGoesOnToExitWithOne) {
    EXPECT_EQ(RunScript("frames 3\n"
                        "expect frame == 4\n"
                        "expect scene == 1\n"
                        "expect game.score >= 10\n"
                        "frames 1"),
              1);
    EXPECT_EQ(err.str(), "test.lfs: line 2: expect frame == 4: actual 3\n"
                         "test.lfs: line 4: expect game.score >= 10: game.score is missing\n");
    EXPECT_EQ(frames(), 4u);
}

// --- the store, the state and pictures

TEST_F(ScriptRunner_, PrefSetThenDumpToStandardOutputShowsThePrefOnOneLine) {
    EXPECT_EQ(RunScript("pref set Lamps int 7\npref set Sound string Off\npref set timeSpent float 2.5\n"
                        "frames 2\ndump -"),
              0);
    const std::string text = out.str();
    ASSERT_FALSE(text.empty());
    // The one line end is the last character, so whoever reads the output can take one line as one
    // complete state.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    const auto state = ParseJson(text);
    ASSERT_TRUE(state.has_value()) << text;
    // Comparing text pins the order of the keys as well: Sound comes last although the script set
    // it second. The types are kept too, with 7 as an integer, 2.5 as a fraction and "Off" in
    // quotes.
    EXPECT_EQ(DumpJson(state->at("prefs")), R"({"Lamps":7,"timeSpent":2.5,"Sound":"Off"})");
    EXPECT_EQ(state->at("frame"), 2);
    EXPECT_EQ(scene.world.prefs().GetInt("Lamps"), 7);
}

TEST_F(ScriptRunner_, DumpToAFileWritesTheStateAndAFolderThatIsNotThereFailsTheRun) {
    const auto folder = std::filesystem::path(testing::TempDir());
    const std::string file = (folder / "lampfall_runner_dump.json").string();
    const std::string missing = (folder / "no such folder" / "state.json").string();
    // DumpJson puts the paths in quotes and escapes them, so the spaces in "no such folder" do not
    // split the argument. The first dump succeeds and the second fails, which is enough for status
    // 1.
    EXPECT_EQ(RunScript("frames 1\ndump " + DumpJson(file) + "\ndump " + DumpJson(missing)), 1);
    EXPECT_EQ(err.str(), "test.lfs: line 3: dump: cannot write " + missing + ": No such file or directory\n");
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    const auto state = ParseJson(line);
    ASSERT_TRUE(state.has_value()) << line;
    EXPECT_EQ(state->at("frame"), 1);
    std::filesystem::remove(file);
}

TEST_F(ScriptRunner_, ShotWithoutARendererFails) {
    // Settings() gives no screenshot callback. The frame after the failed shot still runs.
    EXPECT_EQ(RunScript("shot a.png\nframes 1"), 1);
    EXPECT_EQ(err.str(), "test.lfs: line 1: shot a.png: screenshots need the renderer\n");
    EXPECT_EQ(frames(), 1u);
}

TEST_F(ScriptRunner_, ShotHandsTheFileToTheRendererAndReportsItsFault) {
    Lines written;
    runner = std::make_unique<ScriptRunner>(
        scene.world, dump,
        ScriptRunnerSettings{.scriptName = "test.lfs",
                             .stepFrame = [this] { scene.run.Step(); },
                             .stopRequested = {},
                             .screenshot =
                                 [&](const std::string& file, std::string& error) {
                                     written.push_back(file + " at frame " + std::to_string(frames()));
                                     // The error text is filled in on success too, so the runner
                                     // has to go by the returned bool: a.png and b.png must not be
                                     // reported although "disk full" was written for them.
                                     error = "disk full";
                                     return file != "full.png";
                                 },
                             .setFrameSeconds = {},
                             .suspend = {},
                             .changedRun = {},
                             .standardOutput = &out,
                             .errors = &err});
    EXPECT_EQ(RunScript("frames 2\nshot a.png\nshot full.png\nframes 1\nshot b.png"), 1);
    // Both shots between the same two frames see frame 2, so taking a picture does not move the
    // world on.
    EXPECT_EQ(written, (Lines{"a.png at frame 2", "full.png at frame 2", "b.png at frame 3"}));
    EXPECT_EQ(err.str(), "test.lfs: line 3: shot full.png: disk full\n");
}

// --- line at a time

TEST_F(ScriptRunner_, LineAtATimeRunsEachLineAtOnceAndReportsFaultsWithoutStopping) {
    runner = std::make_unique<ScriptRunner>(scene.world, dump, Settings("stdin"));
    runner->RunLine("frames 2");
    // The frames have run by the time RunLine returns; nothing waits for a later line.
    EXPECT_EQ(frames(), 2u);
    runner->RunLine("fram 3");
    EXPECT_EQ(err.str(), "stdin: line 2: unknown command 'fram'\n");
    runner->RunLine("   # a comment");
    runner->RunLine("click nobody");
    runner->RunLine("click play");
    // The click before this has only queued its press, since no frame has run, so the dump still
    // says frame 2. The click lands during the two frames that follow.
    runner->RunLine("dump -");
    runner->RunLine("frames 2");
    runner->RunLine("expect frame == 4");
    EXPECT_EQ(err.str(), "stdin: line 2: unknown command 'fram'\n"
                         "stdin: line 4: click \"nobody\": no active object has that name\n");
    EXPECT_EQ(scene.playClicks, 1);
    const auto state = ParseJson(out.str());
    ASSERT_TRUE(state.has_value()) << out.str();
    EXPECT_EQ(state->at("frame"), 2);
    // Both kinds of fault happened here: the unknown command gives 2 and the missing object gives
    // 1. The later 1 must not lower the 2.
    EXPECT_EQ(runner->exitStatus(), 2) << "a line that could not be read counts worst";
}

// A stream without line ends (standard input from a device) takes no more memory than a line: the
// overlong line is refused and skipped, and the session goes on.
TEST_F(ScriptRunner_, LineAtATimeRefusesAnOverlongLineAndGoesOn) {
    // The second line is far over the limit. The fourth is one byte over it and has no line end,
    // so the limit must also hold where the stream simply stops. The frames around the refused
    // lines add up to 1 + 2 = 3.
    std::istringstream in("frames 1\n" + std::string(1'000'000, 'x') + "\nframes 2\n" +
                          std::string(kMaxScriptLineBytes + 1, '\0'));
    runner = std::make_unique<ScriptRunner>(scene.world, dump, Settings("stdin"));
    EXPECT_EQ(runner->RunLines(in), 2);
    EXPECT_EQ(frames(), 3u);
    EXPECT_EQ(err.str(), "stdin: line 2: the line is longer than 65536 bytes\n"
                         "stdin: line 4: the line is longer than 65536 bytes\n");
}

TEST_F(ScriptRunner_, LineAtATimeFromAStreamAnswersEachDumpWithALine) {
    std::istringstream in("frames 1\ndump -\npref set Money int 150\nframes 1\ndump -\n");
    EXPECT_EQ(runner->RunLines(in), 0);
    std::istringstream lines(out.str());
    std::string first, second, rest;
    ASSERT_TRUE(std::getline(lines, first));
    ASSERT_TRUE(std::getline(lines, second));
    // Two dumps make two lines and nothing more, so the other commands print nothing to standard
    // output.
    EXPECT_FALSE(std::getline(lines, rest));
    EXPECT_EQ(ParseJson(first)->at("frame"), 1);
    // The first dump came before the pref was set. A path that is not there gives null, so it is
    // checked before anything is read through it; the second dump holds 150.
    EXPECT_EQ(FindPath(*ParseJson(first), "prefs.Money"), nullptr);
    EXPECT_EQ(ParseJson(second)->at("frame"), 2);
    EXPECT_EQ(*FindPath(*ParseJson(second), "prefs.Money"), 150);
}

// --- script files

// --- the advertising network

// The network for one test; the next starts from a fresh default one.
template <class T> struct ScriptedNetwork {
    // The world takes ownership and hands back a reference of the concrete type. The reference
    // holds for as long as the world keeps this network.
    explicit ScriptedNetwork(engine::World& world) : network(world.SetAdverts(std::make_unique<T>())) {}
    T& network;
};

TEST_F(ScriptRunner_, AnAdvertSettingReachesTheLocalNetwork) {
    ScriptedNetwork<engine::LocalAdNetwork> ads(scene.world);
    // Three lines set three separate fields. The comparison covers the whole settings, so the
    // fields not named below must still have their defaults.
    EXPECT_EQ(RunScript("ad mode nofill\nad length 2.5\nad fill 0.25"), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(ads.network.settings(),
              (engine::LocalAdSettings{
                  .fillRate = 0.25, .advertLength = 2.5, .mode = engine::AdMode::NoFill}));
}

TEST_F(ScriptRunner_, AdvertSettingsWithoutTheLocalNetworkFailTheRun) {
    ScriptedNetwork<engine::AdNetworkDouble> ads(scene.world);
    // The double is not the local network, so the setting is refused with a fault on its line and
    // the run ends with 1.
    EXPECT_EQ(RunScript("ad mode watch\nframes 1"), 1);
    EXPECT_EQ(err.str(), "test.lfs: line 1: ad mode: the advert settings belong to the local network, "
                         "which is not in use\n");
}

TEST_F(ScriptRunner_, ClickReachesTheAdvertsCloseControlByItsName) {
    ScriptedNetwork<engine::AdNetworkDouble> ads(scene.world);
    // This local runner hides the fixture's frames(). The script's frames and the test's own steps
    // both go through it, so they advance the same world.
    engine::HeadlessRunner frames(scene.world, 1.0 / 60);
    runner = std::make_unique<ScriptRunner>(
        scene.world, dump,
        ScriptRunnerSettings{.scriptName = "test.lfs",
                             .stepFrame = [&] { frames.StepBesideAdverts(); },
                             .stopRequested = {},
                             .screenshot = {},
                             .setFrameSeconds = {},
                             .suspend = {},
                             .changedRun = {},
                             .standardOutput = &out,
                             .errors = &err});
    // The close control can be found by name only once an advert is open; until then it is
    // reported like any other missing object.
    EXPECT_EQ(RunScript("click AdvertClose"), 1) << "no advert on the screen yet";
    EXPECT_EQ(err.str(), "test.lfs: line 1: click \"AdvertClose\": no active object has that name\n");

    engine::InterstitialAd advert(ads.network, engine::AdUnits::kInterstitial);
    advert.Load();
    // The test plays the network's part through the double. The order matters: the load is filled,
    // a frame passes, the advert is shown, and then it is opened.
    ASSERT_TRUE(ads.network.FillLoad(engine::AdKind::Interstitial));
    frames.StepBesideAdverts();
    advert.Show();
    ASSERT_TRUE(ads.network.OpenAdvert());
    // The press falls in the last frame of this script and its release in the next script's frame.
    // Splitting the click over two runs lets the test look in between, where the advert must still
    // cover the screen.
    RunScript("frames 1\nclick AdvertClose\nframes 1");
    EXPECT_TRUE(ads.network.covering()) << "the release comes in the frame after the press";
    RunScript("frames 1");
    EXPECT_FALSE(ads.network.covering());
    // The click went to the advert alone and did not fall through to the scene below it.
    EXPECT_EQ(scene.playClicks + scene.lampClicks, 0);
}

TEST(ReadScriptFile, ParsesTheFileOrSaysWhyItCannotBeRead) {
    const auto folder = std::filesystem::path(testing::TempDir());
    const std::string file = (folder / "lampfall_runner_test.lfs").string();
    // The unnamed stream is closed at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(file) << "# press the button\nclick play\n\nframes 2\n";
    const ParsedScript good = ReadScriptFile(file);
    ASSERT_FALSE(good.error.has_value()) << good.error->message;
    ASSERT_EQ(good.commands.size(), 2u);
    EXPECT_EQ(good.commands[1].line, 4);

    std::ofstream(file) << "frames 2\nframes two\n";
    const ParsedScript bad = ReadScriptFile(file);
    ASSERT_TRUE(bad.error.has_value());
    // rfind from position 0 tests for a prefix: file name and line number are pinned, the wording
    // after them is not.
    EXPECT_EQ(bad.error->message.rfind(file + ":2: ", 0), 0u) << bad.error->message;
    std::filesystem::remove(file);

    const std::string missing = (folder / "no such script.lfs").string();
    EXPECT_EQ(ReadScriptFile(missing).error->message,
              missing + ": cannot read the script: No such file or directory");
    // A folder exists and so needs an answer different from that for a missing file.
    EXPECT_EQ(ReadScriptFile(folder.string()).error->message,
              folder.string() + ": cannot read the script: it is a folder");
}

// A device or a pipe may never end, and a file can be of any size: neither is read into memory.
TEST(ReadScriptFile, RefusesWhatIsNotARegularFileAndAFileLargerThanAScriptMayBe) {
    EXPECT_EQ(
        ReadScriptFile("/dev/zero").error->message,
        "/dev/zero: cannot read the script: it is not a regular file (for standard input use --script -)");

    const std::string file =
        (std::filesystem::path(testing::TempDir()) / "lampfall_large_script.lfs").string();
    // One "#", the dashes and the line end make exactly kMaxScriptLineBytes. No line is too long
    // by itself, so the size of the whole file is the one thing left to refuse.
    const std::string comment = "#" + std::string(kMaxScriptLineBytes - 2, '-') + "\n";
    {
        // The inner block closes the stream, so everything is on disk before the file is measured.
        std::ofstream out(file, std::ios::binary);
        out << "frames 1\n";
        // The count leaves out the 9 bytes of "frames 1" and its line end, so the file ends up at
        // least that much over the limit.
        for (std::size_t written = 0; written < kMaxScriptBytes; written += comment.size())
            out << comment;
    }
    EXPECT_EQ(ReadScriptFile(file).error->message,
              file + ": cannot read the script: it is larger than 16 MB");
    // Cut to exactly the limit, the file is accepted, so the limit itself is still allowed. The
    // cut falls within the filler, and the one real command at the top survives.
    std::filesystem::resize_file(file, kMaxScriptBytes);
    const ParsedScript largest = ReadScriptFile(file);
    EXPECT_FALSE(largest.error.has_value()) << largest.error->message;
    EXPECT_EQ(largest.commands.size(), 1u);
    std::filesystem::remove(file);
}

} // namespace

// --- what a recording holds beside the input

TEST_F(ScriptRunner_, AKeyHeldDownGoesDownOnceAndAFingerKeepsItsNumber) {
    EXPECT_EQ(RunScript("key down Space\nframes 2\nkey up Space\nkey Enter\nframes 1\n"
                        "touch down 10 20 3\nframes 1\ntouch up 10 20 3\nframes 1"),
              0);
    // Space is held through frames 1 and 2 but appears once, in the frame where it went down. Its
    // release and the press of Enter both belong to frame 3.
    EXPECT_EQ(scene.inputSeen, (Lines{"1 Space", "3 Enter", "4 touch Began 10,20", "5 touch Ended 10,20"}));
    EXPECT_FALSE(scene.world.input().GetKey(engine::Key::Space));
}

TEST_F(ScriptRunner_, TellsTheRunsChangesAndHandsOnTheTimeStepAndTheBackground) {
    std::vector<std::string> changes;
    std::vector<double> steps;
    int suspended = 0;
    ScriptRunnerSettings settings = Settings();
    // Changes are stored as script lines, so they can be compared with the script's own text.
    settings.changedRun = [&](const ScriptAction& change) { changes.push_back(ScriptLine(change)); };
    settings.setFrameSeconds = [&](double seconds) { steps.push_back(seconds); };
    settings.suspend = [&] { ++suspended; };
    runner = std::make_unique<ScriptRunner>(scene.world, dump, settings);
    EXPECT_EQ(RunScript("seed 4\ntimescale 0.5\npref set Lamps int 2\nkey Left\ndt 0.25\n"
                        "suspend\nframes 1\nexpect frame == 1"),
              0);
    // Just the seed, the time scale and the pref count as changes of the run. The key is input,
    // and dt and suspend go to callbacks of their own.
    EXPECT_EQ(changes, (Lines{"seed 4", "timescale 0.5", "pref set Lamps int 2"}));
    EXPECT_EQ(steps, std::vector<double>{0.25});
    EXPECT_EQ(suspended, 1);
}

TEST_F(ScriptRunner_, StopEndsTheScriptThereWithItsMessage) {
    // A stop written in the script counts as a failure and gives 1, unlike a stop request from
    // outside, which leaves 0. Both make stopped() true, and the five frames after it do not run.
    EXPECT_EQ(RunScript("frames 1\nstop \"the window changed size\"\nframes 5"), 1);
    EXPECT_EQ(frames(), 1u);
    EXPECT_TRUE(runner->stopped());
    EXPECT_EQ(err.str(), "test.lfs: line 2: stop: the window changed size\n");
}

TEST_F(ScriptRunner_, ARecordingsOpeningCannotComeLineByLine) {
    runner->RunLine("recording 1");
    runner->RunLine("dt 0.5");
    // Both lines can be read, so the status is 1 and not 2: they are refused when run. The dt
    // fails because the fixture's settings have no setFrameSeconds.
    EXPECT_EQ(runner->exitStatus(), 1);
    EXPECT_EQ(err.str(),
              "test.lfs: line 1: recording 1: belongs to a recording's opening, which the program reads before the "
              "game opens: play the recording with --script FILE\n"
              "test.lfs: line 2: dt: this run's frames have no time step to set\n");
}
