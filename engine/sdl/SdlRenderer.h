#pragma once
// Draws the world each frame: the cameras by depth (clear, sprites by sorting order, each light's
// additive glow above the sprites of its block's order), then every canvas by sorting order. On the
// software renderer unchanged sprites and glows are drawn from a cached layer per camera, which is
// what keeps a board of glowing blocks cheap there; an accelerated renderer draws them directly.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Media.h"
#include "engine/World.h"
#include "engine/sdl/SdlFontFiles.h"

namespace engine {

class SdlVideo;

struct SdlRendererSettings {
    std::string font = fontfiles::kRegular;
    std::string boldFont = fontfiles::kBold;
    bool cacheWorld = true; // on the software renderer
    // On the software renderer, glows are added to the screen and sprites' pictures blitted there
    // by our own loops (same pixels, a fraction of SDL's cost).
    bool fastGlows = true;
    // Opaque upright rectangles of one colour filled rather than rasterised as triangles: the same
    // pixels.
    bool plainFills = true;
    // Frames a sprite or light must keep its look before it is drawn from the cache; the ones
    // changing (a flickering lamp, a falling piece) are drawn fresh each frame meanwhile.
    int settleFrames = 30;
    // A frame like the last one is not drawn again, nor presented (an idle screen then costs next
    // to nothing). On the software renderer the screen keeps its pixels, so a frame is drawn again
    // only where it differs from the last one (a blinking title costs its own rectangle).
    bool skipUnchangedFrames = true;
};

struct SdlRendererStats {
    std::uint64_t frames = 0;
    std::uint64_t textTexturesMade = 0;
    std::uint64_t textsMeasured = 0; // sizes of texts kept by the text cache now
    std::uint64_t fontsOpen = 0;     // fonts the text cache holds open now
    std::uint64_t layerRebuilds = 0;      // whole cached layers drawn again
    std::uint64_t layerRegionRedraws = 0; // rectangles of a layer drawn again
    std::uint64_t directFrames = 0;       // camera views drawn without the cache
    std::uint64_t cachedFrames = 0;       // camera views drawn from the cache
    // Times a cached layer was made the target to be drawn on: a framebuffer switch on a GPU, and
    // in a browser a wait for its GPU process.
    std::uint64_t layerTargets = 0;
    std::uint64_t deviceReloads = 0;
    std::uint64_t unchangedFrames = 0; // frames not drawn again: the screen already showed them
    std::uint64_t partialFrames = 0;   // frames drawn again only where they changed
    std::uint64_t meshesReworked = 0;  // graphics whose mesh effects were run, not drawn as kept
    // Textures made from pixels (an upload to the GPU on an accelerated renderer), and every texture
    // made, render targets too: by the whole backend since the program started.
    std::uint64_t texturesUploaded = 0;
    std::uint64_t texturesMade = 0;
    std::uint64_t mostLayersHeld = 0;  // cached camera layers held at once, at the most
    std::uint64_t tintBytes = 0;       // tinted pictures kept for our own blits, now
    int liveSprites = 0; // in the last cached frame: sprites and glows drawn fresh, not from the layer
    int liveGlows = 0;
};

// One interface graphic as the last frame drew it, in screen pixels from the top-left: for tests
// and tools that look at the screen as a player does.
struct SdlDrawnElement {
    const GameObject* element = nullptr;
    Rect bounds;                  // every pixel its triangles can touch
    Rect box;                     // the element's rectangle
    std::vector<Vector2> corners; // its triangles' vertices, on whole pixels
    std::vector<Color> colours;   // theirs, as drawn: fades and tints applied
};

class SdlRenderer final : public FrameRenderer {
public:
    // `art` is the game's picture table: TextureId indexes it.
    SdlRenderer(SdlVideo& video, std::vector<Image> art, SdlRendererSettings settings = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(World& world) override;

    // SDL reported lost render targets, or a lost device (every texture). The renderer watches
    // SDL's events for both itself; this is the same entry for a caller that sees them first.
    void OnRenderReset(bool deviceLost);
    // Whoever draws on the screen outside this renderer calls this, so the next frame is drawn
    // in full even if the world did not change.
    void RedrawNextFrame();
    // Whether the last frame drew on any of these rows of the screen (from the top): whoever draws
    // there after the renderer draws again only then.
    bool DrewOnRows(int first, int count) const;
    // Whether the screen is worth presenting after the last frame: it drew.
    bool PresentDue() const;
    // The top `pixels` of the screen are not the game's (a banner stands there): the world and the
    // interface are laid out in the rest, as the input's screen size must then be.
    void SetTopInset(int pixels);
    // The system is short of memory: the cached layers and text pictures are let go (they are made
    // again when next drawn); the art, drawn every frame, stays.
    void ReleaseCaches();

    SdlRendererStats stats() const;
    // The interface of the last frame drawn, in drawing order.
    std::vector<SdlDrawnElement> DrawnInterface() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::atomic<bool> targetsLost_{false}, deviceLost_{false};
};

} // namespace engine
