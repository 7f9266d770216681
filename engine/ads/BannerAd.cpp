/*
 * Hands size and edge to the base for registration, and keeps copies for the getters.
 */
#include "engine/ads/BannerAd.h"

namespace engine {

BannerAd::BannerAd(AdNetwork& network, std::string_view adUnitId, BannerSize size, BannerEdge edge)
    : AdObject(network, AdKind::Banner, adUnitId, size, edge), size_(size), edge_(edge) {}

void BannerAd::Hide() {
    RequestHide();
}

} // namespace engine
