#pragma once
// The one table of everything the game keeps between runs: every read and write of the store
// names its key through here, and the key's type decides the type of the value read or written.
#include <string>
#include <tuple>

namespace engine {
class Preferences;
}

namespace lampfall {

template <class T> struct PrefKey {
    using Value = T;
    const char* name;
    // A count of things the player owns, which play never takes below zero.
    bool owned = false;
};

// Reads of values a player could have edited in the file, as the game counts them: fewer than no
// coins or lamps are none, and a time that is not a finite number is none. The file keeps the
// edited value until the game next writes the key, from what it counted.
int Stored(const engine::Preferences& store, const PrefKey<int>& key);
float Stored(const engine::Preferences& store, const PrefKey<float>& key);

namespace prefkeys {
inline constexpr bool kOwned = true;
inline constexpr PrefKey<int> Money{"Money", kOwned};         // coins owned
inline constexpr PrefKey<int> Lamps{"Lamps", kOwned};         // lamps owned
inline constexpr PrefKey<int> HighScore{"highScore"};         // best score of all games
inline constexpr PrefKey<int> TotalScore{"totalScore"};       // every point ever scored
inline constexpr PrefKey<float> TimeSpent{"timeSpent"};       // seconds of play
inline constexpr PrefKey<int> NumberOfGames{"numberOfGames"}; // games played to their end
inline constexpr PrefKey<int> MaxLines{"MaxLines"};           // most rows in one game
inline constexpr PrefKey<int> MaxLevel{"MaxLevel"};           // highest level reached
inline constexpr PrefKey<std::string> Sound{"Sound"};         // "Off" mutes; anything else is on
inline constexpr PrefKey<int> ShapeColor{"ShapeColor"};       // index of the theme colour
inline constexpr PrefKey<std::string> ButtonPos{"ButtonPos"}; // "Left", "Center" or "Right"

inline constexpr std::tuple kAll{Money,    Lamps,    HighScore, TotalScore, TimeSpent, NumberOfGames,
                                 MaxLines, MaxLevel, Sound,     ShapeColor, ButtonPos};

// Calls `f` with each key of the table, in the table's order.
template <class F> constexpr void ForEachKey(F&& f) {
    std::apply([&](const auto&... key) { (f(key), ...); }, kAll);
}
} // namespace prefkeys

} // namespace lampfall
