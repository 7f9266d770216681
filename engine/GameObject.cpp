/*
 * Holds the operations that involve the world: SetActive and Attach change the object first and
 * then report to the world, which therefore sees the new state.
 */
#include "engine/GameObject.h"

#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world), node_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Node* n = &node_; n; n = n->parent())
        if (!n->gameObject().active_) return false;
    // A template counts as inactive whatever the active flags say.
    return !template_;
}

void GameObject::SetActive(bool active) {
    if (active_ == active || !alive()) return;
    // Has to be read before the flag changes, since the world is told the earlier state.
    const bool was = activeInHierarchy();
    active_ = active;
    world_->OnActiveChanged(*this, was);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    // Taken before the move, which leaves c empty.
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->OnComponentAdded(*this, ref);
}

} // namespace engine
