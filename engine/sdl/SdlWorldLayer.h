#pragma once
// What one camera drew last, kept so that a frame redraws only what changed. A full board of
// glowing blocks costs the software renderer many times an empty frame to blend; with this layer a
// frame costs one copy plus the few items that are changing.
//
// Two textures the size of the screen: `glows` holds the sum of the settled glows on black, and
// `scene` the camera's clear with the settled sprites, plus `glows` added on top. Glows add up in
// any order, so a settled glow joins both by being added once; everything else that changes the
// settled set redraws only the rectangles it touches. Each frame the scene is copied, every
// sprite still changing is recomposed in its own rectangle (clear, the sprites there, the settled
// glows there), and the changing glows are added last. Sprites of a higher order than the glows (a
// cover over the lamps) are not kept: they are drawn over all that each frame, with any glows of
// their orders. The result is the frame a direct draw gives.
#include <SDL.h>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/sdl/SdlWorldPainter.h"

namespace engine {

struct SdlWorldLayerStats {
    std::uint64_t rebuilds = 0;
    std::uint64_t regionRedraws = 0;
    std::uint64_t directFrames = 0;
    std::uint64_t cachedFrames = 0;
    std::uint64_t layerTargets = 0; // times a layer was made the target, to be drawn on
    int liveSprites = 0; // in the last cached frame: drawn fresh rather than from the layer
    int liveGlows = 0;
};

class SdlWorldLayer {
  public:
    // Frames an item must keep its look before it is drawn from the layer.
    SdlWorldLayer(SdlWorldPainter& painter, int settleFrames, SdlWorldLayerStats& stats);
    ~SdlWorldLayer();
    SdlWorldLayer(const SdlWorldLayer&) = delete;
    SdlWorldLayer& operator=(const SdlWorldLayer&) = delete;

    // Brings the layer up to date with this frame's items, drawing on its own textures only, and
    // marks the items it will draw from the layer as settled. Returns where that changes what the
    // view shows although no item's look did (a sprite that joins the layer is drawn whole there,
    // not clipped as it was around a changing neighbour): the screen must be drawn again there.
    // The items must stay in place until Draw.
    std::span<const SDL_Rect> Prepare(const SdlCameraView& view, std::span<SdlWorldItem> sprites,
                                      std::span<SdlWorldItem> glows, int screenWidth, int screenHeight);
    // Draws the prepared view on the current target, within the rectangles `onScreen` (the parts of
    // the screen drawn again this frame; none: the whole view).
    void Draw(std::span<const SDL_Rect> onScreen = {});
    // The layer's pixels are lost (render targets reset): build it again from the items.
    void Invalidate() { valid_ = false; }

  private:
    struct Record {
        std::uint64_t look = 0;
        SDL_Rect layerBounds{}; // where it was drawn into the layer
        int stable = 0;         // frames since its look last changed
        bool glow = false;
        bool inLayer = false;
        bool seen = false;
    };

    bool EnsureTextures(int width, int height);
    void Track(std::span<SdlWorldItem> items, bool rebase);
    void DropUnseen();
    void Rebuild(const SdlCameraView& view, std::span<const SdlWorldItem> sprites,
                 std::span<const SdlWorldItem> glows);
    void Update(const SdlCameraView& view, std::span<const SdlWorldItem> sprites,
                std::span<const SdlWorldItem> glows);
    void RedrawGlows(const SDL_Rect& r, std::span<const SdlWorldItem> glows);
    void RedrawScene(const SDL_Rect& r, const SdlCameraView& view, std::span<const SdlWorldItem> sprites);
    void Compose(const SdlCameraView& view, std::span<const SdlWorldItem> sprites,
                 std::span<const SdlWorldItem> glows);
    void Target(SDL_Texture* texture);
    // `draw` once within each rectangle of the screen.
    template <class F> void OnScreen(std::span<const SDL_Rect> rects, F&& draw);
    // The glows layer's pixels for our own additive loop, read back once after each change; none
    // where SDL adds the layer itself.
    const std::uint32_t* GlowPixels();
    void MarkGlows(const SDL_Rect& r);
    void MarkScene(const SDL_Rect& r);

    SdlWorldPainter& painter_;
    int settleFrames_;
    SdlWorldLayerStats& stats_;
    SDL_Texture* scene_ = nullptr;
    SDL_Texture* glows_ = nullptr;
    SDL_Texture* screen_ = nullptr; // the target the frame is drawn on
    int width_ = 0, height_ = 0;
    std::uint32_t format_ = 0;
    bool valid_ = false;
    bool haveView_ = false;
    std::uint64_t viewLook_ = 0;
    SDL_Rect clipTo_{};
    std::unordered_map<std::uint64_t, Record> records_;
    std::vector<SDL_Rect> dirtyGlows_, dirtyScene_;
    std::vector<const SdlWorldItem*> joining_; // glows that settled this frame
    std::vector<std::uint32_t> glowPixels_;
    bool glowPixelsKnown_ = false;
    // This frame, from Prepare to Draw.
    SdlCameraView view_{};
    std::span<SdlWorldItem> sprites_, lights_;
    std::size_t layeredSprites_ = 0, layeredLights_ = 0;
    bool direct_ = true;
    std::vector<SDL_Rect> changedOnScreen_;
};

} // namespace engine
