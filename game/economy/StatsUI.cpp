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
#include "engine/World.h"
#include "engine/Preferences.h"
#include "game/ui/UIManager.h"

namespace lampfall {

using engine::Preferences;

void StatsUI::OnEnable() {
    BringUpToDate();
    RefreshText();
}

void StatsUI::BringUpToDate() {
    Preferences& prefs = world().prefs();
    const Preferences::Batch together(prefs); // one commit for the whole update
    if (prefs.Get(prefkeys::MaxLevel) <= 0) prefs.Set(prefkeys::MaxLevel, 1);
    // A clear stays cleared: neither the best the score manager still holds from before it nor the
    // game under way (which the reload after a clear drops, or its end has already counted) comes back.
    if (Managers::UI()->isStatsCleared) return;
    prefs.Set(prefkeys::TimeSpent, Stored(prefs, prefkeys::TimeSpent) + Timer::timespend);
    if (prefs.Get(prefkeys::MaxLines) < Lines::lines) prefs.Set(prefkeys::MaxLines, Lines::lines);
    if (prefs.Get(prefkeys::MaxLevel) < Levels::lvl) prefs.Set(prefkeys::MaxLevel, Levels::lvl);
    prefs.Set(prefkeys::HighScore, Managers::Score()->highScore);
}

void StatsUI::ClearStats() {
    Managers::Game()->stats->ClearStats(world().prefs());
    RefreshText();
    Managers::UI()->isStatsCleared = true;
}

void StatsUI::RefreshText() {
    const Preferences& prefs = world().prefs();
    highScore->text = std::to_string(prefs.Get(prefkeys::HighScore));
    totalScore->text = std::to_string(prefs.Get(prefkeys::TotalScore));
    timeSpent->text = TimeUtil::SecondsToHMS(Stored(prefs, prefkeys::TimeSpent));
    numberOfGames->text = std::to_string(prefs.Get(prefkeys::NumberOfGames));
    maxLine->text = std::to_string(prefs.Get(prefkeys::MaxLines));
    maxLevel->text = std::to_string(prefs.Get(prefkeys::MaxLevel));
}

} // namespace lampfall
