#pragma once
// The game's icon for a home screen or an app list: four glowing lamps, a square piece, on the
// night of the playfield, made of the game's own tile and glow pictures at any size. The lamps keep
// within the middle 80 % of the square, so a launcher may cut it to a circle.
#include "engine/Math.h"
#include "engine/Media.h"

namespace assets {

class AppIcon {
  public:
    static engine::Image Make(int size, engine::Color lamp, engine::Color night);
};

} // namespace assets
