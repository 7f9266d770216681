#pragma once
// The real game scene, built headless and driven frame by frame, with helpers to set up a board
// and read back what the game shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/assets/SoundLibrary.h"
#include "game/core/ColorManager.h"
#include "game/core/FreshRun.h"
#include "game/core/GameManager.h"
#include "game/core/GameSnapshot.h"
#include "game/core/GridManager.h"
#include "game/core/Levels.h"
#include "game/core/Lines.h"
#include "game/core/Managers.h"
#include "game/core/SceneIndex.h"
#include "game/core/ScoreManager.h"
#include "game/core/ShapeMovementController.h"
#include "game/core/ShapeType.h"
#include "game/core/SpawnManager.h"
#include "game/core/TetrisShape.h"
#include "game/core/Timer.h"
#include "game/core/Vector2Extension.h"
#include "game/economy/PlayerStats.h"
#include "game/light/Block.h"
#include "game/light/LightManager.h"
#include "engine/BoxCollider.h"
#include "engine/Log.h"
#include "engine/PointLight.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/headless/HeadlessRunner.h"
#include "game/scenes/GameScene.h"

namespace lampfalltest {

// A frame length that binary fractions hold exactly, so summed game time has no rounding.
inline constexpr double kFrame = 1.0 / 64;
inline constexpr int kFramesPerSecond = 64;

struct Cell {
    int column = 0;
    int row = 0;
    friend auto operator<=>(const Cell&, const Cell&) = default;
};
using Cells = std::vector<Cell>;

inline std::ostream& operator<<(std::ostream& os, const Cell& c) {
    return os << "(" << c.column << "," << c.row << ")";
}

inline Cells Sorted(Cells cells) {
    std::sort(cells.begin(), cells.end());
    return cells;
}

inline Cells Shifted(const Cells& cells, int dx, int dy) {
    Cells out;
    for (const Cell& c : cells)
        out.push_back({c.column + dx, c.row + dy});
    return Sorted(out);
}

// What the game keeps for the whole run, back to how a fresh run starts.
inline void ResetRun(engine::World& world, std::uint32_t seed) { lampfall::StartFreshRun(world, seed); }

class Game {
  public:
    // `beforeLoad` runs on the fresh run, before the scene is built: to put values in the store;
    // `prepare` gives the world other services first.
    explicit Game(lampfall::GameSceneSettings settings = {}, std::uint32_t seed = 1,
                  const std::function<void(engine::Preferences&)>& beforeLoad = {},
                  const std::function<void(engine::World&)>& prepare = {}) {
        ResetRun(world, seed);
        if (prepare) prepare(world);
        if (beforeLoad) beforeLoad(world.prefs());
        lampfall::RegisterGameScene(world, settings);
        world.LoadSceneImmediately(lampfall::kGameScene);
    }

    engine::World world;
    engine::HeadlessRunner run{world, kFrame};

    lampfall::GameManager& game() { return *lampfall::Managers::Game(); }
    lampfall::GridManager& grid() { return *lampfall::Managers::Grid(); }
    lampfall::SpawnManager& spawner() { return *lampfall::Managers::Spawner(); }
    lampfall::ScoreManager& score() { return *lampfall::Managers::Score(); }
    lampfall::LightManager& light() { return *lampfall::Managers::Light(); }

    lampfall::ShapeMovementController* piece() {
        lampfall::TetrisShape* shape = game().currentShape.get();
        return shape ? shape->movementController.get() : nullptr;
    }

    lampfall::GameSnapshot Snap() {
        lampfall::GameSnapshot s;
        EXPECT_TRUE(lampfall::GameSnapshot::Take(world, s));
        return s;
    }

    Cells PieceCells() {
        Cells cells;
        const lampfall::GameSnapshot s = Snap();
        if (s.piece)
            for (const auto& c : s.piece->cells)
                cells.push_back({c[0], c[1]});
        return Sorted(cells);
    }

    // The board, top row first: '.' empty, '#' locked and shining, 'f' failing, 'o' falling.
    std::vector<std::string> Board(int rows = lampfall::GridManager::kRows) {
        const lampfall::GameSnapshot s = Snap();
        std::vector<std::string> out;
        for (int row = rows - 1; row >= 0; --row)
            out.push_back(s.grid[static_cast<std::size_t>(row)]);
        return out;
    }

    // Until the zoom has ended and the first piece has entered the playfield.
    void StartPlay() {
        for (int i = 0; i < 4 * kFramesPerSecond && !game().isGameActive; ++i)
            run.Step();
        ASSERT_TRUE(game().isGameActive);
        run.Step();
    }

    // Swaps the falling piece for a new one of this kind, entered at the top.
    void UsePiece(lampfall::ShapeType kind) {
        if (lampfall::TetrisShape* shape = game().currentShape.get()) world.Destroy(shape->gameObject());
        spawner().Spawn(static_cast<int>(kind));
        run.Step();
    }

    // Lets the piece fall this many rows, one a frame, then back to its normal rate.
    void FallRows(int rows) {
        piece()->transitionInterval = 0;
        run.Step(rows);
        piece()->transitionInterval = piece()->myTransitionInterval;
    }

    void MoveBy(int columns) {
        for (int i = 0; i < std::abs(columns); ++i)
            piece()->MoveHorizontal({columns > 0 ? 1.0f : -1.0f, 0});
    }

    // Drops the falling piece to the end; returns once it has locked (the next may not be in yet).
    void DropNow() {
        const engine::Ref<lampfall::TetrisShape> dropping = game().currentShape;
        piece()->transitionInterval = 0;
        for (int i = 0; i < 20 && game().currentShape == dropping; ++i)
            run.Step();
        ASSERT_FALSE(game().currentShape == dropping) << "the piece did not lock";
    }

    // Locked blocks laid on the board as one remnant piece, top row first ('#' a block), with its
    // bottom line on `bottomRow`. They shine from the next frame, when they start.
    void Lay(const std::vector<std::string>& rowsTopFirst, int bottomRow = 0) {
        engine::GameObject& remnant = world.CreateObject("remnant", game().blockHolder.get());
        for (std::size_t line = 0; line < rowsTopFirst.size(); ++line) {
            const int row = bottomRow + static_cast<int>(rowsTopFirst.size() - 1 - line);
            for (std::size_t column = 0; column < rowsTopFirst[line].size(); ++column)
                if (rowsTopFirst[line][column] == '#') LockedBlock(remnant, static_cast<int>(column), row);
        }
        grid().UpdateGrid(remnant.node());
    }

    int Played(assets::Sound sound) {
        return static_cast<int>(world.recorder().playCount(static_cast<engine::ClipId>(sound)));
    }

    // Every recorded block stands on its cell, within a hair.
    void ExpectBlocksOnTheirCells() {
        for (int c = 0; c < lampfall::GridManager::kColumns; ++c)
            for (int r = 0; r < lampfall::GridManager::kRows; ++r)
                if (const engine::Node* n = grid().gameGridcol[c].row[r].get()) {
                    EXPECT_NEAR(n->position().x, c, 1e-4) << "cell " << c << "," << r;
                    EXPECT_NEAR(n->position().y, r, 1e-4) << "cell " << c << "," << r;
                }
    }

  private:
    void LockedBlock(engine::GameObject& remnant, int column, int row) {
        engine::GameObject& block = world.CreateObject("block", &remnant.node());
        block.tag = "Block";
        block.node().SetPosition({static_cast<float>(column), static_cast<float>(row), 0});
        block.AddComponent<engine::SpriteRenderer>().color = {1.0f, 0.78f, 0.38f, 1};
        block.AddComponent<engine::BoxCollider>();
        block.AddComponent<lampfall::Block>().isLocked = true;
        world.CreateObject("light", &block.node()).AddComponent<engine::PointLight>().intensity = 0.8f;
    }
};

} // namespace lampfalltest
