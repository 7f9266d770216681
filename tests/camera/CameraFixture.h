#pragma once
// A bare world with one camera that keeps its shape, woken on a screen of a chosen size.
#include <gtest/gtest.h>

#include <string>

#include "game/menus/AspectUtility.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/headless/HeadlessRunner.h"

namespace lampfalltest {

inline constexpr engine::Color kBars{0.5f, 0.25f, 0.125f, 1};
inline constexpr engine::Vector3 kCameraAt{4.5f, 6.75f, -10};

struct CameraWorld {
    engine::World world;
    engine::HeadlessRunner run{world};

    CameraWorld(int width, int height) {
        engine::Log::SetQuiet(true);
        run.SetScreenSize(width, height);
    }

    // The camera and its aspect keeper, woken together once their scene values are in.
    engine::Camera& Camera(float wanted, float size = 5) {
        engine::GameObject& o = world.CreateObject("Main Camera");
        o.SetActive(false);
        o.tag = "MainCamera";
        o.node().localPosition = kCameraAt;
        auto& camera = o.AddComponent<engine::Camera>();
        camera.orthographicSize = size;
        auto& aspect = o.AddComponent<lampfall::AspectUtility>();
        aspect._wantedAspectRatio = wanted;
        aspect.bgColor = kBars;
        o.SetActive(true);
        return camera;
    }

    engine::Camera* Background() {
        engine::GameObject* o = world.Find("BackgroundCam");
        return o ? o->GetComponent<engine::Camera>() : nullptr;
    }
};

inline void ExpectRect(const engine::Rect& actual, const engine::Rect& expected, const std::string& what,
                       float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, tolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, tolerance) << what;
}

} // namespace lampfalltest
