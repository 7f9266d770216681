#pragma once
#include "platform/Component.h"

namespace lampfall {

// The pop-up controller. Its pop-ups, the stop-time flag and the game-over pop-up arrive with the
// pop-up work; until then the end of a game opens nothing and the game-over panel stays on screen.
class PopUp : public engine::ComponentOf<PopUp> {
  public:
    void ActivateGameOverPopUp();
};

} // namespace lampfall
