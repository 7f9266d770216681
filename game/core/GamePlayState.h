#pragma once
#include "game/core/_StatesBase.h"

namespace lampfall {

// The game under way: the camera zooms in and starts play, and every frame the current piece gets
// its fall attempt.
class GamePlayState : public engine::ComponentOf<GamePlayState, _StatesBase> {
  public:
    std::string ToString() const override { return "GamePlayState"; }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnUpdate() override;

  private:
    float gamePlayDuration = 0; // game time of the last activation
};

} // namespace lampfall
