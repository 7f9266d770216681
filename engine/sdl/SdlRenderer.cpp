#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <typeindex>
#include <unordered_map>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasLayout.h"
#include "engine/GameObject.h"
#include "engine/Hash.h"
#include "engine/PointLight.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"
#include "engine/UISlider.h"
#include "engine/UIText.h"
#include "engine/sdl/SdlCanvasPainter.h"
#include "engine/sdl/SdlDirtyRegion.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTextureBank.h"
#include "engine/sdl/SdlTextureCount.h"
#include "engine/sdl/SdlVideo.h"
#include "engine/sdl/SdlWorldLayer.h"
#include "engine/sdl/SdlWorldPainter.h"

namespace engine {
namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color Bytes(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

std::uint64_t KeyOf(Handle h) {
    return std::uint64_t(h.index) << 32 | h.generation;
}

// What the frame walks once: each component sorted into what it is to the renderer. The answer
// depends only on the component's type, so it is worked out once per type.
enum class Role : std::uint8_t { None, Camera, Sprite, Light, Graphic, Slider, Button };

Role RoleOf(Component& c) {
    if (dynamic_cast<Camera*>(&c)) return Role::Camera;
    if (dynamic_cast<SpriteRenderer*>(&c)) return Role::Sprite;
    if (dynamic_cast<PointLight*>(&c)) return Role::Light;
    if (dynamic_cast<UIGraphic*>(&c)) return Role::Graphic;
    if (dynamic_cast<UISlider*>(&c)) return Role::Slider;
    if (dynamic_cast<UIButton*>(&c)) return Role::Button;
    return Role::None;
}

// Where a camera puts world points, in SDL's top-left pixels.
struct CameraMap {
    float centreX, centreY, ppu, camX, camY;
    int height;
    SDL_FPoint operator()(float x, float y) const {
        return {centreX + (x - camX) * ppu, height - (centreY + (y - camY) * ppu)};
    }
};

DirtyRect Dirty(const SDL_Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

SDL_Rect Bounds(const SDL_Vertex (&quad)[4]) {
    float x0 = quad[0].position.x, x1 = x0, y0 = quad[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : quad) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    // A pixel of margin: the rasteriser rounds, the rectangle must hold every pixel it touches.
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left, static_cast<int>(std::ceil(y1)) + 1 - top};
}

} // namespace

// A light is drawn in its block's sorting order: the sprite on its object or the nearest above it.
int SortingOrderOf(const PointLight& light) {
    for (const Node* n = &light.node(); n; n = n->parent())
        if (const auto* block = n->gameObject().GetComponent<SpriteRenderer>()) return block->sortingOrder;
    return std::numeric_limits<int>::max();
}

struct SdlRenderer::Impl {
    struct SpriteEntry {
        SpriteRenderer* sprite;
        int order;
    };
    struct LightEntry {
        PointLight* light;
        int order;
    };
    struct CanvasEntry {
        Canvas* canvas;
        std::vector<SdlCanvasPainter::Element> elements;
    };
    struct LayerEntry {
        std::unique_ptr<SdlWorldLayer> layer;
    };

    SdlVideo& video;
    SdlRendererSettings settings;
    SDL_Renderer* renderer;
    SdlTextureBank bank;
    SdlTextCache text;
    SdlWorldPainter painter;
    SdlCanvasPainter canvasPainter;
    SdlWorldLayerStats layerStats;
    SdlRendererStats stats;
    // The game area is width x height pixels at the bottom of the screen, `top` pixels below its top
    // edge (where a banner may stand); the screen itself is screenHeight pixels high.
    int width = 0, height = 0, top = 0, screenHeight = 0;
    int topInset = 0;

    std::unordered_map<std::type_index, Role> roles;
    std::vector<Camera*> cameras;
    std::vector<SpriteEntry> sprites;
    std::vector<LightEntry> lights;
    std::vector<UIButton*> buttons;
    std::vector<CanvasEntry> canvases;
    SdlCanvasPainter::Tints tints;
    struct CameraDraw {
        const Camera* camera = nullptr;
        SdlCameraView view;
        std::vector<SdlWorldItem> sprites, glows;
        // The parts of its view no later camera clears over: all of it, or the bars beside a game
        // camera narrower than the screen.
        std::vector<SDL_Rect> seen;
        SdlWorldLayer* layer = nullptr; // drawn through it, or directly
        bool wholeSeen() const { return seen.size() == 1 && SDL_RectEquals(&seen[0], &view.viewport); }
    };
    std::vector<CameraDraw> draws; // kept between frames for their storage
    std::size_t drawCount = 0;
    std::unordered_map<std::uint64_t, LayerEntry> layers;
    SdlDirtyRegion dirty;
    std::vector<SDL_Rect> drawnRects; // what the last frame drew on the screen
    std::vector<DirtyRect> layerChanges;

    Impl(SdlVideo& v, std::vector<Image> art, SdlRendererSettings s)
        : video(v), settings(std::move(s)), renderer(v.renderer()), bank(renderer, std::move(art)),
          text(renderer, settings.font, settings.boldFont, InitialScale(v)), painter(renderer),
          canvasPainter(renderer, bank, text) {}

    static float InitialScale(const SdlVideo& v) {
        const PixelSize s = v.drawableSize();
        return CanvasLayout::Scale(s.width, s.height);
    }

    Role RoleFor(Component& c) {
        auto [it, fresh] = roles.try_emplace(std::type_index(typeid(c)), Role::None);
        if (fresh) it->second = RoleOf(c);
        return it->second;
    }

    void Gather(World& world);
    void AddElement(UIGraphic* graphic, UISlider* slider, Component& c);
    void BuildTints();
    bool CamerasCoverScreen() const;
    SdlCameraView ViewOf(const Camera& camera) const;
    void BuildItems(CameraDraw& draw);
    void BuildCameraDraws();
    void FindSeenParts();
    void FindChangedRects(bool coversScreen);
    void PrepareLayers();
    void KeepDrawnRects(std::span<const DirtyRect> rects);
    void DrawCamera(CameraDraw& draw, std::span<const SDL_Rect> rects);
    void Frame(World& world);
};

void SdlRenderer::Impl::Gather(World& world) {
    cameras.clear();
    sprites.clear();
    lights.clear();
    buttons.clear();
    canvases.clear();
    int order = 0;
    world.ForEachComponent<Component>([&](Component& c) {
        switch (RoleFor(c)) {
        case Role::Camera:
            cameras.push_back(static_cast<Camera*>(&c));
            break;
        case Role::Sprite:
            sprites.push_back({static_cast<SpriteRenderer*>(&c), order++});
            break;
        case Role::Light:
            lights.push_back({static_cast<PointLight*>(&c), SortingOrderOf(static_cast<PointLight&>(c))});
            break;
        case Role::Graphic:
            AddElement(static_cast<UIGraphic*>(&c), nullptr, c);
            break;
        case Role::Slider:
            AddElement(nullptr, static_cast<UISlider*>(&c), c);
            break;
        case Role::Button:
            buttons.push_back(static_cast<UIButton*>(&c));
            break;
        case Role::None:
            break;
        }
    });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteEntry& a, const SpriteEntry& b) {
        return a.sprite->sortingOrder < b.sprite->sortingOrder;
    });
    std::stable_sort(lights.begin(), lights.end(),
                     [](const LightEntry& a, const LightEntry& b) { return a.order < b.order; });
    std::stable_sort(canvases.begin(), canvases.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    BuildTints();
}

void SdlRenderer::Impl::AddElement(UIGraphic* graphic, UISlider* slider, Component& c) {
    Canvas* canvas = CanvasLayout::CanvasOf(c.gameObject());
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    auto it = std::find_if(canvases.begin(), canvases.end(),
                           [&](const CanvasEntry& e) { return e.canvas == canvas; });
    if (it == canvases.end()) it = canvases.insert(canvases.end(), CanvasEntry{canvas, {}});
    it->elements.push_back({graphic, slider});
}

// A button tints its target graphic, or the graphic on its own object when it names none.
void SdlRenderer::Impl::BuildTints() {
    tints.clear();
    for (UIButton* b : buttons) {
        const UIGraphic* target = b->targetGraphic.get();
        if (!target) target = b->gameObject().GetComponent<UIGraphic>();
        if (target) tints[target] = b->tint();
    }
}

SdlCameraView SdlRenderer::Impl::ViewOf(const Camera& camera) const {
    const Rect r = camera.PixelRect(width, height);
    const int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.x + r.width));
    const int viewTop = screenHeight - static_cast<int>(std::lround(r.y + r.height));
    const int viewBottom = screenHeight - static_cast<int>(std::lround(r.y));
    SDL_Rect viewport{x0, viewTop, x1 - x0, viewBottom - viewTop};
    const SDL_Rect screen{0, top, width, height};
    SDL_IntersectRect(&viewport, &screen, &viewport);
    const Vector3 position = camera.node().position();
    SdlCameraView view{.viewport = viewport,
                       .background = Bytes(camera.backgroundColor),
                       .clear = camera.clearToColor,
                       .look = 0};
    view.look = Hash()
                    .Add(viewport)
                    .Add(view.background)
                    .Add(position.x)
                    .Add(position.y)
                    .Add(camera.orthographicSize)
                    .Add(width)
                    .Add(height)
                    .Add(top)
                    .value();
    return view;
}

void SdlRenderer::Impl::BuildItems(CameraDraw& draw) {
    const Camera& camera = *draw.camera;
    const SdlCameraView& view = draw.view;
    const Rect r = camera.PixelRect(width, height);
    const Vector3 at = camera.node().position();
    const CameraMap map{
        r.x + r.width / 2, r.y + r.height / 2, camera.PixelsPerUnit(width, height), at.x, at.y, screenHeight};
    std::vector<SdlWorldItem>& spriteItems = draw.sprites;
    std::vector<SdlWorldItem>& glowItems = draw.glows;
    spriteItems.clear();
    glowItems.clear();
    for (const SpriteEntry& e : sprites) {
        const SpriteRenderer& s = *e.sprite;
        const Node& node = s.node();
        const Vector3 p = node.position(), scale = node.lossyScale();
        const float radians = node.rotation().ZDegrees() * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(radians), sn = std::sin(radians);
        const float hw = s.size.x * scale.x / 2, hh = s.size.y * scale.y / 2;
        SdlWorldItem item{.key = KeyOf(s.handle()),
                          .texture = bank.art(s.texture),
                          .picture = bank.image(s.texture),
                          .color = Bytes(s.color),
                          .order = s.sortingOrder};
        // From the top-left corner, clockwise on the screen: the software renderer blits a quad in
        // this order as a rectangle and rasterises any other order as triangles, several times slower.
        const float corners[4][4] = {{-hw, hh, 0, 0}, {hw, hh, 1, 0}, {hw, -hh, 1, 1}, {-hw, -hh, 0, 1}};
        for (int i = 0; i < 4; ++i) {
            const float x = corners[i][0], y = corners[i][1];
            item.quad[i] = {
                map(p.x + x * c - y * sn, p.y + x * sn + y * c), item.color, {corners[i][2], corners[i][3]}};
        }
        item.bounds = Bounds(item.quad);
        item.resampled = item.bounds;
        if (SDL_Rect blit; SdlWorldPainter::BlitRect(item.quad, &blit))
            item.resampled = item.texture ? blit : SDL_Rect{};
        if (item.color.a == 0 || !SdlWorldPainter::Touches(item.bounds, view.viewport)) continue;
        item.look = Hash().Add(item.quad).Add(s.texture).Add(s.sortingOrder).value();
        spriteItems.push_back(item);
    }
    for (const auto& [light, order] : lights) {
        // A light scales with its object, as a lamp of the small preview glows small.
        const float scale = std::abs(light->node().lossyScale().x);
        const int diameter = static_cast<int>(std::lround(2 * light->range * scale * map.ppu));
        if (diameter < 2) continue;
        const Color c = light->color;
        const float k = std::max(light->intensity, 0.0f);
        const SDL_Color color{Byte(c.r * k), Byte(c.g * k), Byte(c.b * k), Byte(c.a)};
        if (color.a == 0 || (color.r == 0 && color.g == 0 && color.b == 0)) continue;
        const Vector3 p = light->node().position();
        const SDL_FPoint centre = map(p.x, p.y);
        SdlWorldItem item{.key = KeyOf(light->handle()), .color = color, .order = order, .glow = true};
        item.texture = bank.glow(diameter, &item.alpha);
        // Up to the largest glow texture the glow is drawn at its own size, never resampled.
        item.bounds = {static_cast<int>(std::lround(centre.x - diameter / 2.0f)),
                       static_cast<int>(std::lround(centre.y - diameter / 2.0f)), diameter, diameter};
        if (!item.texture || !SdlWorldPainter::Touches(item.bounds, view.viewport)) continue;
        item.look = Hash().Add(item.bounds).Add(color).Add(order).value();
        glowItems.push_back(item);
    }
}

bool SdlRenderer::Impl::CamerasCoverScreen() const {
    for (const Camera* c : cameras) {
        if (!c->clearToColor) continue;
        const SdlCameraView v = ViewOf(*c);
        if (v.viewport.x <= 0 && v.viewport.y <= top && v.viewport.w >= width && v.viewport.h >= height)
            return true;
    }
    return false;
}

void SdlRenderer::Impl::BuildCameraDraws() {
    drawCount = 0;
    for (const Camera* camera : cameras) {
        const SdlCameraView view = ViewOf(*camera);
        if (view.viewport.w <= 0 || view.viewport.h <= 0) continue;
        if (drawCount == draws.size()) draws.emplace_back();
        CameraDraw& draw = draws[drawCount++];
        draw.camera = camera;
        draw.view = view;
        BuildItems(draw);
    }
    FindSeenParts();
}

// A camera that clears its view replaces every pixel there: what cameras drawn before it would
// show there is never seen, and is not drawn.
void SdlRenderer::Impl::FindSeenParts() {
    std::vector<SDL_Rect> rest;
    for (std::size_t i = 0; i < drawCount; ++i) {
        std::vector<SDL_Rect>& seen = draws[i].seen;
        seen.assign(1, draws[i].view.viewport);
        for (std::size_t later = i + 1; later < drawCount; ++later) {
            if (!draws[later].view.clear) continue;
            rest.clear();
            for (const SDL_Rect& part : seen)
                SdlWorldPainter::Subtract(part, draws[later].view.viewport, rest);
            seen.swap(rest);
        }
    }
}

// What this frame draws, in order, against the last frame: where the screen must be drawn again.
void SdlRenderer::Impl::FindChangedRects(bool coversScreen) {
    dirty.Begin(Hash().Add(width).Add(height).Add(top).Add(stats.deviceReloads).Add(coversScreen).value());
    for (std::size_t i = 0; i < drawCount; ++i) {
        const CameraDraw& d = draws[i];
        dirty.Add(KeyOf(d.camera->handle()), Hash().Add(d.view.look).Add(d.view.clear).value(),
                  Dirty(d.view.viewport));
        // A sprite's picture is resampled: the rectangle SDL blits it into is drawn whole, or SDL
        // samples it a little differently. A plain colour comes out the same however it is cut.
        for (const SdlWorldItem& item : d.sprites)
            dirty.Add(item.key, item.look, Dirty(item.bounds), Dirty(item.resampled));
        for (const SdlWorldItem& item : d.glows)
            dirty.Add(item.key, item.look, Dirty(item.bounds));
    }
    std::uint64_t order = 0;
    for (const SdlCanvasPainter::Batch& b : canvasPainter.batches())
        dirty.Add(++order, b.look, Dirty(b.bounds), b.texture != nullptr);
    KeepDrawnRects(dirty.Finish({0, 0, width, screenHeight}));
}

// Each camera's cached layer brought up to date before anything is drawn on the screen: where that
// changes the picture is drawn again too.
void SdlRenderer::Impl::PrepareLayers() {
    // The cached layers spare the software renderer its blending. A GPU blends for next to nothing
    // and pays instead for each switch of target: in a browser a wait for its GPU process. A camera
    // seen only in part (the bars beside the game) is drawn directly there: its few pixels are not
    // worth two layers the size of the screen.
    const auto layered = [&](const CameraDraw& d) {
        return settings.cacheWorld && video.software() && d.wholeSeen();
    };
    // The layers of cameras gone (a scene left behind) go before new ones are made, so that a
    // scene's change never holds both.
    std::erase_if(layers, [&](const auto& e) {
        return std::none_of(
            draws.begin(), draws.begin() + static_cast<std::ptrdiff_t>(drawCount),
            [&](const CameraDraw& d) { return layered(d) && KeyOf(d.camera->handle()) == e.first; });
    });
    layerChanges.clear();
    for (std::size_t i = 0; i < drawCount; ++i) {
        CameraDraw& draw = draws[i];
        draw.layer = nullptr;
        if (!layered(draw)) continue;
        LayerEntry& entry = layers[KeyOf(draw.camera->handle())];
        if (!entry.layer)
            entry.layer = std::make_unique<SdlWorldLayer>(painter, settings.settleFrames, layerStats);
        stats.mostLayersHeld = std::max<std::uint64_t>(stats.mostLayersHeld, layers.size());
        draw.layer = entry.layer.get();
        for (const SDL_Rect& r :
             draw.layer->Prepare(draw.view, draw.sprites, draw.glows, width, screenHeight))
            layerChanges.push_back(Dirty(r));
    }
    KeepDrawnRects(dirty.Include(layerChanges));
}

void SdlRenderer::Impl::KeepDrawnRects(std::span<const DirtyRect> rects) {
    drawnRects.clear();
    for (const DirtyRect& r : rects)
        drawnRects.push_back({r.x, r.y, r.w, r.h});
}

void SdlRenderer::Impl::DrawCamera(CameraDraw& draw, std::span<const SDL_Rect> rects) {
    if (draw.layer) {
        draw.layer->Draw(rects);
        return;
    }
    if (draw.seen.empty()) return;
    ++layerStats.directFrames;
    for (const SDL_Rect& r : rects)
        for (const SDL_Rect& part : draw.seen) {
            SDL_Rect within;
            if (!SDL_IntersectRect(&r, &part, &within)) continue;
            painter.SetLimit(&within);
            painter.DrawDirect(draw.view, draw.sprites, draw.glows);
        }
    painter.SetLimit(nullptr);
}

void SdlRenderer::Impl::Frame(World& world) {
    const PixelSize size = video.drawableSize();
    width = size.width;
    screenHeight = size.height;
    top = std::clamp(topInset, 0, std::max(screenHeight - 1, 0));
    height = screenHeight - top;
    if (width <= 0 || height <= 0) return;
    bank.Trim();
    painter.Trim();
    SDL_Surface* softwareScreen = video.softwareScreen();
    painter.SetScreenSurface(settings.fastGlows ? softwareScreen : nullptr);
    painter.SetPlainFills(settings.plainFills);
    canvasPainter.SetScreenSurface(settings.fastGlows ? softwareScreen : nullptr);
    text.BeginFrame(CanvasLayout::Scale(width, height));
    Gather(world);
    BuildCameraDraws();
    canvasPainter.Begin(width, height, top);
    for (const CanvasEntry& c : canvases)
        canvasPainter.Add(c.elements, tints);

    // A frame like the last draws nothing (and is not presented). A software screen keeps its
    // pixels between frames, so only what changed is drawn again, everything within those
    // rectangles in order; a GPU's back buffer does not hold the last frame, so there a frame that
    // changed is drawn whole.
    const bool covered = CamerasCoverScreen();
    if (!settings.skipUnchangedFrames) dirty.Invalidate();
    FindChangedRects(covered);
    ++stats.frames;
    if (drawnRects.empty()) {
        ++stats.unchangedFrames;
        text.EndFrame();
        return;
    }
    PrepareLayers();
    if (!softwareScreen) drawnRects.assign(1, SDL_Rect{0, 0, width, screenHeight});
    const std::span<const SDL_Rect> rects = drawnRects;
    if (softwareScreen && !dirty.whole()) ++stats.partialFrames;

    // Where no camera clears, the screen shows bars, not the last frame.
    if (!covered)
        for (const SDL_Rect& r : rects) {
            painter.Clip(r);
            painter.Fill(r, {0, 0, 0, 255});
        }
    for (std::size_t i = 0; i < drawCount; ++i)
        DrawCamera(draws[i], rects);
    canvasPainter.Submit(rects);
    SDL_RenderSetClipRect(renderer, nullptr);
    text.EndFrame();
}

namespace {
// The text measure is process-wide: only the renderer that set it last may take it away.
const void* measureOwner = nullptr;

int SDLCALL WatchResets(void* userdata, SDL_Event* event) {
    auto* renderer = static_cast<SdlRenderer*>(userdata);
    if (event->type == SDL_RENDER_TARGETS_RESET) renderer->OnRenderReset(false);
    if (event->type == SDL_RENDER_DEVICE_RESET) renderer->OnRenderReset(true);
    return 0;
}
} // namespace

SdlRenderer::SdlRenderer(SdlVideo& video, std::vector<Image> art, SdlRendererSettings settings)
    : impl_(std::make_unique<Impl>(video, std::move(art), std::move(settings))) {
    Impl* impl = impl_.get();
    measureOwner = impl;
    UIText::SetMeasure([impl](const std::string& text, float fontSize, bool bold) {
        return impl->text.Measure(text, fontSize, bold);
    });
    SDL_AddEventWatch(WatchResets, this);
}

SdlRenderer::~SdlRenderer() {
    SDL_DelEventWatch(WatchResets, this);
    if (measureOwner == impl_.get()) {
        UIText::SetMeasure(nullptr);
        measureOwner = nullptr;
    }
}

void SdlRenderer::RedrawNextFrame() {
    impl_->dirty.Invalidate();
}

void SdlRenderer::OnRenderReset(bool deviceLost) {
    if (deviceLost) deviceLost_ = true;
    targetsLost_ = true;
}

void SdlRenderer::Render(World& world) {
    if (deviceLost_.exchange(false)) {
        impl_->layers.clear();
        impl_->text.DropTextures();
        impl_->bank.Reload();
        ++impl_->stats.deviceReloads;
    }
    if (targetsLost_.exchange(false)) {
        for (auto& [key, entry] : impl_->layers)
            entry.layer->Invalidate();
        impl_->dirty.Invalidate();
    }
    impl_->Frame(world);
}

bool SdlRenderer::DrewOnRows(int first, int count) const {
    return std::any_of(impl_->drawnRects.begin(), impl_->drawnRects.end(),
                       [&](const SDL_Rect& r) { return r.y < first + count && first < r.y + r.h; });
}

bool SdlRenderer::PresentDue() const {
    return !impl_->drawnRects.empty();
}

void SdlRenderer::SetTopInset(int pixels) { impl_->topInset = pixels; }

void SdlRenderer::ReleaseCaches() {
    impl_->layers.clear();
    impl_->text.DropTextures();
    impl_->dirty.Invalidate();
}

std::vector<SdlDrawnElement> SdlRenderer::DrawnInterface() const {
    const SdlCanvasPainter& painter = impl_->canvasPainter;
    std::vector<SdlDrawnElement> drawn;
    for (const SdlCanvasPainter::Batch& b : painter.batches()) {
        const SDL_FRect box = painter.BoxOf(*b.element);
        SdlDrawnElement& e = drawn.emplace_back();
        e.element = b.element;
        e.bounds = {float(b.bounds.x), float(b.bounds.y), float(b.bounds.w), float(b.bounds.h)};
        e.box = {box.x, box.y, box.w, box.h};
        for (const SDL_Vertex& v : painter.VerticesOf(b)) {
            e.corners.push_back({v.position.x, v.position.y});
            e.colours.push_back({v.color.r / 255.0f, v.color.g / 255.0f, v.color.b / 255.0f, v.color.a / 255.0f});
        }
    }
    return drawn;
}

SdlRendererStats SdlRenderer::stats() const {
    SdlRendererStats s = impl_->stats;
    s.textTexturesMade = impl_->text.texturesMade();
    s.textsMeasured = impl_->text.measuredCount();
    s.fontsOpen = impl_->text.fontsOpen();
    s.meshesReworked = impl_->canvasPainter.meshesReworked();
    s.tintBytes = impl_->painter.tintBytes() + impl_->canvasPainter.tintBytes();
    s.texturesUploaded = SdlTextureCount::uploads();
    s.texturesMade = SdlTextureCount::made();
    s.layerRebuilds = impl_->layerStats.rebuilds;
    s.layerRegionRedraws = impl_->layerStats.regionRedraws;
    s.directFrames = impl_->layerStats.directFrames;
    s.cachedFrames = impl_->layerStats.cachedFrames;
    s.layerTargets = impl_->layerStats.layerTargets;
    s.liveSprites = impl_->layerStats.liveSprites;
    s.liveGlows = impl_->layerStats.liveGlows;
    return s;
}

} // namespace engine
