#pragma once
// The world: every object of the running scene, the templates outside it, the clocks, the input,
// the sequences and tweens, the run's services (the store, the advertising network, the
// application, the analytics sink, the sound device, the random generator), and the frame that
// runs them all in a fixed order:
//
//   1. advance time (real delta capped at 1/3 s; game delta = real delta x time scale)
//   2. take this frame's input
//   3. Start of every component not yet started (active and enabled)
//   4. pointer events on objects, interface first
//   5. Update of every component
//   6. resume the sequences whose wait is over, and due delayed calls
//   7. advance tweens
//   8. render
//   9. resume the sequences waiting for the end of the frame
//  10. release destroyed objects, then load a requested scene
//
// While a full-screen advert covers the game, the program runs a covered frame instead: real time
// passes (the same capped step), nothing of the game runs and its sound is paused.
//
// Within a phase, components run in scene order: depth first over the scene, then in the order
// they were added to their object. Objects created or destroyed during a phase change the order
// only from the next phase on.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Analytics.h"
#include "engine/AudioDevice.h"
#include "engine/ComponentCast.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PointerEvents.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace engine {

class AdNetwork;
class Application;
class Preferences;
class World;

// Draws a frame; the SDL backend's renderer, or nothing.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void Render(World& world) = 0;
};

enum class FramePhase : std::uint8_t {
    Idle, Time, Input, Start, Pointer, Update, Resume, Tweens, Render, EndOfFrame, Cleanup
};

class World {
public:
    using SceneBuilder = std::function<void(World&)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that was made or ran a frame last and is not gone yet, if any. Only for the static
    // accessors the game's design names (the registry of managers, the advert controller, the lamp
    // tool): they are called with no object in hand. Everything else reaches its world through the
    // object or component it holds.
    static World* InUse();
    // Never the same for two worlds of one process, even one made where another was.
    std::uint64_t id() const { return id_; }

    // What a static accessor keeps for this world (PerWorld), by the accessor's address: made on
    // first use, gone with the world, after its objects.
    template <class T> T& Kept(const void* accessor) {
        std::shared_ptr<void>& value = kept_[accessor];
        if (!value) value = std::make_shared<T>();
        return *static_cast<T*>(value.get());
    }

    // --- objects ---
    // Made during a frame, an object is awake at once; made while a scene is being built, it wakes
    // with the scene once the scene is complete.
    GameObject& CreateObject(std::string name, Node* parent = nullptr);
    // Templates live outside every scene, receive no hooks and keep their fields across loads.
    GameObject& CreateTemplate(std::string name, Node* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Node* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    GameObject* Find(std::string_view name) const; // active objects only
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType() {
        T* found = nullptr;
        ForEachComponent<T>([&](T& t) {
            if (!found) found = &t;
        });
        return found;
    }
    template <class T> std::vector<T*> FindObjectsOfType() {
        std::vector<T*> out;
        ForEachComponent<T>([&](T& t) { out.push_back(&t); });
        return out;
    }
    // Every component of type T that is enabled and on an active object, in scene order.
    template <class T, class F> void ForEachComponent(F&& f) {
        RefreshOrder();
        ++walking_;
        const std::size_t n = order_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = order_[i];
            if (!c->alive() || !c->isActiveAndEnabled()) continue;
            if (auto* t = ComponentCast<T>::From(c)) f(*t);
        }
        --walking_;
    }
    const std::vector<Node*>& roots() const { return roots_; }
    std::size_t objectCount() const; // live objects of the scene and the persistent ones
    std::size_t sceneObjectCount() const; // without the objects that persist across loads

    // --- scenes ---
    void RegisterScene(int buildIndex, SceneBuilder build);
    // Takes effect at the end of the frame.
    void LoadScene(int buildIndex);
    // For start-up and tests, outside a frame.
    void LoadSceneImmediately(int buildIndex);
    int activeScene() const { return activeScene_; }
    bool HasScene(int buildIndex) const {
        return buildIndex >= 0 && static_cast<std::size_t>(buildIndex) < scenes_.size() &&
               scenes_[static_cast<std::size_t>(buildIndex)];
    }
    bool sceneLoadPending() const { return pendingScene_ >= 0; }

    // --- the frame ---
    // The frame time the world counts for a real delta: capped at Time::kMaxDelta.
    static double FrameStep(double realDelta);
    void RunFrame(double realDelta);
    // A frame in which an advert covers the game: real time passes, no game frame runs, the
    // game's sound is paused until the next game frame.
    void RunCoveredFrame(double realDelta);
    // Frames in which an advert covered the game: they ran no game frame but were frames of the run.
    std::uint64_t coveredFrames() const { return coveredFrames_; }
    bool covered() const { return covered_; }
    FramePhase phase() const { return phase_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Tweens& tweens() { return tweens_; }
    PointerEvents& pointer() { return pointer_; }

    AudioDevice& audio() const { return *audio_; }
    void SetAudioDevice(AudioDevice* device); // none: the built-in recorder
    RecordingAudioDevice& recorder() { return recorder_; }
    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float v);
    void SetRenderer(FrameRenderer* renderer) { renderer_ = renderer; }

    // --- the run's services ---
    // Each is the world's own: until one is given, a fresh default (a store in memory, a local
    // network with its default settings, a recording application) is made on first use. Giving a
    // new one ends the old one: a store closes (saving what is pending), a network's adverts are
    // cut off. Give none on the way out to close the store tidily.
    Preferences& prefs();
    void SetPrefs(std::unique_ptr<Preferences> store);
    AdNetwork& adverts();
    template <class T> T& SetAdverts(std::unique_ptr<T> network) {
        T& installed = *network;
        ReplaceAdverts(std::move(network));
        return installed;
    }
    Application& application();
    void SetApplication(std::unique_ptr<Application> application);
    Analytics& analytics() { return analytics_; }
    Random& random() { return random_; }

    // --- sequences (through Component) ---
    void StartSequence(Component& owner, Sequence sequence);
    void StopSequences(const Component& owner);
    void AddDelayedCall(Component& owner, std::function<void()> action, float seconds);
    std::size_t runningSequences() const;

    // --- idle ---
    // Real seconds from now until the world next has something to do without input: 0 when the
    // next frame has (the last frame changed something, input waits or a touch is down, a tween
    // runs, a sequence waits for a frame or a condition, a component updates every frame), the
    // soonest timed wait, delayed call or component step otherwise, kNeverDue when nothing waits.
    double SecondsUntilDue();

private:
    friend class GameObject;
    friend class Node;
    friend void detail::BeginWait(SequenceRoot*, WaitKind, double);
    friend void detail::BeginWhile(SequenceRoot*, bool (*)(const void*), const void*);

    struct DelayedCall {
        Handle owner;
        double due;
        std::uint64_t frame;
        std::function<void()> action;
    };

    void Use();
    void ReplaceAdverts(std::unique_ptr<AdNetwork> network);
    void PauseForCover(bool covered);
    GameObject& NewObject(std::string name, Node* parent, bool isTemplate);
    GameObject& CloneTree(const GameObject& original, Node* parent, detail::RefRemap& remap);
    void OnComponentAdded(GameObject& object, Component& component);
    void OnActiveChanged(GameObject& object, bool wasActiveInHierarchy);
    void OnReparented(GameObject& object, bool wasRoot);
    void Wake(GameObject& object);
    void WakeTree(GameObject& object);
    void SleepTree(GameObject& object);
    void DestroyTree(GameObject& object);
    void RetireComponent(Component& c);
    void ReleaseDestroyed();
    void ApplySceneLoad(int buildIndex);
    void RefreshOrder();
    void AppendOrder(const Node& node);
    void RunStarts();
    void RunUpdates();
    void ResumeSequences(bool endOfFrame);
    void RunDelayedCalls();
    bool Ready(const SequenceRoot& r, bool endOfFrame) const;
    double GameSecondsToReal(double gameTime) const;
    double SecondsUntilWaitEnds(const WaitState& w) const;
    void Resume(SequenceRoot& r);
    void Finish(SequenceRoot& r);

    std::uint64_t id_;
    // The services and kept values go after the objects, which may still use them while they are
    // destroyed.
    std::unordered_map<const void*, std::shared_ptr<void>> kept_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<AdNetwork> adverts_;
    std::unique_ptr<Application> application_;
    Analytics analytics_;
    Random random_;

    std::vector<std::unique_ptr<GameObject>> objects_, templates_;
    std::vector<Node*> roots_;
    std::vector<Component*> order_, snapshot_;
    bool orderDirty_ = true;
    int walking_ = 0;
    bool anyDead_ = false;
    int building_ = 0; // objects made while building wait to be woken together
    bool acted_ = true; // since the last frame ended, something ran that may change what follows

    std::vector<SceneBuilder> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;

    Time time_;
    FramePhase phase_ = FramePhase::Idle;
    Input input_;
    Tweens tweens_;
    PointerEvents pointer_;
    RecordingAudioDevice recorder_;
    AudioDevice* audio_ = &recorder_;
    float listenerVolume_ = 1;
    FrameRenderer* renderer_ = nullptr;
    std::uint64_t coveredFrames_ = 0;
    bool covered_ = false;

    std::vector<SequenceRoot*> sequences_;
    std::vector<DelayedCall> delayed_;
};

} // namespace engine
