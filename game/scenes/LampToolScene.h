#pragma once
#include <array>

#include "engine/Math.h"

namespace engine {
class Node;
class World;
} // namespace engine

namespace lampfall {

class LampResque;

// Where the lamp tool sits on the game screen, in canvas units, and how it looks. The HUD leaves
// one free slot in its score row, between the best score and the preview: the scene puts the
// tool in its middle, and "ButtonPos" may shift it to the slot's left or right end.
struct LampToolSettings {
    std::array<engine::Vector2, 3> positions{{{-5, 712}, {85, 712}, {170, 712}}}; // left, centre, right
    int startPosition = 1;
    float size = 136; // a finger's width on a phone
    engine::Color face{0.16f, 0.14f, 0.22f, 1};
    engine::Color normalLampColor{0.86f, 0.85f, 0.93f,
                                  1}; // a cold white, so the armed theme colour stands out
    engine::Color offLampColor{0.40f, 0.38f, 0.48f, 1};
    engine::Color countColor{0.08f, 0.07f, 0.12f, 1}; // dark on the badge
};

// Builds the lamp tool under the interface canvas: a round face that takes the presses and
// carries the tool, the lamp on it (`LampIcon`), a badge (`LampBIcon`) with the lamp counter, and
// the three placement points beside it.
LampResque& BuildLampTool(engine::World& world, engine::Node& canvas, const LampToolSettings& settings = {});

} // namespace lampfall
