#pragma once
// Draws the interface: each graphic's triangles after its mesh effects, from element units to
// screen pixels, with the fade masks' opacity and the pressed buttons' tint; sliders from their
// rectangle. A frame's triangles are gathered first and drawn after, so the renderer can tell
// which parts of the screen changed from them before drawing anything. A graphic that comes out
// fully transparent, or wholly off the screen, is left out: it would change no pixel.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/UIMesh.h"
#include "engine/sdl/SdlSpriteBlitter.h"

namespace engine {

class GameObject;
class SdlTextCache;
class SdlTextureBank;
class UIGraphic;
class UISlider;

class SdlCanvasPainter {
  public:
    struct Element {
        UIGraphic* graphic = nullptr;
        UISlider* slider = nullptr;
    };
    using Tints = std::unordered_map<const UIGraphic*, Color>;

    SdlCanvasPainter(SDL_Renderer* renderer, SdlTextureBank& bank, SdlTextCache& text);

    // The game area: screenWidth x screenHeight pixels, `top` pixels below the top of the screen.
    void Begin(int screenWidth, int screenHeight, int top = 0);
    // One canvas, its elements in scene order; canvases are added bottom first.
    void Add(std::span<const Element> elements, const Tints& tints);
    // One graphic's triangles as they will be drawn.
    struct Batch {
        SDL_Texture* texture;
        int firstVertex, vertexCount, firstIndex, indexCount;
        SDL_Rect bounds;    // every pixel its triangles can touch
        std::uint64_t look; // hash of everything that decides its pixels
        const GameObject* element;
        const Image* picture = nullptr; // an image's pixels, for our own blit
    };
    // Everything added since Begin, in drawing order.
    std::span<const Batch> batches() const { return batches_; }
    std::span<const SDL_Vertex> VerticesOf(const Batch& batch) const {
        return {vertices_.data() + batch.firstVertex, std::size_t(batch.vertexCount)};
    }
    // The element's rectangle on the screen, as its triangles are placed (bounding box when turned).
    SDL_FRect BoxOf(const GameObject& element) const;
    // The software renderer's screen, on which flat rectangles and whole pictures are blended by
    // our own loops (SDL's pixels); none otherwise.
    void SetScreenSurface(SDL_Surface* surface) { screenSurface_ = surface; }
    // Draws what was added, within the rectangles (none: the whole screen).
    void Submit(std::span<const SDL_Rect> within = {});
    // Graphics whose mesh effects were run since the painter was made: a graphic whose mesh and
    // effects' inputs stay the same is drawn from the mesh kept for it.
    std::uint64_t meshesReworked() const { return meshesReworked_; }
    std::size_t tintBytes() const { return blitter_.tintBytes(); }

  private:
    void AddGraphic(UIGraphic& graphic, const Tints& tints);
    void AddSlider(UISlider& slider);
    // The graphic's mesh after its effects: `mesh` itself, reworked, or the one kept for it.
    const UIMesh& Reworked(const UIGraphic& graphic, UIMesh& mesh);
    // The mesh from the element's units to the screen, each vertex colour times `multiply`.
    void Emit(const UIMesh& mesh, const GameObject& element, SDL_Texture* texture, Color multiply,
              const Color* drawnIn, std::uint64_t picture = 0);
    SDL_Rect BoundsOf(const Batch& batch) const;
    std::uint64_t LookOf(const Batch& batch, std::uint64_t picture) const;
    void Draw(const Batch& batch, const SDL_Rect& clip);
    bool UprightQuad(const Batch& batch, SDL_Vertex (&quad)[4]) const;
    bool DrawOnScreen(const Batch& batch, const SDL_Rect& clip);
    void StartQuadsTopLeft(const Batch& batch);

    SDL_Renderer* renderer_;
    SDL_Surface* screenSurface_ = nullptr;
    SdlSpriteBlitter blitter_;
    SdlTextureBank& bank_;
    SdlTextCache& text_;
    int width_ = 0, height_ = 0, top_ = 0;
    UIMesh mesh_;
    struct KeptMesh {
        std::optional<std::uint64_t> key;
        UIMesh mesh;
        bool seen = false;
    };
    std::unordered_map<const UIGraphic*, KeptMesh> kept_;
    std::vector<UIMeshEffect*> effects_;
    std::uint64_t meshesReworked_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_; // relative to their batch's first vertex
    std::vector<Batch> batches_;
};

} // namespace engine
