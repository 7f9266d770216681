#pragma once
#include "engine/Component.h"

namespace lampfall {

// The interstitial's pacing: a stopwatch on real time, so a paused game counts too. An
// interstitial may show once 30 s have passed since the start of the run or since the last one
// closed. One per run, on the object tagged "Timer", kept across scene loads.
class AdsTimer : public engine::ComponentOf<AdsTimer> {
  public:
    static constexpr float kInterval = 30;

    static float Timer;
    float _timer = 0; // mirrors Timer for a look in the scene
    static bool Finished;

    static void Reset();
    static void Tick(float val);

    void Awake() override;
    void Update() override;
    double SecondsUntilUpdateDue() const override;
};

} // namespace lampfall
