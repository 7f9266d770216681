#pragma once
// Where the adverts are on the screen, in screen pixels with the origin at the bottom left, y up
// (the game's screen coordinates). The drawing and the close control's hit test both come from
// here, so a press lands on what is drawn.
#include "engine/Math.h"
#include "engine/ads/AdTypes.h"

namespace engine {

struct AdScreenLayout {
    Rect screen;    // the whole screen: a full-screen advert covers all of it
    Rect countdown; // the seconds left, top left
    Rect close;     // the close control, top right
    Rect title;     // "TEST ADVERT"
    Rect caption;   // the kind and what the viewer gets
    Rect footer;
};

class AdLayout {
  public:
    // Each side of the close control is at least this many pixels, so a finger can hit it on a
    // small window.
    static constexpr float kSmallestControl = 44;

    static AdScreenLayout FullScreen(int screenWidth, int screenHeight);
    // A full-width banner is as wide as the screen and 50/320 of that high, but never more than
    // 12% of the screen's height (a wide window would otherwise lose a third of itself).
    static Rect Banner(BannerSize size, BannerEdge edge, int screenWidth, int screenHeight);
};

} // namespace engine
