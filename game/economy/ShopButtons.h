#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UIButton.h"
#include "engine/UISlider.h"
#include "engine/UIText.h"

namespace lampfall {

// The shop's quantity selector. The buttons and the slider may leave the number out of range; the
// next frame pulls it back to 1 to `max` and shows it.
class ShopButtons : public engine::ComponentOf<ShopButtons> {
  public:
    std::int32_t butCount = 1; // lamps to buy; kept between visits of the shop
    std::int32_t max = 1;      // the most lamps one purchase can take
    engine::Ref<engine::UIText> LightCount;
    engine::Ref<engine::UISlider> LampCountSlider; // its change event is bound to OnSliderChange
    engine::Ref<engine::UIButton> left;
    engine::Ref<engine::UIButton> right;

    void Left();
    void Right();
    void OnSliderChange(float count);

    void Update() override;
};

} // namespace lampfall
