#pragma once
// The advertising network of this platform. No real network can be reached, so adverts come from
// here: a load answers after its delay, filled or not as the settings say; a shown advert covers
// the screen as a clearly marked test advert with a countdown and a close control; a rewarded one
// pays once it has run to the end. Its chances come from a generator of its own, seeded from the
// run's seed, so a run with the same seed and settings goes the same way and the game's own random
// numbers are not disturbed by the adverts.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdUnits.h"
#include "engine/ads/LocalAdSettings.h"

namespace engine {

class LocalAdNetwork final : public AdNetwork {
  public:
    // `adUnits`: the ids this network issued; a load for any other fails.
    explicit LocalAdNetwork(LocalAdSettings settings = {}, std::uint32_t seed = 1,
                            std::vector<std::string> adUnits = AdUnits::All());

    const LocalAdSettings& settings() const { return settings_; }
    // From now on; a load under way is decided by the settings in force when it answers.
    void SetSettings(const LocalAdSettings& settings) { settings_ = settings; }
    const std::vector<std::string>& adUnits() const { return units_; }

  private:
    struct PendingLoad {
        AdId ad;
        double secondsLeft;
    };

    void LoadRequested(AdId ad) override;
    void ShowRequested(AdId ad) override;
    void Tick(double realSeconds) override;
    void Forgotten(AdId ad) override;
    double SecondsUntilAnswer() const override;

    void AnswerDueLoads(double realSeconds);
    std::optional<AdFailure> LoadOutcome(AdId ad);
    void PresentRequestedShow();
    void RunShownAdvert();
    bool Known(const std::string& unit) const;
    bool Chance(double rate);

    LocalAdSettings settings_;
    std::vector<std::string> units_;
    std::vector<PendingLoad> loads_;
    AdId showRequested_;
    std::uint64_t random_;
};

} // namespace engine
