/*
 * Passes an advert's requests to the network it registered with, by the handle got there, and
 * hands the network's events back to the handlers. With network_ null, requests do nothing and
 * IsLoaded is false.
 */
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

void AdObject::Load(const AdLoadRequest&) {
    if (network_) network_->Load(id_);
}

bool AdObject::IsLoaded() const {
    return network_ && network_->IsLoaded(id_);
}

void AdObject::Show() {
    if (network_) network_->Show(id_);
}

void AdObject::RequestHide() {
    if (network_) network_->Hide(id_);
}

void AdObject::Destroy() {
    if (network_) network_->Destroy(id_);
}

void AdObject::Deliver(const AdEvent& event) {
    // Returning straight from Call matters: the handler may have destroyed this object.
    if (event.kind == AdEventKind::Loaded) return Call(OnLoaded);
    if (event.kind == AdEventKind::FailedToLoad) return Call(OnFailedToLoad, event.error);
    DeliverOwn(event);
}

} // namespace engine
