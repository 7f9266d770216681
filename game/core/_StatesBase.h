#pragma once
#include <string>

#include "engine/Component.h"

namespace lampfall {

// A state of the game's flow. The game manager activates one at a time and forwards every frame
// to it; the states sit on the game manager's object or below it.
class _StatesBase : public engine::Component {
  public:
    // The name of the state's own type: "GamePlayState", "GameOverState".
    virtual std::string ToString() const = 0;
    virtual void OnActivate() = 0;
    virtual void OnDeactivate() = 0;
    virtual void OnUpdate() = 0;
};

} // namespace lampfall
