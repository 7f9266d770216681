// The store's write-ahead log is folded into the file at quiet moments, so that a checkpoint never
// falls in the middle of play and the log does not grow for a whole session. A game over is one:
// the game's time runs on under its pop-up, and a restart loads the same scene again, so neither a
// stopped clock nor a new scene marks it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Autoplay.h"
#include "game/core/GameManager.h"
#include "game/core/GameOverState.h"
#include "game/core/Managers.h"
#include "game/core/SceneIndex.h"
#include "game/economy/PrefKeys.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "tests/quality/QualityProgram.h"

namespace lampfalltest {
namespace {

bool GameIsOver() {
    const lampfall::GameManager* game = lampfall::Managers::Game();
    return game && dynamic_cast<const lampfall::GameOverState*>(game->State());
}

std::uintmax_t LogBytes(const std::string& store) {
    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(store + "-wal", missing);
    return missing ? 0 : size;
}

TEST(StoreQuietMoments, AGameOverFoldsTheWriteAheadLogIntoTheStore) {
    const std::string store = FreshStorePath("quiet-moments");
    lampfall::Options options = HeadlessOptions(4, store, true);
    options.scene = lampfall::kGameScene;
    QualityProgram program(options);
    lampfall::AutoplaySettings& play = program.app().autoplay()->settings();
    play.blunderChance = 1; // every piece anywhere: the game is soon over
    play.popUpChance = 0;   // and nothing stops its time before then
    play.shopChance = 0;

    bool over = false;
    for (int frame = 0; frame < 20'000 && !over && program.Step(); ++frame)
        over = GameIsOver();
    ASSERT_TRUE(over);
    EXPECT_EQ(program.world().prefs().Get(lampfall::prefkeys::NumberOfGames), 1)
        << "the game over has written the statistics, to the log";
    EXPECT_EQ(LogBytes(store), 0u) << "which was folded in at the end of that frame";
    EXPECT_FALSE(program.broken());
}

} // namespace
} // namespace lampfalltest
