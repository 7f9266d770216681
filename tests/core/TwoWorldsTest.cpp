// Two game worlds in one process, used in turn in any order: each has its own store, advertising
// network, application, generator and listener volume, and the registry's slots read the managers
// of the world whose code runs.
#include "tests/core/GameFixture.h"

#include <memory>

#include "engine/Application.h"
#include "engine/ads/AdNetwork.h"
#include "game/economy/PrefKeys.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {

// What the registry gave the code of its world's frame.
struct SlotProbe : engine::ComponentOf<SlotProbe> {
    GameManager* seen = nullptr;
    void Update() override { seen = Managers::Game(); }
};

struct ProbedGame : Game {
    explicit ProbedGame(const std::function<void(engine::Preferences&)>& beforeLoad = {})
        : Game({}, 1, beforeLoad), probe(world.CreateObject("probe").AddComponent<SlotProbe>()) {}
    GameManager* own() { return world.FindObjectOfType<GameManager>(); }
    SlotProbe& probe;
};

} // namespace

TEST(TwoWorlds, EachKeepsItsOwnServicesAndRegistryWhateverOrderTheyRunIn) {
    auto first =
        std::make_unique<ProbedGame>([](engine::Preferences& prefs) { prefs.Set(prefkeys::Sound, "Off"); });
    ProbedGame second;
    ASSERT_NE(first->own(), second.own());

    // Interleaved, not last made first: each frame's code sees the managers of its own world.
    for (int round = 0; round < 3; ++round) {
        first->run.Step();
        EXPECT_EQ(first->probe.seen, first->own()) << round;
        EXPECT_EQ(Managers::Game(), first->own()) << round;
        second.run.Step();
        EXPECT_EQ(second.probe.seen, second.own()) << round;
        EXPECT_EQ(Managers::Game(), second.own()) << round;
    }

    EXPECT_EQ(first->world.listenerVolume(), 0.0f) << "its store says the sound is off";
    EXPECT_EQ(second.world.listenerVolume(), 1.0f);
    first->run.Step();
    first->score().OnScore(120, 1); // one lamp for the row, into its own store
    EXPECT_EQ(first->world.prefs().Get(prefkeys::Lamps), 1);
    EXPECT_EQ(second.world.prefs().Get(prefkeys::Lamps), 0);
    EXPECT_EQ(second.world.prefs().Get(prefkeys::Sound), "");

    EXPECT_NE(&first->world.adverts(), &second.world.adverts());
    EXPECT_NE(&first->world.application(), &second.world.application());
    first->world.random().Seed(5);
    second.world.random().Seed(5);
    const int drawn = first->world.random().Range(0, 1 << 30);
    EXPECT_EQ(second.world.random().Range(0, 1 << 30), drawn) << "the same seed, drawn apart";

    // The world made first goes first; the other goes on with its own.
    first.reset();
    second.run.Step();
    EXPECT_EQ(second.probe.seen, second.own());
    EXPECT_EQ(Managers::Game(), second.own());
}

TEST(TwoWorlds, WithNoWorldLeftTheRegistryReadsNone) {
    { Game gone; }
    EXPECT_EQ(Managers::Game(), nullptr);
    EXPECT_EQ(Managers::Score(), nullptr);
}
