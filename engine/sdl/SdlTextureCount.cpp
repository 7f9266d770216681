/*
 * Wraps SDL's two texture-making calls and counts the textures they return in totals shared by
 * every renderer.
 */
#include "engine/sdl/SdlTextureCount.h"

namespace engine {

SDL_Texture* SdlTextureCount::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // A failed call returns null and leaves both totals alone.
    if (texture) {
        ++made_;
        ++uploads_;
    }
    return texture;
}

SDL_Texture* SdlTextureCount::Target(SDL_Renderer* renderer, std::uint32_t format, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture) ++made_;
    return texture;
}

} // namespace engine
