#include "ads/Ads.h"

namespace lampfall {

engine::Ref<Ads> Ads::Instance;

// Shows nothing yet: there is no advertising network behind the controller so far.
void Ads::DisplayInterstitial() {}

} // namespace lampfall
