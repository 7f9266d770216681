/*
 * Asks SDL for the preferences folder and copies the path into a string, empty on failure, before
 * freeing SDL's buffer.
 */
#include "platform/sdl/SdlSystem.h"

#include <SDL.h>

namespace engine {

std::string SdlSystem::PrefPath(const std::string& organisation, const std::string& application) {
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!path) return {};
    std::string result(path);
    SDL_free(path);
    return result;
}

} // namespace engine
