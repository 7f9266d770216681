#include "game/ads/AdsTimer.h"

#include <algorithm>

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

// Whoever asks whether an interstitial may show asks when something happens; the stopwatch only
// has to see the interval end on time.
double AdsTimer::SecondsUntilUpdateDue() const {
    return Finished ? engine::kNeverDue : std::max(0.0, double(kInterval) - double(Timer));
}

void AdsTimer::Update() {
    _timer = Timer;
    if (!Finished) Timer += world().time().unscaledDeltaTime;
    Finished = Timer >= kInterval;
}

} // namespace lampfall
