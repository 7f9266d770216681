#pragma once
// Every sound of the game, synthesised at start-up: 44.1 kHz mono, at most 0.8 of full scale, and
// each one-shot starts and ends on silence so it never clicks.
#include "engine/Media.h"

#include <vector>

namespace assets {

// The value is the clip's index in MakeAll() and in the backend's table.
enum class Sound : engine::ClipId {
    DropStep,  // a piece steps, moves or turns
    LineClear, // rows are removed
    Lose,      // the game is over
    Win,       // a new best
    Place,     // a piece locks
    Click,     // an interface button
    LevelUp,
    ReturnLater, // a reward will be ready later
    Hum,         // a failing lamp; loops seamlessly
    Count
};

inline constexpr int kSoundCount = static_cast<int>(Sound::Count);

class SoundLibrary {
  public:
    static constexpr int kSampleRate = 44100;

    static engine::Clip Make(Sound sound);
    // Every clip, in the order of Sound.
    static std::vector<engine::Clip> MakeAll();
    static const char* Name(Sound sound);
    static bool Loops(Sound sound);
};

} // namespace assets
