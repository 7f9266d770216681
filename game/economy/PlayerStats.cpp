/*
 * Resets the stored statistics and hands out the one shared record, which is created on the first
 * call to Asset.
 */
#include "game/economy/PlayerStats.h"

#include "game/economy/PrefKeys.h"
#include "engine/Preferences.h"

namespace lampfall {

void PlayerStats::ClearStats(engine::Preferences& prefs) const {
    const engine::Preferences::Batch together(prefs); // cleared all at once or not at all
    prefs.Set(prefkeys::HighScore, 0);
    prefs.Set(prefkeys::TotalScore, 0);
    prefs.Set(prefkeys::TimeSpent, 0.0f);
    prefs.Set(prefkeys::NumberOfGames, 0);
    prefs.Set(prefkeys::MaxLines, 0);
    // Zero is below the first level; StatsUI lifts it to 1 when it next opens.
    prefs.Set(prefkeys::MaxLevel, 0);
}

PlayerStats& PlayerStats::Asset() {
    static PlayerStats asset;
    return asset;
}

} // namespace lampfall
