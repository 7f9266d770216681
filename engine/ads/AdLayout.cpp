/*
 * Turns a screen size into pixel rectangles and keeps no state. FullScreen multiplies reference
 * units by the canvas scale, while Banner works from the screen's own width and height.
 */
#include "engine/ads/AdLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/CanvasLayout.h"

namespace engine {
namespace {

// Laid out in the interface's reference units (a 1080 x 1920 portrait screen), scaled as the
// interface is; the controls keep to the corners of the real screen, as a phone's do.
constexpr float kControlSide = 150;
constexpr float kMargin = 40;
constexpr float kTitleHeight = 200;
constexpr float kCaptionHeight = 80;
constexpr float kFooterHeight = 56;

// A portrait phone is 360 points wide.
constexpr float kPointsAcross = 360;
constexpr float kBannerAspect = 50.0f / 320.0f;
constexpr float kBannerMostOfHeight = 0.12f;

Rect Centred(float centreX, float centreY, float width, float height) {
    return {centreX - width / 2, centreY - height / 2, width, height};
}

} // namespace

AdScreenLayout AdLayout::FullScreen(int screenWidth, int screenHeight) {
    const float w = float(std::max(screenWidth, 0)), h = float(std::max(screenHeight, 0));
    const float unit = CanvasLayout::Scale(screenWidth, screenHeight);
    // The floor is in pixels, not units: at a scale of 0.2 the side would be 30, so 44 is used.
    const float side = std::max(kControlSide * unit, kSmallestControl);
    const float margin = kMargin * unit;
    const float textWidth = std::min(w, Canvas::kReference.x * unit) * 0.9f;
    const float titleY = h * 0.56f;
    // The caption's centre is 180 units below the title's. The title ends 100 below its own centre
    // and the caption starts 140 below it, which leaves a gap of 40.
    return {
        .screen = {0, 0, w, h},
        .countdown = {margin, h - margin - side, side, side},
        .close = {w - margin - side, h - margin - side, side, side},
        .title = Centred(w / 2, titleY, textWidth, kTitleHeight * unit),
        .caption = Centred(w / 2, titleY - (kTitleHeight / 2 + kCaptionHeight) * unit, textWidth,
                           kCaptionHeight * unit),
        .footer = Centred(w / 2, (kMargin + kFooterHeight / 2) * unit, textWidth, kFooterHeight * unit),
    };
}

Rect AdLayout::Banner(BannerSize size, BannerEdge edge, int screenWidth, int screenHeight) {
    const float w = float(std::max(screenWidth, 0)), h = float(std::max(screenHeight, 0));
    float width = w, height = 0;
    if (size.fullWidth) {
        // On 1080 x 1920 the aspect decides, 168.75 rounded to 169; on 1920 x 1080 it would give
        // 300, so the 12% limit takes over with 129.6, rounded to 130.
        height = std::min(w * kBannerAspect, h * kBannerMostOfHeight);
    } else {
        // A wide screen is measured as the 9:16 portrait that fits its height: 1920 x 1080 gives
        // 607.5 / 360 = 1.6875 pixels a point, so a 320 x 50 banner becomes 540 x 84.
        const float point = std::min(w, h * 9 / 16) / kPointsAcross;
        width = std::min(w, float(std::max(size.width, 0)) * point);
        height = std::min(h, float(std::max(size.height, 0)) * point);
    }
    width = std::round(width);
    height = std::round(height);
    const float x = std::round((w - width) / 2);
    return {x, edge == BannerEdge::Top ? h - height : 0, width, height};
}

} // namespace engine
