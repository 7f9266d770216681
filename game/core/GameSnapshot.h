#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace lampfall {

// What the running game scene shows, as plain values: for state dumps and for tests.
struct GameSnapshot {
    struct Piece {
        char kind = '?';
        std::vector<std::array<int, 2>> cells; // [column, row] of each block
        float interval = 0;                    // the current fall interval
    };

    std::string state; // "GamePlayState", "GameOverState", or "" with no current state
    bool isGameActive = false;
    int score = 0;
    int highScore = 0;
    int level = 0;
    int lines = 0;
    std::string clock; // the clock label's text
    float timespend = 0;
    std::optional<Piece> piece;
    std::optional<char> preview;
    // Row 0 (the bottom) first, column 0 first in each: '.' empty, '#' locked and shining,
    // 'f' failing, 'o' a block of the falling piece.
    std::array<std::string, 14> grid;

    // The failure cycle.
    struct Light {
        bool wasSelected = false; // a cycle runs
        bool select = false;      // a landing asked for one
    };
    std::optional<Light> light;
    // The lamp tool, when the scene has one.
    struct LampTool {
        bool isSelected = false;  // armed
        bool isSelecting = false; // a lamp tap is under way: the piece input stands still
        std::optional<int> count; // what its counter shows; none when that is not a number
    };
    std::optional<LampTool> lampTool;

    // False when the world's game scene is not loaded.
    static bool Take(engine::World& world, GameSnapshot& out);
};

} // namespace lampfall
