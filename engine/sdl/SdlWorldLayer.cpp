/*
 * Keeps one camera's unchanging sprites and glows in two screen-sized textures, so that a frame
 * copies them and draws fresh only what is changing. For each frame Prepare comes first: it stores
 * the view and items, counts per key how long each layered item has kept its look, and then
 * rebuilds the textures, patches them or falls back to direct drawing. Draw follows and relies on
 * what Prepare left behind: the direct flag, the split of both lists, and the settled marks
 * written into the items. Both lists must be sorted by order, because the split takes a leading
 * part of each.
 */
#include "engine/sdl/SdlWorldLayer.h"

#include <algorithm>

#include "engine/sdl/SdlTextureCount.h"

namespace engine {
namespace {

// Black adds nothing to what lies under it. The alpha is full because additive blending scales the
// source by its alpha, so the summed glows go onto the scene undimmed.
constexpr SDL_Color kNoLight{0, 0, 0, 255};

// Rectangles that touch become one, so no pixel is redrawn twice in a frame.
void AddMerged(std::vector<SDL_Rect>& list, SDL_Rect r) {
    // The search starts over after each union, as the grown rectangle may now overlap one already
    // passed. With {0,0,4,4} and {2,6,10,4} in the list, {8,2,4,5} overlaps only the second; their
    // union {2,2,10,8} then overlaps the first, leaving {0,0,12,10}. Rectangles that merely share
    // an edge stay apart.
    for (std::size_t i = 0; i < list.size();) {
        if (SdlWorldPainter::Touches(list[i], r)) {
            SDL_UnionRect(&list[i], &r, &r);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    list.push_back(r);
}

long long Area(const std::vector<SDL_Rect>& list) {
    // The lists built by AddMerged do not overlap, so the sum counts no pixel twice.
    long long a = 0;
    for (const SDL_Rect& r : list)
        a += static_cast<long long>(r.w) * r.h;
    return a;
}

// The layer holds the sprites up to the lowest glow's order, and the glows below every sprite of a
// higher order than those: there every glow lies above every sprite, as the layer draws them. What
// lies higher (a cover over the lamps) is drawn over the layer, in order, each frame.
std::size_t LayeredSprites(std::span<const SdlWorldItem> sprites, std::span<const SdlWorldItem> glows) {
    if (glows.empty()) return sprites.size();
    // The first glow has the lowest order only because the list is sorted. With glows of orders 2
    // and 5 and sprites of orders 0, 2 and 3, two sprites are layered and the one of order 3 stays
    // above.
    const int lowest = glows.front().order;
    return std::size_t(std::find_if(sprites.begin(), sprites.end(),
                                    [lowest](const SdlWorldItem& s) { return s.order > lowest; }) -
                       sprites.begin());
}

// `above`: the sprites over the layer.
std::size_t LayeredGlows(std::span<const SdlWorldItem> above, std::span<const SdlWorldItem> glows) {
    if (above.empty()) return glows.size();
    const int cover = above.front().order;
    // A glow of the cover's own order is left out too, since DrawInOrder puts it over that sprite.
    // With a cover of order 3, the glow of order 2 is layered and the one of order 5 is not.
    return std::size_t(std::find_if(glows.begin(), glows.end(),
                                    [cover](const SdlWorldItem& g) { return g.order >= cover; }) -
                       glows.begin());
}

} // namespace

SdlWorldLayer::SdlWorldLayer(SdlWorldPainter& painter, int settleFrames, SdlWorldLayerStats& stats)
    : painter_(painter), settleFrames_(settleFrames), stats_(stats) {}

// The textures belong to the painter's renderer, so the layer has to be destroyed before that
// renderer is.
SdlWorldLayer::~SdlWorldLayer() {
    if (scene_) SDL_DestroyTexture(scene_);
    if (glows_) SDL_DestroyTexture(glows_);
}

bool SdlWorldLayer::EnsureTextures(int width, int height) {
    const std::uint32_t format = painter_.LayerFormat();
    if (scene_ && glows_ && width == width_ && height == height_ && format == format_) return true;
    if (scene_) SDL_DestroyTexture(scene_);
    if (glows_) SDL_DestroyTexture(glows_);
    SDL_Renderer* r = painter_.renderer();
    // If either texture cannot be made, the result is false and Prepare draws directly. The test
    // above needs both, so the next call tries again.
    scene_ = SdlTextureCount::Target(r, format, width, height);
    glows_ = SdlTextureCount::Target(r, format, width, height);
    width_ = width;
    height_ = height;
    format_ = format;
    valid_ = false;
    return scene_ && glows_;
}

template <class F> void SdlWorldLayer::OnScreen(std::span<const SDL_Rect> rects, F&& draw) {
    // No rectangles means no limit, not nothing to draw.
    if (rects.empty()) {
        draw();
        return;
    }
    for (const SDL_Rect& r : rects) {
        painter_.SetLimit(&r);
        draw();
    }
    // The limit is painter state and would otherwise clip whatever is drawn on the screen next.
    painter_.SetLimit(nullptr);
}

std::span<const SDL_Rect> SdlWorldLayer::Prepare(const SdlCameraView& view, std::span<SdlWorldItem> sprites,
                                                 std::span<SdlWorldItem> glows, int screenWidth,
                                                 int screenHeight) {
    view_ = view;
    sprites_ = sprites;
    lights_ = glows;
    changedOnScreen_.clear();
    // A view that does not clear shows what is already on the target, which the scene's opaque
    // copy would overwrite.
    direct_ = !view.clear || !SDL_RenderTargetSupported(painter_.renderer()) ||
              !EnsureTextures(screenWidth, screenHeight);
    if (direct_) return {};
    layeredSprites_ = LayeredSprites(sprites, glows);
    layeredLights_ = LayeredGlows(sprites.subspan(layeredSprites_), glows);
    const std::span<SdlWorldItem> layered = sprites.first(layeredSprites_),
                                  layeredLights = glows.first(layeredLights_);

    const bool moved = !haveView_ || view.look != viewLook_;
    haveView_ = true;
    viewLook_ = view.look;
    clipTo_ = view.viewport;
    // Taken before any layer becomes the target, so that it can be restored; null stands for the
    // renderer's default target.
    screen_ = SDL_GetRenderTarget(painter_.renderer());

    // When the camera moves every item moves with it; that is no reason to call them unsettled.
    const bool rebase = moved || !valid_;
    // Track sets the flag again for the items it meets, and DropUnseen removes the records still
    // unmarked. An item that leaves the layered part of its list is dropped as well, and settles
    // anew if it returns.
    for (auto& [key, rec] : records_)
        rec.seen = false;
    Track(layered, rebase);
    Track(layeredLights, rebase);
    DropUnseen();
    if (moved) {
        // A moving camera is drawn directly; the layer is built once it holds still.
        valid_ = false;
        direct_ = true;
        return {};
    }
    if (valid_)
        Update(view, layered, layeredLights);
    else
        Rebuild(view, layered, layeredLights);
    // Rebuild and Update can leave the scene texture as the target.
    Target(screen_);
    return changedOnScreen_;
}

void SdlWorldLayer::Draw(std::span<const SDL_Rect> onScreen) {
    if (direct_) {
        ++stats_.directFrames;
        OnScreen(onScreen, [&] { painter_.DrawDirect(view_, sprites_, lights_); });
        return;
    }
    const std::span<const SdlWorldItem> layered = sprites_.first(layeredSprites_),
                                        layeredLights = lights_.first(layeredLights_),
                                        overSprites = sprites_.subspan(layeredSprites_),
                                        overGlows = lights_.subspan(layeredLights_);
    OnScreen(onScreen, [&] {
        Compose(view_, layered, layeredLights);
        // Must follow Compose, whose copy of the scene replaces everything in the viewport.
        painter_.DrawInOrder(overSprites, overGlows, view_.viewport);
    });
    ++stats_.cachedFrames;
}

void SdlWorldLayer::Track(std::span<SdlWorldItem> items, bool rebase) {
    for (SdlWorldItem& item : items) {
        auto [it, fresh] = records_.try_emplace(item.key);
        Record& rec = it->second;
        if (fresh) {
            rec.look = item.look;
            rec.glow = item.glow;
        } else if (rec.look != item.look) {
            rec.look = item.look;
            // Under a rebase the count may stand, because the layer's old pixels are not used:
            // this frame is drawn directly or the layer is rebuilt.
            if (!rebase) rec.stable = 0;
        } else if (rec.stable < settleFrames_) {
            ++rec.stable;
        }
        rec.seen = true;
        // With settleFrames_ at 2, a new item counts 0, 1, 2 and is settled in its third frame.
        item.settled = rec.stable >= settleFrames_;
    }
}

void SdlWorldLayer::DropUnseen() {
    // Cleared here and not in Update, which adds its own rectangles to those of the vanished
    // items.
    dirtyGlows_.clear();
    dirtyScene_.clear();
    std::erase_if(records_, [this](const auto& entry) {
        const Record& rec = entry.second;
        if (rec.seen) return false;
        if (rec.inLayer && valid_) {
            if (rec.glow)
                MarkGlows(rec.layerBounds);
            else
                MarkScene(rec.layerBounds);
        }
        return true;
    });
}

void SdlWorldLayer::MarkGlows(const SDL_Rect& r) {
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&r, &clipTo_, &clipped)) return;
    AddMerged(dirtyGlows_, clipped);
    // The scene contains the glows as well, so a change to their sum makes both textures stale
    // there.
    AddMerged(dirtyScene_, clipped);
}

void SdlWorldLayer::MarkScene(const SDL_Rect& r) {
    SDL_Rect clipped;
    if (SDL_IntersectRect(&r, &clipTo_, &clipped)) AddMerged(dirtyScene_, clipped);
}

void SdlWorldLayer::Target(SDL_Texture* texture) {
    if (texture != screen_) ++stats_.layerTargets;
    SDL_SetRenderTarget(painter_.renderer(), texture);
}

void SdlWorldLayer::Rebuild(const SdlCameraView& view, std::span<const SdlWorldItem> sprites,
                            std::span<const SdlWorldItem> glows) {
    // The glows come first because the scene takes its light from the finished glow texture.
    Target(glows_);
    painter_.Clip(view.viewport);
    painter_.Fill(view.viewport, kNoLight);
    for (const SdlWorldItem& g : glows)
        if (g.settled) painter_.Draw(g);
    Target(scene_);
    painter_.Clip(view.viewport);
    painter_.Fill(view.viewport, view.background);
    for (const SdlWorldItem& s : sprites)
        if (s.settled) painter_.Draw(s);
    painter_.Copy(glows_, view.viewport, SDL_BLENDMODE_ADD);
    for (std::span<const SdlWorldItem> list : {sprites, glows})
        for (const SdlWorldItem& item : list) {
            Record& rec = records_[item.key];
            rec.inLayer = item.settled;
            rec.layerBounds = item.bounds;
        }
    valid_ = true;
    glowPixelsKnown_ = false;
    changedOnScreen_.assign(1, view.viewport);
    ++stats_.rebuilds;
}

void SdlWorldLayer::Update(const SdlCameraView& view, std::span<const SdlWorldItem> sprites,
                           std::span<const SdlWorldItem> glows) {
    joining_.clear();
    for (const SdlWorldItem& s : sprites) {
        Record& rec = records_[s.key];
        if (rec.inLayer == s.settled) continue;
        // A sprite whose look changed has lost its settled mark, so the place it was drawn in is
        // redrawn without it; Compose shows it at its new place. A sprite that joins needs its
        // present bounds drawn.
        MarkScene(rec.inLayer ? rec.layerBounds : s.bounds);
        rec.inLayer = s.settled;
        rec.layerBounds = s.bounds;
    }
    for (const SdlWorldItem& g : glows) {
        Record& rec = records_[g.key];
        if (rec.inLayer == g.settled) continue;
        // A glow cannot be taken out by subtraction, as sums are cut off at full brightness, so
        // its rectangle is redrawn from the glows that remain.
        if (rec.inLayer)
            MarkGlows(rec.layerBounds);
        else
            joining_.push_back(&g);
        rec.inLayer = g.settled;
        rec.layerBounds = g.bounds;
    }
    // Past half the viewport everything is redrawn. For 100 by 100 pixels, a dirty area of 5000 is
    // still patched and 5001 rebuilds.
    if (Area(dirtyScene_) * 2 > static_cast<long long>(view.viewport.w) * view.viewport.h) {
        Rebuild(view, sprites, glows);
        return;
    }
    // Nothing to draw on the layers: they are not made the target, which costs a GPU renderer a
    // framebuffer switch (and a browser a wait on its GPU process) for nothing.
    if (joining_.empty() && dirtyGlows_.empty() && dirtyScene_.empty()) return;
    // A glow joins by being added. Rectangles redrawn afterwards are recomputed from scratch, so a
    // glow that reaches into one is not counted twice there.
    if (!joining_.empty() || !dirtyGlows_.empty()) glowPixelsKnown_ = false;
    Target(glows_);
    for (const SdlWorldItem* g : joining_) {
        painter_.Clip(view.viewport);
        painter_.Draw(*g);
    }
    for (const SDL_Rect& r : dirtyGlows_)
        RedrawGlows(r, glows);
    // The glow texture must be complete by now, since RedrawScene copies from it.
    Target(scene_);
    for (const SdlWorldItem* g : joining_) {
        painter_.Clip(view.viewport);
        painter_.Draw(*g);
    }
    for (const SDL_Rect& r : dirtyScene_)
        RedrawScene(r, view, sprites);
    stats_.regionRedraws += dirtyScene_.size();
    // Joining glows are not reported: the scene now holds the light that was added live before.
    changedOnScreen_ = dirtyScene_;
}

void SdlWorldLayer::RedrawGlows(const SDL_Rect& r, std::span<const SdlWorldItem> glows) {
    // The clip keeps glows that reach past the rectangle from being added a second time outside
    // it.
    painter_.Clip(r);
    painter_.Fill(r, kNoLight);
    for (const SdlWorldItem& g : glows)
        if (g.settled && SdlWorldPainter::Touches(g.bounds, r)) painter_.Draw(g);
}

void SdlWorldLayer::RedrawScene(const SDL_Rect& r, const SdlCameraView& view,
                                std::span<const SdlWorldItem> sprites) {
    painter_.Clip(r);
    painter_.Fill(r, view.background);
    for (const SdlWorldItem& s : sprites)
        if (s.settled && SdlWorldPainter::Touches(s.bounds, r)) painter_.Draw(s);
    painter_.Copy(glows_, r, SDL_BLENDMODE_ADD);
}

// The layer is opaque black with glows added, which is what lets our loop add it as SDL would.
const std::uint32_t* SdlWorldLayer::GlowPixels() {
    if (!painter_.AddsOnScreenItself()) return nullptr;
    if (!glowPixelsKnown_) {
        glowPixels_.resize(std::size_t(width_) * std::size_t(height_));
        const SDL_Rect all{0, 0, width_, height_};
        // SDL reads pixels from the current target, so the glow texture has to be it for the
        // moment.
        Target(glows_);
        glowPixelsKnown_ =
            SDL_RenderReadPixels(painter_.renderer(), &all, format_, glowPixels_.data(), width_ * 4) == 0;
        Target(screen_);
    }
    // After a failed read AddLayer gets null and lets SDL add the texture; the next call reads
    // again.
    return glowPixelsKnown_ ? glowPixels_.data() : nullptr;
}

void SdlWorldLayer::Compose(const SdlCameraView& view, std::span<const SdlWorldItem> sprites,
                            std::span<const SdlWorldItem> glows) {
    const std::uint32_t* glowPixels = GlowPixels();
    painter_.Clip(view.viewport);
    painter_.Copy(scene_, view.viewport, SDL_BLENDMODE_NONE);
    // Reset on each pass, so that drawing within several screen rectangles does not multiply the
    // counts.
    stats_.liveSprites = stats_.liveGlows = 0;
    // A changing sprite is recomposed in its rectangle with whatever lies there, in order, and the
    // settled glows over it.
    for (const SdlWorldItem& s : sprites) {
        SDL_Rect r;
        if (s.settled || !SDL_IntersectRect(&s.bounds, &view.viewport, &r)) continue;
        ++stats_.liveSprites;
        painter_.Clip(r);
        // The fill also wipes the glows that came with the scene copy, which is why AddLayer puts
        // them back. Where two changing sprites overlap, the shared part is composed twice from
        // the clear up, with the same result.
        painter_.Fill(r, view.background);
        painter_.DrawTouching(sprites, r);
        painter_.AddLayer(glows_, glowPixels, width_, r);
    }
    for (const SdlWorldItem& g : glows)
        stats_.liveGlows += g.settled ? 0 : 1;
    // Only the changing glows are added, as the settled ones are already in the scene and would
    // count double.
    painter_.AddGlowsToScreen(glows, view.viewport, true);
}

} // namespace engine
