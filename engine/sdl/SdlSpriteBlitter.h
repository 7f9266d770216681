#pragma once
// Draws a tinted picture, resampled to a rectangle and blended, straight into the software
// renderer's screen surface, as SDL draws a textured sprite there: the same samples (its nearest
// neighbour steps, and the same shift of them when a clip cuts the rectangle) and the same rounding,
// so the pixels are SDL's own. SDL's generic blitter costs a good many nanoseconds a pixel and more
// per call, and a changing lamp's rectangle draws the lamp and its neighbours every frame.
//
// The picture is tinted once per colour (a failing lamp dims by a whole number from 2 to 9, so it
// takes only a few) and kept while it is drawn now and then, within a budget of memory: a fading
// picture takes a new colour every frame and would otherwise fill it with tints never drawn again.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Media.h"

namespace engine {

class SdlSpriteBlitter {
  public:
    // `at` is the rectangle SDL blits the quad into. False when this loop does not stand in for SDL
    // there (a surface layout it does not know, a rectangle past the surface's edge, which SDL
    // draws another way, or one of the picture's own size); then the caller draws through SDL.
    bool Blit(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& at, const Image& picture,
              SDL_Color color);
    // A rectangle of one colour blended over the target within `clip`, as SDL's blended fill does:
    // the colour scaled by its alpha, the target by what is left, each rounded down. False where
    // the surface's layout is not one this loop knows.
    static bool BlendFill(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color color);
    // The rectangle's pixels replaced by the colour within `clip`, as SDL's fill does, but through
    // the cache: SDL's fill streams past it, and what is drawn over a fill reads it again at once.
    static bool Fill(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color color);
    // Between frames: past the budget, forgets the tints drawn longest ago (never one drawn since
    // the last call).
    void Trim();
    // The tinted pictures kept now, in bytes.
    std::size_t tintBytes() const { return bytes_; }
    static constexpr std::size_t kTintBudget = 1u << 20;

    static bool Supports(const SDL_Surface* target);

  private:
    struct Tinted {
        std::vector<std::uint32_t> pixels; // premultiplied by their alpha, as SDL blends them
        std::uint64_t lastUse = 0;         // the Trim count when it was last drawn
    };
    const Tinted& TintedFor(const Image& picture, SDL_Color color);

    struct Key {
        const Image* picture;
        std::uint32_t color;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.picture) ^ (std::size_t(k.color) * 0x9E3779B97F4A7C15ull);
        }
    };
    std::unordered_map<Key, Tinted, KeyHash> tinted_;
    std::size_t bytes_ = 0;
    std::uint64_t trims_ = 0;
};

} // namespace engine
