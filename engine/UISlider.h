#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A horizontal slider across its rectangle: dragging it sets the value between min and max.
class UISlider : public ComponentOf<UISlider> {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    std::vector<std::function<void(float)>> onValueChanged;
    Color trackColor{1, 1, 1, 0.25f};
    Color fillColor = Color::White();
    Color handleColor = Color::White();

    float value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); the actions run when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v) { value_ = Constrain(v); }
    float normalizedValue() const;

    void OnPointerDown() override;
    void OnPointerUp() override { dragging_ = false; }
    void Update() override;
    double SecondsUntilUpdateDue() const override { return dragging_ ? 0 : kNeverDue; }

private:
    float Constrain(float v) const;
    void FollowPointer();
    float value_ = 0;
    bool dragging_ = false;
};

} // namespace engine
