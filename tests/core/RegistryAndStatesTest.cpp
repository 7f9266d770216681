/*
 * Checks the static registry of managers, the game's states, the way back to the menu and the
 * singleton that outlives scenes. Scene changes are requested with `LoadScene` and take effect
 * while a frame runs, so each request is followed by a step before the result is read. The
 * managers are reached through static slots that follow the loaded scene, while statistics go to
 * the world's store or the shared record. Tests therefore set stored values before the scene loads
 * and running counters just before the state change that reads them.
 */
#include "tests/core/GameFixture.h"

#include "game/ads/Ads.h"
#include "game/ads/AnalyticsManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameOverState.h"
#include "game/core/GamePlayState.h"
#include "game/core/PersistentSingleton.h"
#include "game/input/PlayerInputManager.h"
#include "game/menus/CameraManager.h"
#include "game/ui/UIManager.h"

using namespace lampfall;
using namespace lampfalltest;
using engine::Preferences;

namespace {
// Reads the slots anew on each call. A list taken before a scene change must not be used after it,
// since its components belong to the old scene.
std::vector<engine::Component*> Slots() {
    return {Managers::Game(),    Managers::UI(),      Managers::Audio(), Managers::Score(),
            Managers::Input(),   Managers::Anal(),    Managers::Cam(),   Managers::Grid(),
            Managers::Spawner(), Managers::Palette(), Managers::Light()};
}

// A small scene to go to: one object is enough, because the tests look only at which scene is
// active and what was left behind.
void RegisterMenu(engine::World& world) {
    world.RegisterScene(kMenuScene, [](engine::World& w) { w.CreateObject("menu"); });
}
} // namespace

TEST(Registry, FillsAllElevenSlotsFromItsOwnObject) {
    Game g;
    const engine::GameObject& registry = g.game().gameObject();
    for (engine::Component* slot : Slots()) {
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(&slot->gameObject(), &registry);
    }
    EXPECT_NE(registry.GetComponent<Managers>(), nullptr);
    EXPECT_EQ(registry.components().front()->handle(), registry.GetComponent<Managers>()->handle())
        << "the registry is the first component, so it wakes first";
}

// Handles are kept instead of pointers, because the first managers are gone after the reload and a
// new one could occupy the same address. Handles can still be compared then.
TEST(Registry, ASecondLoadRefillsEverySlotAndLeavingTheSceneEmptiesThem) {
    Game g;
    RegisterMenu(g.world);
    std::vector<engine::Handle> first;
    for (engine::Component* slot : Slots())
        first.push_back(slot->handle());
    g.world.LoadScene(kGameScene);
    g.run.Step();
    const std::vector<engine::Component*> second = Slots();
    for (std::size_t i = 0; i < second.size(); ++i) {
        ASSERT_NE(second[i], nullptr) << i;
        EXPECT_NE(second[i]->handle(), first[i]) << "slot " << i << " holds the new scene's manager";
    }
    g.world.LoadScene(kMenuScene);
    g.run.Step();
    for (engine::Component* slot : Slots())
        EXPECT_EQ(slot, nullptr) << "its managers are gone";
    // `Take` is called directly because `Snap` would report its false result as a failure, and
    // false is the right answer with no game scene.
    lampfall::GameSnapshot s;
    EXPECT_FALSE(lampfall::GameSnapshot::Take(g.world, s));
}

// The state is set as soon as the scene is built, but `isGameActive` stays false until the zoom
// has ended, so the state alone does not mean that play has begun.
TEST(GameStates, TheGameStartsInThePlayStateWithTheBackdropHidden) {
    Game g;
    ASSERT_NE(g.game().State(), nullptr);
    EXPECT_EQ(g.game().State()->ToString(), "GamePlayState");
    EXPECT_FALSE(g.game().isGameActive);
    EXPECT_FALSE(Managers::UI()->panel->activeSelf());
}

TEST(GameStates, LeavingThePlayStateAddsItsTimeToTheStatisticsRecord) {
    Game g;
    g.StartPlay();
    g.run.Step(10 * kFramesPerSecond);
    // Counted from the load, so it includes the zoom that `StartPlay` waits out. A count that
    // began only with active play would be short by at least a frame, 1/64 second, far more than
    // the tolerance.
    const double played = g.world.time().time;
    g.game().SetState<GameOverState>();
    EXPECT_NEAR(PlayerStats::Asset().timeSpent, played, 1e-3);
    EXPECT_EQ(g.game().State()->ToString(), "GameOverState");
}

TEST(GameStates, TheGameOverRecordsTheGameInTheStore) {
    struct Case {
        int storedLines, storedLevel, lines, level;
        int maxLines, maxLevel;
    };
    const Case cases[] = {
        {10, 5, 3, 2, 10, 5},  // a weaker game lowers nothing
        {10, 5, 12, 7, 12, 7}, // a better one raises both
        {0, 0, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        // Each case builds its own game, so the store and the static counters start afresh. The
        // stored values go in before the scene loads, in time for managers that read them while it
        // is built.
        Game g({}, 1, [&](engine::Preferences& prefs) {
            prefs.SetInt("MaxLines", c.storedLines);
            prefs.SetInt("MaxLevel", c.storedLevel);
            prefs.SetInt("highScore", 900);
            prefs.SetInt("numberOfGames", 3);
            prefs.SetFloat("timeSpent", 100);
        });
        g.StartPlay();
        // Set after `StartPlay` and with no frame before the state change, so the clock cannot run
        // on and the sum is exactly 100 + 42.5 = 142.5.
        Lines::lines = c.lines;
        Levels::lvl = c.level;
        Timer::timespend = 42.5f;
        g.game().SetState<GameOverState>();
        const Preferences& prefs = g.world.prefs();
        EXPECT_EQ(prefs.GetInt("MaxLines"), c.maxLines);
        EXPECT_EQ(prefs.GetInt("MaxLevel"), c.maxLevel);
        // This game scored nothing, so the stored 900 has to survive the write.
        EXPECT_EQ(prefs.GetInt("highScore"), 900) << "written with the best held, new or not";
        EXPECT_EQ(prefs.GetInt("numberOfGames"), 4);
        EXPECT_FLOAT_EQ(prefs.GetFloat("timeSpent"), 142.5f);
        EXPECT_FALSE(g.game().isGameActive);
    }
}

namespace {
// A complete state that is never added to an object, so `SetState` has a valid type to look for
// and no component to find.
class UnusedState : public engine::ComponentOf<UnusedState, _StatesBase> {
  public:
    std::string ToString() const override { return "UnusedState"; }
    void OnActivate() override {}
    void OnDeactivate() override {}
    void OnUpdate() override {}
};
} // namespace

TEST(GameStates, AStateTypeWithNoComponentLeavesNoStateAndNothingFalls) {
    Game g;
    g.StartPlay();
    const Cells before = g.PieceCells();
    g.game().SetState<UnusedState>();
    EXPECT_EQ(g.game().State(), nullptr);
    // Three seconds would bring a piece down about three rows at the one-second starting interval,
    // so unchanged cells show that falling depends on an active state.
    g.run.Step(3 * kFramesPerSecond);
    EXPECT_EQ(g.PieceCells(), before);
    EXPECT_EQ(g.Snap().state, "");
}

// The game is paused and the clock is set to 30 before leaving, so the last checks show that going
// home itself sets the time scale back to 1 and clears the time.
TEST(GoingHome, WithNoInterstitialTheMenuFollowsWithinOneFrame) {
    Game g;
    RegisterMenu(g.world);
    g.StartPlay();
    Timer::timespend = 30;
    g.world.time().timeScale = 0;
    g.game().GoToHome();
    g.run.Step();
    EXPECT_EQ(g.world.activeScene(), kMenuScene);
    EXPECT_EQ(g.world.time().timeScale, 1);
    EXPECT_EQ(Timer::timespend, 0);
}

TEST(GoingHome, WaitsWhileAnInterstitialIsOnScreen) {
    Game g;
    RegisterMenu(g.world);
    g.StartPlay();
    engine::GameObject& controller = g.world.CreateObject("ads");
    // The controller must outlast the game scene, because the slot still refers to its component
    // when the menu loads.
    g.world.DontDestroyOnLoad(controller);
    Ads& ads = controller.AddComponent<Ads>();
    Ads::Instance.Of(g.world) = ads;
    ads.interstitialShowing = true;
    g.game().GoToHome();
    // One frame is enough to leave when nothing is showing, so thirty frames in the same scene
    // show a real wait. The request is not repeated: once the flag falls, the next frame carries
    // it out.
    g.run.Step(30);
    EXPECT_EQ(g.world.activeScene(), kGameScene);
    ads.interstitialShowing = false;
    g.run.Step();
    EXPECT_EQ(g.world.activeScene(), kMenuScene);
    Ads::Instance.Of(g.world) = nullptr;
}

namespace {
// Opens the inherited instance slot to the test, which needs to empty it. The slot is kept per
// world.
class OneOfAKind : public PersistentSingleton<OneOfAKind> {
  public:
    static engine::Ref<OneOfAKind>& slot(engine::World& world) { return _instance.Of(world); }
};
} // namespace

TEST(PersistentSingleton, KeepsTheFirstInstanceAcrossLoadsAndDropsLaterCopies) {
    Game g;
    // Starts from an empty slot, so that the `Instance` call below has to make the object itself.
    OneOfAKind::slot(g.world) = nullptr;
    OneOfAKind* made = OneOfAKind::Instance();
    ASSERT_NE(made, nullptr);
    engine::GameObject& copy = g.world.CreateObject("copy");
    copy.AddComponent<OneOfAKind>();
    // No frame has run since the component was added, so the copy has to go during the adding, not
    // at the end of a frame.
    EXPECT_FALSE(copy.alive()) << "a second one removes itself";
    g.world.LoadScene(kGameScene);
    g.run.Step();
    EXPECT_EQ(OneOfAKind::Instance(), made) << "it survived the load";
    OneOfAKind::slot(g.world) = nullptr;
}
