#pragma once
// What must hold after every frame, whatever the player does: the rules the soak and the fault
// tests check. Each check reads the game's state only; nothing here changes it.
//
// - every grid cell holds nothing, or a block whose rounded position is that cell;
// - no block of the playfield lies outside the 10 x 14 field;
// - a scene just loaded has as many objects as at its first load (nothing leaks from game to game);
// - when a game is over, its pieces are all gone from the playfield;
// - no stored counter is negative;
// - "Lamps" changes only by rows cleared (+1 each), lamps bought (+n) and rescues (-1 each, of
//   blocks that were failing); "Money" only by rewarded adverts (+150 each) and purchases (minus
//   the price of the lamps bought, the same price per lamp every time).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/GameManager.h"
#include "engine/Ref.h"

namespace engine {
class Preferences;
class World;
}

namespace lampfall {
struct GameSnapshot;
}

namespace lampfalltest {

struct InvariantFigures {
    std::uint64_t frames = 0;
    int gameScenesLoaded = 0;
    int otherScenesLoaded = 0;
    int gamesOver = 0;
    int rowsCleared = 0;
    int lampsBought = 0;
    int lampsSpent = 0;
    int rewards = 0;
    int highestLevel = 0;
};

class GameInvariants {
  public:
    // The first call takes the starting point (object counts, stored values); call it once right
    // after the first scene is loaded, then after every frame. Returns the rules broken, described.
    std::vector<std::string> Check(engine::World& world);

    const InvariantFigures& figures() const { return figures_; }

  private:
    struct Stored {
        std::int64_t money = 0;
        std::int64_t lamps = 0;
    };

    void CheckGrid(std::vector<std::string>& broken) const;
    void CheckBlocksInField(std::vector<std::string>& broken) const;
    void CheckSceneLoad(engine::World& world, std::vector<std::string>& broken);
    void CheckGameOver(const lampfall::GameSnapshot& snapshot, std::vector<std::string>& broken);
    void CheckCountersNotNegative(const engine::Preferences& store, std::vector<std::string>& broken) const;
    void CheckMoneyAndLamps(const engine::Preferences& store, std::vector<std::string>& broken);
    int RowsClearedThisFrame();
    static int FailingBlocks(const lampfall::GameSnapshot& snapshot);
    static Stored ReadStored(const engine::Preferences& store);

    bool started_ = false;
    int scene_ = -1;
    engine::Ref<lampfall::GameManager> game_; // the game scene's, to tell a reload of it
    std::map<int, std::size_t> loadCounts_;   // objects right after the first load, by scene
    bool wasOver_ = false;
    int lines_ = 0;
    int failing_ = 0;
    Stored stored_;
    std::optional<std::int64_t> lampPrice_; // learnt from the first purchase
    InvariantFigures figures_;
};

} // namespace lampfalltest
