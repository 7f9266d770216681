/*
 * Plays an advertising network from settings and a seeded generator. Requests are only noted as
 * they come; Tick then answers the loads that are due, opens or fails the requested show, and pays
 * or closes the advert on the screen, through calls of the base class. Random mode draws for fills
 * and failed shows, the other modes decide without a draw.
 */
#include "engine/ads/LocalAdNetwork.h"

#include <algorithm>

namespace engine {
namespace {

// Subtracting frame times leaves rounding residue; without this margin a load could wait one frame
// too long.
constexpr double kTimeTolerance = 1e-9;

// SplitMix64: small, fast and the same on every platform, which a library's distributions are not.
std::uint64_t NextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::string UnitList(const std::vector<std::string>& units) {
    std::string list;
    for (const std::string& unit : units)
        list += (list.empty() ? "" : ", ") + unit;
    return list.empty() ? "none" : list;
}

} // namespace

LocalAdNetwork::LocalAdNetwork(LocalAdSettings settings, std::uint32_t seed, std::vector<std::string> adUnits)
    : settings_(std::move(settings)), units_(std::move(adUnits)), random_(seed) {}

void LocalAdNetwork::LoadRequested(AdId ad) {
    // The delay is fixed here, so a later SetSettings changes how this load is decided but not
    // when.
    loads_.push_back({ad, settings_.loadDelay});
}

void LocalAdNetwork::ShowRequested(AdId ad) {
    // There is one slot: a second request before the next Tick replaces the first.
    showRequested_ = ad;
}

void LocalAdNetwork::Forgotten(AdId ad) {
    // An advert that is forgotten must get no later answer, so both its loads and its show request
    // go.
    std::erase_if(loads_, [ad](const PendingLoad& load) { return load.ad == ad; });
    if (showRequested_ == ad) showRequested_ = {};
}

void LocalAdNetwork::Tick(double realSeconds) {
    AnswerDueLoads(realSeconds);
    PresentRequestedShow();
    RunShownAdvert();
}

double LocalAdNetwork::SecondsUntilAnswer() const {
    // A requested show is answered by the next Tick, whatever its length, so nothing is left to
    // wait for.
    if (showRequested_) return 0;
    double soonest = kNeverDue;
    for (const PendingLoad& load : loads_)
        soonest = std::min(soonest, std::max(load.secondsLeft, 0.0));
    return soonest;
}

// In the order they were asked for, so that loads of the same delay answer in that order.
void LocalAdNetwork::AnswerDueLoads(double realSeconds) {
    // Due handles are copied out and their entries erased before the first FinishLoad, so loads_
    // is not being walked if an answer adds or removes a load. The erase below must use the same
    // test as this loop, or a load would answer twice or not at all.
    std::vector<AdId> due;
    for (PendingLoad& load : loads_) {
        load.secondsLeft -= realSeconds;
        if (load.secondsLeft <= kTimeTolerance) due.push_back(load.ad);
    }
    std::erase_if(loads_, [](const PendingLoad& load) { return load.secondsLeft <= kTimeTolerance; });
    for (AdId ad : due)
        FinishLoad(ad, LoadOutcome(ad));
}

std::optional<AdFailure> LocalAdNetwork::LoadOutcome(AdId ad) {
    const auto info = Describe(ad);
    if (!info) return std::nullopt;
    if (!Known(info->unit)) {
        return AdFailure{AdFailureKind::UnknownAdUnit,
                         "unknown ad unit id '" + info->unit + "': this network serves " + UnitList(units_)};
    }
    // An empty result means filled. Unknown units have returned above, so they use up no draw.
    const bool filled =
        settings_.mode == AdMode::Random ? Chance(settings_.fillRate) : settings_.mode != AdMode::NoFill;
    if (filled) return std::nullopt;
    return AdFailure{AdFailureKind::NoFill, "no fill: the local network has no " +
                                                std::string(AdKindName(info->kind)) + " advert for '" +
                                                info->unit + "' this time (mode " +
                                                std::string(AdModeName(settings_.mode)) + ")"};
}

void LocalAdNetwork::PresentRequestedShow() {
    const AdId ad = showRequested_;
    if (!ad) return;
    // Cleared before the outcome is reported, so the request is answered once.
    showRequested_ = {};
    const bool fails = settings_.mode == AdMode::Random ? Chance(settings_.showFailRate)
                                                        : settings_.mode == AdMode::FailShow;
    if (fails) {
        return FailShow(ad, {AdFailureKind::ShowFailed, "the local network could not show the advert (mode " +
                                                            std::string(AdModeName(settings_.mode)) + ")"});
    }
    Open(ad, settings_.advertLength, settings_.reward);
}

// The reward comes as the advert reaches its end, whoever closes it afterwards.
void LocalAdNetwork::RunShownAdvert() {
    const ShownAdvert* shown = this->shown();
    if (!shown) return;
    // Paid before Close, so the reward precedes the closing. A watched advert that stays open
    // comes through here on each Tick, so paying once rests on EarnReward.
    if (shown->watched()) EarnReward();
    const bool closesAtOnce = settings_.mode == AdMode::CloseEarly && shown->frames >= 1;
    const bool watchedThrough = settings_.mode == AdMode::Watch && shown->watched();
    if (closesAtOnce || watchedThrough) Close();
}

bool LocalAdNetwork::Known(const std::string& unit) const {
    return std::find(units_.begin(), units_.end(), unit) != units_.end();
}

// One draw a decision, whatever the rate, so that a change of rate does not shift later draws.
bool LocalAdNetwork::Chance(double rate) {
    // The top 53 bits fit a double exactly, and scaling by 2^-53 keeps the draw below 1: rate 1
    // always passes, rate 0 never does.
    const double draw = double(NextRandom(random_) >> 11) * 0x1.0p-53; // [0, 1)
    return draw < rate;
}

} // namespace engine
