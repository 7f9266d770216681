#include "engine/ads/AdObject.h"

#include "engine/ads/AdNetwork.h"

namespace engine {

AdObject::AdObject(AdNetwork& network, AdKind kind, std::string_view adUnitId, BannerSize size,
                   BannerEdge edge)
    : kind_(kind), unit_(adUnitId), network_(&network) {
    id_ = network.Register(*this, kind, unit_, size, edge);
}

AdObject::~AdObject() {
    if (network_) network_->Unregister(id_);
}

void AdObject::RequestLoad() {
    if (network_) network_->Load(id_);
}

bool AdObject::Loaded() const {
    return network_ && network_->IsLoaded(id_);
}

void AdObject::RequestShow() {
    if (network_) network_->Show(id_);
}

void AdObject::RequestHide() {
    if (network_) network_->Hide(id_);
}

void AdObject::RequestDestroy() {
    if (network_) network_->Destroy(id_);
}

} // namespace engine
