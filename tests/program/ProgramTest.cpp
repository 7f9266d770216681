// Runs the lampfall executable headless and checks what it reports: exit status, output, pictures.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include "stb_image.h"
#pragma GCC diagnostic pop

#include "ProgramRun.h"

using lampfall_test::Lampfall;
using lampfall_test::ProgramRun;
using lampfall_test::ReadFile;

namespace {

std::string Script(const char* name) { return std::string(LAMPFALL_SCRIPTS) + "/" + name; }

std::string TempFile(const char* name) {
    return (std::filesystem::path(testing::TempDir()) / (std::to_string(getpid()) + "-" + name)).string();
}

} // namespace

TEST(Program, ScriptedRunPressesTheButtonAndChecksTheState) {
    const ProgramRun run = Lampfall({"--headless", "--prefs", ":memory:", "--seed", "1", "--scene", "1",
                                     "--script", Script("play-button.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(Program, ScriptedRunWatchesARewardedAdvertForItsCoins) {
    const ProgramRun run = Lampfall({"--headless", "--prefs", ":memory:", "--seed", "1", "--scene", "1",
                                     "--ad-mode", "watch", "--script", Script("rewarded-advert.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(Program, TheScriptLaysTheWorstBoardAndFailsLampsOnIt) {
    const ProgramRun run = Lampfall({"--headless", "--prefs", ":memory:", "--seed", "1", "--scene", "2",
                                     "--script", Script("worst-board.txt")});
    EXPECT_EQ(run.status, 1) << "the first board worst comes before the game is under way: " << run.err;
    EXPECT_NE(run.err.find("line 3: board worst: no game under way"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("expect"), std::string::npos) << "every expectation holds: " << run.err;
}

TEST(Program, HomeFromAGameAndBackIntoANewOne) {
    const ProgramRun run = Lampfall({"--headless", "--prefs", ":memory:", "--seed", "2", "--scene", "1",
                                     "--script", Script("home-and-back.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(Program, TheMenuTourGoesThroughThePanelsAndIntoAGameWithoutQuitting) {
    const ProgramRun run = Lampfall({"--headless", "--prefs", ":memory:", "--seed", "1", "--scene", "1",
                                     "--script", Script("menu-tour.txt"), "--dump", "-"});
    EXPECT_EQ(run.status, 0) << run.err;
    // A quit would end the script early and quietly: the run must have reached the game.
    EXPECT_EQ(run.err.find("application: quit requested"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\"scene\":2"), std::string::npos) << run.out;
}

TEST(Program, TheBackKeyOnTheMenuEndsTheRunAtOnce) {
    const ProgramRun run = Lampfall({"--headless", "--prefs", ":memory:", "--seed", "1", "--scene", "1",
                                     "--script", Script("menu-back-key.txt"), "--dump", "-"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("application: quit requested"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\"frame\":3,"), std::string::npos) << "the key lands in frame 3: " << run.out;
}

TEST(Program, TheBackKeyInAGamePausesAndResumesWithoutEndingTheRun) {
    const ProgramRun run = Lampfall({"--headless", "--prefs", ":memory:", "--seed", "7", "--scene", "2",
                                     "--ad-mode", "fill", "--script", Script("game-back-key.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("application: quit requested"), std::string::npos) << run.err;
}

// The built-in player's scores and lamps are not the player's: the demo plays in memory, or in the
// store that --prefs names, and the store in the player's data folder stays as it was.
TEST(Program, TheDemoPlaysInAStoreOfItsOwn) {
    const std::string home = TempFile("demo-home");
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    std::filesystem::remove(TempFile("demo-store.sqlite3"));
    const std::string setUp = TempFile("demo-set-up.txt"), check = TempFile("demo-check.txt");
    const std::string demo = TempFile("demo-play.txt"), demoStore = TempFile("demo-store.sqlite3");
    std::ofstream(setUp) << "pref set highScore int 7\npref set Lamps int 2\n";
    std::ofstream(check) << "expect prefs.highScore == 7\nexpect prefs.Lamps == 2\n";
    std::ofstream(demo) << "frames 1500\nexpect prefs.highScore > 7\n"; // the demo cleared rows
    ASSERT_EQ(Lampfall({"--headless", "--scene", "1", "--script", setUp}, home).status, 0);
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(home) / "Lampfall/Lampfall/prefs.sqlite3"));

    for (const bool named : {false, true}) {
        std::vector<std::string> args = {"--headless", "--seed",   "3",   "--scene", "2",
                                         "--autoplay", "--script", demo};
        if (named) args.insert(args.end(), {"--prefs", demoStore});
        const ProgramRun played = Lampfall(args, home);
        EXPECT_EQ(played.status, 0) << "named store: " << named << "\n" << played.err;
        const ProgramRun player = Lampfall({"--headless", "--scene", "1", "--script", check}, home);
        EXPECT_EQ(player.status, 0) << "named store: " << named << "\n" << player.err;
    }
    std::ofstream(demo) << "expect prefs.highScore > 7\n";
    EXPECT_EQ(Lampfall({"--headless", "--prefs", demoStore, "--script", demo}, home).status, 0)
        << "the named store keeps the demo's scores";
}

TEST(Program, FailedExpectationNamesTheLineAndExitsOne) {
    const ProgramRun run = Lampfall({"--headless", "--prefs", ":memory:", "--script", Script("failing-expect.txt")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("expect frame == 999"), std::string::npos) << run.err;
}

TEST(Program, BadOptionsAndBadScriptsExitTwo) {
    EXPECT_EQ(Lampfall({"--no-such-option"}).status, 2);
    EXPECT_EQ(Lampfall({"--headless", "--frames", "x"}).status, 2);
    const std::string bad = TempFile("bad-script.txt");
    std::ofstream(bad) << "frames 1\njump 3\n";
    const ProgramRun run = Lampfall({"--headless", "--prefs", ":memory:", "--script", bad});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(":2: unknown command 'jump'"), std::string::npos) << run.err;
}

// What cannot be a script, a script too large, and a scene the build does not have are refused at
// once, with the reason, as a bad command line.
TEST(Program, ADeviceAHugeScriptAndAMissingSceneExitTwoAtOnce) {
    const ProgramRun device = Lampfall({"--headless", "--prefs", ":memory:", "--script", "/dev/zero"});
    EXPECT_EQ(device.status, 2);
    EXPECT_NE(device.err.find("/dev/zero: cannot read the script: it is not a regular file"),
              std::string::npos)
        << device.err;

    const std::string huge = TempFile("huge-script.txt");
    std::ofstream(huge) << "frames 1\n";
    std::filesystem::resize_file(huge, 17 * 1024 * 1024);
    const ProgramRun large = Lampfall({"--headless", "--prefs", ":memory:", "--script", huge});
    std::filesystem::remove(huge);
    EXPECT_EQ(large.status, 2);
    EXPECT_NE(large.err.find(": cannot read the script: it is larger than 16 MB"), std::string::npos)
        << large.err;

    const ProgramRun scene =
        Lampfall({"--headless", "--prefs", ":memory:", "--frames", "1", "--scene", "99"});
    EXPECT_EQ(scene.status, 2);
    EXPECT_NE(scene.err.find("--scene needs a build index from 0 to 2, got '99'"), std::string::npos)
        << scene.err;
}

// On a machine without a display SDL would fall back on a driver that shows nothing, and the
// window would run unseen for ever. Unless the player named that driver, the run says why it stops.
TEST(Program, AWindowRunWithNoDisplaySaysSoAndExitsOne) {
    const std::vector<std::string> noDisplay = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    const ProgramRun run = Lampfall({"--prefs", ":memory:", "--frames", "3"}, {}, noDisplay);
    if (run.status == 0 && run.err.find("video: offscreen") == std::string::npos &&
        run.err.find("video: dummy") == std::string::npos)
        GTEST_SKIP() << "SDL found a display here after all: " << run.err;
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("lampfall: no display was found"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << "how to run without one: " << run.err;

    const ProgramRun headless =
        Lampfall({"--headless", "--prefs", ":memory:", "--frames", "3"}, {}, noDisplay);
    EXPECT_EQ(headless.status, 0) << headless.err;
    setenv("SDL_VIDEODRIVER", "dummy", 0); // as the test presets name it
    const ProgramRun named =
        Lampfall({"--prefs", ":memory:", "--frames", "3"}, {}, {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(named.status, 0) << "SDL_VIDEODRIVER named the driver: " << named.err;
}

// SDL's dummy video driver has no accelerated renderer: asked for one, the run says so and stops,
// rather than drawing with the software renderer as if that were what was asked for.
TEST(Program, AnAcceleratedRendererThatCannotBeHadSaysSoAndExitsOne) {
    setenv("SDL_VIDEODRIVER", "dummy", 0); // as the test presets name it
    const ProgramRun run = Lampfall({"--prefs", ":memory:", "--frames", "3", "--renderer", "accelerated"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("lampfall: no accelerated renderer can be had here"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("--renderer software or auto"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("video: "), std::string::npos) << "no software renderer instead: " << run.err;

    const ProgramRun chosen = Lampfall({"--prefs", ":memory:", "--frames", "3", "--renderer", "software"});
    EXPECT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_NE(chosen.err.find("video: dummy, renderer software"), std::string::npos) << chosen.err;
}

TEST(Program, DumpWritesTheStateAsJson) {
    const ProgramRun run = Lampfall({"--headless", "--prefs", ":memory:", "--frames", "3", "--dump", "-"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"frame\":3"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"scene\":0"), std::string::npos) << run.out;
}

TEST(Program, HeadlessScreenshotShowsTheGlowOfALamp) {
    // The menu's lamps stand in a stack below the middle, the piece that has just landed on top
    // (camera size 8: 60 pixels a unit; its top row, at y = -3, is 180 pixels below the centre).
    // In the second frame the cover still hides the lamps, their light with them; once the menu
    // is revealed the glow lights the dark background warmly; far from every lamp it stays dark.
    struct Shot {
        const char* frames;
        std::array<int, 3> onThePiece, farAway;
    };
    std::vector<Shot> shots;
    for (const char* frames : {"2", "45"}) {
        const std::string png = TempFile((std::string("start-") + frames + ".png").c_str());
        const ProgramRun run = Lampfall({"--headless", "--prefs", ":memory:", "--scene", "1", "--ad-fill", "0",
                                         "--frames", frames, "--screenshot", png});
        ASSERT_EQ(run.status, 0) << run.err;
        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
        ASSERT_NE(pixels, nullptr);
        ASSERT_EQ(w, 540);
        ASSERT_EQ(h, 960);
        auto at = [&](int x, int y) { // y counted from the top, as the file stores it
            const unsigned char* p = pixels + (std::size_t(y) * w + x) * 4;
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        shots.push_back({frames, at(270, 480 + 180), at(20, 200)});
        stbi_image_free(pixels);
    }
    const Shot &covered = shots[0], &revealed = shots[1];
    EXPECT_EQ(covered.onThePiece, covered.farAway) << "the cover hides the lamps and their light";
    EXPECT_LT(covered.farAway[0] + covered.farAway[1] + covered.farAway[2], 60);
    EXPECT_GT(revealed.onThePiece[0], 80) << "red of the glow";
    EXPECT_GT(revealed.onThePiece[0], revealed.onThePiece[2] + 30) << "the glow is warm";
    EXPECT_LT(revealed.farAway[0] + revealed.farAway[1] + revealed.farAway[2], 60);
}
