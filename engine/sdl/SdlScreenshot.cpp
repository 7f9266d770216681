/*
 * Reads the renderer's pixels back into a tightly packed RGBA image and encodes such images as
 * PNG, with the stb_image_write implementation compiled into this translation unit.
 */
#include "engine/sdl/SdlScreenshot.h"

#include <SDL.h>

#include "engine/Log.h"
#include "engine/sdl/SdlVideo.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if __has_include(<stb/stb_image_write.h>)
#include <stb/stb_image_write.h>
#else
#include <stb_image_write.h>
#endif
#pragma GCC diagnostic pop

namespace engine {

Image SdlScreenshot::Capture(const SdlVideo& video) {
    const PixelSize size = video.drawableSize();
    Image image{.width = size.width, .height = size.height, .rgba = {}};
    if (size.width <= 0 || size.height <= 0) return {};
    // Widened before multiplying, so the byte count is not worked out in int; 100 by 50 pixels
    // take 20000 bytes.
    image.rgba.resize(std::size_t(size.width) * std::size_t(size.height) * 4);
    // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness, the order stb
    // expects for four components. Rows carry no padding: 100 pixels make a pitch of 400.
    if (SDL_RenderReadPixels(video.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             size.width * 4) != 0) {
        Log::Write(std::string("screenshot: cannot read the pixels: ") + SDL_GetError());
        return {};
    }
    // The screen has no transparency; what the blends left in the alpha channel means nothing.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    return image;
}

// Only the dimensions are checked, so rgba must hold width * height * 4 bytes.
bool SdlScreenshot::WritePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) return false;
    const bool ok =
        stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
    if (!ok) Log::Write("screenshot: cannot write " + path);
    return ok;
}

} // namespace engine
