#include "engine/ads/AdObject.h"

#include "engine/ads/AdNetwork.h"

namespace engine {

AdObject::AdObject(AdKind kind, std::string_view adUnitId, BannerSize size, BannerEdge edge)
    : kind_(kind), unit_(adUnitId) {
    AdNetwork& network = AdNetwork::Current();
    network_ = network.serial();
    id_ = network.Register(*this, kind, unit_, size, edge);
}

AdObject::~AdObject() {
    if (AdNetwork* network = Network()) network->Unregister(id_);
}

AdNetwork* AdObject::Network() const {
    AdNetwork* network = AdNetwork::IfAny();
    return network && network->serial() == network_ ? network : nullptr;
}

void AdObject::RequestLoad() {
    if (AdNetwork* network = Network()) network->Load(id_);
}

bool AdObject::Loaded() const {
    const AdNetwork* network = Network();
    return network && network->IsLoaded(id_);
}

void AdObject::RequestShow() {
    if (AdNetwork* network = Network()) network->Show(id_);
}

void AdObject::RequestHide() {
    if (AdNetwork* network = Network()) network->Hide(id_);
}

void AdObject::RequestDestroy() {
    if (AdNetwork* network = Network()) network->Destroy(id_);
}

} // namespace engine
