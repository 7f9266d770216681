#pragma once
// The state of a run as JSON: what scripts check with `expect` and what `dump` and --dump write.
// The fields are a contract that scripts and other programs rely on:
//
//   frame      frames run so far
//   time       game time in seconds;  realtime  real time in seconds;  timeScale
//   scene      build index of the active scene (-1 before the first load)
//   prefs      every known preference key that the store holds as its type, with its value
//   objects    [{name, x, y}]: the active objects that take pointer events (interface elements that a
//              press would reach, objects with a collider), with their screen centre in pixels
//              (origin bottom-left), in scene order
//
// Each part of the game adds its own section (game, piece, preview, grid, ...) through a section
// writer; a part that is not in the build adds nothing, so its section is absent rather than faked.
#include <array>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "app/Json.h"
#include "game/economy/PrefKeys.h"

namespace engine {
class Preferences;
class World;
}

namespace lampfall {

// A key the dump shows, with its type as a value: the dump also takes tables made at run time.
struct DumpedKey {
    enum Type { Int, Float, String };
    const char* name;
    Type type;
};

template <class T> constexpr DumpedKey Dumped(const PrefKey<T>& key) {
    if constexpr (std::is_same_v<T, int>)
        return {key.name, DumpedKey::Int};
    else if constexpr (std::is_same_v<T, float>)
        return {key.name, DumpedKey::Float};
    else
        return {key.name, DumpedKey::String};
}

// Every key of the game's table.
inline constexpr auto kKnownPrefKeys = std::apply(
    [](const auto&... key) { return std::array<DumpedKey, sizeof...(key)>{Dumped(key)...}; }, prefkeys::kAll);

class StateDump {
  public:
    // Adds its own top-level members to the state, e.g. state["game"] = ....
    using SectionWriter = std::function<void(Json& state)>;

    // The key table must outlive the dump (the known keys are a static table).
    explicit StateDump(std::span<const DumpedKey> prefKeys = kKnownPrefKeys);

    // Writers run in the order they were added, after the built-in fields.
    void AddSection(SectionWriter writer);

    // The prefs come from the world's store, the one the game itself uses.
    Json Build(engine::World& world) const;

    // One line of JSON to `file`, or to `standardOutput` (flushed) when the file is "-".
    // False, with the reason in `error`, when the file cannot be written.
    static bool Write(const Json& state, const std::string& file, std::ostream& standardOutput,
                      std::string& error);

  private:
    Json Prefs(const engine::Preferences& store) const;
    static Json PointerObjects(engine::World& world);

    std::span<const DumpedKey> prefKeys_;
    std::vector<SectionWriter> sections_;
};

} // namespace lampfall
