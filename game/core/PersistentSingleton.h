#pragma once
#include <typeinfo>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/PerWorld.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace lampfall {

// A base for a component of which one instance lives for the whole run: it survives scene loads,
// and a copy that a later load brings along removes itself. No component of the game derives from
// it yet; it stays available as a shared base. A derived Awake calls this one first.
template <class T> class PersistentSingleton : public engine::ComponentOf<T> {
  public:
    // The instance of the world in use, found among its active objects or made on an object of
    // its own. Named by the design as a static accessor: it has no object in hand.
    static T* Instance() {
        engine::World* world = engine::World::InUse();
        if (!world) return nullptr;
        engine::Ref<T>& instance = _instance.Of(*world);
        if (instance) return instance.get();
        if (T* found = world->FindObjectOfType<T>()) {
            instance = found;
        } else {
            engine::GameObject& holder = world->CreateObject(typeid(T).name());
            instance = holder.AddComponent<T>();
        }
        return instance.get();
    }

    void Awake() override {
        engine::World& world = this->world();
        world.DontDestroyOnLoad(this->gameObject());
        engine::Ref<T>& instance = _instance.Of(world);
        if (instance && instance.get() != this) {
            world.Destroy(this->gameObject());
            return;
        }
        instance = static_cast<T*>(this);
    }

  protected:
    static inline const engine::PerWorld<engine::Ref<T>> _instance; // each world's own
};

} // namespace lampfall
