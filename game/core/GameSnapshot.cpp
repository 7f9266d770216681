/*
 * Copies the live scene into plain values. Take checks that the game scene and its main managers
 * are there, clears the output and fills it part by part, with the helpers translating pieces,
 * grid cells and the lamp tool. Optional parts stay empty when their object is absent. No scene
 * pointers are kept, so a snapshot can outlive the scene it was taken from.
 */
#include "game/core/GameSnapshot.h"

#include <charconv>
#include <cmath>

#include "game/core/GameManager.h"
#include "game/core/GridManager.h"
#include "game/core/Levels.h"
#include "game/core/Lines.h"
#include "game/core/Managers.h"
#include "game/core/SceneIndex.h"
#include "game/core/ScoreManager.h"
#include "game/core/ShapeMovementController.h"
#include "game/core/SpawnManager.h"
#include "game/core/TetrisShape.h"
#include "game/core/Timer.h"
#include "game/core/Vector2Extension.h"
#include "game/light/Block.h"
#include "game/light/LampResque.h"
#include "game/light/LightManager.h"
#include "engine/World.h"

namespace lampfall {
namespace {
// Cells of a piece in play are small whole numbers; anything else is not turned into an int.
int WholeCell(float v) {
    // The range is tested before the cast because converting NaN, infinity or a float too large
    // for int is undefined; such values give 0.
    return std::isfinite(v) && std::abs(v) < 1e6f ? static_cast<int>(v) : 0;
}

char CellMark(const engine::Node* held) {
    if (!held) return '.';
    const Block* block = held->gameObject().GetComponent<Block>();
    // This test comes before isShine, so an unlocked block is marked 'o' even if it shines, as is
    // a node with no Block component.
    if (!block || !block->isLocked) return 'o';
    return block->isShine ? '#' : 'f';
}

GameSnapshot::Piece PieceOf(const TetrisShape& shape) {
    GameSnapshot::Piece piece;
    piece.kind = ShapeLetter(static_cast<int>(shape.type));
    for (const engine::Node* child : shape.node().children()) {
        if (!child->gameObject().CompareTag("Block")) continue;
        // Rounding comes first because the cast in WholeCell drops the fraction: 4.9999 would
        // otherwise land in column 4.
        const engine::Vector2 cell = Vector2Extension::roundVec2(child->position().xy());
        piece.cells.push_back({WholeCell(cell.x), WholeCell(cell.y)});
    }
    if (shape.movementController) piece.interval = shape.movementController->transitionInterval;
    return piece;
}

std::optional<int> Number(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that does not fit, so the whole text must be used up:
    // "12" gives 12, while "12x", "+3", an empty text and a number too large for int give none.
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

GameSnapshot::LampTool LampToolOf(const LampResque& tool) {
    GameSnapshot::LampTool out;
    out.isSelected = tool.isSelected;
    out.isSelecting = tool.isSelecting;
    if (tool.CountText) out.count = Number(tool.CountText->text);
    return out;
}
} // namespace

bool GameSnapshot::Take(engine::World& world, GameSnapshot& out) {
    if (world.activeScene() != kGameScene) return false;
    const GameManager* game = Managers::Game();
    const GridManager* grid = Managers::Grid();
    if (!game || !grid) return false;

    // The failing returns all come before this line, so a refused call leaves the caller's
    // snapshot as it was.
    out = {};
    out.state = game->State() ? game->State()->ToString() : "";
    out.isGameActive = game->isGameActive;
    if (const ScoreManager* score = Managers::Score()) {
        out.score = score->currentScore;
        out.highScore = score->highScore;
    }
    out.level = Levels::lvl;
    out.lines = Lines::lines;
    if (const Timer* timer = world.FindObjectOfType<Timer>(); timer && timer->timeText)
        out.clock = timer->timeText->text;
    out.timespend = Timer::timespend;
    if (const TetrisShape* shape = game->currentShape.get()) out.piece = PieceOf(*shape);
    // The letter comes from grid->i; nextShape only tells whether there is a preview at all.
    if (const SpawnManager* spawner = Managers::Spawner(); spawner && spawner->nextShape)
        out.preview = ShapeLetter(grid->i);
    // The grid is held by column but written by row, so each line collects the same row from every
    // column, left to right. Marks are appended, which relies on the lines having been emptied
    // above.
    for (int row = 0; row < GridManager::kRows; ++row) {
        std::string& line = out.grid[static_cast<std::size_t>(row)];
        for (const Column& column : grid->gameGridcol)
            line += CellMark(column.row[static_cast<std::size_t>(row)].get());
    }
    if (const LightManager* light = Managers::Light())
        out.light = GameSnapshot::Light{light->wasSelected, light->select};
    if (const LampResque* tool = LampResque::Instance.get()) out.lampTool = LampToolOf(*tool);
    return true;
}

} // namespace lampfall
