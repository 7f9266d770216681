#pragma once
// The ad unit ids the advertising network issued to the game, one for each kind. They are build
// settings (the CMake cache variables LAMPFALL_AD_UNIT_BANNER, LAMPFALL_AD_UNIT_INTERSTITIAL and
// LAMPFALL_AD_UNIT_REWARDED), so a build can carry other ids without a change to the code; the
// defaults are ids the local network serves. The game reads them from here and nowhere else.
#include <string>
#include <string_view>
#include <vector>

#if !defined(LAMPFALL_AD_UNIT_BANNER) || !defined(LAMPFALL_AD_UNIT_INTERSTITIAL) ||                          \
    !defined(LAMPFALL_AD_UNIT_REWARDED)
#error "the ad unit ids are build settings of lampfall_engine: link the target against it"
#endif

namespace engine {

struct AdUnits {
    static constexpr std::string_view kBanner = LAMPFALL_AD_UNIT_BANNER;
    static constexpr std::string_view kInterstitial = LAMPFALL_AD_UNIT_INTERSTITIAL;
    static constexpr std::string_view kRewarded = LAMPFALL_AD_UNIT_REWARDED;

    // The ids the local network serves.
    static std::vector<std::string> All() {
        return {std::string(kBanner), std::string(kInterstitial), std::string(kRewarded)};
    }
};

} // namespace engine
