#pragma once
#include "engine/Component.h"

namespace engine {

// Lines up the active children that have a rectangle from left to right, centred as a row.
class HorizontalLayoutGroup : public ComponentOf<HorizontalLayoutGroup> {
public:
    float spacing = 0;

    void Arrange();
    void OnEnable() override { Arrange(); }
    void Update() override { Arrange(); }
};

} // namespace engine
