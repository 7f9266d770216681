// An empty window program: open a 540 x 960 window, present one cleared frame, quit. Timed beside
// `lampfall --frames 1` (see README, Performance).
#include <chrono>
#include <iostream>

#include "engine/sdl/SdlVideo.h"

int main() {
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    auto video = engine::SdlVideo::Open({}, &error);
    if (!video) {
        std::cerr << error << '\n';
        return 1;
    }
    video->Clear(0, 0, 0);
    video->Present();
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
    std::cerr << "startup: first frame presented after " << ms.count() << " ms\n";
    return 0;
}
