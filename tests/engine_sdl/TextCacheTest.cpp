// The sizes of texts the renderer keeps stay bounded even where no frame is drawn: a headless run
// measures a clock and counts that change every second, for as long as it goes.
#include <gtest/gtest.h>

#include <string>

#include "SdlFixture.h"
#include "engine/Canvas.h"
#include "engine/UIRect.h"
#include "engine/UIText.h"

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

// A number that shrinks to fit its column tries sizes it is never drawn at, and a score that grows
// tries new ones. Each font holds its glyphs and tables (about 200 KB): those not drawn or measured
// for ten seconds are closed, so the fonts held stay those in use.
TEST(TextCache, FontsTriedAndNoLongerUsedAreClosed) {
    sdltest::Screen screen;
    screen.AddCamera();
    engine::GameObject& canvas = screen.world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& o = screen.world.CreateObject("score", &canvas.node());
    o.AddComponent<engine::UIRect>().size = {140, 60};
    auto& score = o.AddComponent<engine::UIText>();
    score.fontSize = 56;
    score.shrinkToFit = true;
    score.text = "1";
    screen.Frames();
    const engine::Image one = screen.shot;
    for (std::string digits = "10"; digits.size() < 12; digits += "0") {
        score.text = digits;
        screen.Frames();
    }
    const std::uint64_t tried = screen.renderer->stats().fontsOpen;
    screen.Frames(700);
    EXPECT_GT(tried, 4u) << "the growing score shrank through several sizes";
    EXPECT_LE(screen.renderer->stats().fontsOpen, 2u) << "only the size it is drawn at stays open";
    score.text = "1";
    screen.Frames();
    EXPECT_EQ(screen.shot.rgba, one.rgba) << "a font closed and opened again draws the same";
}
