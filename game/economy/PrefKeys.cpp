/*
 * Corrects values as they are read, without writing back: Money stored as -5 reads as 0, while a
 * negative HighScore, not marked owned, passes unchanged.
 */
#include "game/economy/PrefKeys.h"

#include <cmath>

#include "engine/Preferences.h"

namespace lampfall {

int Stored(const engine::Preferences& store, const PrefKey<int>& key) {
    const int value = store.Get(key);
    return key.owned && value < 0 ? 0 : value;
}

float Stored(const engine::Preferences& store, const PrefKey<float>& key) {
    const float value = store.Get(key);
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace lampfall
