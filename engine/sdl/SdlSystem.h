#pragma once
// Services of the system beside the window: where the player's data lives.
#include <string>

namespace engine {

class SdlSystem {
public:
    // The folder for the player's data (created if missing, ending in a separator): always an
    // absolute path, never one made of a malformed XDG_DATA_HOME. Empty, with a log line saying why,
    // when the system has none to give.
    static std::string PrefPath(const std::string& organisation, const std::string& application);
};

} // namespace engine
