#pragma once
// The real menu scene, built headless on a 1080 x 1920 screen (canvas and screen units agree) and
// driven the way a player drives it, frames run as the program runs them (the advertising network's
// events, then the game's frame unless an advert covers it). A test network stands in for the
// advertising one, and a recording application and share class for the platform's, so the tests see
// every quit, opened address and share. Build index 2 is a stand-in game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/ads/Ads.h"
#include "game/ads/AdsTimer.h"
#include "game/assets/SoundLibrary.h"
#include "game/audio/SettingsMenu.h"
#include "game/core/Managers.h"
#include "game/core/SceneIndex.h"
#include "game/menus/Buttons.h"
#include "game/menus/GoTo.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuSnapshot.h"
#include "game/menus/SettingsButtons.h"
#include "game/menus/Share.h"
#include "engine/Application.h"
#include "engine/ExternalLinks.h"
#include "engine/FadeMask.h"
#include "engine/PlatformClass.h"
#include "engine/ads/AdNetworkDouble.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/RecordingShare.h"
#include "game/scenes/MenuScene.h"
#include "tests/core/GameFixture.h"
#include "game/ui/PopUp.h"
#include "game/ui/UIManager.h"
#include "game/scenes/ObjectNames.h"

namespace names = lampfall::names;

namespace menutest {

using lampfalltest::kFrame;
inline constexpr int kSecond = lampfalltest::kFramesPerSecond;
inline const std::string kShareClass{engine::ExternalLinks::kShareClass};

// What the platform was asked for, from before the scene is built.
struct Platform {
    Platform() {
        lampfalltest::ResetRun(world, 1);
        engine::Log::StartCapture();
        ads = &world.SetAdverts(std::make_unique<engine::AdNetworkDouble>());
        lampfall::AdsTimer::Timer = 0;
        lampfall::AdsTimer::Finished = false;
        auto recorder = std::make_unique<engine::RecordingApplication>();
        app = recorder.get();
        world.SetApplication(std::move(recorder));
        engine::RecordingShare::Clear();
        engine::RecordingShare::Register(kShareClass);
    }
    ~Platform() {
        engine::PlatformClass::Unregister(kShareClass);
        lampfall::Share::sharePluginClass = {};
    }
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    engine::World world;
    engine::AdNetworkDouble* ads = nullptr;
    engine::RecordingApplication* app = nullptr;
};

struct Menu : Platform {
    // `beforeLoad` runs on the fresh run, before the scene is built: to put values in the store.
    explicit Menu(const std::function<void(engine::Preferences&)>& beforeLoad = {}) {
        if (beforeLoad) beforeLoad(world.prefs());
        lampfall::RegisterMenuScene(world);
        world.RegisterScene(lampfall::kGameScene, [](engine::World& w) { w.CreateObject("game"); });
        run.SetScreenSize(1080, 1920);
        world.LoadSceneImmediately(lampfall::kMenuScene);
    }

    engine::HeadlessRunner run{world, kFrame};

    void Step(int frames = 1) { run.StepBesideAdverts(frames); }
    // Real time, whatever the time scale.
    void Wait(double seconds) {
        const double end = world.time().realTime + seconds - 1e-9;
        while (world.time().realTime < end)
            Step();
    }
    // Until the start reveal is over: the menu panel shown, the world uncovered.
    void Revealed() { Wait(1); }

    // A press and release on the object: the click lands in the second frame.
    void Click(const std::string& name) {
        ASSERT_TRUE(run.Click(name)) << name;
        Step(2);
    }
    void Key(engine::Key key) {
        run.PressKey(key);
        Step();
    }

    lampfall::SettingsButtons& menu() { return *world.FindObjectOfType<lampfall::SettingsButtons>(); }
    lampfall::MainMenu& mainMenu() { return *menu().MainMenu->GetComponent<lampfall::MainMenu>(); }
    lampfall::Buttons& buttons() { return *world.FindObjectOfType<lampfall::Buttons>(); }
    lampfall::Share& share() { return *world.FindObjectOfType<lampfall::Share>(); }
    lampfall::UIManager& ui() { return *lampfall::Managers::UI(); }
    lampfall::PopUp& popUps() { return *ui().popUps; }

    // An object of the scene by name, active or not; a test that needs one fails without it.
    engine::GameObject& Object(std::string_view name) {
        engine::GameObject* found = nullptr;
        for (engine::Node* root : world.roots())
            if (!found) found = Search(*root, name);
        EXPECT_NE(found, nullptr) << name;
        if (!found) throw std::runtime_error("no object " + std::string(name));
        return *found;
    }
    engine::GameObject& MoreMoney() { return *popUps().moreMoneyPopUp; }
    engine::GameObject& Controls() { return *popUps().ControlsPopUp; }
    engine::GameObject& HowTo() { return Object(names::kHowToPopUp); }
    engine::GameObject& Quit() { return *popUps().quitTheGame; }

    static float Alpha(const engine::GameObject& panel) {
        return panel.GetComponent<engine::FadeMask>()->alpha;
    }
    std::string Opened() {
        const engine::GameObject* opened = menu().OpenedPopUp.get();
        return opened ? opened->name : "none";
    }
    int Quits() const { return app->quitRequests(); }
    const std::vector<std::string>& Urls() const { return app->openedUrls(); }
    int Played(assets::Sound sound) {
        return static_cast<int>(world.recorder().playCount(static_cast<engine::ClipId>(sound)));
    }

  private:
    static engine::GameObject* Search(engine::Node& node, std::string_view name) {
        engine::GameObject& o = node.gameObject();
        if (o.alive() && o.name == name) return &o;
        for (engine::Node* child : node.children())
            if (engine::GameObject* found = Search(*child, name)) return found;
        return nullptr;
    }
};

// Frames after a call made between two frames until a real-time tween of `seconds` it started ends.
inline int FramesOf(double seconds) {
    return static_cast<int>(std::ceil(seconds * kSecond));
}

} // namespace menutest
