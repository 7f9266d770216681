/*
 * Hands every caller the same PlayerStats, built on the first call.
 */
#include "economy/PlayerStats.h"

namespace lampfall {

PlayerStats& PlayerStats::Asset() {
    static PlayerStats asset;
    return asset;
}

} // namespace lampfall
