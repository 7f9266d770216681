#include "game/light/LightManager.h"

#include <cstddef>

#include "game/core/GridManager.h"
#include "game/core/Managers.h"
#include "game/light/Block.h"
#include "engine/World.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

namespace lampfall {

namespace {
bool IsCandidate(const Block* block) {
    return block && block->isLocked && block->isShine;
}

Block* BlockAt(const GridManager& grid, int column, int row) {
    const engine::Node* held =
        grid.gameGridcol[static_cast<std::size_t>(column)].row[static_cast<std::size_t>(row)].get();
    return held ? held->gameObject().GetComponent<Block>() : nullptr;
}

bool IsPlaying() {
    const GridManager* grid = Managers::Grid();
    return grid && grid->isPlaying;
}
} // namespace

void LightManager::Start() {
    wasSelected = false;
    select = false;
}

void LightManager::Update() {
    if (!select) return;
    wasSelected = true;
    select = false;
    StartSequence(Select());
}

// The failure cycle. A selection that takes the last candidate stops it from inside SelectBlock;
// the step still draws its pause, but the cycle is not resumed.
engine::Sequence LightManager::Select() {
    while (IsPlaying()) {
        SelectBlock();
        // With no pause to draw there is no second failure: the cycle ends, and the next landing
        // starts a new one.
        if (time.empty()) {
            StopSelect();
            co_return;
        }
        const int pick = world().random().Range(0, static_cast<int>(time.size()));
        co_await engine::wait::Seconds(time[static_cast<std::size_t>(pick)]);
    }
}

// Random cells until one holds a candidate; checked first, so an empty board never spins.
void LightManager::SelectBlock() {
    const GridManager* grid = Managers::Grid();
    if (!grid || !grid->IsLampAvailable()) {
        StopSelect();
        return;
    }
    Block* chosen = nullptr;
    while (!chosen) {
        const int column = x();
        const int row = y();
        if (Block* block = BlockAt(*grid, column, row); IsCandidate(block)) chosen = block;
    }
    chosen->Select();
    if (!grid->IsLampAvailable()) StopSelect();
}

void LightManager::StopSelect() {
    StopAllSequences();
    wasSelected = false;
    select = false;
}

int LightManager::x() {
    return world().random().Range(0, GridManager::kColumns);
}

int LightManager::y() {
    return world().random().Range(0, GridManager::kRows);
}

} // namespace lampfall
