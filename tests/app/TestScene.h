#pragma once
// A small scene for the app tests, on a 1080 x 1920 screen (the canvas at scale 1, the camera at 192
// pixels a unit):
//
//   camera        "MainCamera", orthographic size 5
//   canvas
//     play        button of 400 x 200 at (0, -600): screen centre (540, 360); counts its clicks
//       playIcon  image inside the button; a press on it reaches the button
//     glow        image that takes no presses (raycastTarget off)
//     panel       plain image of 300 x 100 at (0, 600), which stops presses: centre (540, 1560)
//     hidden      button, inactive
//   lamp          collider at (1, 1): screen centre (732, 1152); counts its clicks
//   decor         a sprite-like object with no collider
//
// A watcher on the camera writes down the keys that went down and the touches of every frame.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/UIRect.h"
#include "engine/World.h"
#include "engine/headless/HeadlessRunner.h"

namespace apptest {

constexpr int kTestSceneIndex = 1;

class ClickCounter : public engine::ComponentOf<ClickCounter> {
  public:
    explicit ClickCounter(int* clicks = nullptr) : clicks_(clicks) {}
    void OnPointerClick() override { ++*clicks_; }

  private:
    int* clicks_;
};

// "3 Left" for a key that went down in frame 3, "4 touch Began 10,20" for a touch.
class InputWatcher : public engine::ComponentOf<InputWatcher> {
  public:
    explicit InputWatcher(std::vector<std::string>* seen = nullptr) : seen_(seen) {}

    void Update() override {
        const engine::Input& in = world().input();
        const std::string frame = std::to_string(world().time().frameCount) + " ";
        static constexpr const char* kNames[] = {"Left", "Right",  "Up",    "Down", "A",
                                                 "D",    "Escape", "Space", "Enter"};
        for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
            if (in.GetKeyDown(static_cast<engine::Key>(k))) seen_->push_back(frame + kNames[k]);
        }
        static constexpr const char* kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        for (const engine::Touch& t : in.touches()) {
            if (t.phase == engine::TouchPhase::Stationary) continue;
            seen_->push_back(frame + "touch " + kPhases[static_cast<int>(t.phase)] + " " +
                             std::to_string(static_cast<int>(t.position.x)) + "," +
                             std::to_string(static_cast<int>(t.position.y)));
        }
    }

  private:
    std::vector<std::string>* seen_;
};

struct TestScene {
    engine::World world;
    engine::HeadlessRunner run{world};
    int playClicks = 0;
    int lampClicks = 0;
    std::vector<std::string> inputSeen;

    TestScene() {
        world.RegisterScene(kTestSceneIndex, [this](engine::World& w) { Build(w); });
        run.SetScreenSize(1080, 1920);
        world.LoadSceneImmediately(kTestSceneIndex);
    }

    // Also an inactive one, which World::Find does not see.
    engine::GameObject& CanvasChild(std::string_view name) {
        for (engine::Node* child : world.Find("canvas")->node().children())
            if (child->gameObject().name == name) return child->gameObject();
        throw std::out_of_range(std::string(name));
    }

    engine::GameObject& Element(engine::World& w, const char* name, engine::GameObject& parent,
                                engine::Vector3 position, engine::Vector2 size) {
        engine::GameObject& o = w.CreateObject(name, &parent.node());
        o.node().localPosition = position;
        o.AddComponent<engine::UIRect>().size = size;
        o.AddComponent<engine::UIImage>();
        return o;
    }

    void Build(engine::World& w) {
        engine::GameObject& camera = w.CreateObject("camera");
        camera.tag = "MainCamera";
        camera.node().localPosition = {0, 0, -10};
        camera.AddComponent<engine::Camera>().orthographicSize = 5;
        camera.AddComponent<InputWatcher>(&inputSeen);

        engine::GameObject& canvas = w.CreateObject("canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& play = Element(w, "play", canvas, {0, -600, 0}, {400, 200});
        play.AddComponent<engine::UIButton>().onClick.push_back([this] { ++playClicks; });
        Element(w, "playIcon", play, {0, 0, 0}, {100, 100});
        Element(w, "glow", canvas, {0, 0, 0}, {1080, 1920}).GetComponent<engine::UIImage>()->raycastTarget =
            false;
        Element(w, "panel", canvas, {0, 600, 0}, {300, 100});
        engine::GameObject& hidden = Element(w, "hidden", canvas, {0, 0, 0}, {200, 200});
        hidden.AddComponent<engine::UIButton>();
        hidden.SetActive(false);

        engine::GameObject& lamp = w.CreateObject("lamp");
        lamp.node().localPosition = {1, 1, 0};
        lamp.AddComponent<engine::BoxCollider>();
        lamp.AddComponent<ClickCounter>(&lampClicks);
        w.CreateObject("decor").node().localPosition = {-1, -1, 0};
    }
};

} // namespace apptest
