/*
 * Reaches the node and the world through the owner, so most calls here need the component to be
 * attached first. SetEnabled delivers the enable and disable hooks in pairs, using on_ to remember
 * which came last, while sequences and delayed calls are handed to the world under this
 * component's name.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Node& Component::node() const { return owner_->node(); }
World& Component::world() const { return owner_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake only the flag changes and no hook runs.
    if (!alive() || !awoken_) return;
    if (enabled && owner_->activeInHierarchy() && !on_) {
        // Set before the hook runs, so that a SetEnabled call made inside OnEnable sees the
        // component as on.
        on_ = true;
        OnEnable();
    } else if (!enabled && on_) {
        on_ = false;
        OnDisable();
    }
}

void Component::StartSequence(Sequence sequence) { world().StartSequence(*this, std::move(sequence)); }

void Component::StopAllSequences() { world().StopSequences(*this); }

void Component::Invoke(std::function<void()> action, float seconds) {
    world().AddDelayedCall(*this, std::move(action), seconds);
}

} // namespace engine
