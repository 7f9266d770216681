#pragma once
// How the local advertising network behaves: how often a load is filled, how long it takes, how
// often a show fails, how long an advert runs; or a mode that decides every outcome, so that a
// scripted run goes the same way each time. The command line (--ad-fill ...) and scripts
// (`ad fill 0.5`) set them by name.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/ads/AdTypes.h"

namespace engine {

enum class AdMode : std::uint8_t {
    Random,     // the rates decide; the player closes the advert
    Fill,       // every load is filled and every show succeeds; the player closes the advert
    NoFill,     // every load fails: no fill
    FailShow,   // every load is filled and every show fails
    CloseEarly, // as Fill, and every advert is closed at once, as an impatient player does
    Watch,      // as Fill, and every advert is watched to the end and then closes
};

// "random", "fill", "nofill", "failshow", "closeearly", "watch".
std::string_view AdModeName(AdMode mode);
std::optional<AdMode> AdModeNamed(std::string_view name);

struct LocalAdSettings {
    // The most seconds a load or an advert may be set to take: longer is surely a typo.
    static constexpr double kLongestSeconds = 600;

    double fillRate = 0.9;      // share of loads filled (mode random)
    double loadDelay = 1;       // seconds of real time until a load answers
    double showFailRate = 0.05; // share of shows that fail (mode random)
    double advertLength = 5;    // seconds a full-screen advert runs until it has been watched
    AdMode mode = AdMode::Random;
    AdReward reward{.type = "coins", .amount = 150}; // what a watched rewarded advert earns

    // By name: "fill", "load-delay", "show-fail", "length", "mode". False, changing nothing, for
    // an unknown name or a value out of range.
    bool Set(std::string_view name, std::string_view value);

    static std::span<const std::string_view> Names();
    // What a good value of the named setting looks like, for a fault message ("a rate from 0 to 1").
    static std::string_view Expected(std::string_view name);

    bool operator==(const LocalAdSettings&) const = default;
};

} // namespace engine
