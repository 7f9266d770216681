#pragma once
#include "game/core/_StatesBase.h"

namespace lampfall {

// The game has ended: the finished game goes into the stored statistics and the game-over pop-up
// opens. Nothing leaves this state; the next game is a new load of the game scene.
class GameOverState : public engine::ComponentOf<GameOverState, _StatesBase> {
  public:
    std::string ToString() const override { return "GameOverState"; }
    void OnActivate() override;
    void OnDeactivate() override {}
    void OnUpdate() override {}
};

} // namespace lampfall
