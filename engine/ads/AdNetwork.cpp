/*
 * Keeps a table of registered adverts and takes them through loading, loaded, show pending and on
 * screen, with at most one full-screen advert pending or shown at a time. Requests from the SDK
 * objects change the slot and call the subclass's hooks; the subclass answers through FinishLoad,
 * Open, FailShow, EarnReward or Close, which post events. Step takes input, advances time and then
 * delivers, and delivery is where handlers run. An advert is named by index and generation, so a
 * handle kept after its slot was freed resolves to nothing.
 */
#include "engine/ads/AdNetwork.h"

#include <algorithm>
#include <utility>

#include "engine/ads/AdLayout.h"
#include "engine/ads/AdObject.h"
#include "engine/ads/LocalAdNetwork.h"

namespace engine {
namespace {

// Sums of frame times land a hair below the exact total (300 x 1/60 < 5).
constexpr double kTimeTolerance = 1e-9;

} // namespace

std::string_view AdKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Banner:
        return "banner";
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::Rewarded:
        return "rewarded";
    }
    return "?";
}

std::string_view AdFailureKindName(AdFailureKind kind) {
    switch (kind) {
    case AdFailureKind::NoFill:
        return "no fill";
    case AdFailureKind::UnknownAdUnit:
        return "unknown ad unit";
    case AdFailureKind::NotLoaded:
        return "not loaded";
    case AdFailureKind::AnotherAdvertShowing:
        return "another advert showing";
    case AdFailureKind::ShowFailed:
        return "show failed";
    }
    return "?";
}

bool AdNetwork::ShownAdvert::watched() const {
    return elapsed + kTimeTolerance >= length;
}

// Elapsed time keeps growing for as long as the advert stays on the screen, so the difference is
// held at zero.
double AdNetwork::ShownAdvert::secondsLeft() const {
    return std::max(0.0, length - elapsed);
}

AdNetwork::AdNetwork() : slots_(1) {}

// The adverts still registered are cut off: they load nothing and receive nothing from now on.
AdNetwork::~AdNetwork() {
    for (Slot& slot : slots_)
        if (slot.owner) slot.owner->network_ = nullptr;
}

void AdNetwork::Initialize(std::function<void()> onInitialized) {
    queue_.Post({.kind = AdEventKind::Initialized,
                 .ad = {},
                 .error = {},
                 .reward = {},
                 .onInitialized = std::move(onInitialized)});
}

// --- the frame

void AdNetwork::Step(Input& input, double realSeconds) {
    if (covering()) {
        // The player is looking at the advert: what they press is meant for it.
        input.BeginFrame();
        TakeInput(input);
    }
    // Input comes first and delivery last, so a close made by this frame's press reaches its
    // handler in the same step, and the closed advert is not charged for this frame's time.
    Advance(realSeconds);
    DeliverEvents();
}

void AdNetwork::TakeInput(const Input& input) {
    if (!shown_) return;
    if (input.GetKeyDown(Key::Escape)) return Close();
    const Rect close = AdLayout::FullScreen(input.screenWidth(), input.screenHeight()).close;
    // One finger is followed at a time, the first to begin on the control; others are ignored
    // until it lifts or is cancelled. A touch that began elsewhere and slides onto the control
    // closes nothing.
    for (const Touch& t : input.touches()) {
        if (t.phase == TouchPhase::Began && closeFinger_ < 0 && close.Contains(t.position))
            closeFinger_ = t.fingerId;
        if (t.fingerId != closeFinger_) continue;
        if (t.phase == TouchPhase::Canceled) closeFinger_ = -1;
        // Released on the control, as a button takes a click; slid off it first, nothing.
        if (t.phase == TouchPhase::Ended) {
            closeFinger_ = -1;
            if (close.Contains(t.position)) return Close();
        }
    }
}

void AdNetwork::Advance(double realSeconds) {
    // Counted before Tick, so an advert that Tick opens starts with zero elapsed and zero frames
    // instead of being charged for time before it appeared.
    if (shown_) {
        shown_->elapsed += realSeconds;
        ++shown_->frames;
    }
    Tick(realSeconds);
}

double AdNetwork::SecondsUntilDue() const {
    if (shown_ || showPending_ || !queue_.empty()) return 0;
    return SecondsUntilAnswer();
}

void AdNetwork::DeliverEvents() {
    // The batch is taken once. What a handler posts, such as a failed show, waits for the next
    // delivery, so handlers that keep asking cannot hold this loop forever.
    for (AdEvent& event : queue_.TakeAll())
        Dispatch(event);
}

void AdNetwork::Dispatch(AdEvent& event) {
    if (event.kind == AdEventKind::Initialized) {
        initialized_ = true;
        if (event.onInitialized) event.onInitialized();
        return;
    }
    Slot* slot = Resolve(event.ad);
    // The advert may have been destroyed or unregistered after the event was posted; the event is
    // then dropped.
    if (!slot || slot->destroyed) return;
    if (event.kind == AdEventKind::Loaded) {
        // Set here and not in FinishLoad, so that the flag and the handler agree. The order number
        // lets banner() find the latest delivered load.
        slot->loaded = true;
        slot->loadedOrder = ++loadOrder_;
    }
    // The handler may destroy its advert, make others and so grow the table: the slot is not
    // touched after this.
    slot->owner->Deliver(event);
}

std::optional<AdNetwork::Banner> AdNetwork::banner() const {
    const Slot* best = nullptr;
    for (const Slot& s : slots_) {
        // A banner that is loading again has its loaded flag cleared, so it is passed over until
        // the new load is delivered.
        if (!s.owner || s.kind != AdKind::Banner || !s.loaded || s.hidden || s.destroyed) continue;
        if (!best || s.loadedOrder > best->loadedOrder) best = &s;
    }
    if (!best) return std::nullopt;
    const auto index = static_cast<std::uint32_t>(best - slots_.data());
    return Banner{
        .ad = {index, best->generation}, .unit = best->unit, .size = best->size, .edge = best->edge};
}

std::optional<Vector2> AdNetwork::ControlCentre(std::string_view name, int screenWidth,
                                                int screenHeight) const {
    if (!shown_ || name != kCloseControl) return std::nullopt;
    return AdLayout::FullScreen(screenWidth, screenHeight).close.Center();
}

// --- the answers

void AdNetwork::FinishLoad(AdId ad, std::optional<AdFailure> failure) {
    Slot* slot = Resolve(ad);
    // The loading flag admits one answer per request: a second answer, or one that comes after a
    // destroy, posts nothing and counts nothing.
    if (!slot || slot->destroyed || !slot->loading) return;
    slot->loading = false;
    if (failure) {
        ++counts_.loadsFailed;
        Post(AdEventKind::FailedToLoad, ad, std::move(*failure));
    } else {
        ++counts_.loadsFilled;
        Post(AdEventKind::Loaded, ad);
    }
}

void AdNetwork::Open(AdId ad, double length, AdReward reward) {
    // With no show pending, showPending_ is an empty handle and would equal an empty argument,
    // hence the separate test for one.
    if (!ad || showPending_ != ad) return;
    showPending_ = {};
    const Slot* slot = Resolve(ad);
    if (!slot || slot->destroyed) return;
    // Kind and unit are copied out of the slot, because a pointer into the table would dangle once
    // Register grows it.
    shown_ = ShownAdvert{.ad = ad,
                         .kind = slot->kind,
                         .unit = slot->unit,
                         .length = std::max(length, 0.0),
                         .elapsed = 0,
                         .frames = 0,
                         .reward = std::move(reward),
                         .rewardEarned = false};
    closeFinger_ = -1;
    ++counts_.opened;
    Post(AdEventKind::Opening, ad);
}

// The show already used up the load, and failing does not give it back: the advert must be loaded
// again before another try.
void AdNetwork::FailShow(AdId ad, AdFailure error) {
    if (!ad || showPending_ != ad) return;
    showPending_ = {};
    ++counts_.showsFailed;
    Post(AdEventKind::FailedToShow, ad, std::move(error));
}

// Does not look at watched(); the caller chooses the moment. The flag makes a second call for the
// same showing do nothing.
void AdNetwork::EarnReward() {
    if (!shown_ || shown_->kind != AdKind::Rewarded || shown_->rewardEarned) return;
    shown_->rewardEarned = true;
    ++counts_.rewards;
    Post(AdEventKind::EarnedReward, shown_->ad, {}, shown_->reward);
}

void AdNetwork::Close() {
    if (!shown_) return;
    // Copied before the reset, which ends the life of the shown advert that holds it.
    const AdId ad = shown_->ad;
    shown_.reset();
    closeFinger_ = -1;
    ++counts_.closed;
    Post(AdEventKind::Closed, ad);
}

std::optional<AdNetwork::AdInfo> AdNetwork::Describe(AdId ad) const {
    const Slot* slot = Resolve(ad);
    // A destroyed advert is still described until it is unregistered, since Resolve does not look
    // at the destroyed flag.
    if (!slot) return std::nullopt;
    return AdInfo{.kind = slot->kind, .unit = slot->unit};
}

// --- for the SDK objects

AdId AdNetwork::Register(AdObject& owner, AdKind kind, std::string unit, BannerSize size, BannerEdge edge) {
    std::uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    // The generation outlives the reset of the slot. If slot 3 was freed at generation 1, its next
    // advert gets {3, 2}, and the old handle {3, 1} no longer matches.
    const std::uint32_t generation = slot.generation;
    slot = Slot{.generation = generation,
                .owner = &owner,
                .kind = kind,
                .unit = std::move(unit),
                .size = size,
                .edge = edge};
    return {index, generation};
}

void AdNetwork::Unregister(AdId ad) {
    // Must come while the handle still resolves: it takes the advert off the screen and tells the
    // subclass to forget it. If the advert was destroyed earlier, this does nothing.
    Destroy(ad);
    Slot* slot = Resolve(ad);
    if (!slot) return;
    // A new generation, so that the events still queued for it find nothing.
    const std::uint32_t generation = slot->generation + 1;
    *slot = Slot{};
    slot->generation = generation;
    freeSlots_.push_back(ad.index);
}

void AdNetwork::Load(AdId ad) {
    Slot* slot = Resolve(ad);
    if (!slot || slot->destroyed || slot->loading) return;
    // Set before the hook, since the subclass may answer from inside it and FinishLoad ignores a
    // slot that is not loading. Asking again also gives up an advert already loaded.
    slot->loading = true;
    slot->loaded = false;
    ++counts_.loadsRequested;
    LoadRequested(ad);
}

bool AdNetwork::IsLoaded(AdId ad) const {
    const Slot* slot = Resolve(ad);
    return slot && !slot->destroyed && slot->loaded;
}

void AdNetwork::Show(AdId ad) {
    Slot* slot = Resolve(ad);
    if (!slot || slot->destroyed) return;
    // For a banner, showing just lifts an earlier Hide: no event is posted and no show is counted.
    if (slot->kind == AdKind::Banner) {
        slot->hidden = false;
        return;
    }
    ++counts_.showsRequested;
    if (!slot->loaded) {
        ++counts_.showsFailed;
        return Post(
            AdEventKind::FailedToShow, ad,
            {AdFailureKind::NotLoaded, "the advert is not loaded: show it after its loaded event, once"});
    }
    // The refused advert keeps its loaded flag, so it can be shown later without a new load.
    if (shown_ || showPending_) {
        ++counts_.showsFailed;
        return Post(AdEventKind::FailedToShow, ad,
                    {AdFailureKind::AnotherAdvertShowing, "another advert is on the screen"});
    }
    // Both are set before the hook, because Open and FailShow act only on the pending advert and
    // may be called from inside it.
    slot->loaded = false;
    showPending_ = ad;
    ShowRequested(ad);
}

void AdNetwork::Hide(AdId ad) {
    // Loading does not clear this flag, so a banner hidden before it loads stays hidden until
    // Show.
    if (Slot* slot = Resolve(ad); slot && slot->kind == AdKind::Banner) slot->hidden = true;
}

// Leaves the slot registered but dead. An advert taken off the screen this way posts no closed
// event and is not counted as closed.
void AdNetwork::Destroy(AdId ad) {
    Slot* slot = Resolve(ad);
    if (!slot || slot->destroyed) return;
    slot->destroyed = true;
    slot->loading = false;
    slot->loaded = false;
    if (showPending_ == ad) showPending_ = {};
    if (shown_ && shown_->ad == ad) {
        shown_.reset();
        closeFinger_ = -1;
    }
    Forgotten(ad);
}

AdNetwork::Slot* AdNetwork::Resolve(AdId ad) {
    return const_cast<Slot*>(std::as_const(*this).Resolve(ad));
}

// The pointer holds only until Register grows the table, so it must not be kept across a call that
// can run a handler.
const AdNetwork::Slot* AdNetwork::Resolve(AdId ad) const {
    if (!ad || ad.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[ad.index];
    return slot.owner && slot.generation == ad.generation ? &slot : nullptr;
}

void AdNetwork::Post(AdEventKind kind, AdId ad, AdFailure error, AdReward reward) {
    queue_.Post({.kind = kind,
                 .ad = ad,
                 .error = std::move(error),
                 .reward = std::move(reward),
                 .onInitialized = {}});
}

} // namespace engine
