#pragma once
// A bare world with one interface canvas, seeded, for the interface effects.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/UIImage.h"
#include "engine/UIMesh.h"
#include "engine/UIRect.h"
#include "engine/World.h"
#include "engine/headless/HeadlessRunner.h"

namespace lampfalltest {

inline constexpr engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
inline constexpr engine::Color kUntouched{0.25f, 0.5f, 0.75f, 1};

struct EffectsFixture : ::testing::Test {
    engine::World world;
    engine::HeadlessRunner run{world};
    engine::GameObject& canvas = MakeCanvas();

    engine::GameObject& MakeCanvas() {
        world.random().Seed(7);
        run.SetScreenSize(1080, 1920);
        engine::GameObject& c = world.CreateObject("Canvas");
        c.AddComponent<engine::Canvas>();
        return c;
    }

    // Created inactive so that the scene values are in place before its components wake.
    engine::GameObject& Element(const char* name, engine::Vector2 size,
                                engine::GameObject* parent = nullptr) {
        engine::GameObject& o = world.CreateObject(name, &(parent ? *parent : canvas).node());
        o.SetActive(false);
        o.AddComponent<engine::UIRect>().size = size;
        return o;
    }

    double now() const { return world.time().time; }
};

// The triangles of a mesh as a flat list, three vertices each.
inline std::vector<engine::UIVertex> Triangles(const engine::UIMesh& mesh) {
    std::vector<engine::UIVertex> out;
    for (int i : mesh.indices)
        out.push_back(mesh.vertices.at(static_cast<std::size_t>(i)));
    return out;
}

} // namespace lampfalltest
