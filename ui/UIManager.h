#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace lampfall {

class InGameUI;
class PopUp;

// The in-game interface's hub: the HUD, the pop-up controller, the backdrop panel behind pop-ups
// and the record of the open pop-up. Closing a pop-up pressed outside arrives with the HUD work.
class UIManager : public engine::ComponentOf<UIManager> {
  public:
    engine::Ref<InGameUI> inGameUI;
    engine::Ref<PopUp> popUps;
    engine::Ref<engine::GameObject> activePopUp;
    engine::Ref<engine::GameObject> panel;
    bool isStatsCleared = false;
};

} // namespace lampfall
