// The worst board in a real window, at the frame rate the game keeps, for scripts/measure-cpu: the
// game scene of bench/logic's WorstCaseGame (117 locked lamps, 20 failing and humming, the HUD's
// notices playing) drawn by the game's renderer, presented and paced as the program does. With
// `empty` the same window presents an empty frame at the same rate: the baseline beside it.
//
//   window_bench board|empty [SECONDS]   (default: until killed)
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "WorstCaseGame.h"
#include "engine/sdl/SdlEvents.h"
#include "engine/sdl/SdlPacer.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlVideo.h"
#include "game/assets/ArtLibrary.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Board {
    std::unique_ptr<benchsupport::WorstCaseGame> game;
    engine::SdlRenderer& renderer;

    Board(engine::SdlVideo& video, engine::SdlRenderer& r)
        : game(std::make_unique<benchsupport::WorstCaseGame>(benchsupport::WorstCaseSettings{.failingLamps = 20})),
          renderer(r) {
        const engine::PixelSize size = video.drawableSize();
        game->world().input().SetScreenSize(size.width, size.height);
        game->world().SetRenderer(&renderer);
    }
    ~Board() { game->world().SetRenderer(nullptr); }
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;
};

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "board" && mode != "empty") {
        std::cerr << "usage: window_bench board|empty [SECONDS]\n";
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 0;
    std::string error;
    auto video = engine::SdlVideo::Open({}, &error);
    if (!video) {
        std::cerr << error << '\n';
        return 1;
    }
    engine::SdlRenderer renderer(*video, assets::ArtLibrary::MakeAll());
    engine::SdlEvents events(*video);
    engine::SdlPacer pacer(*video);
    std::unique_ptr<Board> board;
    engine::World nothing; // takes the empty window's events
    const auto started = Clock::now();
    while (seconds <= 0 || std::chrono::duration<double>(Clock::now() - started).count() < seconds) {
        if (mode == "empty") {
            // SDL turns the end of the process (SIGTERM, SIGINT) into a quit event.
            if (events.Poll(nothing).quit) break;
            video->Clear(0, 0, 0);
        } else {
            // A failing lamp hums for 5 to 10 s: a fresh board keeps the worst case going.
            if (!board || board->game->hummingFramesLeft() <= 0) {
                board.reset();
                board = std::make_unique<Board>(*video, renderer);
            }
            if (events.Poll(board->game->world()).quit) break;
            board->game->KeepNoticesPlaying();
            board->game->Frame();
        }
        video->Present();
        pacer.Pace();
    }
    return 0;
}
