#pragma once
#include <string>

#include "engine/Component.h"

namespace lampfall {

// A link: a click on its object (its collider, or its interface element) opens `URL` at once.
class GoTo : public engine::ComponentOf<GoTo> {
  public:
    std::string URL;

    void OnPointerClick() override;
};

} // namespace lampfall
