#pragma once
// The one table of everything the game keeps between runs: every read and write of the store
// names its key through here.
#include <array>

namespace lampfall {

struct PrefKey {
    enum Type { Int, Float, String };
    static constexpr bool Owned = true;
    const char* name;
    Type type;
    // A count of things the player owns, which play never takes below zero.
    bool owned = false;
};

// Reads of values a player could have edited in the file, as the game counts them: fewer than no
// coins or lamps are none, and a time that is not a finite number is none. The file keeps the
// edited value until the game next writes the key, from what it counted.
int StoredInt(const PrefKey& key);
float StoredFloat(const PrefKey& key);

namespace prefkeys {
inline constexpr PrefKey Money{"Money", PrefKey::Int, PrefKey::Owned}; // coins owned
inline constexpr PrefKey Lamps{"Lamps", PrefKey::Int, PrefKey::Owned}; // lamps owned
inline constexpr PrefKey HighScore{"highScore", PrefKey::Int};         // best score of all games
inline constexpr PrefKey TotalScore{"totalScore", PrefKey::Int};       // every point ever scored
inline constexpr PrefKey TimeSpent{"timeSpent", PrefKey::Float};       // seconds of play
inline constexpr PrefKey NumberOfGames{"numberOfGames", PrefKey::Int}; // games played to their end
inline constexpr PrefKey MaxLines{"MaxLines", PrefKey::Int};           // most rows in one game
inline constexpr PrefKey MaxLevel{"MaxLevel", PrefKey::Int};           // highest level reached
inline constexpr PrefKey Sound{"Sound", PrefKey::String};              // "Off" mutes; anything else is on
inline constexpr PrefKey ShapeColor{"ShapeColor", PrefKey::Int};       // index of the theme colour
inline constexpr PrefKey ButtonPos{"ButtonPos", PrefKey::String};      // "Left", "Center" or "Right"

inline constexpr std::array<PrefKey, 11> kAll{Money,         Lamps,    HighScore, TotalScore, TimeSpent, NumberOfGames,
                                              MaxLines,      MaxLevel, Sound,     ShapeColor, ButtonPos};
} // namespace prefkeys

} // namespace lampfall
