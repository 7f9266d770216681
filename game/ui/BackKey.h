#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/UIButton.h"

namespace lampfall {

// The back key in the game (Escape; the phone's back key and the browser's back arrive as Escape).
// On a phone it is how players pause, and how they leave what they opened: with no pop-up open it
// presses the pause button; over a pop-up it presses that pop-up's own way out (resume, its close,
// home from a finished game), so it does exactly what the control does, its click included. A
// control that cannot be seen yet is not pressed, as a finger could not press it.
class BackKey : public engine::ComponentOf<BackKey> {
  public:
    struct WayOut {
        engine::Ref<engine::GameObject> popUp;
        engine::Ref<engine::UIButton> control;
    };

    engine::Ref<engine::UIButton> pauseButton;
    std::vector<WayOut> waysOut; // a pop-up that has none here is left as it is

    void Update() override;

  private:
    engine::UIButton* ControlFor(const engine::GameObject* openPopUp) const;
};

} // namespace lampfall
