#pragma once
// Draws what one camera sees, item by item, on the screen or on a layer texture. The direct frame
// and the cached layer draw through these same calls, so both give the same pixels.
#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Media.h"
#include "engine/sdl/SdlSpriteBlitter.h"

namespace engine {

// A sprite or a light's glow as one camera draws it, in SDL's top-left pixels.
struct SdlWorldItem {
    std::uint64_t key = 0;  // the component's handle
    std::uint64_t look = 0; // hash of everything that decides its pixels
    SDL_Rect bounds{};      // every pixel it can touch
    // Where a clip can change its pixels: a picture drawn as an upright rectangle is blitted into
    // exactly this rectangle, and SDL resamples it the same way under any clip that holds it (a
    // clip that cuts it shifts the samples); for a plain colour no clip changes a pixel, so it is
    // empty; anything else, its bounds.
    SDL_Rect resampled{};
    SDL_Vertex quad[4]{};   // sprites: corners, clockwise from top-left
    SDL_Texture* texture = nullptr;
    const Image* picture = nullptr;      // sprites: the texture's pixels, for our own blit
    const std::uint8_t* alpha = nullptr; // glows: the texture's alpha plane, when drawn unscaled
    SDL_Color color{};                   // glows: colour x intensity
    int order = 0;                       // sorting order: a glow's is its block's
    bool glow = false;
    bool settled = false; // kept its look long enough to be drawn from the layer
};

struct SdlCameraView {
    SDL_Rect viewport{};
    SDL_Color background{};
    bool clear = true;
    std::uint64_t look = 0; // hash of everything that moves the items on the screen
};

class SdlWorldPainter {
  public:
    explicit SdlWorldPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

    SDL_Renderer* renderer() const { return renderer_; }
    // The software renderer's screen, into which glows are added by our own loop; none otherwise.
    void SetScreenSurface(SDL_Surface* surface) { screenSurface_ = surface; }
    // Opaque upright rectangles of one colour are filled, not rasterised.
    void SetPlainFills(bool on) { plainFills_ = on; }
    // Every clip on the screen from now on lies within `limit` (the part of the screen this frame
    // draws again); none: the whole screen. Drawing on a layer texture is never limited.
    void SetLimit(const SDL_Rect* limit);
    void Clip(const SDL_Rect& r);
    // Replaces the pixels, alpha included, as a camera's clear does.
    void Fill(const SDL_Rect& r, SDL_Color c);
    // On a software screen a sprite is blitted by our own loop (SDL's pixels), otherwise by SDL.
    void Draw(const SdlWorldItem& item);
    // Between frames: the tinted pictures not drawn since the last call are let go once many.
    void Trim() { blitter_.Trim(); }
    std::size_t tintBytes() const { return blitter_.tintBytes(); }
    // Glows on the screen, clipped: by our loop on a software screen, otherwise through SDL.
    void AddGlowsToScreen(std::span<const SdlWorldItem> glows, const SDL_Rect& clip, bool changingOnly);
    // Every item of the list that touches the rectangle, in list order.
    void DrawTouching(std::span<const SdlWorldItem> items, const SDL_Rect& r);
    void Copy(SDL_Texture* from, const SDL_Rect& r, SDL_BlendMode mode);
    // A layer of glows added where `r` lies, clipped: by our loop from `pixels` (the layer's, rows
    // of `pitch` pixels, none when not at hand) on a software screen, otherwise through SDL.
    void AddLayer(SDL_Texture* layer, const std::uint32_t* pixels, int pitch, const SDL_Rect& r);
    // Whether AddLayer can use the layer's pixels: drawing on the software screen by our loop.
    bool AddsOnScreenItself() const;
    // The pixel format for layers copied to the screen: the software screen's own where our loops
    // know it, so a copy is a plain one and not a conversion per pixel; otherwise ARGB8888. The
    // pixels come out the same: blending never reads the target's alpha, and a screen without an
    // alpha channel keeps none from the layer either.
    std::uint32_t LayerFormat() const;
    // The camera's whole view, nothing cached: the clear, then the sprites and glows in order.
    void DrawDirect(const SdlCameraView& view, std::span<const SdlWorldItem> sprites,
                    std::span<const SdlWorldItem> glows);
    // Sprites by sorting order, each glow after the sprites of its order and below those of a higher
    // one (both lists sorted by order), clipped; those wholly outside the clip are passed over.
    void DrawInOrder(std::span<const SdlWorldItem> sprites, std::span<const SdlWorldItem> glows,
                     const SDL_Rect& clip);

    static bool Touches(const SDL_Rect& a, const SDL_Rect& b) {
        return SDL_HasIntersection(&a, &b) == SDL_TRUE;
    }

    // The parts of `from` outside `hole`, appended to `out`: none, `from` itself, or up to four bands.
    static void Subtract(const SDL_Rect& from, const SDL_Rect& hole, std::vector<SDL_Rect>& out);
    // The rectangle SDL blits an upright quad into, clockwise from the top-left, or none.
    static bool BlitRect(const SDL_Vertex (&quad)[4], SDL_Rect* rect);
    // Whether anything drawn within `r` from now on can reach the screen through the limit.
    bool Reaches(const SDL_Rect& r) const;

  private:
    static bool PlainRect(const SDL_Vertex (&quad)[4], SDL_Rect* rect);
    bool BlitOnScreen(const SdlWorldItem& item);

    SDL_Renderer* renderer_;
    SDL_Surface* screenSurface_ = nullptr;
    bool plainFills_ = true;
    bool limited_ = false;
    SDL_Rect limit_{};
    SDL_Rect clip_{}; // the clip in force, as set last
    SdlSpriteBlitter blitter_;
};

} // namespace engine
