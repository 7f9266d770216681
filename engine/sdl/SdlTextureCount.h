#pragma once
// Every texture the SDL backend makes goes through here, counted: on an accelerated renderer each
// one is pixels sent to the GPU (or memory taken there), which a steady frame should not cost.
#include <SDL.h>

#include <cstdint>

namespace engine {

class SdlTextureCount {
  public:
    // A texture made from the surface's pixels: an upload.
    static SDL_Texture* FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    // A texture to draw on (a render target): made, nothing uploaded.
    static SDL_Texture* Target(SDL_Renderer* renderer, std::uint32_t format, int width, int height);

    // Since the program started, in every renderer.
    static std::uint64_t uploads() { return uploads_; }
    static std::uint64_t made() { return made_; }

  private:
    static inline std::uint64_t uploads_ = 0;
    static inline std::uint64_t made_ = 0;
};

} // namespace engine
