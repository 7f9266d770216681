#pragma once
#include "engine/Component.h"

namespace lampfall {

// Starts a new game: the board is cleared and the game scene loaded afresh.
class RestartButton : public engine::ComponentOf<RestartButton> {
  public:
    void OnClickRestartButton();
};

} // namespace lampfall
