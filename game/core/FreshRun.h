#pragma once
// The values the game keeps for the whole run (counters, the clock, the statistics asset, the store,
// the generator), put back to how a fresh run of the program starts. Tests and benchmarks build many
// games in one process and call this between them; the store and the generator are the world's.
#include <cstdint>

#include "game/core/Levels.h"
#include "game/core/Lines.h"
#include "game/core/ScoreManager.h"
#include "game/core/Timer.h"
#include "game/economy/PlayerStats.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"

namespace lampfall {

inline void StartFreshRun(engine::World& world, std::uint32_t seed) {
    world.SetPrefs(engine::Preferences::OpenMemory());
    world.random().Seed(seed);
    engine::Log::SetQuiet(true);
    Levels::lvl = 1;
    Lines::lines = 0;
    ScoreManager::reset = false;
    ScoreManager::isFast = false;
    Timer::timeStamp = 0;
    Timer::usingTimer = false;
    Timer::timeLeft = 0;
    Timer::timespend = 0;
    PlayerStats::Asset() = {};
}

} // namespace lampfall
