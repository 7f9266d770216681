#pragma once
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace lampfall {

// Keeps a scene's camera at its designed aspect ratio: the viewport shrinks to the largest centred
// rectangle of that ratio, and a full-screen camera behind it draws the scene on into the bars.
// The pointer helpers measure from the game view rather than from the window with its bars.
//
// The rule is applied when the component wakes and again whenever the screen changes size (a
// resized window, a banner taking the top of the screen), so the view keeps its shape meanwhile.
class AspectUtility : public engine::ComponentOf<AspectUtility> {
  public:
    static constexpr float kPortrait = 9.0f / 16.0f;

    float _wantedAspectRatio = 1.3333333f;
    static float wantedAspectRatio;
    // Shared by every instance; they read none once their scene is gone.
    static engine::Ref<engine::Camera> cam;
    static engine::Ref<engine::Camera> backgroundCam;
    engine::Color bgColor = engine::Color::Black();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void SetCamera();

    // The game view in whole screen pixels; with no camera known, the whole screen.
    static int screenWidth();
    static int screenHeight();
    static int xOffset();
    static int yOffset();
    static engine::Rect screenRect();
    // The pointer from the game view's bottom-left corner.
    static engine::Vector3 mousePosition();
    // The pointer held inside the game view.
    static engine::Vector2 guiMousePosition();

  private:
    static engine::Rect Viewport();
    static void CreateBackgroundCamera(float current);
    static float BackgroundSizeFactor(float current);
    void RefitBackgroundCamera() const;

    // The screen size the rule was last applied for.
    static int appliedWidth_;
    static int appliedHeight_;
};

} // namespace lampfall
