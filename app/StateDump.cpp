#include "app/StateDump.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>

#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/World.h"

namespace lampfall {

namespace {

using engine::GameObject;

// A float widened as it is written (0.1f, not 0.10000000149011612), so that a script's
// `expect prefs.timeSpent == 0.1` holds after `pref set timeSpent float 0.1`.
Json FloatValue(float value) {
    if (!std::isfinite(value)) return Json();
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double widened = value;
    std::from_chars(text, written.ptr, widened);
    return Json(widened);
}

// The key's value as its type, or none when the store does not hold it as that type. A value of
// another type reads as absent to the game, so the dump shows it as absent too.
std::optional<Json> StoredValue(const engine::Preferences& store, const DumpedKey& key) {
    switch (key.type) {
    case DumpedKey::Int:
        if (const auto value = store.HeldInt(key.name)) return Json(*value);
        return std::nullopt;
    case DumpedKey::Float:
        if (const auto value = store.HeldFloat(key.name)) return FloatValue(*value);
        return std::nullopt;
    case DumpedKey::String:
        if (auto value = store.HeldString(key.name)) return Json(std::move(*value));
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

StateDump::StateDump(std::span<const DumpedKey> prefKeys) : prefKeys_(prefKeys) {}

void StateDump::AddSection(SectionWriter writer) {
    sections_.push_back(std::move(writer));
}

Json StateDump::Build(engine::World& world) const {
    const engine::Time& time = world.time();
    Json state = Json::object({{"frame", time.frameCount},
                               {"time", time.time},
                               {"realtime", time.realTime},
                               {"timeScale", FloatValue(time.timeScale)},
                               {"scene", world.activeScene()},
                               {"prefs", Prefs(world.prefs())},
                               {"objects", PointerObjects(world)}});
    for (const SectionWriter& write : sections_)
        write(state);
    return state;
}

Json StateDump::Prefs(const engine::Preferences& store) const {
    Json prefs = Json::object();
    for (const DumpedKey& key : prefKeys_) {
        if (auto value = StoredValue(store, key)) prefs[key.name] = std::move(*value);
    }
    return prefs;
}

Json StateDump::PointerObjects(engine::World& world) {
    const std::vector<GameObject*> ordered = engine::PointerEvents::Targets(world);

    Json objects = Json::array();
    for (const GameObject* o : ordered) {
        engine::Vector2 centre;
        // An object with no rectangle or no camera to see it has no place a press could aim at.
        if (!engine::PointerEvents::ScreenCentre(world, *o, centre)) continue;
        objects.push_back(
            Json::object({{"name", o->name}, {"x", FloatValue(centre.x)}, {"y", FloatValue(centre.y)}}));
    }
    return objects;
}

bool StateDump::Write(const Json& state, const std::string& file, std::ostream& standardOutput,
                      std::string& error) {
    if (file == "-") {
        standardOutput << DumpJson(state) << '\n' << std::flush;
        return true;
    }
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << DumpJson(state) << '\n';
    if (out) out.close();
    if (!out) {
        error = "cannot write " + file + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

} // namespace lampfall
