#pragma once
#include <functional>
#include <string>

#include "engine/UIGraphic.h"

namespace engine {

enum class TextAlign : std::uint8_t { Left, Center, Right };

// A text label: one picture of the text, placed in its rectangle by the alignment.
class UIText : public ComponentOf<UIText, UIGraphic> {
public:
    UIText() { raycastTarget = false; }

    std::string text;
    float fontSize = 48; // canvas units
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    // A text wider than its rectangle is drawn smaller, just so that it fits (a count that grows);
    // never larger than fontSize.
    bool shrinkToFit = false;

    void PopulateMesh(UIMesh& mesh) const override;
    // The size the text is drawn at: fontSize, or less where shrinkToFit needs it.
    float ShownFontSize() const;

    // The size of a text in canvas units. The backend sets the real measure from its font; the
    // default estimate serves runs without one.
    using Measure = std::function<Vector2(const std::string& text, float fontSize, bool bold)>;
    static void SetMeasure(Measure measure);
    static Vector2 MeasureText(const std::string& text, float fontSize, bool bold);

private:
    static constexpr float kSmallestFontSize = 4;
    Rect Box() const;
};

} // namespace engine
