#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UIRect.h"
#include "engine/UIText.h"

namespace lampfall {

// A round badge with a count on it that widens into a pill as the count grows, up to `longest`
// across, its right end staying where it is; past that the count shrinks to fit. A count of one or
// two digits keeps the round badge.
class CountBadge : public engine::ComponentOf<CountBadge> {
  public:
    engine::Ref<engine::UIText> count;
    engine::Ref<engine::UIRect> badge;
    float longest = 100; // canvas units
    float padding = 20;  // between the count and the badge's ends, both together

    void Start() override;
    void Update() override;

  private:
    float right_ = 0; // the badge's right end, in its parent
};

} // namespace lampfall
