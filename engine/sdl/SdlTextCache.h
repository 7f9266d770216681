#pragma once
// Text labels as textures. Each label's picture is kept under the label's handle and made again
// only when its text, pixel size, weight or colour changes. The picture is drawn in the label's
// own colour rather than white: the software renderer blends an untinted texture about five times
// faster than a tinted one, and a label's colour changes far less often than it is drawn.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class UIText;

class SdlTextCache {
  public:
    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        Color color;              // the colour the picture was drawn in (alpha 1)
        std::uint64_t serial = 0; // which picture: a new one for every picture made
    };

    SdlTextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont, float scale);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // Canvas units to pixels for this frame (the canvas scale on the current screen).
    void BeginFrame(float scale);
    // Forgets the pictures of labels that are gone or have not been drawn for a while.
    void EndFrame();

    // None when the text is empty or the font is missing.
    const Label* Get(const UIText& text);
    // The size of a text in canvas units, measured with the font at its drawn pixel size.
    Vector2 Measure(const std::string& text, float fontSize, bool bold);

    // Texts whose size is kept; never more than a few thousand.
    std::size_t measuredCount() const { return measured_.size(); }
    // Fonts open now: one a pixel size and weight drawn or measured in the last few seconds.
    std::size_t fontsOpen() const { return fonts_.size(); }
    // Textures made so far: a label seen again unchanged makes none.
    std::uint64_t texturesMade() const { return made_; }
    // After a device reset: every picture is made again when next drawn.
    void DropTextures();
    bool fontsFound() const { return fontsFound_; }

  private:
    struct Entry {
        Handle owner;
        std::string text;
        int pixels = 0;
        bool bold = false;
        std::uint32_t rgb = 0;
        Label label;
        // The picture in the colour before: a label blinking between two colours (the title) is
        // not drawn by the font again at every blink.
        Label spare;
        std::uint32_t spareRgb = 0;
        std::uint64_t lastUse = 0;
    };
    struct OpenFont {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };
    int PixelSize(float fontSize) const;
    TTF_Font* Font(int pixels, bool bold);
    void CloseFonts(bool all);
    bool Render(Entry& e, TTF_Font* font, Color color);
    static void Destroy(Entry& e);

    SDL_Renderer* renderer_;
    std::string regular_, bold_;
    float scale_;
    bool fontsFound_ = true;
    // Each holds its glyphs and shaping tables, about 200 KB: a text that shrinks to fit tries sizes
    // it never draws at.
    std::map<std::pair<int, bool>, OpenFont> fonts_;
    std::unordered_map<std::uint32_t, Entry> labels_;   // by handle index
    std::unordered_map<std::string, Vector2> measured_; // pixels, by size, weight and text
    std::uint64_t frame_ = 0;
    std::uint64_t made_ = 0;
};

} // namespace engine
