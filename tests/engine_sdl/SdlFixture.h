/*
 * Sets up a world, a renderer and an offscreen video target that work together as one screen. A
 * test fills the world and calls Frames, which steps it, has the renderer draw and copies the
 * pixels into shot; At and AtScreen then read that copy. Frames run straight on the world or the
 * renderer leave shot as it was, so a test that does so captures the picture itself.
 */
#pragma once
// A world drawn by the SDL renderer on the offscreen software target (540 x 960), so every test
// reads exact pixels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlScreenshot.h"
#include "engine/sdl/SdlVideo.h"

namespace sdltest {

constexpr int kWidth = 540, kHeight = 960;

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
    friend std::ostream& operator<<(std::ostream& os, Rgb c) {
        return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

// Rounds to the nearest byte for values from 0 to 1: 0.02 * 255 = 5.1 gives 5.
inline int Byte(float v) {
    return static_cast<int>(v * 255 + 0.5f);
}

class Screen {
  public:
    explicit Screen(engine::SdlRendererSettings settings = {}, std::vector<engine::Image> art = {},
                    int width = kWidth, int height = kHeight,
                    engine::ScreenFormat format = engine::ScreenFormat::Argb8888)
        : height_(height) {
        video = engine::SdlVideo::Open(
            {.width = width, .height = height, .offscreen = true, .offscreenFormat = format});
        if (!video) throw std::runtime_error("no offscreen video");
        renderer = std::make_unique<engine::SdlRenderer>(*video, std::move(art), std::move(settings));
        world.SetRenderer(renderer.get());
        world.input().SetScreenSize(width, height);
    }
    // Members are destroyed in reverse order, so the renderer goes before the world, which must
    // not keep a pointer to it.
    ~Screen() { world.SetRenderer(nullptr); }

    engine::Camera& AddCamera(const char* name = "Main Camera",
                              engine::Color background = {0.02f, 0.02f, 0.05f, 1}) {
        engine::GameObject& o = world.CreateObject(name);
        o.tag = "MainCamera";
        o.node().localPosition = {0, 0, -10};
        auto& cam = o.AddComponent<engine::Camera>();
        cam.orthographicSize = 5;
        cam.backgroundColor = background;
        return cam;
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.RunFrame(1.0 / 60);
        // Taken once, after the last of the n frames and before it is presented.
        shot = engine::SdlScreenshot::Capture(*video);
        video->Present();
    }

    // x from the left, y from the top, as the picture's rows run.
    Rgb At(int x, int y) const {
        // Four bytes a pixel, row by row; x and y must lie within shot, as nothing checks them.
        const std::size_t i = (std::size_t(y) * std::size_t(shot.width) + std::size_t(x)) * 4;
        return {shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]};
    }
    // The same in the game's screen coordinates: origin bottom-left, y up.
    Rgb AtScreen(float x, float y) const { return At(int(x), height_ - 1 - int(y)); }

    engine::World world;
    std::unique_ptr<engine::SdlVideo> video;
    std::unique_ptr<engine::SdlRenderer> renderer;
    engine::Image shot;

private:
    int height_;
};

} // namespace sdltest
