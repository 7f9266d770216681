/*
 * Draws sprites and glows into the current SDL target within a clip rectangle. DrawDirect clips to
 * the viewport, fills the background if asked, and lets DrawInOrder interleave the glows with the
 * sprites. Glows are added by SdlGlowBlender straight to the screen surface when that is possible,
 * and through the renderer otherwise. Clip keeps the rectangle last set in clip_, already cut to
 * the limit.
 */
#include "platform/sdl/SdlWorldPainter.h"

#include "platform/sdl/SdlGlowBlender.h"

namespace engine {
namespace {
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// Off every screen: a clip that lets nothing through (an empty one would let everything through).
constexpr SDL_Rect kNowhere{-2, -2, 1, 1};
} // namespace

void SdlWorldPainter::SetLimit(const SDL_Rect* limit) {
    limited_ = limit != nullptr;
    if (limit) limit_ = *limit;
}

void SdlWorldPainter::Clip(const SDL_Rect& r) {
    clip_ = r;
    // The limit holds on the screen only; with a render target set, the rectangle is used as
    // given.
    if (limited_ && !SDL_GetRenderTarget(renderer_) && !SDL_IntersectRect(&r, &limit_, &clip_))
        clip_ = kNowhere;
    SDL_RenderSetClipRect(renderer_, &clip_);
}

void SdlWorldPainter::Fill(const SDL_Rect& r, SDL_Color c) {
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
    // Untextured geometry takes the renderer's draw blend mode, which Fill leaves at none;
    // textured geometry uses the texture's own.
    if (!item.texture) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, item.texture, item.quad, 4, kQuadIndices, 6);
}

void SdlWorldPainter::DrawTouching(std::span<const SdlWorldItem> items, const SDL_Rect& r) {
    for (const SdlWorldItem& item : items)
        if (Touches(item.bounds, r)) Draw(item);
}

void SdlWorldPainter::Copy(SDL_Texture* from, const SDL_Rect& r, SDL_BlendMode mode) {
    SDL_SetTextureBlendMode(from, mode);
    SDL_RenderCopy(renderer_, from, &r, &r);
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
        // Both lists must be sorted by ascending order. With glows at 1, 1, 3 and sprites at 2, 4,
        // two glows go before the first sprite and one before the second. A glow of equal order is
        // added after the sprite, so it lies on top.
        std::size_t below = added;
        while (below < glows.size() && glows[below].order < sprite.order)
            ++below;
        if (below > added) AddGlowsToScreen(glows.subspan(added, below - added), clip, false);
        added = below;
        Draw(sprite);
    }
    AddGlowsToScreen(glows.subspan(added), clip, false);
}

void SdlWorldPainter::AddGlowsToScreen(std::span<const SdlWorldItem> glows, const SDL_Rect& clip,
                                       bool changingOnly) {
    Clip(clip);
    // Writing to the surface bypasses the renderer's clip, so the blender is handed the rectangle
    // itself.
    const SDL_Rect limited = clip_;
    const bool own =
        screenSurface_ && !SDL_GetRenderTarget(renderer_) && SdlGlowBlender::Supports(screenSurface_);
    // What SDL has queued must reach the surface before our loop writes to it.
    if (own) SDL_RenderFlush(renderer_);
    for (const SdlWorldItem& g : glows) {
        if (changingOnly && g.settled) continue;
        // When the blender declines a glow, SDL draws it instead.
        if (!own || !SdlGlowBlender::Add(screenSurface_, limited, g.bounds, g.alpha, g.color)) Draw(g);
    }
}

} // namespace engine
