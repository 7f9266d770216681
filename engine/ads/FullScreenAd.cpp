/*
 * Routes the opening, failed show and closing of a full-screen advert to their handlers and drops
 * the other kinds.
 */
#include "engine/ads/FullScreenAd.h"

namespace engine {

FullScreenAd::FullScreenAd(AdNetwork& network, AdKind kind, std::string_view adUnitId)
    : AdObject(network, kind, adUnitId) {}

void FullScreenAd::DeliverOwn(const AdEvent& event) {
    switch (event.kind) {
    case AdEventKind::Opening:
        return Call(OnOpening);
    case AdEventKind::FailedToShow:
        return Call(OnFailedToShow, event.error);
    case AdEventKind::Closed:
        return Call(OnClosed);
    // Named rather than left to a default, so a compiler that warns of unhandled enum values
    // points here when a kind is added.
    case AdEventKind::Loaded: // answered by every advert alike
    case AdEventKind::FailedToLoad:
    case AdEventKind::EarnedReward: // a rewarded advert's own
    case AdEventKind::Initialized:
        return;
    }
}

} // namespace engine
