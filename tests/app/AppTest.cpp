// The program's own frame: the store is checkpointed at quiet moments, never mid-play.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "app/App.h"
#include "game/light/LampResque.h"
#include "engine/PointerEvents.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/ads/AdNetwork.h"
#include "engine/headless/HeadlessRunner.h"
#include "game/scenes/ObjectNames.h"

using namespace lampfall;

namespace {
// SQLite keeps its write-ahead log beside the database under the same name plus "-wal". A log that
// can't be measured, for instance because it doesn't exist, counts as 0, so an absent log and an
// emptied one look alike here.
std::uintmax_t WalSize(const std::string& store) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(store + "-wal", ec);
    return ec ? 0 : size;
}
} // namespace

TEST(App, CheckpointsTheStoreWhenTheGameStopsItsTimeAndNotWhilePlaying) {
    // A real file is needed because an in-memory store has no log on disk to measure. The process
    // id keeps test runs going on side by side out of each other's store.
    const std::string store =
        (std::filesystem::path(testing::TempDir()) / ("app-checkpoint-" + std::to_string(::getpid()) + ".sqlite3"))
            .string();
    std::filesystem::remove(store);
    Options options;
    options.headless = true;
    options.prefsPath = store;
    options.seed = 1;
    {
        // The block destroys the app before the store's file is removed below.
        App app(options);
        std::string error;
        ASSERT_TRUE(app.Open(error)) << error;
        app.RunOneFrame(); // the first scene's load is a quiet moment
        app.world().prefs().SetInt("Lamps", 3);
        app.RunOneFrame();
        EXPECT_GT(WalSize(store), 0u) << "a set during play stays in the log";
        // Setting the scale does nothing to the log by itself; the frame run after it notices that
        // time has stopped.
        app.world().time().timeScale = 0; // a pause
        app.RunOneFrame();
        EXPECT_EQ(WalSize(store), 0u) << "the pause checkpointed the log into the store";
        app.world().prefs().SetInt("Lamps", 4);
        app.RunOneFrame();
        EXPECT_GT(WalSize(store), 0u) << "still paused: one checkpoint per pause";
    }
    std::filesystem::remove(store);
}

namespace {
// A name that isn't found gives (-1, -1).
engine::Vector2 CentreOf(engine::World& world, const char* name) {
    engine::Vector2 centre{-1, -1};
    if (const engine::GameObject* object = world.Find(name))
        engine::PointerEvents::ScreenCentre(world, *object, centre);
    return centre;
}
} // namespace

// The banner's strip is kept from the first frame: when the banner arrives nothing on the screen
// moves, and a tap on the lamp tool in that very frame, aimed at the picture the player saw, lands.
TEST(App, NothingMovesWhenTheBannerArrivesAndATapThenStillLands) {
    Options options;
    options.headless = true;
    options.prefsPath = ":memory:";
    options.seed = 1;
    options.scene = 2;
    options.adverts.mode = engine::AdMode::Fill;
    options.adverts.loadDelay = 1;
    App app(options);
    std::string error;
    ASSERT_TRUE(app.Open(error)) << error;
    app.world().prefs().SetInt("Lamps", 3);
    engine::World& world = app.world();
    // At the default 1/60 s a frame, 30 frames make 0.5 s, half the load delay of 1 s.
    for (int i = 0; i < 30; ++i)
        app.RunOneFrame();
    ASSERT_FALSE(app.world().adverts().banner()) << "the banner is still loading";
    const engine::Vector2 tool = CentreOf(world, names::kLampTool);
    const engine::Vector2 pause = CentreOf(world, names::kPauseButton);
    const int screenHeight = world.input().screenHeight();

    // The 5 s bound ends the loop if no banner comes, and the assertion after it then reports
    // that.
    while (!app.world().adverts().banner() && world.time().realTime < 5)
        app.RunOneFrame();
    ASSERT_TRUE(app.world().adverts().banner());
    engine::HeadlessRunner finger(world);
    // The finger goes down at the point measured before the banner came, with no frame run in
    // between. Press and release get a frame each.
    finger.TouchDown(tool);
    app.RunOneFrame();
    finger.TouchUp(tool);
    app.RunOneFrame();

    EXPECT_EQ(world.input().screenHeight(), screenHeight);
    EXPECT_EQ(CentreOf(world, names::kLampTool), tool);
    EXPECT_EQ(CentreOf(world, names::kPauseButton), pause);
    EXPECT_TRUE(LampResque::Instance && LampResque::Instance->isSelected)
        << "the tap in the banner's first frame armed the lamp tool";
}
