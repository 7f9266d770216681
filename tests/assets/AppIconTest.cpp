#include "game/assets/AppIcon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace assets {
namespace {

constexpr engine::Color kLamp{1.00f, 0.78f, 0.38f, 1};
constexpr engine::Color kNight{0.03f, 0.03f, 0.06f, 1};

const std::uint8_t* At(const engine::Image& image, int x, int y) {
    return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

class AppIconSizes : public ::testing::TestWithParam<int> {};

// A launcher may show the icon as it is or cut to a circle, on any background.
TEST_P(AppIconSizes, IsOpaqueAtItsSizeWithTheLampsInsideTheRoundCut) {
    const int size = GetParam();
    const engine::Image icon = AppIcon::Make(size, kLamp, kNight);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    int lampPixelsOutside = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::uint8_t* p = At(icon, x, y);
            ASSERT_EQ(p[3], 255) << "at " << x << ", " << y;
            const float fromCentre = std::hypot(x + 0.5f - size / 2.f, y + 0.5f - size / 2.f);
            // Lamp-bright is a lamp; the glow around them stays far darker.
            if (fromCentre > 0.4f * size && p[0] > 128) ++lampPixelsOutside;
        }
    }
    EXPECT_EQ(lampPixelsOutside, 0);
    const std::uint8_t* corner = At(icon, 0, 0);
    EXPECT_NEAR(corner[0], kNight.r * 255, 1) << "the night around the glow";
    EXPECT_NEAR(corner[2], kNight.b * 255, 1);
    // The middle of each of the four lamps shows the lamp's colour.
    for (const float u : {0.36f, 0.64f}) {
        for (const float v : {0.36f, 0.64f}) {
            const std::uint8_t* lamp = At(icon, int(u * size), int(v * size));
            EXPECT_GT(lamp[0], 180) << u << ", " << v;
            EXPECT_GT(lamp[0], lamp[2] + 60) << "warm, as the lamp: " << u << ", " << v;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WebManifest, AppIconSizes, ::testing::Values(192, 512));

} // namespace
} // namespace assets
