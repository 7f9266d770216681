#include "engine/sdl/SdlVideo.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {

// A Linux desktop without a render node has no GPU: its GL would be a software rasteriser behind
// a hidden copy, slower than SDL's own software renderer and costly to start.
bool LikelyHasGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
#else
    return true;
#endif
}

void SetCommonHints() {
    // The phone's back key must reach the game (as Escape) instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // On Android SDL would otherwise stop inside its event poll as the app goes to the background,
    // before the loop sees will-enter-background: the loop pauses the game and checkpoints the
    // store first, then draws nothing and sleeps on events by itself.
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
}

// The drivers SDL falls back on when no display answers: a window there is never seen. Named by
// the player (SDL_VIDEODRIVER), as the tests do, they are what was asked for.
bool FoundNoDisplay() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && *asked) return false;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    return driver == "offscreen" || driver == "dummy";
}

} // namespace

std::unique_ptr<SdlVideo> SdlVideo::Open(const SdlVideoSettings& settings, std::string* error) {
    std::unique_ptr<SdlVideo> video(new SdlVideo());
    SetCommonHints();
    const bool ok = settings.offscreen ? video->OpenOffscreen(settings) : video->OpenWindow(settings);
    if (!ok) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    return video;
}

bool SdlVideo::OpenOffscreen(const SdlVideoSettings& settings) {
    offscreen_ = true;
    if (settings.renderer == RendererChoice::Accelerated) return OpenHiddenAccelerated(settings);
    // No video driver is needed to draw on a surface; events still work for quitting.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
    subsystem_ = SDL_INIT_EVENTS;
    const Uint32 format =
        settings.offscreenFormat == ScreenFormat::Rgb888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, settings.width, settings.height, 32, format);
    if (!surface_) return false;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    software_ = true;
    return renderer_ != nullptr;
}

// Nothing is shown, so no display is needed: SDL's offscreen driver gives a GL context through EGL.
// The hint is the process's, and only this opening asks for it.
bool SdlVideo::OpenHiddenAccelerated(const SdlVideoSettings& settings) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const int failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (failed != 0) return false;
    subsystem_ = SDL_INIT_VIDEO;
    window_ =
        SDL_CreateWindow(settings.title.c_str(), 0, 0, settings.width, settings.height, SDL_WINDOW_HIDDEN);
    if (!window_) return false;
    // Headless frames wait for no display.
    return CreateRenderer(RendererChoice::Accelerated, false);
}

bool SdlVideo::OpenWindow(const SdlVideoSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    subsystem_ = SDL_INIT_VIDEO;
    if (FoundNoDisplay()) {
        SDL_SetError("no display was found (neither DISPLAY nor WAYLAND_DISPLAY leads to one); SDL "
                     "offers only its %s video driver, whose window nobody sees",
                     SDL_GetCurrentVideoDriver());
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, flags);
    return window_ && CreateRenderer(settings.renderer, settings.vsync);
}

// Auto tries the accelerated renderer where a GPU is likely and takes the software one otherwise;
// Accelerated is that renderer or a failure that says so, never the software one in its place.
bool SdlVideo::CreateRenderer(RendererChoice choice, bool vsync) {
    const bool insist = choice == RendererChoice::Accelerated;
    if (insist || (choice == RendererChoice::Auto && LikelyHasGpu())) {
        renderer_ = SDL_CreateRenderer(window_, -1,
                                       SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        SDL_RendererInfo info{};
        if (renderer_ &&
            (SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            SDL_SetError("SDL offers only its software renderer");
        }
    }
    if (!renderer_ && insist) {
        const std::string why = SDL_GetError();
        SDL_SetError("no accelerated renderer can be had here (%s); --renderer software or auto draws "
                     "with SDL's software renderer",
                     why.c_str());
        return false;
    }
    if (!renderer_) {
        // Without this SDL would route the software renderer's frames through a hidden GL context.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        software_ = true;
    }
    if (!renderer_) return false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    software_ = software_ || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    vsync_ = !software_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Write(std::string("video: ") + SDL_GetCurrentVideoDriver() + ", renderer " + info.name +
               (vsync_ ? " with vsync" : ""));
    return true;
}

SdlVideo::~SdlVideo() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (subsystem_) SDL_QuitSubSystem(subsystem_);
}

std::uint32_t SdlVideo::windowId() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

SDL_Surface* SdlVideo::softwareScreen() const {
    if (!software_) return nullptr;
    return window_ ? SDL_GetWindowSurface(window_) : surface_;
}

int SdlVideo::refreshRate() const {
    if (offscreen_) return 0;
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
}

std::string SdlVideo::rendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return {};
    return info.name;
}

PixelSize SdlVideo::drawableSize() const {
    PixelSize s;
    if (SDL_GetRendererOutputSize(renderer_, &s.width, &s.height) != 0) return {};
    return s;
}

PixelSize SdlVideo::windowSize() const {
    if (offscreen_) return drawableSize();
    PixelSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

void SdlVideo::Clear(float r, float g, float b) {
    const auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, byte(r), byte(g), byte(b), 255);
    SDL_RenderClear(renderer_);
}

void SdlVideo::Present() {
    SDL_RenderPresent(renderer_);
}

void SdlVideo::SetFullscreen(bool fullscreen) {
    if (!offscreen_) SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

} // namespace engine
