#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/PerWorld.h"
#include "engine/Ref.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"

namespace lampfall {

// The lamp button of the game screen. A tap arms it (while lamps are left), and the next tap on a
// failing block spends one lamp to save it. While the tool or, armed, a failing block is pressed,
// the piece input stands still (`isSelecting`). It sits where "ButtonPos" says, counts the lamps
// and shows by its colours whether it is armed and whether any lamp is left.
class LampResque : public engine::ComponentOf<LampResque> {
  public:
    static const engine::PerWorld<engine::Ref<LampResque>> Instance; // the tool of the world's scene

    bool isSelected = false;  // armed
    bool isSelecting = false; // a lamp tap is under way
    // Kept with the tool's data; nothing reads them.
    float fingerStartTime = 0;
    engine::Vector2 fingerStartPos;
    bool isSwipe = false;
    bool isTouched = false;
    float minSwipeDist = 10;
    float maxSwipeTime = 1.5f;

    engine::Ref<engine::UIText> CountText;  // "Lamps"
    engine::Ref<engine::UIImage> LampIcon;  // the theme colour while armed
    engine::Ref<engine::UIImage> LampBIcon; // whether lamps are left
    engine::Color NormalLampColor = engine::Color::White();
    engine::Color OffLampColor{0.5f, 0.5f, 0.5f, 1};
    std::vector<engine::Ref<engine::Node>> Positions; // left, centre, right

    void Awake() override { Instance.Of(world()) = this; }
    void Start() override;
    void Update() override;

    void OnPointerDown() override;
    void OnPointerUp() override;

  private:
    void Place();
    void Count();
    void Colour();
};

} // namespace lampfall
