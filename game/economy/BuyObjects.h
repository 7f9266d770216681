#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"

namespace lampfall {

class ShopButtons;

// The shop's price and its buy action: coins from "Money" for lamps in "Lamps". The price follows
// the chosen number every frame, and turns to its warning colour while the coins do not cover it.
class BuyObjects : public engine::ComponentOf<BuyObjects> {
  public:
    std::int32_t price = 0; // of the current choice, as of the last frame
    engine::Ref<ShopButtons> shopButtons;
    std::int32_t priceByOne = 0; // coins for one lamp
    engine::Ref<engine::UIText> priceText;
    engine::Color priceTextColorDefault = engine::Color::White();
    engine::Color priceTextColorUnavailable{1, 0.3f, 0.3f, 1};
    engine::Ref<engine::UIButton> b; // the buy button; never disabled, only the price colour warns
    engine::Ref<engine::UIText> buyText;
    std::string one;
    std::string lot;

    void Update() override;

    // Short of coins: the more-money pop-up opens with its no-money caption and nothing is bought.
    void BuyLamp();
};

} // namespace lampfall
