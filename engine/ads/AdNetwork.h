#pragma once
// The advertising network behind the SDK objects (InterstitialAd, RewardedAd, BannerAd): the
// table of their adverts, the events it owes them, and the advert it has on the screen.
//
// Events reach the game as a phone's SDK delivers them: never from inside the call that caused
// them, only on the main thread, and all at one point of the program's frame, the network's Step,
// which the program runs after taking the frame's events and before the game's frame
// (World::RunFrame, or World::RunCoveredFrame while an advert covers the game). A handler
// therefore runs between two frames of the game.
//
// What the game may rely on:
// - IsLoaded() turns true only once the loaded event has been delivered; a show uses the advert up.
// - A show of a loaded advert is followed by an opening event and, later, a closed event; or by a
//   failed-to-show event. A rewarded advert's reward comes at most once, between the two.
// - An advert that is destroyed, or whose object is gone, receives nothing more; if it was on the
//   screen it is taken off.
//
// What a network decides (whether a load fills, when an advert on the screen ends) is its
// subclass's: LocalAdNetwork decides by its settings, AdNetworkDouble lets a test decide.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/ads/AdEventQueue.h"
#include "engine/ads/AdTypes.h"

namespace engine {

class AdObject;

class AdNetwork {
  public:
    // The controls of a full-screen advert that a script can press by name (`click AdvertClose`).
    static constexpr std::string_view kCloseControl = "AdvertClose";

    struct ShownAdvert {
        AdId ad;
        AdKind kind = AdKind::Interstitial;
        std::string unit;
        double length = 0;  // seconds it runs until it has been watched
        double elapsed = 0; // real seconds it has been on the screen
        int frames = 0;     // frames it has been on the screen after the one it opened in
        AdReward reward;    // what watching a rewarded advert to the end earns
        bool rewardEarned = false;
        bool watched() const;
        double secondsLeft() const;
    };

    struct Banner {
        AdId ad;
        std::string unit;
        BannerSize size;
        BannerEdge edge = BannerEdge::Top;
    };

    // What the network has done since it started: for the state dump and scripted checks.
    struct Counts {
        int loadsRequested = 0;
        int loadsFilled = 0;
        int loadsFailed = 0;
        int showsRequested = 0;
        int opened = 0;
        int showsFailed = 0;
        int rewards = 0;
        int closed = 0;
    };

    AdNetwork();
    virtual ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // The SDK objects are made under a network, usually their world's (World::adverts()). A network
    // that goes cuts off the objects made under it: they load nothing and receive nothing. Not
    // from inside a handler.

    // Starts the SDK; the callback runs at the next delivery. Loads need not wait for it.
    void Initialize(std::function<void()> onInitialized);
    bool initialized() const { return initialized_; }

    // --- the program's frame ---
    // The network's step, before the world's frame (or covered frame) of the same real time: the
    // frame's input is taken for the advert while one covers the game, real time passes, and
    // every event posted so far is delivered.
    void Step(Input& input, double realSeconds);
    // While an advert covers the game, the frame's input is the advert's: its close control
    // (pressed and released on it) and the back key (Escape) close it.
    void TakeInput(const Input& input);
    // Real time passes: loads finish, a requested show opens, the advert on the screen runs.
    void Advance(double realSeconds);
    // Hands every event posted so far to its advert's handlers, oldest first.
    void DeliverEvents();

    // A full-screen advert covers the game.
    bool covering() const { return shown_.has_value(); }
    const ShownAdvert* shown() const { return shown_ ? &*shown_ : nullptr; }
    // The banner to draw: the one loaded last that is neither hidden nor destroyed.
    std::optional<Banner> banner() const;
    // The screen centre of a named control of the advert on the screen (kCloseControl).
    std::optional<Vector2> ControlCentre(std::string_view name, int screenWidth, int screenHeight) const;
    const Counts& counts() const { return counts_; }
    // Real seconds until the network has something for the program's frame by itself: 0 while an
    // advert is on the screen or events wait to be delivered, its soonest answer otherwise.
    double SecondsUntilDue() const;

  protected:
    struct AdInfo {
        AdKind kind;
        std::string unit;
    };

    // A load of this advert was asked for; answer it, now or later, with FinishLoad.
    virtual void LoadRequested(AdId ad) = 0;
    // A loaded advert is to be shown; answer with Open or FailShow.
    virtual void ShowRequested(AdId ad) = 0;
    // Real time passes (after the advert on the screen has counted it).
    virtual void Tick(double realSeconds) { (void)realSeconds; }
    // The advert was destroyed or its object is gone: forget what is pending for it.
    virtual void Forgotten(AdId ad) { (void)ad; }
    // The soonest answer this network gives by itself (a load under way, a show asked for).
    virtual double SecondsUntilAnswer() const { return kNeverDue; }

    // The answers. Each posts its event; none runs a handler.
    void FinishLoad(AdId ad, std::optional<AdFailure> failure);
    void Open(AdId ad, double length, AdReward reward);
    void FailShow(AdId ad, AdFailure error);
    void EarnReward();
    void Close();

    std::optional<AdInfo> Describe(AdId ad) const;
    AdId showPending() const { return showPending_; }

  private:
    friend class AdObject;

    struct Slot {
        std::uint32_t generation = 1;
        AdObject* owner = nullptr; // none: the slot is free
        AdKind kind = AdKind::Banner;
        std::string unit;
        BannerSize size;
        BannerEdge edge = BannerEdge::Top;
        bool loading = false;
        bool loaded = false; // its loaded event has been delivered, and it has not been shown since
        bool destroyed = false;
        bool hidden = false;
        std::uint64_t loadedOrder = 0;
    };

    // --- for the SDK objects
    AdId Register(AdObject& owner, AdKind kind, std::string unit, BannerSize size, BannerEdge edge);
    void Unregister(AdId ad);
    void Load(AdId ad);
    bool IsLoaded(AdId ad) const;
    void Show(AdId ad);
    void Hide(AdId ad);
    void Destroy(AdId ad);

    Slot* Resolve(AdId ad);
    const Slot* Resolve(AdId ad) const;
    void Post(AdEventKind kind, AdId ad, AdFailure error = {}, AdReward reward = {});
    void Dispatch(AdEvent& event);

    bool initialized_ = false;
    AdEventQueue queue_;
    std::vector<Slot> slots_; // index 0 stays unused, so that a zero handle is none
    std::vector<std::uint32_t> freeSlots_;
    AdId showPending_;
    std::optional<ShownAdvert> shown_;
    int closeFinger_ = -1; // the finger pressed on the close control, if any
    std::uint64_t loadOrder_ = 0;
    Counts counts_;
};

} // namespace engine
