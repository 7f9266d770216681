// A label that shrinks to fit: it keeps its size while the text fits, and otherwise takes the
// largest size at which it fits, even with a font that measures in whole pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/UIRect.h"
#include "engine/UIText.h"
#include "engine/World.h"

using namespace engine;

namespace {
// Like a real font: glyphs in whole pixels, bold a little wider, digits wider than the estimate.
Vector2 PixelFont(const std::string& text, float size, bool bold) {
    const float pixels = std::round(size * 0.5f);
    const float glyph = std::ceil(pixels * (bold ? 1.3f : 1.2f));
    return {glyph * static_cast<float>(text.size()) / 0.5f, 1.2f * size};
}

struct FontScope {
    explicit FontScope(UIText::Measure m) { UIText::SetMeasure(std::move(m)); }
    ~FontScope() { UIText::SetMeasure(nullptr); }
};
} // namespace

TEST(UIText, AShrinkingLabelFitsItsBoxAtEveryLengthAndKeepsItsSizeWhileItFits) {
    const FontScope font(PixelFont);
    World world;
    GameObject& o = world.CreateObject("count");
    o.AddComponent<UIRect>().size = {110, 60};
    UIText& label = o.AddComponent<UIText>();
    label.fontSize = 42;
    label.bold = true;
    label.shrinkToFit = true;
    for (const char* text : {"0", "99", "999K", "2147M", "2147483647"}) {
        label.text = text;
        const float shown = label.ShownFontSize();
        EXPECT_LE(shown, 42.0f) << text;
        EXPECT_LE(UIText::MeasureText(text, shown, true).x, 110.0f) << text << " at " << shown;
        if (UIText::MeasureText(text, 42, true).x <= 110) {
            EXPECT_EQ(shown, 42.0f) << text;
        } else {
            // Not smaller than it needs to be: a size a tenth larger would not fit.
            EXPECT_GT(UIText::MeasureText(text, shown * 1.1f, true).x, 110.0f) << text;
        }
    }
}

TEST(UIText, ALabelThatDoesNotShrinkKeepsItsSizeHoweverLong) {
    World world;
    GameObject& o = world.CreateObject("heading");
    o.AddComponent<UIRect>().size = {100, 60};
    UIText& label = o.AddComponent<UIText>();
    label.fontSize = 40;
    label.text = "a heading far wider than its box";
    EXPECT_EQ(label.ShownFontSize(), 40.0f);
}
