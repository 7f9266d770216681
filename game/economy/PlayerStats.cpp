#include "game/economy/PlayerStats.h"

#include "game/economy/PrefKeys.h"
#include "engine/Preferences.h"

namespace lampfall {

void PlayerStats::ClearStats() const {
    engine::Preferences& prefs = engine::Preferences::Current();
    const engine::Preferences::Batch together(prefs); // cleared all at once or not at all
    prefs.SetInt(prefkeys::HighScore.name, 0);
    prefs.SetInt(prefkeys::TotalScore.name, 0);
    prefs.SetFloat(prefkeys::TimeSpent.name, 0.0f);
    prefs.SetInt(prefkeys::NumberOfGames.name, 0);
    prefs.SetInt(prefkeys::MaxLines.name, 0);
    prefs.SetInt(prefkeys::MaxLevel.name, 0);
}

PlayerStats& PlayerStats::Asset() {
    static PlayerStats asset;
    return asset;
}

} // namespace lampfall
