#pragma once
// A game whose falling piece is a T one row below the top, held there so that only the player's
// commands move it: its bar on row 11 (columns 3 to 5) about the pivot (4, 11), its nub above.
#include "tests/core/GameFixture.h"

namespace lampfalltest {

enum class Turn { None, Ccw, Cw }; // Ccw: RotateClockWise(true), the counter-clockwise quarter on screen

struct Outcome {
    Turn turn = Turn::None;
    int dx = 0;
    bool fastFall = false;
};

inline Cells TurnedT(Turn turn) {
    switch (turn) {
    case Turn::None:
        return Sorted({{3, 11}, {4, 11}, {5, 11}, {4, 12}});
    case Turn::Ccw:
        return Sorted({{4, 10}, {4, 11}, {4, 12}, {3, 11}});
    case Turn::Cw:
        return Sorted({{4, 12}, {4, 11}, {4, 10}, {5, 11}});
    }
    return {};
}

struct InputGame : Game {
    static constexpr float kHeld = 100; // seconds: the piece does not fall by itself in a test

    InputGame() {
        run.SetScreenSize(1080, 1920);
        StartPlay();
        UsePiece(lampfall::ShapeType::T);
        FallRows(1);
        piece()->transitionInterval = piece()->myTransitionInterval = kHeld;
    }

    void ExpectOutcome(const Outcome& expected, const std::string& what) {
        EXPECT_EQ(PieceCells(), Shifted(TurnedT(expected.turn), expected.dx, 0)) << what;
        EXPECT_EQ(piece()->transitionInterval, expected.fastFall ? 0.0f : kHeld) << what;
    }
};

} // namespace lampfalltest
