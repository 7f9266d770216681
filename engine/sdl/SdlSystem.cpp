#include "engine/sdl/SdlSystem.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Systems where SDL builds the folder on XDG_DATA_HOME, or on HOME when that is unset.
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__) && !defined(__APPLE__)
constexpr bool kFollowsXdg = true;
#else
constexpr bool kFollowsXdg = false;
#endif

bool IsAbsolute(const char* path) {
    return path && *path && fs::path(path).is_absolute();
}

// SDL takes XDG_DATA_HOME as it stands: an empty one gave /Lampfall/Lampfall/ at the root, a
// relative one a folder wherever the game was started. Such a value is to be ignored, which leaves
// the default SDL itself uses when the variable is unset: HOME/.local/share.
std::string XdgDefault(const std::string& organisation, const std::string& application) {
    const char* home = std::getenv("HOME");
    if (!IsAbsolute(home)) {
        Log::Write("store: neither XDG_DATA_HOME nor HOME is an absolute folder, so there is no place "
                   "for the player's data");
        return {};
    }
    const fs::path folder = fs::path(home) / ".local" / "share" / organisation / application;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Write("store: cannot make " + folder.string() + " (" + ec.message() + ")");
        return {};
    }
    return (folder / "").string();
}

} // namespace

std::string SdlSystem::PrefPath(const std::string& organisation, const std::string& application) {
    if (kFollowsXdg && !IsAbsolute(std::getenv("XDG_DATA_HOME")))
        return XdgDefault(organisation, application);
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!path) return {};
    std::string result(path);
    SDL_free(path);
    if (fs::path(result).is_absolute()) return result;
    Log::Write("store: the system's folder for the player's data, " + result + ", is not an absolute path");
    return {};
}

} // namespace engine
