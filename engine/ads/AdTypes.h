#pragma once
// The words of the advertising SDK: the kinds of advert, why a load or a show failed, the reward, the
// banner's size and place, and the handle by which the network knows an advert.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class AdKind : std::uint8_t { Banner, Interstitial, Rewarded };

// "banner", "interstitial", "rewarded".
std::string_view AdKindName(AdKind kind);

enum class AdFailureKind : std::uint8_t {
    NoFill,               // the network had no advert to give
    UnknownAdUnit,        // the ad unit id is not one the network issued
    NotLoaded,            // shown before its loaded event, or shown a second time
    AnotherAdvertShowing, // a full-screen advert is already on the screen
    ShowFailed,           // the network could not put the advert on the screen
};

// "no fill", "unknown ad unit", ...
std::string_view AdFailureKindName(AdFailureKind kind);

struct AdFailure {
    AdFailureKind kind = AdFailureKind::NoFill;
    std::string message; // for people: what happened and, where it helps, what to do
    bool operator==(const AdFailure&) const = default;
};

struct AdReward {
    std::string type;
    int amount = 0;
    bool operator==(const AdReward&) const = default;
};

// What a load asks for. The local network takes no targeting options, so a request is empty; it
// is kept so that every load reads as the request it is.
struct AdLoadRequest {};

enum class BannerEdge : std::uint8_t { Top, Bottom };

// A banner's size. Full width: as wide as the screen, as high as the network finds right for
// that width (a strip along the edge); otherwise width x height points, a point being
// 1/360 of a portrait phone's width.
struct BannerSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;

    static constexpr BannerSize FullWidth() { return {.width = 0, .height = 0, .fullWidth = true}; }
    static constexpr BannerSize Points(int width, int height) {
        return {.width = width, .height = height, .fullWidth = false};
    }
    bool operator==(const BannerSize&) const = default;
};

// An advert in the network's table: slot index and generation. Index zero is none, so a
// default handle names nothing; a handle kept after its advert is gone resolves to nothing.
struct AdId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const AdId&) const = default;
};

} // namespace engine
