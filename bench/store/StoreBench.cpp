// The store: one set of one key, as the game makes them (a new value each time, so every set is
// written), on the real file store (SQLite, write-ahead log, automatic checkpoint off) beside the
// memory store, its baseline (the same call with no file behind it). `median_us` and `p99_us` are
// the figures; the checkpoint that the game runs at quiet moments (pause, game over, exit) is
// timed beside them, after as many sets as a long game makes.
//
// The file lives in the system's temporary folder, so the figure is that of its disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "Samples.h"
#include "game/economy/PrefKeys.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {

using benchsupport::Samples;
using engine::Preferences;

constexpr double kMicro = 1e6;

// A fresh folder of this run's own, gone when the benchmark ends.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("lampfall-store-bench-" + std::to_string(getpid()) + "-" + name)) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string File(const char* name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

void Report(benchmark::State& state, Samples& samples) {
    state.counters["median_us"] = samples.Median() * kMicro;
    state.counters["p99_us"] = samples.Percentile(0.99) * kMicro;
    state.counters["longest_us"] = samples.Longest() * kMicro;
}

void SetOneKey(benchmark::State& state, Preferences& store) {
    Samples samples;
    int coins = 0;
    for (auto _ : state) {
        ++coins;
        const double seconds = benchsupport::Seconds([&] { store.Set(lampfall::prefkeys::Money, coins); });
        state.SetIterationTime(seconds);
        samples.Add(seconds);
    }
    Report(state, samples);
}

void BM_SetOneKeyFile(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const ScratchFolder folder("set");
    const std::unique_ptr<Preferences> store = Preferences::OpenFile(folder.File("prefs.sqlite3"));
    SetOneKey(state, *store);
    // What the game's next quiet moment then costs: the whole write-ahead log folded in.
    state.counters["then_checkpoint_ms"] = benchsupport::Seconds([&] { store->Checkpoint(); }) * 1e3;
}

// The baseline: the same set on a store with no file.
void BM_SetOneKeyMemory(benchmark::State& state) {
    const std::unique_ptr<Preferences> store = Preferences::OpenMemory();
    SetOneKey(state, *store);
}

// A checkpoint after `range(0)` sets: 40 is about what a game writes (its clears, lamps and
// statistics), 2,000 a long session without a pause.
void BM_CheckpointAfterSets(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const ScratchFolder folder("checkpoint");
    const std::unique_ptr<Preferences> store = Preferences::OpenFile(folder.File("prefs.sqlite3"));
    Samples samples;
    int value = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            store->Set(lampfall::prefkeys::TotalScore, ++value);
        const double seconds = benchsupport::Seconds([&] { store->Checkpoint(); });
        state.SetIterationTime(seconds);
        samples.Add(seconds);
    }
    Report(state, samples);
}

} // namespace

BENCHMARK(BM_SetOneKeyMemory)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetOneKeyFile)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckpointAfterSets)->Arg(40)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
