#pragma once
// The base of every component: fields that the scene fills in, and the hooks the engine calls.
#include <functional>
#include <memory>

#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/Time.h"

namespace engine {

class GameObject;
class Node;
class World;

class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Node& node() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs the sequence up to its first wait inside this call, then the engine resumes it.
    void StartSequence(Sequence sequence);
    // Sequences stopped while one of them runs finish their current step and are not resumed.
    void StopAllSequences();
    // Calls `action` after `seconds` of game time, unless the object is destroyed first.
    void Invoke(std::function<void()> action, float seconds);

    // Hooks, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Real seconds from now until Update changes something by time alone, with no input and
    // nothing else in the world changed: 0 for a component that animates or counts every frame,
    // never (the default) for one that only reacts to what other things change. A window with
    // nothing due sleeps until the soonest step of the world.
    virtual double SecondsUntilUpdateDue() const { return kNeverDue; }

    // Pointer events, for components on objects with a collider or on interface elements:
    // press, release of a press that began here (wherever the pointer is then), click (release over
    // the object that was pressed), and the pointer entering or leaving the object.
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerClick() {}
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}

    // A copy of this component for a copy of its object.
    virtual std::unique_ptr<Component> Clone() const = 0;

private:
    friend class World;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool on_ = false; // OnEnable delivered and no OnDisable since
    bool started_ = false;
};

// Gives a component type its Clone by copying its fields.
template <class Derived, class Base = Component> class ComponentOf : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace engine
