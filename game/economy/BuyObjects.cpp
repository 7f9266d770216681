#include "game/economy/BuyObjects.h"

#include <algorithm>
#include <limits>

#include "game/core/Managers.h"
#include "game/core/Saturating.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/ShopButtons.h"
#include "engine/World.h"
#include "engine/Preferences.h"
#include "game/ui/PopUp.h"
#include "game/ui/UIManager.h"

namespace lampfall {
namespace {

// Coins and prices are 32-bit: a result past either end stays at that end instead of wrapping, so
// a price too high to hold is one no purchase reaches.
std::int32_t Held(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

int Coins(const engine::Preferences& prefs) {
    return Stored(prefs, prefkeys::Money);
}

} // namespace

void BuyObjects::Update() {
    price = Held(static_cast<std::int64_t>(shopButtons->butCount) * priceByOne);
    priceText->text = std::to_string(price);
    priceText->color = Coins(world().prefs()) < price ? priceTextColorUnavailable : priceTextColorDefault;
}

void BuyObjects::BuyLamp() {
    PopUp& popUps = *Managers::UI()->popUps;
    if (Coins(world().prefs()) < price) {
        popUps.ActivateMoreMoneyPopUp(true);
        return;
    }
    engine::Preferences& prefs = world().prefs();
    {
        // One commit: a crash never takes the coins without giving the lamps.
        const engine::Preferences::Batch together(prefs);
        prefs.Set(prefkeys::Money, Held(static_cast<std::int64_t>(Coins(prefs)) - price));
        prefs.Set(prefkeys::Lamps, SaturatingAdd(Stored(prefs, prefkeys::Lamps), shopButtons->butCount));
    }
    popUps.CloseShopPopUp();
}

} // namespace lampfall
