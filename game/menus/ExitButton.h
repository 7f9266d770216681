#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace lampfall {

// The two answers of a quit question: quit at once, or cancel, which closes the question.
class ExitButton : public engine::ComponentOf<ExitButton> {
  public:
    void Exit();
    // Closes the pop-up, the holder it sits in and the backdrop behind it, and records no pop-up as
    // open; the time scale stays as it is.
    void Cansel(engine::GameObject& activePopUp);
};

} // namespace lampfall
