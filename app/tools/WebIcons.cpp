// Writes the web build's icons and its web app manifest into a folder, from the game's own art and
// colours (scripts/build-web runs it on the machine that builds):
//
//   lampfall_web_icons FOLDER      icon-192.png, icon-512.png, lampfall.webmanifest
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "game/assets/AppIcon.h"
#include "engine/sdl/SdlScreenshot.h"
#include "game/scenes/InterfaceKit.h"
#include "game/scenes/ThemePalette.h"

namespace {

constexpr int kSizes[] = {192, 512};

std::string Hex(engine::Color c) {
    const auto byte = [](float v) { return int(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

// The page opens full screen and upright, in the colours of the game's night, as the game does.
std::string Manifest() {
    const std::string night = Hex(lampfall::kit::kNight);
    std::ostringstream json;
    json << "{\n"
         << "  \"name\": \"Lampfall\",\n"
         << "  \"short_name\": \"Lampfall\",\n"
         << "  \"description\": \"A falling-block puzzle of lamps that fail.\",\n"
         << "  \"start_url\": \".\",\n"
         << "  \"scope\": \".\",\n"
         << "  \"display\": \"fullscreen\",\n"
         << "  \"orientation\": \"portrait\",\n"
         << "  \"theme_color\": \"" << night << "\",\n"
         << "  \"background_color\": \"" << night << "\",\n"
         << "  \"icons\": [\n";
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
        const std::string side = std::to_string(kSizes[i]);
        json << "    {\"src\": \"icon-" << side << ".png\", \"sizes\": \"" << side << "x" << side
             << "\", \"type\": \"image/png\", \"purpose\": \"any maskable\"}"
             << (i + 1 < std::size(kSizes) ? ",\n" : "\n");
    }
    json << "  ]\n}\n";
    return json.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: lampfall_web_icons FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    const engine::Color lamp = lampfall::ThemePalette().front();
    for (const int size : kSizes) {
        const std::string file = folder + "/icon-" + std::to_string(size) + ".png";
        if (!engine::SdlScreenshot::WritePng(assets::AppIcon::Make(size, lamp, lampfall::kit::kNight),
                                             file)) {
            std::cerr << "lampfall_web_icons: cannot write " << file << '\n';
            return 1;
        }
    }
    std::ofstream manifest(folder + "/lampfall.webmanifest");
    manifest << Manifest();
    if (!manifest.flush()) {
        std::cerr << "lampfall_web_icons: cannot write " << folder << "/lampfall.webmanifest\n";
        return 1;
    }
    return 0;
}
