#pragma once
#include "engine/Component.h"
#include "engine/Sequence.h"

namespace lampfall {

// The ways from the game scene to the menu scene.
class ButtonsTetris : public engine::ComponentOf<ButtonsTetris> {
  public:
    // At once.
    void ResetGame();
    // After an interstitial, when one is due and until it is closed.
    void GoToHome();

  private:
    engine::Sequence Home();
};

} // namespace lampfall
