/*
 * Turns a label's text into a texture and measures text, with SDL_ttf fonts opened on demand and
 * kept by pixel size and weight. BeginFrame advances frame_, the clock behind every lastUse, and
 * sets the scale that turns canvas units into pixels. Get and Measure then share the same open
 * fonts; Get draws a picture only when neither the kept one nor its spare fits. EndFrame lets go
 * of fonts and pictures left unused for kForgetAfterFrames.
 */
#include "engine/sdl/SdlTextCache.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/UIText.h"
#include "engine/sdl/SdlTextureCount.h"

namespace engine {
namespace {

constexpr std::size_t kMaxFonts = 32;
constexpr std::size_t kMaxMeasured = 4096;
constexpr std::uint64_t kForgetAfterFrames = 600;

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Alpha is left out, so a label that only fades keeps its picture.
std::uint32_t Rgb(Color c) {
    return std::uint32_t(Byte(c.r)) << 16 | std::uint32_t(Byte(c.g)) << 8 | Byte(c.b);
}

std::size_t LineCount(const std::string& text) {
    return 1 + std::size_t(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont, float scale)
    : renderer_(renderer), regular_(std::move(regularFont)), bold_(std::move(boldFont)), scale_(scale) {
    if (TTF_Init() != 0) {
        Log::Write(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
        fontsFound_ = false;
    }
}

// Open fonts must be closed before TTF_Quit, and the renderer must still exist while the textures
// are destroyed.
SdlTextCache::~SdlTextCache() {
    DropTextures();
    CloseFonts(true);
    TTF_Quit();
}

void SdlTextCache::CloseFonts(bool all) {
    std::erase_if(fonts_, [&](auto& entry) {
        if (!all && frame_ - entry.second.lastUse < kForgetAfterFrames) return false;
        TTF_CloseFont(entry.second.font);
        return true;
    });
}

void SdlTextCache::BeginFrame(float scale) {
    ++frame_;
    if (scale > 0 && scale != scale_) {
        scale_ = scale;
        measured_.clear();
    }
    // No font pointer is kept outside fonts_ between calls, so all can be closed here; Font opens
    // the sizes still wanted again.
    if (fonts_.size() > kMaxFonts) CloseFonts(true);
    if (measured_.size() > kMaxMeasured) measured_.clear();
}

void SdlTextCache::EndFrame() {
    // The sweep runs at every 60th frame: a font last used at frame 100 survives frame 660 (560
    // frames idle) and is closed at 720 (620).
    if (frame_ % 60 != 0) return;
    CloseFonts(false);
    for (auto it = labels_.begin(); it != labels_.end();) {
        Entry& e = it->second;
        if (ObjectTable::Resolve(e.owner) && frame_ - e.lastUse < kForgetAfterFrames) {
            ++it;
            continue;
        }
        Destroy(e);
        it = labels_.erase(it);
    }
}

void SdlTextCache::DropTextures() {
    for (auto& [key, e] : labels_)
        Destroy(e);
    labels_.clear();
}

void SdlTextCache::Destroy(Entry& e) {
    if (e.label.texture) SDL_DestroyTexture(e.label.texture);
    if (e.spare.texture) SDL_DestroyTexture(e.spare.texture);
    e.label = e.spare = {};
}

// A size of 15 at scale 1.5 is 22.5, which rounds to 23; the clamp keeps at least one pixel.
int SdlTextCache::PixelSize(float fontSize) const {
    return std::clamp(static_cast<int>(std::lround(fontSize * scale_)), 1, 1024);
}

TTF_Font* SdlTextCache::Font(int pixels, bool bold) {
    if (!fontsFound_) return nullptr;
    const auto key = std::make_pair(pixels, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUse = frame_;
        return it->second.font;
    }
    TTF_Font* font = TTF_OpenFont((bold ? bold_ : regular_).c_str(), pixels);
    if (!font) {
        // One line, then labels are left out rather than the log flooded every frame.
        Log::Write(std::string("text: cannot open font: ") + TTF_GetError());
        fontsFound_ = false;
        return nullptr;
    }
    fonts_[key] = {font, frame_};
    return font;
}

// A size measured before needs no font.
Vector2 SdlTextCache::Measure(const std::string& text, float fontSize, bool bold) {
    const int pixels = PixelSize(fontSize);
    std::string key = std::to_string(pixels) + (bold ? "b:" : "r:") + text;
    if (scale_ > 0)
        if (auto it = measured_.find(key); it != measured_.end()) return it->second * (1 / scale_);
    TTF_Font* font = Font(pixels, bold);
    // Without a font, a guess from the byte count: ten bytes at size 20 give 110 by 24 canvas
    // units.
    if (!font || scale_ <= 0) return {0.55f * fontSize * float(text.size()), 1.2f * fontSize};
    int widest = 0;
    std::size_t start = 0;
    const std::size_t lines = LineCount(text);
    // Looping by line count keeps a trailing newline as an empty last line, and stops before start
    // passes the text's size, where substr would throw.
    for (std::size_t i = 0; i < lines; ++i) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text.substr(start, end - start).c_str(), &w, &h);
        widest = std::max(widest, w);
        start = end + 1;
    }
    const int height = TTF_FontHeight(font) + int(lines - 1) * TTF_FontLineSkip(font);
    // Bounded here as well as at a frame's start: a headless run measures (a clock, a growing
    // count) but draws no frame, and would keep every text it ever measured.
    if (measured_.size() >= kMaxMeasured) measured_.clear();
    const Vector2 measured{float(widest), float(height)};
    measured_.emplace(std::move(key), measured);
    return measured * (1 / scale_);
}

const SdlTextCache::Label* SdlTextCache::Get(const UIText& text) {
    if (text.text.empty()) return nullptr;
    const int pixels = PixelSize(text.ShownFontSize());
    TTF_Font* font = Font(pixels, text.bold);
    if (!font) return nullptr;
    Entry& e = labels_[text.handle().index];
    // An index can pass to another label; the whole handle tells them apart, and the old owner's
    // pictures are destroyed before the entry is cleared.
    if (e.owner != text.handle()) {
        Destroy(e);
        e = Entry{};
        e.owner = text.handle();
    }
    e.lastUse = frame_;
    const std::uint32_t rgb = Rgb(text.color);
    const bool sameWords =
        e.label.texture && e.text == text.text && e.pixels == pixels && e.bold == text.bold;
    if (sameWords && e.rgb != rgb) {
        // Back to the colour before, or on to a new one with this one kept as the one before.
        std::swap(e.label, e.spare);
        std::swap(e.rgb, e.spareRgb);
        // With red shown and blue spare, asking for blue returns here without drawing; asking for
        // green leaves red as the spare and Render replaces blue. The texture test matters since
        // an empty spare has rgb 0, which equals black.
        if (e.label.texture && e.rgb == rgb) return &e.label;
        if (!Render(e, font, text.color)) return nullptr;
        e.rgb = rgb;
        return &e.label;
    }
    if (!sameWords) {
        Destroy(e);
        e.text = text.text;
        e.pixels = pixels;
        e.bold = text.bold;
        e.rgb = rgb;
        if (!Render(e, font, text.color)) return nullptr;
    }
    return &e.label;
}

bool SdlTextCache::Render(Entry& e, TTF_Font* font, Color color) {
    if (e.label.texture) SDL_DestroyTexture(e.label.texture);
    e.label = {};
    const SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), 255};
    // A wrap width of 0 breaks lines at newlines only.
    SDL_Surface* surface = LineCount(e.text) > 1 ? TTF_RenderUTF8_Blended_Wrapped(font, e.text.c_str(), c, 0)
                                                 : TTF_RenderUTF8_Blended(font, e.text.c_str(), c);
    if (!surface) return false;
    e.label.texture = SdlTextureCount::FromSurface(renderer_, surface);
    e.label.width = surface->w;
    e.label.height = surface->h;
    e.label.color = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
    SDL_FreeSurface(surface);
    // With no texture kept, the next Get finds sameWords false and tries again.
    if (!e.label.texture) return false;
    SDL_SetTextureBlendMode(e.label.texture, SDL_BLENDMODE_BLEND);
    e.label.serial = ++made_;
    return true;
}

} // namespace engine
