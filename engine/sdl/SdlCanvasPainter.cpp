#include "engine/sdl/SdlCanvasPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/CanvasLayout.h"
#include "engine/ComponentCast.h"
#include "engine/GameObject.h"
#include "engine/Hash.h"
#include "engine/UIGraphic.h"
#include "engine/UIImage.h"
#include "engine/UIRect.h"
#include "engine/UISlider.h"
#include "engine/UIText.h"
#include "engine/sdl/SdlSpriteBlitter.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTextureBank.h"

namespace engine {
namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A picture drawn in its own colour: the vertex colour counts relative to that colour, so an
// effect can still darken it (a shadow) although it cannot make it brighter.
float Relative(float v, float drawnIn) {
    return drawnIn > 0 ? v / drawnIn : 1.0f;
}

// Element units to screen pixels. Nodes place elements by translation, rotation and scale, so three
// points give the whole map.
struct ElementToScreen {
    Vector2 origin, ex, ey;
    float scale;
    int width, height, top;

    ElementToScreen(const GameObject& element, int w, int h, int t)
        : scale(CanvasLayout::Scale(w, h)), width(w), height(h), top(t) {
        const Canvas* canvas = CanvasLayout::CanvasOf(element);
        origin = CanvasLayout::ToCanvas(element, canvas, {0, 0});
        ex = CanvasLayout::ToCanvas(element, canvas, {1, 0}) - origin;
        ey = CanvasLayout::ToCanvas(element, canvas, {0, 1}) - origin;
    }
    // On whole pixels: the software renderer blits an upright quad as a rectangle, cutting each
    // corner to a pixel on its own, so two pieces meant to meet would leave a hairline or overlap.
    // Snapped, edges that meet in the layout meet on the screen, within an element and between two.
    SDL_FPoint operator()(Vector2 p) const {
        const Vector2 c = origin + ex * p.x + ey * p.y;
        return {std::round(width / 2.0f + c.x * scale),
                std::round(top + height - (height / 2.0f + c.y * scale))};
    }
};

} // namespace

SdlCanvasPainter::SdlCanvasPainter(SDL_Renderer* renderer, SdlTextureBank& bank, SdlTextCache& text)
    : renderer_(renderer), bank_(bank), text_(text) {}

void SdlCanvasPainter::Begin(int w, int h, int top) {
    width_ = w;
    height_ = h;
    top_ = top;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    blitter_.Trim();
    // A graphic not drawn last frame has gone or is hidden: its kept mesh goes.
    std::erase_if(kept_, [](const auto& e) { return !e.second.seen; });
    for (auto& [graphic, kept] : kept_)
        kept.seen = false;
}

void SdlCanvasPainter::Add(std::span<const Element> elements, const Tints& tints) {
    for (const Element& e : elements) {
        if (e.graphic) AddGraphic(*e.graphic, tints);
        if (e.slider) AddSlider(*e.slider);
    }
}

void SdlCanvasPainter::Submit(std::span<const SDL_Rect> within) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (within.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        const SDL_Rect screen{0, 0, width_, top_ + height_};
        for (const Batch& b : batches_)
            Draw(b, screen);
        return;
    }
    for (const SDL_Rect& r : within) {
        SDL_RenderSetClipRect(renderer_, &r);
        for (const Batch& b : batches_)
            if (SDL_HasIntersection(&b.bounds, &r)) Draw(b, r);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlCanvasPainter::Draw(const Batch& b, const SDL_Rect& clip) {
    if (DrawOnScreen(b, clip)) return;
    SDL_RenderGeometry(renderer_, b.texture, vertices_.data() + b.firstVertex, b.vertexCount,
                       indices_.data() + b.firstIndex, b.indexCount);
}

// The batch as one upright quad on whole pixels, its triangles starting at its top-left corner
// (turning either way), one colour: what SDL draws as a rectangle. Its corners clockwise from the
// top-left, or false.
bool SdlCanvasPainter::UprightQuad(const Batch& b, SDL_Vertex (&quad)[4]) const {
    if (b.vertexCount != 4 || b.indexCount != 6 || !SdlSpriteBlitter::Supports(screenSurface_) ||
        SDL_GetRenderTarget(renderer_))
        return false;
    const int* t = &indices_[std::size_t(b.firstIndex)];
    if (t[0] != t[3] || t[2] != t[4]) return false;
    const SDL_Vertex* v = vertices_.data() + b.firstVertex;
    quad[0] = v[t[0]];
    quad[1] = v[t[1]];
    quad[2] = v[t[2]];
    quad[3] = v[t[5]];
    if (quad[1].position.x == quad[0].position.x) std::swap(quad[1], quad[3]);
    const SDL_FPoint a = quad[0].position, right = quad[1].position, c = quad[2].position,
                     left = quad[3].position;
    const SDL_Color k = quad[0].color;
    const auto same = [&](const SDL_Vertex& w) {
        return w.color.r == k.r && w.color.g == k.g && w.color.b == k.b && w.color.a == k.a;
    };
    const auto whole = [](float f) { return f == std::floor(f) && std::abs(f) < 1e6f; };
    return right.y == a.y && right.x == c.x && left.x == a.x && left.y == c.y && c.x > a.x && c.y > a.y &&
           whole(a.x) && whole(a.y) && whole(c.x) && whole(c.y) && std::all_of(v, v + 4, same);
}

// SDL fills a flat rectangle as a blended rectangle and blits a picture over the whole of one;
// our loops do the same arithmetic.
bool SdlCanvasPainter::DrawOnScreen(const Batch& b, const SDL_Rect& clip) {
    SDL_Vertex quad[4];
    if (!UprightQuad(b, quad)) return false;
    const SDL_Rect rect{int(quad[0].position.x), int(quad[0].position.y),
                        int(quad[2].position.x - quad[0].position.x),
                        int(quad[2].position.y - quad[0].position.y)};
    if (!b.texture) {
        // What SDL has queued must reach the surface before our loop writes to it.
        SDL_RenderFlush(renderer_);
        return SdlSpriteBlitter::BlendFill(screenSurface_, clip, rect, quad[0].color);
    }
    const auto at = [](const SDL_Vertex& v, float u, float w) {
        return v.tex_coord.x == u && v.tex_coord.y == w;
    };
    if (!b.picture || !at(quad[0], 0, 0) || !at(quad[1], 1, 0) || !at(quad[2], 1, 1) || !at(quad[3], 0, 1))
        return false;
    SDL_RenderFlush(renderer_);
    return blitter_.Blit(screenSurface_, clip, rect, *b.picture, quad[0].color);
}

void SdlCanvasPainter::AddGraphic(UIGraphic& graphic, const Tints& tints) {
    const GameObject& element = graphic.gameObject();
    const float fade = CanvasLayout::FadeAlpha(element);
    if (fade <= 0) return;
    SDL_Texture* texture = nullptr;
    const Image* picture = nullptr;
    const SdlTextCache::Label* label = nullptr;
    if (auto* image = ComponentCast<UIImage>::From(&graphic)) {
        texture = bank_.art(image->texture);
        picture = bank_.image(image->texture);
    } else if (auto* text = ComponentCast<UIText>::From(&graphic)) {
        label = text_.Get(*text);
        if (!label) return;
        texture = label->texture;
    }
    mesh_.Clear();
    graphic.PopulateMesh(mesh_);
    const UIMesh& mesh = Reworked(graphic, mesh_);
    Color multiply{1, 1, 1, fade};
    if (auto it = tints.find(&graphic); it != tints.end()) multiply = Times(multiply, it->second);
    const std::size_t before = batches_.size();
    Emit(mesh, element, texture, multiply, label ? &label->color : nullptr, label ? label->serial : 0);
    if (picture && batches_.size() > before) batches_.back().picture = picture;
}

// The graphic's own mesh is a quad or so and cheap to make; its effects (a shadow's copies, a cut
// around a mask) are what is kept.
const UIMesh& SdlCanvasPainter::Reworked(const UIGraphic& graphic, UIMesh& mesh) {
    effects_.clear();
    for (const auto& c : graphic.gameObject().components())
        if (auto* effect = ComponentCast<UIMeshEffect>::From(c.get());
            effect && effect->alive() && effect->enabled())
            effects_.push_back(effect);
    if (effects_.empty()) return mesh;
    Hash key;
    key.AddBytes(mesh.vertices.data(), mesh.vertices.size() * sizeof(UIVertex));
    key.AddBytes(mesh.indices.data(), mesh.indices.size() * sizeof(int));
    bool keepable = true;
    for (const UIMeshEffect* effect : effects_) {
        const std::optional<std::uint64_t> inputs = effect->InputsKey();
        keepable = keepable && inputs.has_value();
        key.Add(effect).Add(inputs.value_or(0));
    }
    KeptMesh* kept = nullptr;
    if (keepable) {
        kept = &kept_[&graphic];
        kept->seen = true;
        if (kept->key == key.value()) return kept->mesh;
    }
    ++meshesReworked_;
    for (UIMeshEffect* effect : effects_)
        effect->ModifyMesh(mesh);
    if (!kept) return mesh;
    kept->key = key.value();
    kept->mesh = mesh;
    return kept->mesh;
}

void SdlCanvasPainter::AddSlider(UISlider& slider) {
    const GameObject& element = slider.gameObject();
    const UIRect* rect = element.GetComponent<UIRect>();
    const float fade = CanvasLayout::FadeAlpha(element) * (slider.interactable ? 1.0f : 0.5f);
    if (!rect || fade <= 0) return;
    const Rect r = rect->LocalRect();
    const float t = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    const float barHeight = r.height * 0.4f;
    const float barY = r.y + (r.height - barHeight) / 2;
    const Color multiply{1, 1, 1, fade};
    mesh_.Clear();
    mesh_.AddQuad({r.x, barY, r.width, barHeight}, slider.trackColor);
    if (t > 0) mesh_.AddQuad({r.x, barY, r.width * t, barHeight}, slider.fillColor);
    Emit(mesh_, element, nullptr, multiply, nullptr);
    mesh_.Clear();
    mesh_.AddQuad({r.x + r.width * t - r.height / 2, r.y, r.height, r.height}, slider.handleColor);
    Emit(mesh_, element, bank_.disc(), multiply, nullptr);
}

void SdlCanvasPainter::Emit(const UIMesh& mesh, const GameObject& element, SDL_Texture* texture,
                            Color multiply, const Color* drawnIn, std::uint64_t picture) {
    if (mesh.indices.empty()) return;
    const ElementToScreen toScreen(element, width_, height_, top_);
    const int firstVertex = static_cast<int>(vertices_.size()),
              firstIndex = static_cast<int>(indices_.size());
    for (const UIVertex& v : mesh.vertices) {
        Color c = Times(v.color, multiply);
        if (drawnIn)
            c = {Relative(c.r, drawnIn->r), Relative(c.g, drawnIn->g), Relative(c.b, drawnIn->b), c.a};
        vertices_.push_back(
            {toScreen(v.position), {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}, {v.uv.x, v.uv.y}});
    }
    Batch batch{texture,
                firstVertex,
                static_cast<int>(mesh.vertices.size()),
                firstIndex,
                static_cast<int>(mesh.indices.size()),
                {},
                0,
                &element};
    const auto drawn = vertices_.begin() + firstVertex;
    const bool transparent =
        std::all_of(drawn, vertices_.end(), [](const SDL_Vertex& v) { return v.color.a == 0; });
    batch.bounds = BoundsOf(batch);
    const SDL_Rect screen{0, 0, width_, top_ + height_};
    if (transparent || !SDL_HasIntersection(&batch.bounds, &screen)) {
        vertices_.resize(std::size_t(firstVertex));
        return;
    }
    indices_.insert(indices_.end(), mesh.indices.begin(), mesh.indices.end());
    StartQuadsTopLeft(batch);
    batch.look = LookOf(batch, picture);
    batches_.push_back(batch);
}

SDL_FRect SdlCanvasPainter::BoxOf(const GameObject& element) const {
    const UIRect* rect = element.GetComponent<UIRect>();
    if (!rect) return {};
    const Rect r = rect->LocalRect();
    const ElementToScreen toScreen(element, width_, height_, top_);
    float x0 = 1e6f, x1 = -1e6f, y0 = 1e6f, y1 = -1e6f;
    for (const Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x, r.y + r.height},
                                 Vector2{r.x + r.width, r.y + r.height}}) {
        const SDL_FPoint p = toScreen(corner);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Its pixels' bounds, with a pixel of margin: the rasteriser rounds.
SDL_Rect SdlCanvasPainter::BoundsOf(const Batch& batch) const {
    // Far past any screen, and safe to turn into int.
    const auto safe = [](float v) { return std::isfinite(v) ? std::clamp(v, -1e6f, 1e6f) : 0.0f; };
    float x0 = 1e6f, x1 = -1e6f, y0 = 1e6f, y1 = -1e6f;
    for (int i = 0; i < batch.vertexCount; ++i) {
        const SDL_FPoint& p = vertices_[std::size_t(batch.firstVertex + i)].position;
        x0 = std::min(x0, safe(p.x));
        x1 = std::max(x1, safe(p.x));
        y0 = std::min(y0, safe(p.y));
        y1 = std::max(y1, safe(p.y));
    }
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left, static_cast<int>(std::ceil(y1)) + 1 - top};
}

// The triangles, the picture drawn and, for a label, which picture of it: a texture let go may be
// made again at the same address with other pixels.
std::uint64_t SdlCanvasPainter::LookOf(const Batch& batch, std::uint64_t picture) const {
    return Hash()
        .AddBytes(vertices_.data() + batch.firstVertex, std::size_t(batch.vertexCount) * sizeof(SDL_Vertex))
        .AddBytes(indices_.data() + batch.firstIndex, std::size_t(batch.indexCount) * sizeof(int))
        .Add(batch.texture)
        .Add(picture)
        .value();
}

// The software renderer blits a quad as a rectangle only when its first vertex is the top-left
// corner; otherwise it rasterises two triangles, many times slower. The mesh's quads start at the
// bottom-left, so each flat, upright quad is turned to start at its top-left corner: the same
// pixels, since its colour is uniform.
void SdlCanvasPainter::StartQuadsTopLeft(const Batch& batch) {
    const SDL_Vertex* vertices = vertices_.data() + batch.firstVertex;
    const auto same = [](const SDL_Color& a, const SDL_Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    for (int i = 0; i + 6 <= batch.indexCount; i += 6) {
        int* t = &indices_[std::size_t(batch.firstIndex + i)];
        if (t[0] != t[3] || t[2] != t[4]) continue;
        const int q[4] = {t[0], t[1], t[2], t[5]};
        if (std::any_of(q, q + 4, [&](int k) { return k < 0 || k >= batch.vertexCount; })) continue;
        const SDL_Vertex* v[4] = {&vertices[q[0]], &vertices[q[1]], &vertices[q[2]], &vertices[q[3]]};
        const bool upright = (v[0]->position.x == v[1]->position.x || v[0]->position.y == v[1]->position.y) &&
                             (v[1]->position.x == v[2]->position.x || v[1]->position.y == v[2]->position.y);
        if (!upright || !same(v[0]->color, v[1]->color) || !same(v[0]->color, v[2]->color) ||
            !same(v[0]->color, v[3]->color))
            continue;
        int first = 0;
        for (int k = 1; k < 4; ++k)
            if (v[k]->position.x + v[k]->position.y < v[first]->position.x + v[first]->position.y) first = k;
        const int r[4] = {q[first], q[(first + 1) % 4], q[(first + 2) % 4], q[(first + 3) % 4]};
        t[0] = t[3] = r[0];
        t[1] = r[1];
        t[2] = t[4] = r[2];
        t[5] = r[3];
    }
}

} // namespace engine
