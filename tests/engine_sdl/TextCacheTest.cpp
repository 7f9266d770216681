// The sizes of texts the renderer keeps stay bounded even where no frame is drawn: a headless run
// measures a clock and counts that change every second, for as long as it goes.
#include <gtest/gtest.h>

#include <string>

#include "engine/UIText.h"
#include "SdlFixture.h"

TEST(TextCache, MeasuringWithoutDrawingKeepsABoundedNumberOfTexts) {
    sdltest::Screen screen;
    screen.Frames(1); // the canvas scale is known once a frame has been drawn
    const engine::Vector2 first = engine::UIText::MeasureText("0:00:00", 24, false);
    for (int second = 0; second < 20'000; ++second)
        engine::UIText::MeasureText(std::to_string(second / 3600) + ":" + std::to_string(second / 60 % 60) +
                                        ":" + std::to_string(second % 60),
                                    24, false);
    EXPECT_LE(screen.renderer->stats().textsMeasured, 4096u);
    const engine::Vector2 again = engine::UIText::MeasureText("0:00:00", 24, false);
    EXPECT_EQ(again.x, first.x) << "a text measured again after the cache let it go has its size";
    EXPECT_EQ(again.y, first.y);
}
