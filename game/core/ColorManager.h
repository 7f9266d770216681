#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace lampfall {

// The theme palette. Its first entry is the colour of every piece and preview.
class ColorManager : public engine::ComponentOf<ColorManager> {
  public:
    std::vector<engine::Color> themePack_Gram;

    // The entry chosen under "ShapeColor"; an index outside the palette gives the first entry.
    engine::Color TurnColorFromTheme() const;
};

} // namespace lampfall
