// A cached layer is made the target only to be drawn on: on a GPU each time is a framebuffer
// switch, in a browser a wait for its GPU process.
#include <gtest/gtest.h>

#include <vector>

#include "SdlFixture.h"
#include "engine/SpriteRenderer.h"

using namespace engine;

namespace {

Image White() {
    return {.width = 8, .height = 8, .rgba = std::vector<std::uint8_t>(8 * 8 * 4, 255)};
}

SpriteRenderer& AddBlock(sdltest::Screen& screen, Vector3 at) {
    GameObject& o = screen.world.CreateObject("block");
    o.node().localPosition = at;
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.texture = 0;
    return sprite;
}

TEST(CachedLayer, IsNotMadeTheTargetInAFrameThatAddsNothingToIt) {
    sdltest::Screen screen({.settleFrames = 5}, {White()});
    screen.AddCamera();
    for (int i = 0; i < 4; ++i)
        AddBlock(screen, {-2.0f + i, 0, 0});
    SpriteRenderer& flickering = AddBlock(screen, {0, -2, 0});
    const auto flicker = [&](int frame) { flickering.color.a = frame % 2 ? 0.4f : 0.9f; };
    for (int frame = 0; frame < 20; ++frame) {
        flicker(frame);
        screen.Frames();
    }
    // The settled blocks are in the layer; the flickering one is drawn fresh over it each frame.
    const SdlRendererStats before = screen.renderer->stats();
    for (int frame = 20; frame < 30; ++frame) {
        flicker(frame);
        screen.Frames();
    }
    const SdlRendererStats after = screen.renderer->stats();
    EXPECT_EQ(after.cachedFrames - before.cachedFrames, 10u) << "drawn from the layer";
    EXPECT_EQ(after.layerTargets, before.layerTargets) << "nothing joined or left the layer";
}

} // namespace
