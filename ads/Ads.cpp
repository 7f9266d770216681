#include "ads/Ads.h"

#include "audio/AudioManager.h"
#include "core/Managers.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "ui/PopUp.h"
#include "ui/UIManager.h"

namespace lampfall {
namespace {
PopUp& PopUps() {
    return *Managers::UI()->popUps;
}
} // namespace

engine::Ref<Ads> Ads::Instance;

// Shows nothing yet: there is no advertising network behind the controller so far.
void Ads::DisplayInterstitial() {}

void Ads::RequestVideo() {
    PopUps().PleaseWait(true);
    engine::Log::Write("Revarded Ad Requested");
    PopUps().ReturnLater->SetActive(false);
    // No network to load from: the load fails at once, as a failed load reports it.
    RewardedFailedToLoad();
}

void Ads::RewardedFailedToLoad() {
    engine::Log::Write("Revarded Ad Failed to load");
    PopUps().PleaseWait(false);
    StopAllSequences();
    Return();
}

void Ads::Return() {
    StopAllSequences();
    PopUps().ReturnLater->SetActive(false);
    StartSequence(ShowReturnLater());
    Managers::Audio()->PlayReturnLater();
}

engine::Sequence Ads::ShowReturnLater() {
    PopUps().ReturnLater->SetActive(true);
    co_await engine::wait::RealSeconds(kReturnLaterSeconds);
    PopUps().ReturnLater->SetActive(false);
}

} // namespace lampfall
