/*
 * Draws the test adverts over the game once per frame, with Draw choosing between a full-screen
 * advert, a loaded banner, the reserved empty strip and nothing. Strips are identified by a
 * number, the look, kept in lastLook, so a strip that is still on the screen is not painted again
 * and a changed one first has the game's picture drawn afresh under it. Rectangles come from
 * AdLayout with y upwards and pass through ToSdl before they reach the Fill, Outline, Quad, Line
 * and Text helpers. Words are rendered once per size and colour into cached textures, which are
 * dropped when unused for a while or when the render device is reset.
 */
#include "engine/sdl/SdlAdOverlay.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <unordered_map>

#include "engine/CanvasLayout.h"
#include "engine/Hash.h"
#include "engine/Log.h"
#include "engine/ads/AdLayout.h"
#include "engine/ads/AdNetwork.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTextureCount.h"
#include "engine/sdl/SdlVideo.h"

namespace engine {
namespace {

constexpr SDL_Color kBackground{24, 18, 40, 255};
constexpr SDL_Color kMarking{250, 204, 21, 255}; // the yellow of everything that says "test"
constexpr SDL_Color kDark{20, 20, 20, 255};
constexpr SDL_Color kText{240, 240, 240, 255};
constexpr SDL_Color kQuiet{170, 168, 190, 255};
constexpr SDL_Color kControl{62, 54, 88, 255};
constexpr SDL_Color kBanner{31, 26, 46, 255};

// What was drawn last frame, as far as the screen under it goes.
constexpr std::uint64_t kDrewNothing = 0;
// Looks above this value belong to strips, and Draw tests `lastLook > kDrewAdvert` to learn that a
// strip was up last frame.
constexpr std::uint64_t kDrewAdvert = 1;

// Counted in calls of Draw that got as far as drawing, not in time: at 60 frames a second it is
// two seconds.
constexpr std::uint64_t kForgetTextAfterFrames = 120;

std::uint64_t StripLook(std::initializer_list<std::uint64_t> values) {
    Hash h;
    for (const std::uint64_t v : values)
        h.Add(v);
    // A hash that happens to be 0 or 1 would read as "nothing" or "advert", so it is lifted to 2,
    // the lowest value a strip can have.
    return std::max<std::uint64_t>(h.value(), kDrewAdvert + 1);
}

// Index and generation together tell one loaded banner from the next. The screen size is part of
// the look, so a resize counts as a change and the strip is drawn again.
std::uint64_t BannerLook(const AdNetwork::Banner& banner, int width, int height) {
    return StripLook({std::uint64_t(banner.ad.index), std::uint64_t(banner.ad.generation),
                      std::uint64_t(banner.edge), std::uint64_t(width), std::uint64_t(height)});
}

// The empty strip has no advert behind it: ~0 stands where a banner's handle would.
std::uint64_t EmptyStripLook(const ReservedBannerStrip& strip, int width, int height) {
    return StripLook(
        {~std::uint64_t(0), std::uint64_t(strip.edge), std::uint64_t(width), std::uint64_t(height)});
}

// Components outside 0 to 1 are clamped before the conversion, since a float beyond the range of
// Uint8 has no defined result. 0.5 becomes 127.5 and rounds to 128.
SDL_Color Bytes(Color c) {
    const auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// SDL may call an event watch on whichever thread adds the event, so this only raises an atomic
// flag and leaves the textures to the next Draw. SDL ignores the value a watch returns.
int SDLCALL WatchDeviceReset(void* userdata, SDL_Event* event) {
    if (event->type == SDL_RENDER_DEVICE_RESET) static_cast<std::atomic<bool>*>(userdata)->store(true);
    return 0;
}

} // namespace

struct SdlAdOverlay::Impl {
    // A rendered text and its size in pixels. The texture belongs to the entry in `labels` and
    // must be destroyed before the entry is erased, as the struct has no destructor.
    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUse = 0;
    };

    // Both are borrowed and must outlive the overlay, whose textures belong to the video's SDL
    // renderer.
    SdlVideo& video;
    SdlRenderer& renderer;
    SdlAdOverlaySettings settings;
    SDL_Renderer* sdl;
    int width = 0, height = 0;
    float unit = 1; // pixels per interface reference unit
    bool ttfStarted = false;
    // Goes false at the first font that fails to open and stays so, which stops further attempts
    // at any size.
    bool fontsFound = true;
    std::map<int, TTF_Font*> fonts;
    // Keyed by pixel size, colour and words, as LabelFor builds the key.
    std::unordered_map<std::string, Label> labels;
    std::uint64_t frame = 0;
    // Either kDrewNothing, kDrewAdvert or the look of the strip left on the screen.
    std::uint64_t lastLook = kDrewNothing;
    std::atomic<bool> deviceLost{false};

    // A failed TTF_Init costs only the words, since Font then returns null and Text draws nothing.
    // The watch keeps the address of deviceLost, so an Impl must stay where it was built, which
    // the unique_ptr that holds it ensures.
    Impl(SdlVideo& v, SdlRenderer& r, SdlAdOverlaySettings s)
        : video(v), renderer(r), settings(std::move(s)), sdl(v.renderer()) {
        ttfStarted = TTF_Init() == 0;
        if (!ttfStarted) Log::Write(std::string("adverts: cannot start SDL_ttf: ") + TTF_GetError());
        SDL_AddEventWatch(WatchDeviceReset, &deviceLost);
    }

    // The watch goes first because it points into this object. Fonts must be closed before
    // TTF_Quit, which is called only to match a TTF_Init that succeeded.
    ~Impl() {
        SDL_DelEventWatch(WatchDeviceReset, &deviceLost);
        DropLabels();
        for (auto& [size, font] : fonts)
            TTF_CloseFont(font);
        if (ttfStarted) TTF_Quit();
    }

    bool Draw(World& world, const AdNetwork& network);
    void DrawAdvert(const AdNetwork::ShownAdvert& shown);
    void DrawBanner(const AdNetwork::Banner& banner);
    void DrawEmptyStrip(const ReservedBannerStrip& strip);
    bool DrawnOver(const Rect& strip) const;
    void DrawCountdown(const AdNetwork::ShownAdvert& shown, const Rect& where);
    void DrawCloseControl(const Rect& where);
    void DrawHazardBand(SDL_FRect band);

    // Layout rectangles measure y upwards from the bottom, SDL downwards from the top. In a screen
    // 1000 high, a rectangle at y 900 and 100 high gets the SDL y 1000 - (900 + 100) = 0, the top
    // edge.
    SDL_FRect ToSdl(const Rect& r) const {
        return {r.x, float(height) - (r.y + r.height), r.width, r.height};
    }
    void Fill(const SDL_FRect& r, SDL_Color c);
    void Outline(const SDL_FRect& r, float thickness, SDL_Color c);
    void Quad(const SDL_FPoint (&corners)[4], SDL_Color c);
    void Line(SDL_FPoint from, SDL_FPoint to, float thickness, SDL_Color c);
    // The text centred on the point, at most `maxWidth` wide (a long text is drawn smaller).
    void Text(const std::string& text, float pixels, SDL_Color c, SDL_FPoint centre, float maxWidth);
    const Label* LabelFor(const std::string& text, int pixels, SDL_Color c);
    TTF_Font* Font(int pixels);
    void DropLabels();
    void ForgetOldLabels();
};

bool SdlAdOverlay::Impl::Draw(World& world, const AdNetwork& network) {
    // Reading and clearing the flag in one step keeps a reset that arrives meanwhile for the next
    // frame. The labels are rendered again as they are asked for.
    if (deviceLost.exchange(false)) DropLabels();
    const PixelSize size = video.drawableSize();
    width = size.width;
    height = size.height;
    // A window without pixels leaves the frame count and lastLook as they were.
    if (width <= 0 || height <= 0) return false;
    bool drew = true;
    unit = CanvasLayout::Scale(width, height);
    ++frame;
    // A clip left by earlier drawing would cut the advert or the strip.
    SDL_RenderSetClipRect(sdl, nullptr);
    if (const AdNetwork::ShownAdvert* shown = network.shown()) {
        DrawAdvert(*shown);
        // It covered everything: the game's next picture is drawn in full, not only what changed.
        renderer.RedrawNextFrame();
        // Marks the screen as holding no strip, so a banner that follows the advert is painted
        // even if it is the one shown before it.
        lastLook = kDrewAdvert;
    } else {
        const auto banner = network.banner();
        // A loaded banner takes precedence over the reserved strip, so at most one of the two is
        // drawn in a frame.
        const ReservedBannerStrip* empty = !banner && settings.reserved ? &*settings.reserved : nullptr;
        std::uint64_t look = kDrewNothing;
        Rect strip{};
        if (banner) {
            look = BannerLook(*banner, width, height);
            strip = AdLayout::Banner(banner->size, banner->edge, width, height);
        } else if (empty) {
            look = EmptyStripLook(*empty, width, height);
            strip = AdLayout::Banner(empty->size, empty->edge, width, height);
        }
        // The strip drawn last frame may still be on a screen the renderer left as it was.
        if (look != lastLook && lastLook > kDrewAdvert) {
            // Wipes the old strip by drawing the game again under it. The request has to come
            // before Render, which otherwise leaves alone a frame it has already drawn.
            renderer.RedrawNextFrame();
            renderer.Render(world);
        }
        // The screen still shows the strip unless the game's picture drew over it (a GPU's, when it
        // drew, drew all of it).
        const bool kept = look != kDrewNothing && look == lastLook && !DrawnOver(strip);
        lastLook = look;
        // A strip that was kept counts as nothing drawn, so Draw returns false for it.
        drew = look != kDrewNothing && !kept;
        // A GPU's back buffer holds no earlier frame: the strip is drawn over this one, drawn whole.
        if (drew && !video.software() && !renderer.PresentDue()) {
            renderer.RedrawNextFrame();
            renderer.Render(world);
        }
        if (drew && banner) DrawBanner(*banner);
        if (drew && empty) DrawEmptyStrip(*empty);
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    // Runs after the drawing, so texts used in this frame have age zero and stay.
    ForgetOldLabels();
    return drew;
}

// Paints from back to front: the opaque background first, then frame, band and words, and the two
// controls last so that nothing covers them. Sizes scale with `unit`, with a floor in pixels where
// a thin line could vanish: at unit 0.5 the frame is 7 pixels, at 0.1 it is 4 and not 1.4.
void SdlAdOverlay::Impl::DrawAdvert(const AdNetwork::ShownAdvert& shown) {
    const AdScreenLayout layout = AdLayout::FullScreen(width, height);
    Fill(ToSdl(layout.screen), kBackground);
    Outline(ToSdl(layout.screen), std::max(4.0f, 14 * unit), kMarking);
    // Already in SDL coordinates, along the bottom edge: at height 1000 and unit 0.5 it starts at
    // y 986 and is 14 high.
    DrawHazardBand({0, float(height) - 28 * unit, float(width), 28 * unit});

    const SDL_FRect title = ToSdl(layout.title);
    Text("TEST ADVERT", title.h * 0.62f, kMarking, {title.x + title.w / 2, title.y + title.h / 2}, title.w);
    const bool rewarded = shown.kind == AdKind::Rewarded;
    // An amount of 50 with the type "coins" reads "50 coins"; without a positive amount or a type
    // it falls back to "the reward".
    const std::string reward = shown.reward.amount > 0 && !shown.reward.type.empty()
                                   ? std::to_string(shown.reward.amount) + " " + shown.reward.type
                                   : std::string("the reward");
    std::string what = "Close it whenever you like";
    if (rewarded)
        what = shown.rewardEarned ? "Reward earned: " + reward : "Watch it to the end for " + reward;
    const SDL_FRect line = ToSdl(layout.caption);
    const float x = line.x + line.w / 2, y = line.y + line.h / 2;
    Text(rewarded ? "Rewarded advert" : "Interstitial advert", line.h * 0.5f, kText, {x, y}, line.w);
    // The lines stack downwards from the caption by multiples of its height, y growing down in
    // SDL.
    Text(what, line.h * 0.42f, kText, {x, y + line.h}, line.w);
    if (rewarded && !shown.rewardEarned)
        Text("Closing it early earns nothing", line.h * 0.36f, kQuiet, {x, y + line.h * 1.9f}, line.w);
    const SDL_FRect footer = ToSdl(layout.footer);
    Text("Local advertising network, ad unit " + shown.unit, footer.h * 0.45f, kQuiet,
         {footer.x + footer.w / 2, footer.y + footer.h / 2}, footer.w);

    DrawCountdown(shown, layout.countdown);
    DrawCloseControl(layout.close);
}

void SdlAdOverlay::Impl::DrawCountdown(const AdNetwork::ShownAdvert& shown, const Rect& where) {
    const SDL_FRect box = ToSdl(where);
    Fill(box, kControl);
    Outline(box, std::max(2.0f, 5 * unit), kMarking);
    // Rounds up, so 4.2 seconds show as 5 and 0 appears only when the time is used up. The tiny
    // subtraction absorbs floating-point residue: 2.0000000001 would otherwise show as 3.
    const int seconds = static_cast<int>(std::ceil(shown.secondsLeft() - 1e-9));
    Text(std::to_string(seconds), box.h * 0.5f, kText, {box.x + box.w / 2, box.y + box.h / 2}, box.w * 0.9f);
}

// Drawn for every advert, whatever is left of the countdown. The cross is two diagonals set in by
// 30% of the width on both axes: in a box 100 wide they run from 30 to 70 and are 9 thick.
void SdlAdOverlay::Impl::DrawCloseControl(const Rect& where) {
    const SDL_FRect box = ToSdl(where);
    Fill(box, kControl);
    Outline(box, std::max(2.0f, 5 * unit), kText);
    const float inset = box.w * 0.3f, thickness = std::max(3.0f, box.w * 0.09f);
    Line({box.x + inset, box.y + inset}, {box.x + box.w - inset, box.y + box.h - inset}, thickness, kText);
    Line({box.x + box.w - inset, box.y + inset}, {box.x + inset, box.y + box.h - inset}, thickness, kText);
}

// Yellow and black stripes, the mark of a test.
void SdlAdOverlay::Impl::DrawHazardBand(SDL_FRect band) {
    if (band.h < 1) return;
    Fill(band, kDark);
    // The stripes begin left of the band and lean out past its right end, so the clip trims them
    // to it. Position rounds down and size rounds up.
    const SDL_Rect clip{static_cast<int>(band.x), static_cast<int>(band.y),
                        static_cast<int>(std::ceil(band.w)), static_cast<int>(std::ceil(band.h))};
    SDL_RenderSetClipRect(sdl, &clip);
    const float stripe = band.h;
    // Each stripe leans by the band's height, so the first starts that far to the left to fill the
    // corner. With a height of 28 and a width of 100, x takes -28, 28 and 84; the step of two
    // stripe widths leaves equal dark gaps.
    for (float x = band.x - band.h; x < band.x + band.w; x += 2 * stripe) {
        const SDL_FPoint corners[4] = {{x + band.h, band.y},
                                       {x + band.h + stripe, band.y},
                                       {x + stripe, band.y + band.h},
                                       {x, band.y + band.h}};
        Quad(corners, kMarking);
    }
    // Lifted again here, or the words drawn next would be cut to the band.
    SDL_RenderSetClipRect(sdl, nullptr);
}

void SdlAdOverlay::Impl::DrawBanner(const AdNetwork::Banner& banner) {
    const Rect where = AdLayout::Banner(banner.size, banner.edge, width, height);
    const SDL_FRect strip = ToSdl(where);
    // A strip of less than a pixel is skipped, though Draw still records its look and returns
    // true.
    if (strip.w < 1 || strip.h < 1) return;
    Fill(strip, kBanner);
    // A yellow edge on the side of the game, so the strip reads as not part of it.
    const float edge = std::max(2.0f, strip.h * 0.05f);
    // For a top banner the side of the game is the strip's lower edge: a strip 100 pixels high at
    // the top gets its 5 pixel line at y 95. A bottom banner gets it at its upper edge.
    Fill({strip.x, banner.edge == BannerEdge::Top ? strip.y + strip.h - edge : strip.y, strip.w, edge},
         kMarking);
    Text("TEST BANNER", strip.h * 0.42f, kMarking, {strip.x + strip.w / 2, strip.y + strip.h / 2},
         strip.w * 0.9f);
}

void SdlAdOverlay::Impl::DrawEmptyStrip(const ReservedBannerStrip& reserved) {
    const SDL_FRect strip = ToSdl(AdLayout::Banner(reserved.size, reserved.edge, width, height));
    if (strip.w < 1 || strip.h < 1) return;
    Fill(strip, Bytes(reserved.fill));
    // Whole pixels keep the line crisp: unit 0.5 gives 1.5, rounded to 2, and a very small unit
    // still gives 1.
    const float line = std::max(1.0f, std::round(3 * unit));
    Fill({strip.x, reserved.edge == BannerEdge::Top ? strip.y + strip.h - line : strip.y, strip.w, line},
         Bytes(reserved.line));
}

// Asks about every pixel row the strip touches, even partly: a strip from y 10.4 to 60.2 covers
// rows 10 to 60, so 51 rows from row 10.
bool SdlAdOverlay::Impl::DrawnOver(const Rect& where) const {
    const SDL_FRect strip = ToSdl(where);
    const int first = static_cast<int>(std::floor(strip.y));
    return renderer.DrewOnRows(first, static_cast<int>(std::ceil(strip.y + strip.h)) - first);
}

void SdlAdOverlay::Impl::Fill(const SDL_FRect& r, SDL_Color c) {
    // Without blending the colour replaces what was there, so painting a place twice gives the
    // same result, even with a colour that is not opaque.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(sdl, &r);
}

// The four bars lie inside the rectangle and overlap at its corners, which does no harm because
// Fill does not blend.
void SdlAdOverlay::Impl::Outline(const SDL_FRect& r, float t, SDL_Color c) {
    Fill({r.x, r.y, r.w, t}, c);
    Fill({r.x, r.y + r.h - t, r.w, t}, c);
    Fill({r.x, r.y, t, r.h}, c);
    Fill({r.x + r.w - t, r.y, t, r.h}, c);
}

// The corners must go round the outline in order, since the quad is split along the diagonal from
// corner 0 to corner 2. With no texture, SDL uses the renderer's draw blend mode, which Fill has
// set by the time this is called.
void SdlAdOverlay::Impl::Quad(const SDL_FPoint (&corners)[4], SDL_Color c) {
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {corners[i], c, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl, nullptr, vertices, 4, indices, 6);
}

void SdlAdOverlay::Impl::Line(SDL_FPoint from, SDL_FPoint to, float thickness, SDL_Color c) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::hypot(dx, dy);
    // Points that coincide have no direction, and the division below would be by zero.
    if (length <= 0) return;
    // Half the thickness at right angles to the line: from (0,0) to (10,0) with thickness 4 this
    // is (0,2), giving a quad from y -2 to 2.
    const float nx = -dy / length * thickness / 2, ny = dx / length * thickness / 2;
    const SDL_FPoint corners[4] = {{from.x + nx, from.y + ny},
                                   {to.x + nx, to.y + ny},
                                   {to.x - nx, to.y - ny},
                                   {from.x - nx, from.y - ny}};
    Quad(corners, c);
}

void SdlAdOverlay::Impl::Text(const std::string& text, float pixels, SDL_Color c, SDL_FPoint centre,
                              float maxWidth) {
    // Whole sizes keep the number of fonts and labels small, and the clamp bounds what a huge
    // window can ask of the font.
    const int size = std::clamp(static_cast<int>(std::lround(pixels)), 1, 512);
    const Label* label = LabelFor(text, size, c);
    if (!label) return;
    float w = float(label->width), h = float(label->height);
    // Height shrinks by the same ratio: a label of 400 by 40 with room for 300 is drawn 300 by 30.
    // A maxWidth of zero or less sets no limit.
    if (w > maxWidth && maxWidth > 0) {
        h *= maxWidth / w;
        w = maxWidth;
    }
    // Starting on a whole pixel keeps unscaled letters sharp.
    const SDL_FRect where{std::round(centre.x - w / 2), std::round(centre.y - h / 2), w, h};
    SDL_RenderCopyF(sdl, label->texture, nullptr, &where);
}

// Returns null when the text cannot be rendered. The pointer stays valid while further labels are
// added, as an unordered_map does not move its elements, and until the entry is dropped at the
// start or end of a Draw.
const SdlAdOverlay::Impl::Label* SdlAdOverlay::Impl::LabelFor(const std::string& text, int pixels,
                                                              SDL_Color c) {
    // Alpha is not part of the key; the colours used for text here are all opaque.
    const std::string key = std::to_string(pixels) + ":" + std::to_string(c.r) + "," + std::to_string(c.g) +
                            "," + std::to_string(c.b) + ":" + text;
    if (auto it = labels.find(key); it != labels.end()) {
        it->second.lastUse = frame;
        return &it->second;
    }
    TTF_Font* font = Font(pixels);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), c);
    if (!surface) return nullptr;
    Label label{.texture = SdlTextureCount::FromSurface(sdl, surface),
                .width = surface->w,
                .height = surface->h,
                .lastUse = frame};
    // Only after its width and height have been read into the label.
    SDL_FreeSurface(surface);
    if (!label.texture) return nullptr;
    SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
    return &labels.emplace(key, label).first->second;
}

TTF_Font* SdlAdOverlay::Impl::Font(int pixels) {
    if (!ttfStarted || !fontsFound) return nullptr;
    if (auto it = fonts.find(pixels); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(settings.font.c_str(), pixels);
    if (!font) {
        // Once: the adverts are then drawn without their words rather than the log flooded.
        Log::Write("adverts: cannot open the font " + settings.font + ": " + TTF_GetError());
        fontsFound = false;
        return nullptr;
    }
    return fonts.emplace(pixels, font).first->second;
}

void SdlAdOverlay::Impl::DropLabels() {
    // The textures are destroyed by hand before the map is cleared, which would only forget the
    // pointers.
    for (auto& [key, label] : labels)
        SDL_DestroyTexture(label.texture);
    labels.clear();
}

void SdlAdOverlay::Impl::ForgetOldLabels() {
    std::erase_if(labels, [this](auto& entry) {
        // lastUse is never ahead of `frame`, so the unsigned subtraction cannot wrap. A text last
        // drawn in frame 100 goes at the end of frame 220.
        if (frame - entry.second.lastUse < kForgetTextAfterFrames) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    // A resized window asks for new sizes of every text; the old fonts are not needed again soon.
    if (fonts.size() > 16) {
        // Happens once a seventeenth size has been opened. Whatever is still needed is opened and
        // rendered again at its next use.
        DropLabels();
        for (auto& [size, font] : fonts)
            TTF_CloseFont(font);
        fonts.clear();
    }
}

SdlAdOverlay::SdlAdOverlay(SdlVideo& video, SdlRenderer& renderer, SdlAdOverlaySettings settings)
    : impl_(std::make_unique<Impl>(video, renderer, std::move(settings))) {}

// Defined here, where Impl is complete, because the unique_ptr needs its destructor.
SdlAdOverlay::~SdlAdOverlay() = default;

bool SdlAdOverlay::Draw(World& world, const AdNetwork& network) {
    return impl_->Draw(world, network);
}

} // namespace engine
