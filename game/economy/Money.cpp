/*
 * Shows the stored coins as a short label, rewritten every frame.
 */
#include "game/economy/Money.h"

#include "engine/World.h"
#include "engine/Preferences.h"
#include "game/economy/PrefKeys.h"

namespace lampfall {

std::string Money::Format(std::int32_t coins, bool islong, std::int32_t* shortened) {
    const auto suffixed = [shortened](std::int32_t value, const char* suffix) {
        if (shortened) *shortened = value;
        return std::to_string(value) + suffix;
    };
    // The largest threshold is tested first, or 1000000 would show as 1000K. Division drops the
    // remainder: 1999999 becomes 1M, and 1500 becomes 1K, or stays 1500 when islong is set.
    if (coins >= 1000000) return suffixed(coins / 1000000, "M");
    if (coins >= 100000 || (!islong && coins >= 1000)) return suffixed(coins / 1000, "K");
    return std::to_string(coins);
}

void Money::Update() {
    coinsCount->text = Format(Stored(world().prefs(), prefkeys::Money), islong, &k);
}

} // namespace lampfall
