#include "game/ads/AdsTimer.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace lampfall {

float AdsTimer::Timer = 0;
bool AdsTimer::Finished = false;

void AdsTimer::Reset() {
    Timer = 0;
}

void AdsTimer::Tick(float val) {
    if (!Finished) Timer += val;
}

void AdsTimer::Awake() {
    engine::World& w = world();
    // A later scene brings its own copy: the first one keeps counting.
    if (w.FindGameObjectsWithTag("Timer").size() == 1)
        w.DontDestroyOnLoad(gameObject());
    else
        w.Destroy(gameObject());
}

void AdsTimer::Update() {
    _timer = Timer;
    if (!Finished) Timer += world().time().unscaledDeltaTime;
    Finished = Timer >= kInterval;
}

} // namespace lampfall
