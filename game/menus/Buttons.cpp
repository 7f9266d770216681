#include "game/menus/Buttons.h"

#include "game/ads/Ads.h"
#include "game/core/SceneIndex.h"
#include "engine/Application.h"
#include "engine/ExternalLinks.h"
#include "engine/World.h"

namespace lampfall {

void Buttons::Play() {
    StartSequence(PlayButton());
}

// The advertising SDK opens a shown advert only between two frames, so the flag is first looked
// at in the next frame: an advert asked for now has opened by then, and none asked for lets the
// game scene load straight away.
engine::Sequence Buttons::PlayButton() {
    if (Ads* ads = Ads::Instance.get()) ads->DisplayInterstitial();
    co_await engine::wait::While([] { return Ads::Instance && Ads::Instance->interstitialShowing; });
    world().LoadScene(kGameScene);
}

void Buttons::Rate() {
    StartSequence(OpenLink(std::string(engine::ExternalLinks::kRateUrl)));
}

void Buttons::Privacy() {
    StartSequence(OpenLink(std::string(engine::ExternalLinks::kPrivacyUrl)));
}

void Buttons::Zentrofa() {
    StartSequence(OpenLink(std::string(engine::ExternalLinks::kDeveloperUrl)));
}

engine::Sequence Buttons::OpenLink(std::string link) {
    co_await engine::wait::Seconds(kLinkWaitSeconds);
    world().application().OpenURL(link);
}

} // namespace lampfall
