#include "game/core/GridManager.h"

#include <cmath>

#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameOverState.h"
#include "game/core/Managers.h"
#include "game/core/ScoreManager.h"
#include "game/core/SpawnManager.h"
#include "game/core/Vector2Extension.h"
#include "game/light/Block.h"
#include "game/light/LightManager.h"
#include "game/menus/CameraManager.h"
#include "game/menus/CameraShake.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/ui/InGameUI.h"
#include "game/ui/UIManager.h"

namespace lampfall {

using engine::Node;

namespace {
constexpr int kPointsPerRow = 120;
constexpr int kComboRows = 4;
constexpr double kRowBlinkSeconds = 0.5;
constexpr double kSweepBreakSeconds = 1.05;
constexpr double kSweepSettleSeconds = 0.1;

Block* BlockOf(const Node& node) {
    return node.gameObject().GetComponent<Block>();
}

void StopLightFailures() {
    if (LightManager* light = Managers::Light()) light->StopSelect();
}

// The board giving way jolts the view a little. The shake runs on the camera's own component, so
// it ends with the camera; it moves the camera only, never its zoom.
void ShakeTheCamera() {
    const CameraManager* cam = Managers::Cam();
    CameraShake* shaker = cam ? cam->shaker.get() : nullptr;
    if (shaker && shaker->isActiveAndEnabled()) shaker->StartSequence(shaker->Shake());
}

// The pieces in the playfield, as a copy: destroying one takes it out of the holder's list.
std::vector<Node*> Pieces() {
    Node* holder = Managers::Game()->blockHolder.get();
    return holder ? holder->children() : std::vector<Node*>{};
}
} // namespace

// ---------------------------------------------------------------- cells

bool GridManager::InsideBorder(engine::Vector2 p) {
    const float column = std::trunc(p.x);
    return column >= 0 && column <= kColumns - 1 && std::trunc(p.y) >= 0;
}

bool GridManager::IsBlock(const Node& node) {
    return node.gameObject().CompareTag("Block");
}

std::optional<GridManager::Cell> GridManager::FieldCell(const Node& block) {
    const engine::Vector2 p = Vector2Extension::roundVec2(block.position().xy());
    if (!InsideBorder(p) || !(p.y < kRows)) return std::nullopt;
    return Cell{static_cast<int>(p.x), static_cast<int>(p.y)};
}

bool GridManager::IsValidGridPosition(const Node& piece) const {
    for (const Node* child : piece.children()) {
        if (!IsBlock(*child)) continue;
        const std::optional<Cell> cell = FieldCell(*child);
        if (!cell) return false;
        const Node* held = At(*cell).get();
        if (held && held->parent() != &piece) return false;
    }
    return true;
}

void GridManager::UpdateGrid(const Node& piece) {
    for (Column& column : gameGridcol)
        for (engine::Ref<Node>& cell : column.row)
            if (const Node* held = cell.get(); held && held->parent() == &piece) cell = nullptr;
    for (Node* child : piece.children()) {
        if (!IsBlock(*child)) continue;
        if (const std::optional<Cell> cell = FieldCell(*child)) At(*cell) = child;
    }
}

bool GridManager::IsRowFull(int row) const {
    if (!IsRow(row)) return false;
    for (const Column& column : gameGridcol)
        if (!column.row[row]) return false;
    return true;
}

void GridManager::DeleteRow(int row) {
    if (!IsRow(row)) return;
    for (Column& column : gameGridcol) {
        if (const Node* held = column.row[row].get())
            if (Block* block = BlockOf(*held)) block->StartDestroyBlock(false);
        column.row[row] = nullptr;
    }
    if (!IsLampAvailable()) StopLightFailures();
}

void GridManager::DecreaseRow(int row) {
    if (row < 1 || row >= kRows) return;
    for (Column& column : gameGridcol) {
        Node* held = column.row[row].get();
        if (!held) continue;
        column.row[row - 1] = held;
        column.row[row] = nullptr;
        held->SetPosition(held->position() - engine::Vector3{0, 1, 0});
    }
}

void GridManager::DecreaseRowsAbove(int row) {
    for (int y = row; y < kRows; ++y)
        DecreaseRow(y);
}

bool GridManager::IsLampAvailable() const {
    for (int row = 0; row < kRows; ++row)
        for (const Column& column : gameGridcol)
            if (const Node* held = column.row[row].get())
                if (const Block* block = BlockOf(*held); block && block->isLocked && block->isShine)
                    return true;
    return false;
}

// ---------------------------------------------------------------- start of a game

void GridManager::Start() {
    SpawnManager* spawner = Managers::Spawner();
    i = world().random().Range(0, spawner->range);
    spawner->SpawnNext();
    isPlaying = true;
}

// ---------------------------------------------------------------- placement and clearing

void GridManager::PlaceShape() {
    engine::GameObject* placed = Managers::Spawner()->temp.get();
    if (placed && IsValidGridPosition(placed->node())) {
        StartSequence(DeleteRows());
        return;
    }
    if (placed) world().Destroy(*placed);
    StartSequence(ClearBoardGameOverSequence());
}

engine::Sequence GridManager::DeleteRows() {
    const std::vector<int> deletedRows = DeleteFullRows();
    if (!deletedRows.empty()) {
        ScoreRows(static_cast<int>(deletedRows.size()));
        co_await engine::wait::Seconds(kRowBlinkSeconds); // the cleared blocks blink out meanwhile
        DropRowsAbove(deletedRows);
        dontTouch = false;
    }
    RemoveEmptyPieces();
    BringNextPiece();
}

// From the top row down, so that the list is in that order.
std::vector<int> GridManager::DeleteFullRows() {
    std::vector<int> deleted;
    for (int row = kRows - 1; row >= 0; --row) {
        if (!IsRowFull(row)) continue;
        dontTouch = true;
        DeleteRow(row);
        deleted.push_back(row);
    }
    return deleted;
}

// One price per row, with no bonus for several at once; four or more flash the combo.
void GridManager::ScoreRows(int count) {
    if (AudioManager* audio = Managers::Audio()) audio->PlayLineClearSound();
    Managers::Score()->OnScore(count * kPointsPerRow, count);
    if (count < kComboRows) return;
    if (UIManager* ui = Managers::UI(); ui && ui->inGameUI) ui->inGameUI->ComboAnimation();
}

// Taking the deleted rows from the top down drops every row by the number of deleted rows below it.
void GridManager::DropRowsAbove(const std::vector<int>& deletedRows) {
    for (const int deleted : deletedRows)
        for (int row = deleted + 1; row < kRows; ++row)
            DecreaseRow(row);
}

// A piece's only child besides its blocks is its pivot: one child left means no block left.
// Blocks still breaking keep their piece until a later placement.
void GridManager::RemoveEmptyPieces() {
    for (Node* piece : Pieces())
        if (piece->childCount() <= 1) world().Destroy(piece->gameObject());
}

void GridManager::BringNextPiece() {
    SpawnManager* spawner = Managers::Spawner();
    spawner->DestroyShapeNext();
    spawner->Spawn(i);
    i = world().random().Range(0, spawner->range);
    spawner->SpawnNext();
}

// ---------------------------------------------------------------- game over

engine::Sequence GridManager::ClearBoardGameOverSequence() {
    engine::DebugLog("GameOver");
    if (lockPanel) lockPanel->SetActive(true);
    if (AudioManager* audio = Managers::Audio()) audio->PlayLoseSound();
    ShakeTheCamera();
    StopLightFailures();
    BreakEveryBlock();
    co_await engine::wait::Seconds(kSweepBreakSeconds);
    ClearBoard();
    co_await engine::wait::Seconds(kSweepSettleSeconds);
    isPlaying = false;
    Managers::Game()->SetState<GameOverState>();
    Managers::Spawner()->ResetShapeSpeed();
}

// Top row first, right to left; every block starts breaking in this same frame.
void GridManager::BreakEveryBlock() {
    for (int row = kRows - 1; row >= 0; --row) {
        for (int column = kColumns - 1; column >= 0; --column) {
            engine::Ref<Node>& cell = gameGridcol[column].row[row];
            const Node* held = cell.get();
            if (!held) continue;
            dontTouch = true;
            if (Block* block = BlockOf(*held)) block->StartDestroyBlock(true);
            cell = nullptr;
        }
    }
}

void GridManager::ClearBoard() {
    for (Node* piece : Pieces())
        world().Destroy(piece->gameObject());
}

} // namespace lampfall
