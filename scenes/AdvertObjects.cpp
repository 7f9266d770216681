/*
 * Creates two tagged objects in the given world, one carrying the Ads component and one the
 * AdsTimer.
 */
#include "scenes/AdvertObjects.h"

#include "ads/Ads.h"
#include "ads/AdsTimer.h"
#include "platform/World.h"

namespace lampfall {

void CreateAdvertObjects(engine::World& w) {
    engine::GameObject& ads = w.CreateObject("Ads");
    ads.tag = "Ads";
    ads.AddComponent<Ads>();
    engine::GameObject& pacing = w.CreateObject("Timer");
    pacing.tag = "Timer";
    pacing.AddComponent<AdsTimer>();
}

} // namespace lampfall
