#include "engine/ads/FullScreenAd.h"

namespace engine {

FullScreenAd::FullScreenAd(AdNetwork& network, AdKind kind, std::string_view adUnitId)
    : AdObject(network, kind, adUnitId) {}

void FullScreenAd::Load(const AdLoadRequest&) {
    RequestLoad();
}

bool FullScreenAd::IsLoaded() const {
    return Loaded();
}

void FullScreenAd::Show() {
    RequestShow();
}

void FullScreenAd::Destroy() {
    RequestDestroy();
}

void FullScreenAd::Deliver(const AdEvent& event) {
    switch (event.kind) {
    case AdEventKind::Loaded:
        return Call(OnLoaded);
    case AdEventKind::FailedToLoad:
        return Call(OnFailedToLoad, event.error);
    case AdEventKind::Opening:
        return Call(OnOpening);
    case AdEventKind::FailedToShow:
        return Call(OnFailedToShow, event.error);
    case AdEventKind::Closed:
        return Call(OnClosed);
    case AdEventKind::EarnedReward:
    case AdEventKind::Initialized:
        return;
    }
}

} // namespace engine
