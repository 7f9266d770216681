#pragma once
// What the advert tests share: a record of the events each advert received, as short lines in
// the order they came, and a network installed for one test only.
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/BannerAd.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"

namespace adtest {

using Lines = std::vector<std::string>;

class EventLog {
  public:
    void Watch(engine::FullScreenAd& ad, const std::string& label = "") {
        ad.OnLoaded = [this, label] { Note(label, "loaded"); };
        ad.OnFailedToLoad = [this, label](const engine::AdFailure& e) {
            Note(label, "failed to load: " + Name(e));
        };
        ad.OnOpening = [this, label] { Note(label, "opening"); };
        ad.OnFailedToShow = [this, label](const engine::AdFailure& e) {
            Note(label, "failed to show: " + Name(e));
        };
        ad.OnClosed = [this, label] { Note(label, "closed"); };
    }
    void Watch(engine::RewardedAd& ad, const std::string& label = "") {
        Watch(static_cast<engine::FullScreenAd&>(ad), label);
        ad.OnEarnedReward = [this, label](const engine::AdReward& r) {
            Note(label, "reward " + r.type + " " + std::to_string(r.amount));
        };
    }
    void Watch(engine::BannerAd& ad, const std::string& label = "") {
        ad.OnLoaded = [this, label] { Note(label, "loaded"); };
        ad.OnFailedToLoad = [this, label](const engine::AdFailure& e) {
            Note(label, "failed to load: " + Name(e));
        };
    }

    // The lines so far, and a fresh start.
    Lines Take() {
        Lines taken;
        taken.swap(lines_);
        return taken;
    }
    const Lines& lines() const { return lines_; }
    engine::AdFailure lastError() const { return lastError_; }

  private:
    std::string Name(const engine::AdFailure& e) {
        lastError_ = e;
        return std::string(engine::AdFailureKindName(e.kind));
    }
    void Note(const std::string& label, const std::string& what) {
        lines_.push_back(label.empty() ? what : label + " " + what);
    }
    Lines lines_;
    engine::AdFailure lastError_;
};

// The test's own network, for the test's lifetime; the next test starts from a fresh one.
template <class T> class InstalledNetwork {
  public:
    template <class... Args>
    explicit InstalledNetwork(Args&&... args) : network_(std::make_unique<T>(std::forward<Args>(args)...)) {}
    InstalledNetwork(const InstalledNetwork&) = delete;
    InstalledNetwork& operator=(const InstalledNetwork&) = delete;
    T& operator*() { return *network_; }
    T* operator->() { return network_.get(); }

  private:
    std::unique_ptr<T> network_;
};

} // namespace adtest
