// An empty window program: open a 540 x 960 window, present one cleared frame, quit. Timed beside
// `lampfall --frames 1` (see README, Performance).
#include <iostream>

#include "platform/sdl/SdlVideo.h"

int main() {
    std::string error;
    auto video = engine::SdlVideo::Open({}, &error);
    if (!video) {
        std::cerr << error << '\n';
        return 1;
    }
    video->Clear(0, 0, 0);
    video->Present();
    return 0;
}
