#pragma once
#include <array>
#include <optional>
#include <vector>

#include "game/core/Column.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace lampfall {

// The playfield: 10 columns by 14 rows, cell (c, r) centred on the world point (c, r), recording
// which block stands where. It also clears full rows between one piece and the next, and sweeps the
// board when the game is over.
class GridManager : public engine::ComponentOf<GridManager> {
  public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = Column::kRows;

    int i = 0; // kind of the next piece, the one the preview shows
    std::array<Column, kColumns> gameGridcol;
    std::array<engine::Ref<engine::GameObject>, kColumns> effectGameGridcol;
    bool dontTouch = false; // blocks are being taken out of the grid
    bool isPlaying = false;
    engine::Ref<engine::GameObject> lockPanel;

    // The whole part of x within 0 to 9 and of y at least 0; no upper bound on y.
    static bool InsideBorder(engine::Vector2 position);
    // Every block of the piece inside the field and on a cell that is empty or its own. A block
    // in row 14 or above counts as outside, like a wall.
    bool IsValidGridPosition(const engine::Node& piece) const;
    // Forgets the piece's old cells and records its blocks where they stand now.
    void UpdateGrid(const engine::Node& piece);
    bool IsRowFull(int row) const;
    // Breaks every block of the row and empties it; stops the light failures if no locked,
    // shining block is left.
    void DeleteRow(int row);
    // Moves every block of the row one cell and one world unit down.
    void DecreaseRow(int row);
    void DecreaseRowsAbove(int row);
    // A locked, shining block stands somewhere on the board.
    bool IsLampAvailable() const;

    // The locked piece fits where it stands: clear rows and bring the next piece; otherwise sweep.
    void PlaceShape();
    engine::Sequence DeleteRows();
    engine::Sequence ClearBoardGameOverSequence();
    // Destroys every piece in the playfield at once.
    void ClearBoard();

    void Start() override;

  private:
    struct Cell {
        int column = 0;
        int row = 0;
    };
    static std::optional<Cell> FieldCell(const engine::Node& block);
    static bool IsBlock(const engine::Node& node);
    engine::Ref<engine::Node>& At(Cell cell) { return gameGridcol[cell.column].row[cell.row]; }
    const engine::Ref<engine::Node>& At(Cell cell) const { return gameGridcol[cell.column].row[cell.row]; }
    static bool IsRow(int row) { return row >= 0 && row < kRows; }

    std::vector<int> DeleteFullRows();
    void ScoreRows(int count);
    void DropRowsAbove(const std::vector<int>& deletedRows);
    void RemoveEmptyPieces();
    void BringNextPiece();
    void BreakEveryBlock();
};

} // namespace lampfall
