/*
 * Queues load requests and answers them when told to, oldest first within a kind. The pending show
 * and the shown advert stay in the base class, whose answer methods do the posting; the methods
 * here check the state first, so that their result tells whether there was something to act on.
 */
#include "engine/ads/AdNetworkDouble.h"

#include <algorithm>

namespace engine {

void AdNetworkDouble::LoadRequested(AdId ad) {
    if (const auto info = Describe(ad)) loads_.push_back({ad, info->kind, info->unit});
}

// Nothing to record: the base keeps the advert in showPending(), where OpenAdvert and FailShow
// find it.
void AdNetworkDouble::ShowRequested(AdId) {}

void AdNetworkDouble::Forgotten(AdId ad) {
    std::erase_if(loads_, [ad](const Request& r) { return r.ad == ad; });
}

bool AdNetworkDouble::HasPendingLoad(AdKind kind) const {
    return std::any_of(loads_.begin(), loads_.end(), [kind](const Request& r) { return r.kind == kind; });
}

bool AdNetworkDouble::FillLoad(AdKind kind) {
    return AnswerLoad(kind, std::nullopt);
}

bool AdNetworkDouble::FailLoad(AdKind kind, AdFailure error) {
    return AnswerLoad(kind, std::move(error));
}

bool AdNetworkDouble::AnswerLoad(AdKind kind, std::optional<AdFailure> failure) {
    const auto it =
        std::find_if(loads_.begin(), loads_.end(), [kind](const Request& r) { return r.kind == kind; });
    if (it == loads_.end()) return false;
    // Copied because the erase invalidates the iterator.
    const AdId ad = it->ad;
    loads_.erase(it);
    FinishLoad(ad, std::move(failure));
    return true;
}

std::optional<AdNetworkDouble::Request> AdNetworkDouble::pendingShow() const {
    const AdId ad = showPending();
    const auto info = Describe(ad);
    if (!ad || !info) return std::nullopt;
    return Request{ad, info->kind, info->unit};
}

bool AdNetworkDouble::OpenAdvert(double length, AdReward reward) {
    const AdId ad = showPending();
    if (!ad) return false;
    Open(ad, length, std::move(reward));
    // Open may decline, so the result is read from the screen's state.
    return covering();
}

bool AdNetworkDouble::FailShow(AdFailure error) {
    const AdId ad = showPending();
    if (!ad) return false;
    AdNetwork::FailShow(ad, std::move(error));
    return true;
}

bool AdNetworkDouble::EarnReward() {
    const ShownAdvert* shown = this->shown();
    if (!shown || shown->kind != AdKind::Rewarded || shown->rewardEarned) return false;
    // The qualified name is needed: a plain call would find this method again and recurse.
    AdNetwork::EarnReward();
    return true;
}

bool AdNetworkDouble::CloseAdvert() {
    if (!covering()) return false;
    Close();
    return true;
}

} // namespace engine
