#pragma once
// The real game scene with its interface, driven the way a player drives it: presses on the
// buttons by their object names, on a 1080 x 1920 screen so that canvas and screen units agree.
#include "tests/core/GameFixture.h"

#include <cmath>
#include <string>

#include "game/audio/AudioManager.h"
#include "game/economy/BuyObjects.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/ShopButtons.h"
#include "game/economy/StatsUI.h"
#include "engine/FadeMask.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "game/ui/GameOverPopUp.h"
#include "game/ui/InGameUI.h"
#include "game/ui/PopUp.h"
#include "game/ui/UIManager.h"

namespace lampfalltest {

// Frames from the one in which a real-time tween of `seconds` starts to the one in which it ends.
inline int FramesOf(double seconds) { return static_cast<int>(std::ceil(seconds * kFramesPerSecond)) - 1; }

struct UiGame : Game {
    explicit UiGame(const std::function<void(engine::Preferences&)>& beforeLoad = {},
                    const std::function<void(engine::World&)>& prepare = {})
        : Game({}, 1, beforeLoad, prepare) {
        run.SetScreenSize(1080, 1920);
    }

    lampfall::UIManager& ui() { return *lampfall::Managers::UI(); }
    lampfall::PopUp& popUps() { return *ui().popUps; }
    lampfall::InGameUI& hud() { return *ui().inGameUI; }
    lampfall::AudioManager& audio() { return *lampfall::Managers::Audio(); }

    float timeScale() { return world.time().timeScale; }
    bool stopTime() { return popUps().stopTime(); }
    std::string ActivePopUp() {
        const engine::GameObject* open = ui().activePopUp.get();
        return open ? open->name : "none";
    }

    // An active object of the scene by name; a test that needs one fails without it.
    engine::GameObject& Object(const std::string& name) {
        engine::GameObject* o = world.Find(name);
        EXPECT_NE(o, nullptr) << name;
        if (!o) throw std::runtime_error("no active object " + name);
        return *o;
    }
    std::string Label(const std::string& name) { return Object(name).GetComponent<engine::UIText>()->text; }
    std::string LampCounter() {
        return hud().LightBulbText->gameObject().GetComponent<engine::UIText>()->text;
    }

    // A press and release on the object: the click lands in the second frame.
    void Click(const std::string& name) {
        ASSERT_TRUE(run.Click(name)) << name;
        run.Step(2);
    }

    // Real time, whatever the time scale.
    void Wait(double seconds) { run.RunFor(seconds); }

    float MaskAlpha(const engine::GameObject& object) {
        return object.GetComponent<engine::FadeMask>()->alpha;
    }

    int Stored(const lampfall::PrefKey<int>& key) { return world.prefs().Get(key); }
    void Store(const lampfall::PrefKey<int>& key, int value) {
        world.prefs().Set(key, value);
    }

    // Straight to the end of a game, through the grid's sweep and the game-over state.
    void EndTheGame() {
        grid().StartSequence(grid().ClearBoardGameOverSequence());
        for (int i = 0; i < 5 * kFramesPerSecond && Snap().state != "GameOverState"; ++i)
            run.Step();
        ASSERT_EQ(Snap().state, "GameOverState");
    }
};

} // namespace lampfalltest
