#pragma once
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/UIImage.h"
#include "engine/UIRect.h"
#include "engine/UIText.h"

namespace lampfall {

// The opening logo: a game controller assembled piece by piece, its name, and then the way to the
// menu. Nothing skips it; it runs on game time.
class Intro : public engine::ComponentOf<Intro> {
  public:
    engine::Ref<engine::UIRect> Logo;
    engine::Ref<engine::UIRect> Gamepad;
    engine::Vector3 GamepadStartPos;
    std::vector<engine::Ref<engine::UIRect>> GamepadButtons;
    engine::Ref<engine::UIRect> GamepadButtonsParent;
    engine::Vector3 GamepadButtonsStartPos;
    std::vector<engine::Ref<engine::UIRect>> GamepadCircles; // each carries a UIImage
    engine::Ref<engine::UIRect> GamepadJoystick;
    engine::Ref<engine::UIText> NameText;
    engine::Vector3 NameTextStartPos;
    engine::Ref<engine::UIImage> GamepadFrame;
    engine::Ref<engine::Camera> cam;
    engine::Color targetCameraColor{0, 0, 0, 1};

    // Circles started together before the sequence lets a frame end.
    static constexpr int kCirclesPerFrame = 5;

    void Awake() override;
    void Start() override;

    engine::Sequence IntroAnimation();

  private:
    void HidePieces();
    void ShuffleCircles();
    engine::Sequence PopButtons();
    void SettleButtonsAndJoystick();
    engine::Sequence PopCircles();
    void ShowFrameAndName();
    void ShrinkAway();
};

} // namespace lampfall
