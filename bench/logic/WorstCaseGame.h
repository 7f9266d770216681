#pragma once
// The real game scene, headless, set up as the worst steady frame a player can meet: every row but
// the top nearly full (one gap a row), an I piece on the top row above them, a number of failing
// lamps humming at once, and the HUD's three notices (earned lamps, coins, the combo flash)
// playing.
//
// Everything is set up the game's own way: the blocks are copies of the piece templates' block,
// recorded by the grid as a landed remnant is; the lamps fail through the light manager's own
// SelectBlock; the notices are InGameUI's own animations. Only the falling piece is held on its
// row (its fall interval set long, as the game tests do), because any landing on a board this high
// ends the game.
//
// A failure hums from 5 s to 10 s after it starts, so a board stays the worst case for about 280
// frames of 1/60 s; hummingFramesLeft() says how many are left, and a benchmark builds a fresh one
// when they run out.
#include <cstdint>
#include <memory>

#include "engine/World.h"
#include "engine/headless/HeadlessRunner.h"

namespace benchsupport {

struct WorstCaseSettings {
    bool fullBoard = true;  // every row but the top nearly full; false: an empty board
    int failingLamps = 20;  // made to fail together, all humming while measured
    bool hudNotices = true; // the HUD's earned-lamps and coin notices kept playing
    bool comboFlash = true; // and its combo flash over the whole field
    std::uint32_t seed = 1; // the game's random numbers (flickers, which lamps fail)
    double frameSeconds = 1.0 / 60;
};

struct BoardCounts {
    int blocks = 0;  // locked blocks on the board
    int failing = 0; // of them, not shining
    int humming = 0; // of them, humming now
};

class WorstCaseGame {
  public:
    explicit WorstCaseGame(WorstCaseSettings settings = {});
    ~WorstCaseGame();
    WorstCaseGame(const WorstCaseGame&) = delete;
    WorstCaseGame& operator=(const WorstCaseGame&) = delete;

    // Restarts a HUD notice that has played out; the game starts them inside a frame now and then,
    // a benchmark calls this between the frames it measures.
    void KeepNoticesPlaying();
    // One frame of the world, no drawing.
    void Frame() { world_->RunFrame(settings_.frameSeconds); }
    // Frames before the first failing lamp stops humming (no limit without failing lamps): a
    // benchmark builds a fresh game when none are left.
    int hummingFramesLeft() const;
    BoardCounts Count() const;
    engine::World& world() { return *world_; }

  private:
    void ResetRun() const;
    void StartPlay();
    void HoldTopPiece();
    void LayNearlyFullRows();
    void FailLamps();

    WorstCaseSettings settings_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::HeadlessRunner> run_;
    std::uint64_t humEndsAtFrame_ = 0;
};

} // namespace benchsupport
