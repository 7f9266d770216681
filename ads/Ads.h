#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace lampfall {

// The ad controller, as far as the way home needs it. The banner, the paced interstitial, the
// rewarded advert and the surviving instance arrive with the ads work; until then no interstitial
// is ever on screen and the way home goes straight on.
class Ads : public engine::ComponentOf<Ads> {
  public:
    static engine::Ref<Ads> Instance;

    bool interstitialShowing = false;

    void DisplayInterstitial();
};

} // namespace lampfall
