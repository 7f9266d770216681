#pragma once
#include "engine/Component.h"

namespace lampfall {

// Opens the statistics pop-up a second later, with the backdrop shown at once.
class PlayerStatsButton : public engine::ComponentOf<PlayerStatsButton> {
  public:
    void OnClickPlayerStatsButton();
};

} // namespace lampfall
