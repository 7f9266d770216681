// Runs a fixed number of logic frames, each through MeasuredFrame, for instruction counts under
// callgrind: `valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' logic_frames worst 240`
// counts exactly those frames, none of the setup (scripts/measure does this and divides).
//
//   logic_frames worst|board|world [FRAMES]
//     worst  the worst steady board (WorstCaseGame: nearly full rows, 20 lamps humming, HUD notices)
//     board  the game scene on an empty board
//     world  an empty world, the baseline
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "WorstCaseGame.h"
#include "engine/World.h"

// The frames callgrind counts, and nothing else; outside every namespace so that its name is plain.
__attribute__((noinline)) void MeasuredFrame(engine::World& world, double seconds) {
    world.RunFrame(seconds);
}

namespace {

constexpr double kFrame = 1.0 / 60;

int Usage() {
    std::cerr << "usage: logic_frames worst|board|world [FRAMES]\n";
    return 2;
}

void RunEmptyWorld(int frames) {
    engine::World world;
    world.RunFrame(kFrame); // the first frame sizes the buffers: not a steady one, not counted
    for (int i = 0; i < frames; ++i)
        MeasuredFrame(world, kFrame);
}

// A fresh board whenever the lamps of the last one are about to stop humming.
void RunGame(const benchsupport::WorstCaseSettings& settings, int frames) {
    std::unique_ptr<benchsupport::WorstCaseGame> game;
    int boards = 0;
    for (int i = 0; i < frames; ++i) {
        if (!game || game->hummingFramesLeft() <= 0) {
            game.reset();
            game = std::make_unique<benchsupport::WorstCaseGame>(settings);
            ++boards;
        }
        game->KeepNoticesPlaying();
        MeasuredFrame(game->world(), settings.frameSeconds);
    }
    const benchsupport::BoardCounts seen = game->Count();
    std::cout << "last board: " << seen.blocks << " blocks, " << seen.failing << " failing, " << seen.humming
              << " humming; " << boards << " boards\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) return Usage();
    const std::string mode = argv[1];
    const int frames = argc == 3 ? std::atoi(argv[2]) : 240;
    if (frames <= 0) return Usage();
    if (mode == "world")
        RunEmptyWorld(frames);
    else if (mode == "board")
        RunGame({.fullBoard = false, .failingLamps = 0, .hudNotices = false, .comboFlash = false}, frames);
    else if (mode == "worst")
        RunGame({}, frames);
    else
        return Usage();
    std::cout << mode << ": " << frames << " frames\n";
    return 0;
}
