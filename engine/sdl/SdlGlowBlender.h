#pragma once
// Adds a glow straight into the software renderer's screen surface. SDL's generic additive blit
// with a colour costs about 8 ns a pixel on this kind of machine; this loop does the same
// arithmetic (so the pixels are SDL's own) for a fraction of that, and the glows of flickering
// lamps, drawn fresh every frame, are most of a frame's cost.
#include <SDL.h>

#include <cstdint>

namespace engine {

class SdlGlowBlender {
public:
    // `alpha` is the glow's plane, at.w x at.h bytes. False when the surface's pixel layout is not
    // one this loop knows; then the caller draws the glow through SDL.
    static bool Add(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& at, const std::uint8_t* alpha,
                    SDL_Color color);
    // Adds a picture of the target's size, rows of `pitch` pixels in the same layout, within `clip`:
    // SDL's additive copy of an opaque picture, which a layer of glows on black is.
    static bool AddOpaque(SDL_Surface* target, const SDL_Rect& clip, const std::uint32_t* pixels, int pitch);
    static bool Supports(const SDL_Surface* target);
};

} // namespace engine
