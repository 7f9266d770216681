#pragma once
// Draws the local advertising network's adverts over the game: the banner strip and, while a
// full-screen advert covers the game, the test advert with its countdown and close control. Their
// places come from AdLayout, which the close control's hit test uses too, so a press lands on
// what is drawn.
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/ads/AdTypes.h"
#include "engine/sdl/SdlFontFiles.h"

namespace engine {

class AdNetwork;
class SdlRenderer;
class SdlVideo;
class World;

// The strip a game keeps for its banner whether or not one is loaded, so that nothing moves when
// one arrives: drawn as a plain bar of the game's own until a banner fills it.
struct ReservedBannerStrip {
    BannerSize size = BannerSize::FullWidth();
    BannerEdge edge = BannerEdge::Top;
    Color fill;
    Color line; // along the side of the game
};

struct SdlAdOverlaySettings {
    std::string font = fontfiles::kBold;
    std::optional<ReservedBannerStrip> reserved;
};

class SdlAdOverlay {
  public:
    SdlAdOverlay(SdlVideo& video, SdlRenderer& renderer, SdlAdOverlaySettings settings = {});
    ~SdlAdOverlay();
    SdlAdOverlay(const SdlAdOverlay&) = delete;
    SdlAdOverlay& operator=(const SdlAdOverlay&) = delete;

    // Call after the game's picture of the frame has been drawn, or in its place while an advert
    // covers the game. The renderer does not draw again a frame it has drawn already, so when what
    // this draws changes, the game's picture under it is drawn afresh. True when it drew anything.
    bool Draw(World& world, const AdNetwork& network);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
