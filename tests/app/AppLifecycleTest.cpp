// The paths a phone (or a browser tab) takes the app through, driven as the system drives them:
// SDL's own events pushed into its queue, read by the program's real frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "app/App.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlEventInjector.h"

using namespace lampfall;
using Inject = engine::SdlEventInjector;

namespace {

// Runs the whole App on injected SDL events and looks at the world, the store's files and the
// sound afterwards. An injected event waits in SDL's queue until RunOneFrame or Run reads it, so
// tests inject first and then step. The lifecycle tests share a fixture with a game already under
// way, once for each host; the sound and exit tests open an App of their own on dummy drivers.
// What has reached the store is judged by SQLite's write-ahead log, the "-wal" file beside it.
constexpr int kGameScene = 2;
constexpr int kFramesUntilTheGameIsUnderWay = 120;

// The process id keeps test programs that run at the same time off each other's files. Within one
// process the same name gives the same path, so users clear it away themselves.
std::string TempStore(const char* name) {
    return (std::filesystem::path(testing::TempDir()) /
            (std::string(name) + "-" + std::to_string(::getpid()) + ".sqlite3"))
        .string();
}

// A missing log and an emptied one both count as 0, since in either case no write is waiting. The
// error code keeps a missing file from throwing.
std::uintmax_t WalSize(const std::string& store) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(store + "-wal", ec);
    return ec ? 0 : size;
}

struct HostCase {
    const char* name;
    AppHost host;
    friend void PrintTo(const HostCase& c, std::ostream* os) { *os << c.name; }
};

// A game under way in the game scene, headless, on a store in a file; on the desktop's host and on
// a browser's, which paces the frames itself.
class AppLifecycle : public ::testing::TestWithParam<HostCase> {
  protected:
    AppLifecycle() : store(TempStore("app-lifecycle")) {
        std::filesystem::remove(store);
        Options options;
        options.headless = true;
        options.prefsPath = store;
        options.seed = 1;
        options.scene = kGameScene;
        app = std::make_unique<App>(options, GetParam().host);
        std::string error;
        // Thrown, because gtest's ASSERT macros return from the function and cannot be used in a
        // constructor; the test then fails with this text.
        if (!app->Open(error)) throw std::runtime_error(error);
        while (app->world().time().frameCount < kFramesUntilTheGameIsUnderWay)
            app->RunOneFrame();
    }
    ~AppLifecycle() override {
        // The App goes first: it holds the store open, and the files are removed once nothing uses
        // them.
        app.reset();
        for (const char* side : {"", "-wal", "-shm"})
            std::filesystem::remove(store + side);
    }

    // The pause pop-up stops the game by setting the time scale to 0, so the scale tells whether
    // play goes on.
    bool GameUnderWay() { return app->world().time().timeScale > 0; }
    std::uint64_t Frames() { return app->world().time().frameCount; }

    std::string store;
    std::unique_ptr<App> app;
};

TEST_P(AppLifecycle, GoingToTheBackgroundPausesTheGameAndFlushesTheStore) {
    ASSERT_TRUE(GameUnderWay());
    app->world().prefs().SetInt("Lamps", 3);
    app->RunOneFrame();
    // The ground for the check after the event: an empty log there would prove nothing had the
    // write not been in it here.
    ASSERT_GT(WalSize(store), 0u) << "a set during play waits in the log";

    Inject::WillEnterBackground();
    EXPECT_TRUE(app->RunOneFrame());
    EXPECT_FALSE(GameUnderWay()) << "the pause pop-up holds the game";
    EXPECT_EQ(WalSize(store), 0u) << "the store was checkpointed before the app lost the screen";
    // The running game holds its store; a copy of the file alone shows what reached it.
    const std::string copy = store + ".copy";
    // Copied without its log, so the 3 can come from the main file alone. Opening the store itself
    // would read the log as well and hide a missed checkpoint.
    std::filesystem::copy_file(store, copy, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(engine::Preferences::OpenFile(copy)->GetInt("Lamps"), 3);
}

TEST_P(AppLifecycle, InTheBackgroundNoFrameRunsAndNothingSoundsUntilTheForeground) {
    const std::uint64_t before = Frames();
    Inject::WillEnterBackground();
    Inject::DidEnterBackground();
    // True means that the app is to go on, not that a game frame ran; the count below stays where
    // it was.
    EXPECT_TRUE(app->RunOneFrame()) << "the app lives on in the background";
    EXPECT_EQ(Frames(), before);
    EXPECT_TRUE(app->world().recorder().paused());

    Inject::DidEnterForeground();
    EXPECT_TRUE(app->RunOneFrame());
    EXPECT_EQ(Frames(), before + 1) << "frames run again";
    EXPECT_FALSE(app->world().recorder().paused());
    // Coming to the front starts the frames and the sound again but does not resume play; that is
    // left to the player.
    EXPECT_FALSE(GameUnderWay()) << "back in front, the game waits on its pause pop-up";
}

TEST_P(AppLifecycle, ThePhonesBackKeyReachesTheGameAsEscape) {
    // Pressed and let go before a frame reads either, and the press must still be seen in that
    // frame.
    Inject::BackButton(true);
    Inject::BackButton(false);
    EXPECT_TRUE(app->RunOneFrame());
    EXPECT_TRUE(app->world().input().GetKeyDown(engine::Key::Escape));
}

// On a phone back is how a game is paused; the desktop's Escape does the same.
TEST_P(AppLifecycle, TheBackKeyPausesTheGameAndEscapeResumesIt) {
    ASSERT_TRUE(GameUnderWay());
    Inject::BackButton(true);
    Inject::BackButton(false);
    EXPECT_TRUE(app->RunOneFrame());
    // The pause is checked after a second frame, the first being the one that reads the key.
    EXPECT_TRUE(app->RunOneFrame());
    EXPECT_FALSE(GameUnderWay()) << "the pause pop-up holds the game";
    // The same key that paused now resumes, and one frame is enough. A true result shows that it
    // was not taken as a wish to quit, as it is on the menu.
    Inject::KeyPress(engine::Key::Escape, true);
    Inject::KeyPress(engine::Key::Escape, false);
    EXPECT_TRUE(app->RunOneFrame()) << "the back key in a game never ends the app";
    EXPECT_TRUE(GameUnderWay());
}

TEST_P(AppLifecycle, LowMemoryLetsCachedPicturesGoAndTheGamePlaysOn) {
    // Quiet does not stop the capture, which still receives the line counted below; it is switched
    // back afterwards because the setting is shared by the whole process.
    engine::Log::SetQuiet(true);
    engine::Log::StartCapture();
    const std::uint64_t before = Frames();
    Inject::LowMemory();
    EXPECT_TRUE(app->RunOneFrame());
    const std::vector<std::string> lines = engine::Log::TakeCaptured();
    engine::Log::SetQuiet(false);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("memory: "); }),
              1);
    // Unlike going to the background, low memory costs no frame and brings no pause.
    EXPECT_EQ(Frames(), before + 1);
    EXPECT_TRUE(GameUnderWay());
    std::string error;
    // Forces a full picture after the cached ones were let go, which fails if one of them cannot
    // be made again.
    EXPECT_TRUE(app->SaveScreenshot(TempStore("app-lifecycle-shot") + ".png", error))
        << "the pictures are made again when drawn: " << error;
}

INSTANTIATE_TEST_SUITE_P(App, AppLifecycle,
                         ::testing::Values(HostCase{"desktop", {}},
                                           HostCase{"browser",
                                                    {.pacesFrames = true, .soundAfterFirstInput = true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// One host, what the player does in the first frame, and whether the game can be heard after it.
// The state before the input is not listed, since it follows from the host's soundAfterFirstInput.
struct SoundCase {
    const char* name;
    AppHost host;
    std::function<void()> input; // none: no input at all
    bool audibleAfter;
    friend void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }
};

class AppSound : public ::testing::TestWithParam<SoundCase> {};

// A window and a sound device that really open, on SDL's dummy drivers, wherever the test runs.
TEST_P(AppSound, ABrowserHearsTheGameFromThePlayersFirstTouchOrKey) {
    const SoundCase& c = GetParam();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Options options;
    options.prefsPath = ":memory:";
    options.seed = 1;
    App app(options, c.host);
    std::string error;
    ASSERT_TRUE(app.Open(error)) << error;
    // The world hands out its audio by a general type; a null here would mean that something other
    // than the SDL device is in use, and audible could not be asked.
    auto* audio = dynamic_cast<engine::SdlAudio*>(&app.world().audio());
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->audible(), !c.host.soundAfterFirstInput) << "at start";
    // An empty function would throw if called, so the cases without input skip it.
    if (c.input) c.input();
    // The input is only queued until this frame reads it, and the sound must be on by its end.
    app.RunOneFrame();
    EXPECT_EQ(audio->audible(), c.audibleAfter);
}

INSTANTIATE_TEST_SUITE_P(App, AppSound,
                         ::testing::Values(SoundCase{"desktop_sounds_at_once", {}, nullptr, true},
                                           SoundCase{"browser_silent_without_input",
                                                     {.pacesFrames = true, .soundAfterFirstInput = true},
                                                     nullptr,
                                                     false},
                                           SoundCase{"browser_key",
                                                     {.pacesFrames = true, .soundAfterFirstInput = true},
                                                     [] { Inject::KeyPress(engine::Key::Left, true); },
                                                     true},
                                           SoundCase{
                                               "browser_touch_still_down",
                                               {.pacesFrames = true, .soundAfterFirstInput = true},
                                               [] { Inject::Touch(Inject::Finger::Down, 7, 0.5f, 0.5f); },
                                               false},
                                           SoundCase{"browser_tap",
                                                     {.pacesFrames = true, .soundAfterFirstInput = true},
                                                     [] {
                                                         // A finger that is down is not enough, as the case
                                                         // above shows; the sound comes with its lifting.
                                                         // Both events carry the same finger id, which makes
                                                         // them one tap.
                                                         Inject::Touch(Inject::Finger::Down, 7, 0.5f, 0.5f);
                                                         Inject::Touch(Inject::Finger::Up, 7, 0.5f, 0.5f);
                                                     },
                                                     true},
                                           SoundCase{"browser_click",
                                                     {.pacesFrames = true, .soundAfterFirstInput = true},
                                                     [] {
                                                         // Press and release together, like the tap; a key,
                                                         // by contrast, opens the sound on its press alone.
                                                         Inject::MouseButton(100, 100, true);
                                                         Inject::MouseButton(100, 100, false);
                                                     },
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Quitting ends the process without waiting on SDL's sound system (its threads go with the
// process), and only once the store is closed with every write of the run in its file.
TEST(AppExit, EscapeOnTheMenuClosesTheStoreWithEverythingAndLeavesTheSoundSystemToTheProcessEnd) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string store = TempStore("app-exit");
    std::filesystem::remove(store);
    Options options;
    options.prefsPath = store;
    options.seed = 1;
    options.scene = 1;
    options.frames = 600; // a bound, should Escape not quit
    {
        App app(options);
        std::string error;
        ASSERT_TRUE(app.Open(error)) << error;
        for (int i = 0; i < 30; ++i)
            app.RunOneFrame();
        // No frame follows this write before Escape is queued, so it is the last thing the run has
        // to save.
        app.world().prefs().SetInt("Money", 450);
        Inject::KeyPress(engine::Key::Escape, true);
        Inject::KeyPress(engine::Key::Escape, false);
        // Run takes up the App after the thirty frames stepped by hand and finds Escape already
        // waiting.
        EXPECT_EQ(app.Run(), kExitOk);
        // Thirty frames ran before, which leaves fewer than ten for the quit; the bound of 600
        // would have ended the run far later.
        EXPECT_LT(app.world().time().frameCount, 40u) << "Escape ended the run";
    }
    // Asked after the block has destroyed the App: the store is closed by then, while SDL's sound
    // system is still up.
    EXPECT_TRUE(engine::SdlAudio::SoundSystemRunning());
    // Measured before the store is opened again below, since a new connection may make a log of
    // its own.
    EXPECT_EQ(WalSize(store), 0u) << "the log was folded into the file";
    EXPECT_EQ(engine::Preferences::OpenFile(store)->GetInt("Money"), 450);
    for (const char* side : {"", "-wal", "-shm"})
        std::filesystem::remove(store + side);
}

} // namespace
