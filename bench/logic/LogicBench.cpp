// The game's logic frame, without drawing: one World frame of the real game scene on its worst
// steady board (WorstCaseGame: every row but the top nearly full, 20 lamps humming, the HUD's
// notices playing), beside an empty world's frame, its baseline, and the game on an empty board
// for scale. Each frame is timed on its own; `median_us` is the figure (goal: under 50 us), `p99_us`
// shows how noisy the machine was. Instructions per frame come from logic_frames under callgrind
// (scripts/measure).
#include <benchmark/benchmark.h>

#include <memory>

#include "Samples.h"
#include "WorstCaseGame.h"
#include "engine/World.h"
#include "engine/headless/HeadlessRunner.h"

namespace {

using benchsupport::Samples;
using benchsupport::WorstCaseGame;
using benchsupport::WorstCaseSettings;

constexpr double kMicro = 1e6;

void Report(benchmark::State& state, Samples& samples) {
    state.counters["median_us"] = samples.Median() * kMicro;
    state.counters["p99_us"] = samples.Percentile(0.99) * kMicro;
}

void BM_GameFrame(benchmark::State& state, WorstCaseSettings settings) {
    std::unique_ptr<WorstCaseGame> game;
    Samples samples;
    benchsupport::BoardCounts seen;
    int boards = 0;
    for (auto _ : state) {
        if (!game || game->hummingFramesLeft() <= 0) {
            game.reset(); // the world made last is the current one: the old one goes first
            game = std::make_unique<WorstCaseGame>(settings);
            seen = game->Count();
            ++boards;
        }
        game->KeepNoticesPlaying();
        const double seconds = benchsupport::Seconds([&] { game->Frame(); });
        state.SetIterationTime(seconds);
        samples.Add(seconds);
    }
    Report(state, samples);
    state.counters["blocks"] = seen.blocks;
    state.counters["humming"] = seen.humming;
    state.counters["boards"] = boards;
}

// The baseline: a frame of a world with nothing in it.
void BM_EmptyWorldFrame(benchmark::State& state) {
    engine::World world;
    engine::HeadlessRunner run(world);
    Samples samples;
    for (auto _ : state) {
        const double seconds = benchsupport::Seconds([&] { run.Step(); });
        state.SetIterationTime(seconds);
        samples.Add(seconds);
    }
    Report(state, samples);
}

} // namespace

BENCHMARK(BM_EmptyWorldFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameFrame, empty_board,
                  WorstCaseSettings{
                      .fullBoard = false, .failingLamps = 0, .hudNotices = false, .comboFlash = false})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameFrame, worst_case, WorstCaseSettings{})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
