#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UIText.h"

namespace lampfall {

// A coin counter: the stored "Money", read every frame, in a short form with "K" and "M".
class Money : public engine::ComponentOf<Money> {
  public:
    bool islong = false; // full numbers up to 99999 rather than from 1000 on in thousands
    engine::Ref<engine::UIText> coinsCount;
    std::int32_t k = 0; // the shortened number last shown with a suffix

    void Update() override;

    // The text for `coins`; `shortened` receives the number shown before a suffix, if any.
    static std::string Format(std::int32_t coins, bool islong, std::int32_t* shortened = nullptr);
};

} // namespace lampfall
