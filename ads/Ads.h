#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace lampfall {

// The ad controller, as far as the game's screens need it now. There is no advertising network
// behind it yet: no interstitial is ever on screen, so every way home goes straight on, and every
// rewarded advert fails to load, which the more-money pop-up answers with its return-later notice.
// The banner, the paced interstitial, the rewarded advert itself and the one surviving controller
// arrive with the ads work.
class Ads : public engine::ComponentOf<Ads> {
  public:
    static constexpr double kReturnLaterSeconds = 2;

    static engine::Ref<Ads> Instance;

    bool interstitialShowing = false;

    void Awake() override { Instance = this; }

    void DisplayInterstitial();
    // The more-money pop-up's advert button.
    void RequestVideo();
    // Shows the return-later notice for a while, with its sound.
    void Return();

  private:
    void RewardedFailedToLoad();
    engine::Sequence ShowReturnLater();
};

} // namespace lampfall
