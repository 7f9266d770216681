// Frame cost of the engine layer on a busy scene: 2,000 objects with 3 components each, 500
// sequences waiting and 200 tweens running. Reports microseconds per frame and heap allocations
// per steady frame (nothing started or destroyed); the goal is none.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/GameObject.h"
#include "engine/headless/HeadlessRunner.h"

using namespace engine;

namespace {

class Spinner : public ComponentOf<Spinner> {
public:
    float angle = 0;
    void Update() override { angle += world().time().deltaTime; }
};

class Watcher : public ComponentOf<Watcher> {
public:
    int frames = 0;
    void Update() override { ++frames; }
};

class Idle : public ComponentOf<Idle> {};

Sequence Waiting(Component& c) {
    for (;;) co_await wait::Seconds(1e6 + c.gameObject().node().localPosition.x);
}

struct BusyScene {
    World world;
    HeadlessRunner run{world};
    std::vector<float> values = std::vector<float>(200, 0.0f);

    BusyScene() {
        for (int i = 0; i < 2000; ++i) {
            GameObject& o = world.CreateObject("object");
            o.node().localPosition = {float(i % 10), float(i / 10), 0};
            o.AddComponent<Spinner>();
            o.AddComponent<Watcher>();
            Idle& idle = o.AddComponent<Idle>();
            if (i < 500) idle.StartSequence(Waiting(idle));
            if (i < 200) {
                float* v = &values[std::size_t(i)];
                world.tweens()
                    .To<float>(o, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1e6f)
                    .SetEase(Ease::OutCubic);
            }
        }
        run.Step(3); // every Start done, every buffer at its size
    }
};

void BM_SteadyFrame(benchmark::State& state) {
    BusyScene scene;
    std::uint64_t frames = 0;
    const std::uint64_t before = benchsupport::Allocations();
    for (auto _ : state) {
        scene.run.Step();
        ++frames;
    }
    const std::uint64_t allocations = benchsupport::Allocations() - before;
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    state.counters["sequences"] = double(scene.world.runningSequences());
    state.counters["tweens"] = double(scene.world.tweens().count());
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

// The baseline the busy frame is read against: a frame of an empty world.
void BM_EmptyFrame(benchmark::State& state) {
    World world;
    HeadlessRunner run(world);
    for (auto _ : state) run.Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
