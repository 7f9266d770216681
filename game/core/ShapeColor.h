#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace lampfall {

// A decorative colouring: every sprite on and below its object takes a random colour of its own
// list, and it notes which entry the stored "ShapeColor" choice names.
class ShapeColor : public engine::ComponentOf<ShapeColor> {
  public:
    std::vector<engine::Color> color;
    std::vector<std::string> StartColorString; // kept with the scene data; nothing reads it
    int colorValue = 0;

    void Start() override;
};

} // namespace lampfall
