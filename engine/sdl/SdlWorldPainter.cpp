#include "engine/sdl/SdlWorldPainter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/sdl/SdlGlowBlender.h"

namespace engine {
namespace {
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// Off every screen: a clip that lets nothing through (an empty one would let everything through).
constexpr SDL_Rect kNowhere{-2, -2, 1, 1};

bool OneColour(const SDL_Vertex (&quad)[4]) {
    const SDL_Color c = quad[0].color;
    return std::all_of(std::begin(quad), std::end(quad), [&](const SDL_Vertex& v) {
        return v.color.r == c.r && v.color.g == c.g && v.color.b == c.b && v.color.a == c.a;
    });
}
} // namespace

void SdlWorldPainter::SetLimit(const SDL_Rect* limit) {
    limited_ = limit != nullptr;
    if (limit) limit_ = *limit;
}

void SdlWorldPainter::Clip(const SDL_Rect& r) {
    clip_ = r;
    if (limited_ && !SDL_GetRenderTarget(renderer_) && !SDL_IntersectRect(&r, &limit_, &clip_))
        clip_ = kNowhere;
    SDL_RenderSetClipRect(renderer_, &clip_);
}

void SdlWorldPainter::Fill(const SDL_Rect& r, SDL_Color c) {
    if (AddsOnScreenItself() && SdlSpriteBlitter::Supports(screenSurface_)) {
        // What SDL has queued must reach the surface before our loop writes to it.
        SDL_RenderFlush(renderer_);
        if (SdlSpriteBlitter::Fill(screenSurface_, clip_, r, c)) return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &r);
}

void SdlWorldPainter::Draw(const SdlWorldItem& item) {
    if (item.glow) {
        if (!item.texture) return;
        SDL_SetTextureColorMod(item.texture, item.color.r, item.color.g, item.color.b);
        SDL_SetTextureAlphaMod(item.texture, item.color.a);
        SDL_RenderCopy(renderer_, item.texture, nullptr, &item.bounds);
        return;
    }
    SDL_Rect plain;
    if (!item.texture && plainFills_ && PlainRect(item.quad, &plain)) {
        Fill(plain, item.quad[0].color);
        return;
    }
    if (BlitOnScreen(item)) return;
    if (!item.texture) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, item.texture, item.quad, 4, kQuadIndices, 6);
}

bool SdlWorldPainter::BlitOnScreen(const SdlWorldItem& item) {
    SDL_Rect at;
    if (!item.texture || !item.picture || !AddsOnScreenItself() ||
        !SdlSpriteBlitter::Supports(screenSurface_) || !BlitRect(item.quad, &at))
        return false;
    if (!OneColour(item.quad)) return false;
    // What SDL has queued must reach the surface before our loop writes to it.
    SDL_RenderFlush(renderer_);
    return blitter_.Blit(screenSurface_, clip_, at, *item.picture, item.quad[0].color);
}

// One opaque colour, upright: SDL fills the rectangle it would blit a picture into, whole pixels
// cut from its corners, which a plain fill of that rectangle matches. (A quad less than a pixel
// wide SDL still fills one pixel wide: left to SDL.)
bool SdlWorldPainter::PlainRect(const SDL_Vertex (&quad)[4], SDL_Rect* rect) {
    return OneColour(quad) && quad[0].color.a == SDL_ALPHA_OPAQUE && BlitRect(quad, rect) && rect->w > 0 &&
           rect->h > 0;
}

// SDL takes the quad's left and top edge and its width and height, each cut to a whole pixel
// towards zero.
bool SdlWorldPainter::BlitRect(const SDL_Vertex (&quad)[4], SDL_Rect* rect) {
    const SDL_FPoint a = quad[0].position, b = quad[1].position, c = quad[2].position, d = quad[3].position;
    if (a.y != b.y || b.x != c.x || c.y != d.y || d.x != a.x || !(b.x > a.x) || !(d.y > a.y)) return false;
    constexpr float kFar = 1e6f; // past any screen, and safe to turn into int
    if (!(std::abs(a.x) < kFar && std::abs(a.y) < kFar && c.x < kFar && c.y < kFar)) return false;
    *rect = {int(a.x), int(a.y), int(b.x - a.x), int(d.y - a.y)};
    return true;
}

void SdlWorldPainter::Subtract(const SDL_Rect& from, const SDL_Rect& hole, std::vector<SDL_Rect>& out) {
    SDL_Rect cut;
    if (!SDL_IntersectRect(&from, &hole, &cut)) {
        out.push_back(from);
        return;
    }
    const int right = from.x + from.w, bottom = from.y + from.h;
    const SDL_Rect bands[] = {{from.x, from.y, from.w, cut.y - from.y},
                              {from.x, cut.y + cut.h, from.w, bottom - (cut.y + cut.h)},
                              {from.x, cut.y, cut.x - from.x, cut.h},
                              {cut.x + cut.w, cut.y, right - (cut.x + cut.w), cut.h}};
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0) out.push_back(band);
}

bool SdlWorldPainter::Reaches(const SDL_Rect& r) const {
    return !limited_ || SDL_GetRenderTarget(renderer_) || Touches(r, limit_);
}

// Within the clip in force, which lies within `r`: an item outside it would change no pixel.
void SdlWorldPainter::DrawTouching(std::span<const SdlWorldItem> items, const SDL_Rect& r) {
    SDL_Rect within;
    if (!SDL_IntersectRect(&r, &clip_, &within)) return;
    for (const SdlWorldItem& item : items)
        if (Touches(item.bounds, within)) Draw(item);
}

void SdlWorldPainter::Copy(SDL_Texture* from, const SDL_Rect& r, SDL_BlendMode mode) {
    SDL_SetTextureBlendMode(from, mode);
    SDL_RenderCopy(renderer_, from, &r, &r);
}

bool SdlWorldPainter::AddsOnScreenItself() const {
    return screenSurface_ && !SDL_GetRenderTarget(renderer_) && SdlGlowBlender::Supports(screenSurface_);
}

std::uint32_t SdlWorldPainter::LayerFormat() const {
    return SdlGlowBlender::Supports(screenSurface_) ? screenSurface_->format->format
                                                    : Uint32(SDL_PIXELFORMAT_ARGB8888);
}

void SdlWorldPainter::AddLayer(SDL_Texture* layer, const std::uint32_t* pixels, int pitch,
                               const SDL_Rect& r) {
    Clip(r);
    if (pixels && AddsOnScreenItself()) {
        // What SDL has queued must reach the surface before our loop writes to it.
        SDL_RenderFlush(renderer_);
        if (SdlGlowBlender::AddOpaque(screenSurface_, clip_, pixels, pitch)) return;
    }
    Copy(layer, r, SDL_BLENDMODE_ADD);
}

void SdlWorldPainter::DrawDirect(const SdlCameraView& view, std::span<const SdlWorldItem> sprites,
                                 std::span<const SdlWorldItem> glows) {
    Clip(view.viewport);
    if (view.clear) Fill(view.viewport, view.background);
    DrawInOrder(sprites, glows, view.viewport);
}

void SdlWorldPainter::DrawInOrder(std::span<const SdlWorldItem> sprites, std::span<const SdlWorldItem> glows,
                                  const SDL_Rect& clip) {
    Clip(clip);
    std::size_t added = 0;
    for (const SdlWorldItem& sprite : sprites) {
        std::size_t below = added;
        while (below < glows.size() && glows[below].order < sprite.order)
            ++below;
        if (below > added) AddGlowsToScreen(glows.subspan(added, below - added), clip, false);
        added = below;
        if (Touches(sprite.bounds, clip_)) Draw(sprite);
    }
    AddGlowsToScreen(glows.subspan(added), clip, false);
}

void SdlWorldPainter::AddGlowsToScreen(std::span<const SdlWorldItem> glows, const SDL_Rect& clip,
                                       bool changingOnly) {
    Clip(clip);
    const SDL_Rect limited = clip_;
    const bool own = AddsOnScreenItself();
    // What SDL has queued must reach the surface before our loop writes to it.
    if (own) SDL_RenderFlush(renderer_);
    for (const SdlWorldItem& g : glows) {
        if ((changingOnly && g.settled) || !Touches(g.bounds, limited)) continue;
        if (!own || !SdlGlowBlender::Add(screenSurface_, limited, g.bounds, g.alpha, g.color)) Draw(g);
    }
}

} // namespace engine
