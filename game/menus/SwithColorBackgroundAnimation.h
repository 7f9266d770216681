#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace lampfall {

// Steps the image on its object through a list of colours, one every `wait` seconds of game time,
// forever. Starts once, before the first frame; a deactivation ends it for good.
class SwithColorBackgroundAnimation : public engine::ComponentOf<SwithColorBackgroundAnimation> {
public:
    std::vector<engine::Color> colors;
    float wait = 1;

    // With no colour, or no image to colour, there is nothing to cycle and it does nothing.
    void Start() override;

private:
    engine::Sequence Cycle();
};

} // namespace lampfall
