#pragma once
// Screenshots: the renderer's pixels as an image, and images as PNG files. Read before presenting:
// after a present the back buffer of an accelerated renderer is undefined.
#include <string>

#include "engine/Media.h"

namespace engine {

class SdlVideo;

class SdlScreenshot {
public:
    // Opaque RGBA of what has been drawn this frame; empty on failure.
    static Image Capture(const SdlVideo& video);
    static bool WritePng(const Image& image, const std::string& path);
    static bool Save(const SdlVideo& video, const std::string& path) {
        return WritePng(Capture(video), path);
    }
};

} // namespace engine
