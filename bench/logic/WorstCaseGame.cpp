#include "WorstCaseGame.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "game/core/FreshRun.h"
#include "game/core/GameManager.h"
#include "game/core/GridManager.h"
#include "game/core/Levels.h"
#include "game/core/Lines.h"
#include "game/core/Managers.h"
#include "game/core/SceneIndex.h"
#include "game/core/ScoreManager.h"
#include "game/core/Timer.h"
#include "game/core/WorstBoard.h"
#include "game/economy/PlayerStats.h"
#include "game/light/Block.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "game/scenes/GameScene.h"
#include "game/ui/InGameUI.h"
#include "game/ui/UIManager.h"

namespace benchsupport {

using lampfall::Block;
using lampfall::GridManager;
using lampfall::Managers;

namespace {

// A failure: first blink, second blink at 3 s, hum from 5 s to 10 s, then the fade.
constexpr double kHumStarts = 5;
constexpr double kHumEnds = 10;
constexpr double kStartFlickerSeconds = 1; // the blocks' start flicker is over by then

// How long each HUD notice plays (InGameUI): the earned lamps 0.4 s, the combo flash 0.05 + 0.4 s,
// the coins 0.2 + 0.1 + 0.1 + 0.2 s.
struct Notice {
    double seconds;
    bool combo;
    void (*start)(lampfall::InGameUI&);
};
constexpr Notice kNotices[] = {
    {0.4, false, [](lampfall::InGameUI& hud) { hud.EarnLightAnimation(2); }},
    {0.45, true, [](lampfall::InGameUI& hud) { hud.ComboAnimation(); }},
    {0.6, false, [](lampfall::InGameUI& hud) { hud.EarnCoinAnimation(); }},
};

std::uint64_t Frames(double seconds, double frameSeconds) {
    return static_cast<std::uint64_t>(std::ceil(seconds / frameSeconds));
}

Block* BlockAt(const GridManager& grid, int column, int row) {
    const engine::Node* held =
        grid.gameGridcol[static_cast<std::size_t>(column)].row[static_cast<std::size_t>(row)].get();
    return held ? held->gameObject().GetComponent<Block>() : nullptr;
}

} // namespace

WorstCaseGame::WorstCaseGame(WorstCaseSettings settings) : settings_(settings) {
    world_ = std::make_unique<engine::World>();
    ResetRun();
    run_ = std::make_unique<engine::HeadlessRunner>(*world_, settings_.frameSeconds);
    lampfall::RegisterGameScene(*world_);
    world_->LoadSceneImmediately(lampfall::kGameScene);
    StartPlay();
    HoldTopPiece();
    if (settings_.fullBoard) LayNearlyFullRows();
    run_->RunFor(kStartFlickerSeconds);
    FailLamps();
}

WorstCaseGame::~WorstCaseGame() {
    run_.reset();
    world_.reset();
}

// What the game keeps for the whole run, as a fresh run starts.
void WorstCaseGame::ResetRun() const {
    lampfall::StartFreshRun(*world_, settings_.seed);
}

// Through the camera's zoom to the first piece in the field.
void WorstCaseGame::StartPlay() {
    const std::uint64_t limit = Frames(5, settings_.frameSeconds);
    for (std::uint64_t i = 0; i < limit && !Managers::Game()->isGameActive; ++i)
        run_->Step();
    if (!Managers::Game()->isGameActive) throw std::runtime_error("the game did not start");
    run_->Step();
}

// The flat I raised from where it appears to the top row: the rows below can be full but for one
// gap each.
void WorstCaseGame::HoldTopPiece() {
    if (!lampfall::WorstBoard::HoldTopPiece(*world_)) throw std::runtime_error("no piece to hold");
    run_->Step();
}

void WorstCaseGame::LayNearlyFullRows() {
    if (!lampfall::WorstBoard::LayNearlyFullRows(*world_))
        throw std::runtime_error("the piece template has no block");
}

// The light manager's own pick, made that many times at once, then on to the hum.
void WorstCaseGame::FailLamps() {
    if (settings_.failingLamps <= 0) return;
    lampfall::WorstBoard::FailLamps(settings_.failingLamps);
    const std::uint64_t now = world_->time().frameCount;
    humEndsAtFrame_ = now + static_cast<std::uint64_t>(kHumEnds / settings_.frameSeconds);
    run_->RunFor(kHumStarts + 2 * settings_.frameSeconds);
}

int WorstCaseGame::hummingFramesLeft() const {
    if (settings_.failingLamps <= 0) return std::numeric_limits<int>::max();
    const std::uint64_t now = world_->time().frameCount;
    return now + 1 < humEndsAtFrame_ ? static_cast<int>(humEndsAtFrame_ - now - 1) : 0;
}

void WorstCaseGame::KeepNoticesPlaying() {
    const lampfall::UIManager* ui = Managers::UI();
    lampfall::InGameUI* hud = ui ? ui->inGameUI.get() : nullptr;
    if (!hud) return;
    const std::uint64_t frame = world_->time().frameCount;
    for (const Notice& notice : kNotices) {
        if (!(notice.combo ? settings_.comboFlash : settings_.hudNotices)) continue;
        // One frame more than it plays, so that each has ended before it starts again.
        const std::uint64_t period = Frames(notice.seconds, settings_.frameSeconds) + 1;
        if (frame % period == 0) notice.start(*hud);
    }
}

BoardCounts WorstCaseGame::Count() const {
    BoardCounts counts;
    const GridManager& grid = *Managers::Grid();
    for (int column = 0; column < GridManager::kColumns; ++column)
        for (int row = 0; row < GridManager::kRows; ++row) {
            const Block* block = BlockAt(grid, column, row);
            if (!block || !block->isLocked) continue;
            ++counts.blocks;
            counts.failing += block->isShine ? 0 : 1;
            counts.humming += block->source && block->source->isPlaying() ? 1 : 0;
        }
    return counts;
}

} // namespace benchsupport
