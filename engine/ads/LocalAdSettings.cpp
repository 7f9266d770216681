/*
 * Turns setting names and text values into the fields of LocalAdSettings. Set picks the field by
 * name, a parser checks the text and range, and Take stores only what passed, so a refused value
 * leaves the old one in place. A new setting needs a branch in Set and in Expected and an entry in
 * kNames.
 */
#include "engine/ads/LocalAdSettings.h"

#include <array>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Read in both directions, by AdModeName and AdModeNamed. Expected spells the same names out by
// hand, so a new mode must be added there too.
constexpr std::array<std::pair<std::string_view, AdMode>, 6> kModes{{
    {"random", AdMode::Random},
    {"fill", AdMode::Fill},
    {"nofill", AdMode::NoFill},
    {"failshow", AdMode::FailShow},
    {"closeearly", AdMode::CloseEarly},
    {"watch", AdMode::Watch},
}};

constexpr std::array<std::string_view, 5> kNames{"fill", "load-delay", "show-fail", "length", "mode"};

// Whole text or nothing, finite: "0.5x", "nan" and "inf" are refused.
std::optional<double> Number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars skips no leading space and takes no plus sign, so " 1" and "+1" are refused as
    // well.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> Rate(std::string_view text) {
    const auto rate = Number(text);
    return rate && *rate >= 0 && *rate <= 1 ? rate : std::nullopt;
}

std::optional<double> Seconds(std::string_view text, bool zeroAllowed) {
    const auto seconds = Number(text);
    if (!seconds || *seconds > LocalAdSettings::kLongestSeconds) return std::nullopt;
    // With zeroAllowed, 0 passes, as for load-delay, where it means an answer on the next Tick; an
    // advert length of 0 is refused.
    return (zeroAllowed ? *seconds >= 0 : *seconds > 0) ? seconds : std::nullopt;
}

bool Take(double& field, std::optional<double> value) {
    if (value) field = *value;
    return value.has_value();
}

} // namespace

std::string_view AdModeName(AdMode mode) {
    for (const auto& [name, each] : kModes)
        if (each == mode) return name;
    return "?";
}

std::optional<AdMode> AdModeNamed(std::string_view name) {
    for (const auto& [each, mode] : kModes)
        if (each == name) return mode;
    return std::nullopt;
}

bool LocalAdSettings::Set(std::string_view name, std::string_view value) {
    if (name == "fill") return Take(fillRate, Rate(value));
    if (name == "load-delay") return Take(loadDelay, Seconds(value, true));
    if (name == "show-fail") return Take(showFailRate, Rate(value));
    if (name == "length") return Take(advertLength, Seconds(value, false));
    if (name == "mode") {
        const auto named = AdModeNamed(value);
        if (named) mode = *named;
        return named.has_value();
    }
    return false;
}

std::span<const std::string_view> LocalAdSettings::Names() {
    // The span views a constant with static storage, so callers may keep it.
    return kNames;
}

std::string_view LocalAdSettings::Expected(std::string_view name) {
    if (name == "fill" || name == "show-fail") return "a rate from 0 to 1";
    // The 600 here and below repeats kLongestSeconds and must change with it.
    if (name == "load-delay") return "a number of seconds from 0 to 600";
    if (name == "length") return "a number of seconds above 0 and at most 600";
    if (name == "mode") return "one of random, fill, nofill, failshow, closeearly, watch";
    return "";
}

} // namespace engine
