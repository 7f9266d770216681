/*
 * Compares the running game with the state remembered from the previous call and returns each
 * broken rule as a sentence. Check drives everything: it looks for a scene load first, then at the
 * playfield while a game snapshot can be taken, then at the stored counters in any scene. The
 * helpers append to one shared list, so one call can report several broken rules. The lamp and
 * money rules work on differences between calls, so skipped frames would lump separate events
 * together. The same passes also gather the totals in figures_.
 */
#include "tests/quality/GameInvariants.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/core/GameSnapshot.h"
#include "game/core/GridManager.h"
#include "game/core/Levels.h"
#include "game/core/Lines.h"
#include "game/core/Managers.h"
#include "game/core/SceneIndex.h"
#include "game/core/Vector2Extension.h"
#include "game/economy/PrefKeys.h"
#include "game/menus/AspectUtility.h"
#include "engine/GameObject.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/World.h"

namespace lampfalltest {

using lampfall::GridManager;
using lampfall::Managers;

namespace {

// Coins paid for one rewarded advert. The message about whole rewards spells the number out, so
// the two have to change together.
constexpr std::int64_t kReward = 150;

std::string CellText(int column, int row) {
    return "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

std::string PointText(engine::Vector2 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// Visits blocks at any depth below the node, parents before children. A child that is no longer
// alive is skipped together with everything under it.
void ForEachBlock(const engine::Node& node, const std::function<void(const engine::Node&)>& f) {
    for (const engine::Node* child : node.children()) {
        if (!child->gameObject().alive()) continue;
        if (child->gameObject().CompareTag("Block")) f(*child);
        ForEachBlock(*child, f);
    }
}

// Expects an already rounded position: column 9 is inside, column 10 is not. A NaN coordinate
// fails the comparisons and so counts as outside.
bool InField(engine::Vector2 cell) {
    return cell.x >= 0 && cell.x < GridManager::kColumns && cell.y >= 0 && cell.y < GridManager::kRows;
}

} // namespace

std::vector<std::string> GameInvariants::Check(engine::World& world) {
    std::vector<std::string> broken;
    // Comes before the game-over check because a load clears wasOver_, which that check reads.
    CheckSceneLoad(world, broken);
    lampfall::GameSnapshot snapshot;
    const bool inGame = lampfall::GameSnapshot::Take(world, snapshot);
    if (inGame) {
        CheckGrid(broken);
        CheckBlocksInField(broken);
        CheckGameOver(snapshot, broken);
        // The level carries over from the game before until this one starts.
        if (snapshot.isGameActive)
            figures_.highestLevel = std::max(figures_.highestLevel, lampfall::Levels::lvl);
    }
    CheckCountersNotNegative(world.prefs(), broken);
    CheckMoneyAndLamps(world.prefs(), broken);
    // Set only after the balances were checked, so CheckMoneyAndLamps sees the count from the end
    // of the previous frame. A block rescued in this frame may no longer be marked as failing now.
    failing_ = inGame ? FailingBlocks(snapshot) : 0;
    // The first call only takes the starting point and is not counted as a frame.
    if (started_) ++figures_.frames;
    started_ = true;
    return broken;
}

void GameInvariants::CheckGrid(std::vector<std::string>& broken) const {
    // Dereferenced without a test, so call this only after a snapshot was taken.
    const GridManager& grid = *Managers::Grid();
    for (int column = 0; column < GridManager::kColumns; ++column) {
        for (int row = 0; row < GridManager::kRows; ++row) {
            const engine::Node* held =
                grid.gameGridcol[static_cast<std::size_t>(column)].row[static_cast<std::size_t>(row)].get();
            if (!held) continue;
            const engine::Vector2 at = lampfall::Vector2Extension::roundVec2(held->position().xy());
            if (at.x != static_cast<float>(column) || at.y != static_cast<float>(row))
                broken.push_back("grid cell " + CellText(column, row) + " holds a block standing on " +
                                 PointText(at));
        }
    }
}

void GameInvariants::CheckBlocksInField(std::vector<std::string>& broken) const {
    const engine::Node* holder = Managers::Game()->blockHolder.get();
    if (!holder) return;
    ForEachBlock(*holder, [&](const engine::Node& block) {
        const engine::Vector2 at = lampfall::Vector2Extension::roundVec2(block.position().xy());
        if (!InField(at)) broken.push_back("a block of the playfield stands outside it, on " + PointText(at));
    });
}

void GameInvariants::CheckSceneLoad(engine::World& world, std::vector<std::string>& broken) {
    const int scene = world.activeScene();
    lampfall::GameManager* game = scene == lampfall::kGameScene ? Managers::Game() : nullptr;
    // Reloading the game scene leaves the scene index unchanged; only a different GameManager
    // object gives it away. A missing manager does not count as a load.
    const bool loaded = !started_ || scene != scene_ || (game && game != game_.get());
    scene_ = scene;
    game_ = game;
    if (!loaded) return;
    ++(scene == lampfall::kGameScene ? figures_.gameScenesLoaded : figures_.otherScenesLoaded);
    wasOver_ = false;
    // Objects that persist across loads (the advert controller and its timer) belong to no scene;
    // the camera behind the bars comes and goes with the screen's shape (a banner), not the load.
    const std::size_t behindBars = lampfall::AspectUtility::backgroundCam ? 1 : 0;
    const std::size_t count = world.sceneObjectCount() - behindBars;
    // Keeps the count of the first load and never replaces it, so growth of one object per load is
    // reported from the second load on instead of becoming the new norm.
    const auto [first, isFirst] = loadCounts_.try_emplace(scene, count);
    if (!isFirst && first->second != count)
        broken.push_back("scene " + std::to_string(scene) + " loaded with " + std::to_string(count) +
                         " objects, " + std::to_string(first->second) + " at its first load");
}

void GameInvariants::CheckGameOver(const lampfall::GameSnapshot& snapshot, std::vector<std::string>& broken) {
    const bool over = snapshot.state == "GameOverState";
    // Acts only on the frame that enters the state, so a game over lasting many frames is counted
    // once.
    if (over && !wasOver_) {
        ++figures_.gamesOver;
        const engine::Node* holder = Managers::Game()->blockHolder.get();
        std::size_t left = 0;
        if (holder)
            for (const engine::Node* piece : holder->children())
                left += piece->gameObject().alive() ? 1 : 0;
        if (left > 0)
            broken.push_back("the game is over and " + std::to_string(left) +
                             " pieces are still in the playfield");
    }
    wasOver_ = over;
}

void GameInvariants::CheckCountersNotNegative(const engine::Preferences& store,
                                              std::vector<std::string>& broken) const {
    // Strings are left out at compile time, since they cannot be compared with 0.
    lampfall::prefkeys::ForEachKey([&]<class T>(const lampfall::PrefKey<T>& key) {
        // Written this way round so that a NaN fails too.
        if constexpr (!std::is_same_v<T, std::string>)
            if (!(store.Get(key) >= 0))
                broken.push_back(std::string("\"") + key.name + "\" is " + std::to_string(store.Get(key)));
    });
}

// Every change of the two balances has to be explained by what happened in the frame.
void GameInvariants::CheckMoneyAndLamps(const engine::Preferences& store, std::vector<std::string>& broken) {
    const Stored now = ReadStored(store);
    // Has to run before the early return below, because it also records the starting line count.
    const int rows = RowsClearedThisFrame();
    if (!started_) {
        stored_ = now;
        return;
    }
    // Lamps stop at INT32_MAX; without the cap, a row cleared at that limit would look like a lamp
    // spent. With 10 lamps stored, 2 rows cleared and 11 lamps now, 12 were expected, so bought is
    // -1: one rescue.
    const std::int64_t lampsFromRows = std::min<std::int64_t>(stored_.lamps + rows, INT32_MAX);
    const std::int64_t bought = now.lamps - lampsFromRows; // negative: spent on rescues
    const std::int64_t coins = now.money - stored_.money;
    const std::string frame = " (frame " + std::to_string(figures_.frames + 1) + ")";
    figures_.rowsCleared += rows;

    if (coins > 0) {
        // A rise of 300 passes as two rewards; a rise of 200 is reported.
        if (coins % kReward != 0)
            broken.push_back("\"Money\" went up by " + std::to_string(coins) +
                             ", not by whole rewards of 150" + frame);
        figures_.rewards += static_cast<int>(coins / kReward);
    }
    if (bought > 0) {
        const std::int64_t spent = -coins;
        // Three lamps for 300 coins give a price of 100 each; 301 coins would leave a remainder
        // and be reported.
        if (spent < 0 || spent % bought != 0) {
            broken.push_back("\"Lamps\" went up by " + std::to_string(bought) +
                             " beyond the rows cleared while \"Money\" changed by " + std::to_string(coins) +
                             frame);
        } else if (lampPrice_ && *lampPrice_ != spent / bought) {
            broken.push_back("lamps were bought at " + std::to_string(spent / bought) +
                             " coins each, earlier at " + std::to_string(*lampPrice_) + frame);
        } else {
            lampPrice_ = spent / bought;
        }
        figures_.lampsBought += static_cast<int>(bought);
    } else if (coins < 0) {
        broken.push_back("\"Money\" went down by " + std::to_string(-coins) + " and no lamp was bought" +
                         frame);
    }
    if (bought < 0) {
        // Each rescue needs a block that was already failing when the previous frame ended.
        if (-bought > failing_)
            broken.push_back("\"Lamps\" went down by " + std::to_string(-bought) + " while " +
                             std::to_string(failing_) + " blocks were failing" + frame);
        figures_.lampsSpent += static_cast<int>(-bought);
    }
    // Stored even after a broken rule, so one bad change is reported once and not again on later
    // frames.
    stored_ = now;
}

int GameInvariants::RowsClearedThisFrame() {
    // Going from 7 to 9 lines gives 2 rows; falling from 9 to 0 gives none.
    const int lines = lampfall::Lines::lines;
    // A new game starts its count again at 0.
    const int rows = lines > lines_ ? lines - lines_ : 0;
    lines_ = lines;
    return started_ ? rows : 0;
}

// Counts the cells marked 'f' over all rows of the snapshot's grid.
int GameInvariants::FailingBlocks(const lampfall::GameSnapshot& snapshot) {
    int failing = 0;
    for (const std::string& row : snapshot.grid)
        failing += static_cast<int>(std::count(row.begin(), row.end(), 'f'));
    return failing;
}

GameInvariants::Stored GameInvariants::ReadStored(const engine::Preferences& store) {
    return {.money = store.Get(lampfall::prefkeys::Money), .lamps = store.Get(lampfall::prefkeys::Lamps)};
}

} // namespace lampfalltest
