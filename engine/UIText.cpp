#include "engine/UIText.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/UIRect.h"

namespace engine {
namespace {
UIText::Measure& measure() {
    static UIText::Measure m;
    return m;
}
std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}
} // namespace

void UIText::SetMeasure(Measure m) { measure() = std::move(m); }

Vector2 UIText::MeasureText(const std::string& text, float fontSize, bool bold) {
    if (measure()) return measure()(text, fontSize, bold);
    return {0.55f * fontSize * static_cast<float>(CodePoints(text)), 1.2f * fontSize};
}

Rect UIText::Box() const {
    const UIRect* r = gameObject().GetComponent<UIRect>();
    return r ? r->LocalRect() : Rect{-50, -50, 100, 100};
}

// A font measures in whole pixels, so a text does not shrink in proportion to its size: a few
// steps, each a hair under the proportion, bring it within the width.
float UIText::ShownFontSize() const {
    if (!shrinkToFit || text.empty()) return fontSize;
    const float room = Box().width;
    float size = fontSize;
    for (int step = 0; step < 8 && size > kSmallestFontSize; ++step) {
        const float width = MeasureText(text, size, bold).x;
        if (width <= room) break;
        size = std::max(kSmallestFontSize, size * room / width * 0.98f);
    }
    return size;
}

void UIText::PopulateMesh(UIMesh& mesh) const {
    if (text.empty()) return;
    const Rect box = Box();
    const Vector2 size = MeasureText(text, ShownFontSize(), bold);
    float x = box.x + (box.width - size.x) / 2;
    if (alignment == TextAlign::Left) x = box.x;
    if (alignment == TextAlign::Right) x = box.x + box.width - size.x;
    const float y = box.y + (box.height - size.y) / 2;
    mesh.AddQuad({x, y, size.x, size.y}, color);
}

} // namespace engine
