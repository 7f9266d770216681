#include "engine/ads/BannerAd.h"

namespace engine {

BannerAd::BannerAd(AdNetwork& network, std::string_view adUnitId, BannerSize size, BannerEdge edge)
    : AdObject(network, AdKind::Banner, adUnitId, size, edge), size_(size), edge_(edge) {}

void BannerAd::Load(const AdLoadRequest&) {
    RequestLoad();
}

bool BannerAd::IsLoaded() const {
    return Loaded();
}

void BannerAd::Show() {
    RequestShow();
}

void BannerAd::Hide() {
    RequestHide();
}

void BannerAd::Destroy() {
    RequestDestroy();
}

void BannerAd::Deliver(const AdEvent& event) {
    if (event.kind == AdEventKind::Loaded) return Call(OnLoaded);
    if (event.kind == AdEventKind::FailedToLoad) return Call(OnFailedToLoad, event.error);
}

} // namespace engine
