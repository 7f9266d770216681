#include "game/economy/StatsUI.h"

#include <string>

#include "game/core/GameManager.h"
#include "game/core/Levels.h"
#include "game/core/Lines.h"
#include "game/core/Managers.h"
#include "game/core/ScoreManager.h"
#include "game/core/TimeUtil.h"
#include "game/core/Timer.h"
#include "game/economy/PlayerStats.h"
#include "game/economy/PrefKeys.h"
#include "engine/Preferences.h"
#include "game/ui/UIManager.h"

namespace lampfall {

using engine::Preferences;

void StatsUI::OnEnable() {
    BringUpToDate();
    RefreshText();
}

void StatsUI::BringUpToDate() {
    Preferences& prefs = Preferences::Current();
    const Preferences::Batch together(prefs); // one commit for the whole update
    if (prefs.GetInt(prefkeys::MaxLevel.name) <= 0) prefs.SetInt(prefkeys::MaxLevel.name, 1);
    // A clear stays cleared: neither the best the score manager still holds from before it nor the
    // game under way (which the reload after a clear drops, or its end has already counted) comes back.
    if (Managers::UI()->isStatsCleared) return;
    prefs.SetFloat(prefkeys::TimeSpent.name, StoredFloat(prefkeys::TimeSpent) + Timer::timespend);
    if (prefs.GetInt(prefkeys::MaxLines.name) < Lines::lines)
        prefs.SetInt(prefkeys::MaxLines.name, Lines::lines);
    if (prefs.GetInt(prefkeys::MaxLevel.name) < Levels::lvl)
        prefs.SetInt(prefkeys::MaxLevel.name, Levels::lvl);
    prefs.SetInt(prefkeys::HighScore.name, Managers::Score()->highScore);
}

void StatsUI::ClearStats() {
    Managers::Game()->stats->ClearStats();
    RefreshText();
    Managers::UI()->isStatsCleared = true;
}

void StatsUI::RefreshText() {
    const Preferences& prefs = Preferences::Current();
    highScore->text = std::to_string(prefs.GetInt(prefkeys::HighScore.name));
    totalScore->text = std::to_string(prefs.GetInt(prefkeys::TotalScore.name));
    timeSpent->text = TimeUtil::SecondsToHMS(StoredFloat(prefkeys::TimeSpent));
    numberOfGames->text = std::to_string(prefs.GetInt(prefkeys::NumberOfGames.name));
    maxLine->text = std::to_string(prefs.GetInt(prefkeys::MaxLines.name));
    maxLevel->text = std::to_string(prefs.GetInt(prefkeys::MaxLevel.name));
}

} // namespace lampfall
