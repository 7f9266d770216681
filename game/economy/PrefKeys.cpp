#include "game/economy/PrefKeys.h"

#include <cmath>

#include "engine/Preferences.h"

namespace lampfall {

int StoredInt(const PrefKey& key) {
    const int value = engine::Preferences::Current().GetInt(key.name);
    return key.owned && value < 0 ? 0 : value;
}

float StoredFloat(const PrefKey& key) {
    const float value = engine::Preferences::Current().GetFloat(key.name);
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace lampfall
