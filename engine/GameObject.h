/*
 * Owns its components and answers typed lookups over them and over the node tree below.
 * AddComponent builds a component and passes it to Attach, which sets the owner, appends it to the
 * list and tells the world. Lookups match through ComponentCast, so a base class finds its derived
 * components too, and they skip components that are no longer alive.
 */
#pragma once
// A scene object: a name, a tag, an active flag, one node and an ordered list of components.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentCast.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace engine {

class World;

class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;
    // Components keep a plain pointer to their owner and the node is built on a reference to this
    // object, so a copy would leave both pointing at the original.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;

    Node& node() { return node_; }
    const Node& node() const { return node_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool isTemplate() const { return template_; }

    // On an object that is already awake, the component's Awake and OnEnable run inside this call.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        // The list takes over ownership below; the reference stays good as the list grows, because
        // only the pointers move, not the components.
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }

    // Returns the first match in list order, or null. Disabled components are found as well, so
    // callers that care must check enabled().
    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>::From(c.get()); t && c->alive()) return t;
        return nullptr;
    }
    // This object first, then its descendants depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole branch. The check walks up all
        // ancestors, and it is repeated at each level of the descent.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Node* child : node_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Appends to `out` without clearing it, so one vector can gather several trees. The object's
    // own components come before those of its children.
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>::From(c.get()); t && c->alive()) out.push_back(t);
        for (Node* child : node_.children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    void Attach(std::unique_ptr<Component> c);

    World* world_;
    Node node_;
    // Attach appends, so lookups that return one component prefer the one attached earlier.
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool template_ = false;
    bool persistent_ = false;
    bool hiddenFromScene_ = false;
};

} // namespace engine
