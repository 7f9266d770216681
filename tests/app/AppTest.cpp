// The program's own frame: the store is checkpointed at quiet moments, never mid-play.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "app/App.h"
#include "platform/Preferences.h"

using namespace lampfall;

namespace {
std::uintmax_t WalSize(const std::string& store) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(store + "-wal", ec);
    return ec ? 0 : size;
}
} // namespace

TEST(App, CheckpointsTheStoreWhenTheGameStopsItsTimeAndNotWhilePlaying) {
    const std::string store =
        (std::filesystem::path(testing::TempDir()) / ("app-checkpoint-" + std::to_string(::getpid()) + ".sqlite3"))
            .string();
    std::filesystem::remove(store);
    Options options;
    options.headless = true;
    options.prefsPath = store;
    options.seed = 1;
    {
        App app(options);
        std::string error;
        ASSERT_TRUE(app.Open(error)) << error;
        app.RunOneFrame(); // the first scene's load is a quiet moment
        engine::Preferences::Current().SetInt("Lamps", 3);
        app.RunOneFrame();
        EXPECT_GT(WalSize(store), 0u) << "a set during play stays in the log";
        app.world().time().timeScale = 0; // a pause
        app.RunOneFrame();
        EXPECT_EQ(WalSize(store), 0u) << "the pause checkpointed the log into the store";
        engine::Preferences::Current().SetInt("Lamps", 4);
        app.RunOneFrame();
        EXPECT_GT(WalSize(store), 0u) << "still paused: one checkpoint per pause";
    }
    engine::Preferences::SetCurrent(nullptr);
    std::filesystem::remove(store);
}
