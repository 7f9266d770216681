/*
 * Owns the objects and templates, wakes and retires their components, and drives each frame
 * through its phases. Changes to the scene set orderDirty_, and RefreshOrder then rebuilds the
 * flat component list from the roots before it is next walked. Destroying takes two steps: things
 * are marked dead at once, and ReleaseDestroyed frees them later, so pointers held by a running
 * phase stay valid. Sequences and delayed calls compare frame numbers and clocks to see when to go
 * on. acted_ gathers whether a frame did something, which SecondsUntilDue reads to tell how long
 * the program may idle.
 */
#include "engine/World.h"

#include <algorithm>
#include <cstdio>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ads/LocalAdNetwork.h"

namespace engine {
namespace {
std::uint64_t NextWorldId() {
    static std::uint64_t last = 0;
    return ++last;
}

// The live worlds, the one made or run last at the back.
std::vector<World*>& LiveWorlds() {
    // Built on the first call, so a world made during static initialisation finds the list ready.
    static std::vector<World*> worlds;
    return worlds;
}
// Generous against the rounding of summed frame times, far below any wait a game asks for.
constexpr double kTimeEpsilon = 1e-9;
} // namespace

namespace detail {
RefRemap* RefRemap::active = nullptr;

Handle HandleOfNode(const Node* n) { return n->gameObject().handle(); }
Node* NodeOfObject(Object* o) { return &static_cast<GameObject*>(o)->node(); }

void NoneDereferenced() {
    Log::Write("error: a reference to a destroyed or missing object was used");
    // abort need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

// Notes what the sequence waits for and the frame it began in, which Ready needs to hold it back
// until a later frame. A wait of 2 seconds begun at game time 10 gets until = 12.
void BeginWait(SequenceRoot* root, WaitKind kind, double duration) {
    World& w = root->owner->world();
    root->wait = {};
    root->wait.kind = kind;
    root->wait.frame = w.time_.frameCount;
    if (kind == WaitKind::Seconds) root->wait.until = w.time_.time + duration;
    if (kind == WaitKind::RealSeconds) root->wait.until = w.time_.realTime + duration;
    if (kind == WaitKind::EndOfFrame) {
        // Begun in the Update of frame 7, the wait ends with frame 7; begun in that frame's
        // EndOfFrame phase or later, or between frames, it ends with frame 8.
        const bool beforeThisFramesEnd =
            w.phase_ != FramePhase::Idle && w.phase_ < FramePhase::EndOfFrame;
        root->wait.frame = beforeThisFramesEnd ? w.time_.frameCount : w.time_.frameCount + 1;
    }
}

// The wait lasts while the predicate returns true. The context is kept as a bare pointer and
// handed over at each check, so what it points at must live as long as the wait.
void BeginWhile(SequenceRoot* root, bool (*predicate)(const void*), const void* context) {
    BeginWait(root, WaitKind::While, 0);
    root->wait.predicate = predicate;
    root->wait.predicateContext = context;
}
} // namespace detail

World::World() : id_(NextWorldId()) { LiveWorlds().push_back(this); }

World::~World() {
    // Destroying a coroutine runs the destructors of its locals, which may still refer to objects,
    // so sequences go before objects_.
    for (SequenceRoot* r : sequences_) {
        if (r->top) r->top.destroy();
        delete r;
    }
    sequences_.clear();
    tweens_.Clear();
    // Components may still look at each other while going; keep the order stable.
    objects_.clear();
    templates_.clear();
    // Comes last, so InUse can still give this world while its objects are being destroyed.
    std::erase(LiveWorlds(), this);
}

World* World::InUse() {
    const std::vector<World*>& worlds = LiveWorlds();
    return worlds.empty() ? nullptr : worlds.back();
}

void World::Use() {
    std::vector<World*>& worlds = LiveWorlds();
    // The list cannot be empty here: a world is in it from its constructor to its destructor.
    if (worlds.back() == this) return;
    std::erase(worlds, this);
    worlds.push_back(this);
}

// ---------------------------------------------------------------- services

Preferences& World::prefs() {
    if (!prefs_) prefs_ = Preferences::OpenMemory();
    return *prefs_;
}

void World::SetPrefs(std::unique_ptr<Preferences> store) {
    // The old store closes first: it holds its file's lock, which the new one may need.
    prefs_.reset();
    prefs_ = std::move(store);
}

AdNetwork& World::adverts() {
    if (!adverts_) adverts_ = std::make_unique<LocalAdNetwork>();
    return *adverts_;
}

void World::ReplaceAdverts(std::unique_ptr<AdNetwork> network) {
    adverts_ = std::move(network);
}

Application& World::application() {
    if (!application_) application_ = std::make_unique<RecordingApplication>();
    return *application_;
}

void World::SetApplication(std::unique_ptr<Application> application) {
    application_ = std::move(application);
}

// ---------------------------------------------------------------- objects

GameObject& World::NewObject(std::string name, Node* parent, bool isTemplate) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    o.template_ = isTemplate;
    (isTemplate ? templates_ : objects_).push_back(std::move(owned));
    if (parent) {
        o.node_.parent_ = parent;
        parent->children_.push_back(&o.node_);
    } else if (!isTemplate) {
        // A template without a parent stays out of roots_, where AppendOrder starts, so its
        // components get no Start or Update.
        roots_.push_back(&o.node_);
    }
    orderDirty_ = true;
    return o;
}

GameObject& World::CreateObject(std::string name, Node* parent) {
    // A child of a template becomes a template too, and so is not woken.
    GameObject& o = NewObject(std::move(name), parent, parent && parent->gameObject().isTemplate());
    if (!building_ && !o.isTemplate()) Wake(o);
    return o;
}

GameObject& World::CreateTemplate(std::string name, Node* parent) { return NewObject(std::move(name), parent, true); }

void World::OnComponentAdded(GameObject& object, Component& c) {
    orderDirty_ = true;
    // A component passed over here keeps awoken_ false, by which Wake finds it once its object
    // wakes.
    if (building_ || object.isTemplate() || !object.activeInHierarchy()) return;
    // An object that is awake takes a new component in at once.
    c.awoken_ = true;
    c.Awake();
    // Awake may have destroyed or disabled the component or switched its object off, so all of
    // this is asked afterwards.
    if (c.alive() && c.enabled_ && object.activeInHierarchy()) {
        c.on_ = true;
        c.OnEnable();
    }
}

GameObject& World::CloneTree(const GameObject& original, Node* parent, detail::RefRemap& remap) {
    // The copy is a scene object even when the original is a template.
    GameObject& copy = NewObject(original.name, parent, false);
    copy.tag = original.tag;
    copy.active_ = original.active_;
    copy.node_.localPosition = original.node_.localPosition;
    copy.node_.localRotation = original.node_.localRotation;
    copy.node_.localScale = original.node_.localScale;
    remap.Map(original.handle(), copy.handle());
    for (const auto& c : original.components_) {
        if (!c->alive()) continue;
        std::unique_ptr<Component> cc = c->Clone();
        cc->owner_ = &copy;
        // Whatever state the clone brings along, it starts afresh: these flags decide whether it
        // gets its own Awake, OnEnable and Start.
        cc->awoken_ = cc->on_ = cc->started_ = false;
        remap.Map(c->handle(), cc->handle());
        copy.components_.push_back(std::move(cc));
    }
    for (const Node* child : original.node_.children_) CloneTree(child->gameObject(), &copy.node_, remap);
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, Node* parent) {
    detail::RefRemap remap;
    // Kept and put back below, so an Instantiate that runs inside another leaves the outer one's
    // map active.
    detail::RefRemap* outer = detail::RefRemap::active;
    detail::RefRemap::active = &remap;
    ++building_;
    GameObject& copy = CloneTree(original, parent, remap);
    --building_;
    detail::RefRemap::active = outer;
    // References inside the copy now point into the copy.
    remap.Apply();
    // Waking follows Apply because Awake may already use the copy's references. Inside a scene
    // builder building_ is still 1 here, and the copy is left to wake with the scene.
    if (!building_) WakeTree(copy);
    return copy;
}

void World::Wake(GameObject& o) {
    if (!o.alive() || !o.activeInHierarchy()) return;
    // By index, with the size read each round: a hook may add components and make the vector move
    // its storage. One that OnComponentAdded has already woken is passed by through its flags.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.alive()) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        if (c.alive() && c.enabled_ && !c.on_ && o.activeInHierarchy()) {
            c.on_ = true;
            c.OnEnable();
        }
    }
}

void World::WakeTree(GameObject& o) {
    // Stopping at an inactive object is enough, since everything below it is inactive in the
    // hierarchy too.
    if (!o.alive() || !o.activeInHierarchy()) return;
    Wake(o);
    for (std::size_t i = 0; i < o.node_.children_.size(); ++i) WakeTree(o.node_.children_[i]->gameObject());
}

void World::SleepTree(GameObject& o) {
    if (!o.alive()) return;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.alive() && c.on_) {
            // Cleared before the hook, so that an OnDisable which switches the object off again
            // does not get a second call. awoken_ stays set: a later wake gives OnEnable but no
            // second Awake.
            c.on_ = false;
            c.OnDisable();
        }
        StopSequences(c);
    }
    // Every child, not only the active ones: an OnDisable above may have just deactivated a child
    // whose own components are still on. A child that was inactive before has nothing on.
    for (std::size_t i = 0; i < o.node_.children_.size(); ++i) SleepTree(o.node_.children_[i]->gameObject());
}

void World::OnActiveChanged(GameObject& o, bool was) {
    orderDirty_ = true;
    const bool now = o.activeInHierarchy();
    // Switching on a child of an inactive parent leaves both states false, so no hook runs.
    if (was == now || building_ || o.isTemplate()) return;
    if (now) WakeTree(o);
    else SleepTree(o);
}

void World::OnReparented(GameObject& o, bool wasRoot) {
    orderDirty_ = true;
    if (o.isTemplate()) return;
    const bool isRoot = o.node_.parent_ == nullptr;
    // A move from one parent to another touches neither list; only gaining or losing a parent
    // does.
    if (wasRoot && !isRoot) std::erase(roots_, &o.node_);
    if (!wasRoot && isRoot) roots_.push_back(&o.node_);
}

void World::RetireComponent(Component& c) {
    if (!c.alive()) return;
    if (c.on_) {
        c.on_ = false;
        c.OnDisable();
    }
    // A component that never had its Awake gets no OnDestroy either.
    if (c.awoken_) c.OnDestroy();
    StopSequences(c);
    // Killed last, so the component still counts as alive while its own hooks run.
    ObjectTable::Kill(c);
}

void World::DestroyTree(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) RetireComponent(*o.components_[i]);
    // A copy, because a hook may destroy or move other children and so change the list. Dead ones
    // can still be asked, as their memory stays until ReleaseDestroyed.
    const std::vector<Node*> children = o.node_.children_;
    for (Node* child : children)
        if (child->gameObject().alive()) DestroyTree(child->gameObject());
    ObjectTable::Kill(o);
}

void World::Destroy(GameObject& o) {
    if (!o.alive()) return;
    DestroyTree(o);
    // Only the top of the tree is unlinked; the nodes below die with it and stay joined to one
    // another.
    if (o.node_.parent_) o.node_.Detach();
    else if (!o.isTemplate()) std::erase(roots_, &o.node_);
    orderDirty_ = true;
    anyDead_ = true;
}

void World::Destroy(Component& c) {
    // The component stays in its object's list until ReleaseDestroyed, so loops running over that
    // list keep their indices.
    RetireComponent(c);
    orderDirty_ = true;
    anyDead_ = true;
}

void World::DontDestroyOnLoad(GameObject& o) {
    // The mark goes on the root of the moment, since ApplySceneLoad looks at roots only. An object
    // moved under another root later goes by that root's mark.
    Node* root = &o.node_;
    while (root->parent_) root = root->parent_;
    root->gameObject().persistent_ = true;
}

void World::ReleaseDestroyed() {
    if (!anyDead_) return;
    // Cleared first, so a Destroy called by a destructor below is left for the next call to
    // handle.
    anyDead_ = false;
    for (auto* list : {&objects_, &templates_}) {
        for (auto& o : *list)
            if (o->alive()) std::erase_if(o->components_, [](const auto& c) { return !c->alive(); });
        std::erase_if(*list, [](const auto& o) { return !o->alive(); });
    }
    // order_ may still point at components freed above; the mark has it rebuilt before the next
    // phase walks it.
    orderDirty_ = true;
}

GameObject* World::Find(std::string_view name) const {
    // Searches in order of creation, not scene order: of several active objects with the name, the
    // oldest is found.
    for (const auto& o : objects_)
        if (o->alive() && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->alive() && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->alive() && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

std::size_t World::objectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->alive(); }));
}

std::size_t World::sceneObjectCount() const {
    return static_cast<std::size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) {
        if (!o->alive()) return false;
        // Persistence is marked on roots, so a child counts by its topmost parent.
        const Node* root = &o->node_;
        while (root->parent_) root = root->parent_;
        return !root->gameObject().persistent_;
    }));
}

void World::RefreshOrder() {
    // ForEachComponent indexes order_ while it walks, so a rebuild waits until the outermost walk
    // is over; the mark stays set until then.
    if (!orderDirty_ || walking_) return;
    acted_ = true; // objects came, went, moved or were switched on or off
    order_.clear();
    for (const Node* root : roots_) AppendOrder(*root);
    orderDirty_ = false;
}

void World::AppendOrder(const Node& node) {
    const GameObject& o = node.gameObject();
    if (!o.alive()) return;
    // Disabled and inactive components are listed too. The phases ask about that when they reach
    // each one, since it can change midway.
    for (const auto& c : o.components_)
        if (c->alive()) order_.push_back(c.get());
    for (const Node* child : node.children_) AppendOrder(*child);
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(int index, SceneBuilder build) {
    if (index < 0) return;
    // Registering index 3 first makes four slots; 0 to 2 hold empty builders, which HasScene
    // rejects.
    if (scenes_.size() <= static_cast<std::size_t>(index)) scenes_.resize(static_cast<std::size_t>(index) + 1);
    scenes_[static_cast<std::size_t>(index)] = std::move(build);
}

void World::LoadScene(int index) {
    if (!HasScene(index)) {
        Log::Write("error: no scene with build index " + std::to_string(index));
        return;
    }
    // Only noted here: of several requests in one frame, the last valid one wins.
    pendingScene_ = index;
}

void World::LoadSceneImmediately(int index) {
    Use();
    LoadScene(index);
    if (pendingScene_ < 0) return;
    const int next = pendingScene_;
    // Cleared before loading, so a LoadScene called while the new scene wakes is kept for the next
    // frame's end.
    pendingScene_ = -1;
    ApplySceneLoad(next);
}

void World::ApplySceneLoad(int index) {
    // Destroy erases from roots_, so the loop walks a copy. Nothing is freed before
    // ReleaseDestroyed, so a root that another's hook destroyed can still be looked at.
    const std::vector<Node*> oldRoots = roots_;
    for (Node* root : oldRoots)
        if (!root->gameObject().persistent_) Destroy(root->gameObject());
    ReleaseDestroyed();
    pointer_.Reset();
    activeScene_ = index;
    // Taken after the release, which shrinks objects_: with 3 persistent objects left, the
    // builder's objects have indices from 3 on.
    const std::size_t firstNew = objects_.size();
    ++building_;
    scenes_[static_cast<std::size_t>(index)](*this);
    --building_;
    // The scene wakes as a whole, in scene order, once every object of it exists.
    std::vector<Node*> newRoots;
    // Gathered before the first one wakes, because an Awake may create objects and lengthen
    // objects_; those are already woken on their own.
    for (std::size_t i = firstNew; i < objects_.size(); ++i)
        if (objects_[i]->alive() && !objects_[i]->node_.parent_) newRoots.push_back(&objects_[i]->node_);
    for (Node* root : newRoots) WakeTree(root->gameObject());
}

// ---------------------------------------------------------------- the frame

double World::FrameStep(double realDelta) {
    // A negative delta counts as 0, so real time never runs backwards.
    return std::clamp(realDelta, 0.0, Time::kMaxDelta);
}

void World::RunCoveredFrame(double realDelta) {
    Use();
    PauseForCover(true);
    // Game time and frameCount stand still, so game-time waits keep what they had left, while
    // real-time waits may fall due and resume in the next game frame.
    time_.realTime += FrameStep(realDelta);
    ++coveredFrames_;
}

void World::PauseForCover(bool covered) {
    // Both kinds of frame call this each time; the device is told only when the state changes.
    if (covered == covered_) return;
    covered_ = covered;
    audio_->SetPaused(covered);
}

void World::RunFrame(double realDelta) {
    Use();
    PauseForCover(false);
    phase_ = FramePhase::Time;
    // Cleared at the start, not the end, so that SecondsUntilDue can still read after the frame
    // what it did.
    acted_ = false;
    const double dt = FrameStep(realDelta);
    time_.unscaledDeltaTime = static_cast<float>(dt);
    // A step of 0.02 at time scale 0.5 gives a deltaTime of 0.01. The clocks below add up the
    // double, as the float's rounding would build up.
    time_.deltaTime = static_cast<float>(dt * time_.timeScale);
    time_.time += dt * time_.timeScale;
    time_.realTime += dt;
    ++time_.frameCount;
    audio_->Advance(dt);

    phase_ = FramePhase::Input;
    input_.BeginFrame();
    acted_ = acted_ || input_.tookEvents();
    phase_ = FramePhase::Start;
    RunStarts();
    phase_ = FramePhase::Pointer;
    pointer_.Dispatch(*this);
    phase_ = FramePhase::Update;
    RunUpdates();
    phase_ = FramePhase::Resume;
    RunDelayedCalls();
    ResumeSequences(false);
    phase_ = FramePhase::Tweens;
    // Asked before Advance, which may finish the last tween: the frame still counts as one that
    // did something.
    acted_ = acted_ || tweens_.Due(time_.timeScale == 0);
    tweens_.Advance(time_.deltaTime, time_.unscaledDeltaTime);
    phase_ = FramePhase::Render;
    if (renderer_) renderer_->Render(*this);
    phase_ = FramePhase::EndOfFrame;
    ResumeSequences(true);
    phase_ = FramePhase::Cleanup;
    ReleaseDestroyed();
    // Finished roots are deleted only here, so loops over sequences_ and a Resume under way never
    // lose the root they hold.
    std::erase_if(sequences_, [](SequenceRoot* r) {
        if (!r->done) return false;
        delete r;
        return true;
    });
    if (pendingScene_ >= 0) {
        const int next = pendingScene_;
        pendingScene_ = -1;
        ApplySceneLoad(next);
    }
    phase_ = FramePhase::Idle;
}

void World::RunStarts() {
    // Components made by a Start are started in the same phase, before any Update.
    for (bool more = true; more;) {
        more = false;
        RefreshOrder();
        // Most frames start nothing: look before copying the order.
        if (std::all_of(order_.begin(), order_.end(), [](const Component* c) { return c->started_; })) return;
        // A Start may lead to RefreshOrder, which rebuilds order_, so the loop runs over a copy.
        snapshot_ = order_;
        for (Component* c : snapshot_) {
            // An inactive component keeps started_ false and gets its Start in a later round that
            // finds it active.
            if (c->started_ || !c->alive() || !c->awoken_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            acted_ = true;
            c->Start();
            more = more || orderDirty_;
        }
    }
}

void World::RunUpdates() {
    RefreshOrder();
    // Copied for the same reason as in RunStarts. A component made by an Update is not in the
    // copy, so its Start and first Update come in a later frame.
    snapshot_ = order_;
    for (Component* c : snapshot_)
        if (c->started_ && c->alive() && c->isActiveAndEnabled()) c->Update();
}

// ---------------------------------------------------------------- sequences

void World::StartSequence(Component& owner, Sequence sequence) {
    // From here the world owns the coroutine and must destroy it on every path.
    Sequence::Handle h = sequence.release();
    if (!h) return;
    if (!owner.alive() || !owner.gameObject().activeInHierarchy()) {
        Log::Write("a sequence cannot start on inactive object \"" + owner.gameObject().name + "\"");
        h.destroy();
        return;
    }
    auto* root = new SequenceRoot{.owner = &owner, .top = h, .leaf = h, .wait = {}};
    // Set before the first resume, because a wait is recorded through the root.
    h.promise().root = root;
    sequences_.push_back(root);
    // The sequence runs up to its first wait before this returns. If it ends at once, its root
    // stays in the list as done until Cleanup.
    Resume(*root);
}

void World::Resume(SequenceRoot& r) {
    acted_ = true;
    r.running = true;
    // Reset before resuming, since the coroutine records its next wait while it runs.
    r.wait.kind = WaitKind::None;
    r.leaf.resume();
    r.running = false;
    // A stop asked for by the sequence's own code takes effect here, once it is no longer running.
    if (r.done || r.stopped) Finish(r);
}

void World::Finish(SequenceRoot& r) {
    if (r.top) r.top.destroy();
    // Emptied handles keep ~World from destroying the coroutine a second time.
    r.top = {};
    r.leaf = {};
    r.done = true;
}

void World::StopSequences(const Component& owner) {
    for (SequenceRoot* r : sequences_) {
        if (r->owner != &owner || r->done) continue;
        r->stopped = true;
        // A running sequence may have led to this very call, and its frame cannot be destroyed
        // under it. It is only marked, and Resume finishes it.
        if (!r->running) Finish(*r);
    }
}

std::size_t World::runningSequences() const {
    return static_cast<std::size_t>(
        std::count_if(sequences_.begin(), sequences_.end(), [](const SequenceRoot* r) { return !r->done; }));
}

bool World::Ready(const SequenceRoot& r, bool endOfFrame) const {
    const WaitState& w = r.wait;
    if (w.kind == WaitKind::EndOfFrame) return endOfFrame && time_.frameCount >= w.frame;
    // Other waits are looked at only in the Resume phase and from the frame after they began, so
    // even a wait of 0 seconds takes until the next frame.
    if (endOfFrame || time_.frameCount <= w.frame) return false;
    switch (w.kind) {
    // Ten steps of 0.1 add up to 0.9999999999999999; the epsilon lets a wait until 1 end on the
    // tenth frame, not the eleventh.
    case WaitKind::Seconds: return time_.time + kTimeEpsilon >= w.until;
    case WaitKind::RealSeconds: return time_.realTime + kTimeEpsilon >= w.until;
    case WaitKind::NextFrame: return true;
    case WaitKind::While: return !w.predicate(w.predicateContext);
    default: return false;
    }
}

void World::ResumeSequences(bool endOfFrame) {
    // Sequences started meanwhile are appended and wait at least for the next frame.
    const std::size_t n = sequences_.size();
    // By index, because a resumed sequence may start others and make the vector move its storage;
    // the roots themselves stay put.
    for (std::size_t i = 0; i < n; ++i) {
        SequenceRoot& r = *sequences_[i];
        if (r.done || r.stopped || r.running) continue;
        if (Ready(r, endOfFrame)) Resume(r);
    }
}

void World::AddDelayedCall(Component& owner, std::function<void()> action, float seconds) {
    acted_ = true;
    // The owner is kept as a handle, so its death shows when the call falls due. The frame number
    // keeps a call of 0 seconds from running before the next frame.
    delayed_.push_back({owner.handle(), time_.time + seconds, time_.frameCount, std::move(action)});
}

void World::RunDelayedCalls() {
    if (delayed_.empty()) return;
    // A call may add calls: take the due ones out first.
    std::vector<DelayedCall> due;
    std::erase_if(delayed_, [&](DelayedCall& d) {
        // A call whose owner is gone is dropped without running.
        if (!ObjectTable::Resolve(d.owner)) return true;
        if (time_.frameCount <= d.frame || time_.time + kTimeEpsilon < d.due) return false;
        due.push_back(std::move(d));
        return true;
    });
    acted_ = acted_ || !due.empty();
    // The owner is looked up again, as an earlier call of this round may have destroyed it. Calls
    // due together run in the order they were added, not by due time.
    for (DelayedCall& d : due)
        if (ObjectTable::Resolve(d.owner)) d.action();
}

// ---------------------------------------------------------------- idle

double World::SecondsUntilDue() {
    // Returning here while orderDirty_ is set also keeps the loop below off an order_ that may
    // hold freed components.
    if (acted_ || orderDirty_ || pendingScene_ >= 0 || input_.busy()) return 0;
    if (tweens_.Due(time_.timeScale == 0)) return 0;
    double soonest = kNeverDue;
    for (const SequenceRoot* r : sequences_)
        if (!r->done && !r->stopped) soonest = std::min(soonest, SecondsUntilWaitEnds(r->wait));
    for (const DelayedCall& d : delayed_)
        if (ObjectTable::Resolve(d.owner)) soonest = std::min(soonest, GameSecondsToReal(d.due));
    for (const Component* c : order_)
        if (c->started_ && c->alive() && c->isActiveAndEnabled())
            soonest = std::min(soonest, c->SecondsUntilUpdateDue());
    // An overdue wait gives a negative time, as a real-time wait can after covered frames; it
    // counts as due now.
    return std::max(soonest, 0.0);
}

// Game time stands still while the time scale is 0: nothing waiting on it comes.
double World::GameSecondsToReal(double gameTime) const {
    if (time_.timeScale <= 0) return kNeverDue;
    // With 3 game seconds left at time scale 0.5, 6 real seconds remain.
    return (gameTime - time_.time) / time_.timeScale;
}

double World::SecondsUntilWaitEnds(const WaitState& w) const {
    switch (w.kind) {
    case WaitKind::Seconds: return GameSecondsToReal(w.until);
    case WaitKind::RealSeconds: return w.until - time_.realTime;
    default: return 0; // the next frame, its end, or a condition only a frame can look at
    }
}

// ---------------------------------------------------------------- sound

void World::SetAudioDevice(AudioDevice* device) {
    // The device is not owned and must live as long as it is set here. Null brings back the
    // recorder, so audio_ always points at a device.
    audio_ = device ? device : &recorder_;
    // The new device takes over the volume set so far, which listenerVolume_ keeps.
    audio_->SetMasterVolume(listenerVolume_);
}

void World::SetListenerVolume(float v) {
    listenerVolume_ = v;
    audio_->SetMasterVolume(v);
}

} // namespace engine
