#pragma once
// The SDL video layer: a window with the best renderer it can get, or an offscreen surface drawn
// by SDL's software renderer (headless runs: no window, pixel-exact screenshots). Either can be
// asked for SDL's accelerated renderer instead, as phones and browsers draw.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

// The offscreen target's pixel layout. Screenshots are taken in Argb8888; a window's surface is
// commonly Rgb888 (X11), which costs every blit a conversion, so a benchmark that is to stand for a
// window draws in that.
enum class ScreenFormat { Argb8888, Rgb888 };

// Which of SDL's renderers draws. Auto: in a window the accelerated one where a GPU is likely,
// else the software one; offscreen the software one. Accelerated offscreen draws on a hidden window
// of SDL's offscreen video driver (EGL), as nothing is to be shown.
enum class RendererChoice { Auto, Software, Accelerated };

struct SdlVideoSettings {
    int width = 540; // window size in window coordinates, or the offscreen size in pixels
    int height = 960;
    bool offscreen = false;
    bool fullscreen = false; // desktop fullscreen
    bool vsync = true;
    RendererChoice renderer = RendererChoice::Auto;
    ScreenFormat offscreenFormat = ScreenFormat::Argb8888;
    std::string title = "Lampfall";
};

class SdlVideo {
public:
    // None when SDL cannot give what was asked for; the reason goes to `error`.
    static std::unique_ptr<SdlVideo> Open(const SdlVideoSettings& settings, std::string* error = nullptr);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; } // none offscreen, but a hidden one if accelerated
    std::uint32_t windowId() const; // SDL's id of the window; 0 with none
    // The surface the software renderer draws the screen on; none for an accelerated renderer.
    SDL_Surface* softwareScreen() const;

    bool offscreen() const { return offscreen_; }
    bool software() const { return software_; }
    // The renderer was made to wait for the display at present; whether it really does is the
    // pacer's to find out.
    bool vsyncRequested() const { return vsync_; }
    int refreshRate() const; // Hz of the window's display; 0 when unknown
    std::string rendererName() const;

    // Screen pixels: what the game's screen coordinates count. Larger than the window size on a
    // high-density display.
    PixelSize drawableSize() const;
    // Window coordinates, in which SDL reports the mouse; the drawable size offscreen.
    PixelSize windowSize() const;

    // The whole target in one colour: all an empty frame draws.
    void Clear(float r, float g, float b);
    void Present();
    void SetFullscreen(bool fullscreen);

private:
    SdlVideo() = default;
    bool OpenOffscreen(const SdlVideoSettings& settings);
    bool OpenWindow(const SdlVideoSettings& settings);
    bool OpenHiddenAccelerated(const SdlVideoSettings& settings);
    bool CreateRenderer(RendererChoice choice, bool vsync);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr; // the offscreen target
    SDL_Renderer* renderer_ = nullptr;
    bool offscreen_ = false;
    bool software_ = false;
    bool vsync_ = false;
    unsigned subsystem_ = 0;
};

} // namespace engine
