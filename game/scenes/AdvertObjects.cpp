/*
 * Creates two separate objects without a parent and sets each one's tag before adding its
 * component, so the tag is already there when the component arrives.
 */
#include "game/scenes/AdvertObjects.h"

#include "game/ads/Ads.h"
#include "game/ads/AdsTimer.h"
#include "engine/World.h"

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
