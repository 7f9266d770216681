#pragma once
#include <cstdint>
#include <random>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

namespace lampfall {

// Shakes the object it sits on (the game camera) with a random offset that shrinks every frame,
// then puts the strength back for the next shake. The object stays where the last shaken frame
// left it, a hair from where it began.
//
// Start a shake on this component, so that it lives as long as the object it moves:
//   shaker.StartSequence(shaker.Shake());
class CameraShake : public engine::ComponentOf<CameraShake> {
  public:
    engine::Vector3 originPosition;
    engine::Quaternion originRotation;
    float shakeDecay = 0.002f;
    float shakeIntensity = 0.1f; // the largest offset, in world units
    float _initShakeIntensity = 0;
    // The shake's own generator for the turns. It is seeded from the run's generator the first time
    // it is needed, so a seeded run shakes the same way every time and merely having a shake on the
    // camera draws nothing from the run's sequence.
    std::mt19937 Random;

    void Awake() override;

    engine::Sequence Shake();

    // min + (max - min) x a value in [0, 1).
    float RandomRange(float min, float max);
    // min <= result < max; min when max <= min.
    int RandomRange(int min, int max);

  private:
    std::uint32_t Next();
    void Spend();

    bool seeded_ = false;
};

} // namespace lampfall
