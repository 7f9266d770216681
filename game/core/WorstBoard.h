#pragma once
// The worst steady board a player can meet, laid on the game under way the game's own way: every
// row but the top nearly full (one gap a row, spread so that no column is an open well), the
// falling piece a flat I held on the top row, and lamps failing through the light manager's own
// pick. The benchmarks draw and time it; the browser's page builds it to time its frames.
//
// The blocks are copies of the piece templates' block, recorded by the grid as a landed remnant
// is. Only the falling piece is held on its row (its fall interval set long), because any landing
// on a board this high ends the game.
#include "engine/World.h"

namespace lampfall {

class WorstBoard {
  public:
    // The falling piece replaced by a flat I raised to the top row, held there. False when no game
    // is under way.
    static bool HoldTopPiece(engine::World& world);
    // Copies of the game's own lamp block on every row but the top, but for one gap a row. False
    // when no game is under way.
    static bool LayNearlyFullRows(engine::World& world);
    // The light manager's own pick of a lamp to fail, made that many times at once. A failure
    // blinks, blinks again at 3 s and hums from 5 s to 10 s. False when no game is under way.
    static bool FailLamps(int lamps);
    // Both of the above layings, in order: what the page asks for.
    static bool Lay(engine::World& world) { return HoldTopPiece(world) && LayNearlyFullRows(world); }

    // The gap of each row.
    static int GapOf(int row);
};

} // namespace lampfall
