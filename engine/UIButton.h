#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class UIGraphic;

// A pressable interface control: a click (press and release on it) calls its actions.
class UIButton : public ComponentOf<UIButton> {
public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;
    Ref<UIGraphic> targetGraphic; // tinted by the button's state; none: the graphic on this object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool pressed() const { return pressed_; }
    Color tint() const { return !interactable ? disabledColor : pressed_ ? pressedColor : normalColor; }
    void Click();

    void OnPointerDown() override { pressed_ = true; }
    void OnPointerUp() override { pressed_ = false; }
    void OnPointerClick() override { Click(); }
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

} // namespace engine
