#pragma once
#include <typeinfo>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace lampfall {

// A base for a component of which one instance lives for the whole run: it survives scene loads,
// and a copy that a later load brings along removes itself. No component of the game derives from
// it yet; it stays available as a shared base. A derived Awake calls this one first.
template <class T> class PersistentSingleton : public engine::ComponentOf<T> {
  public:
    // The instance, found among the active objects or made on an object of its own.
    static T* Instance() {
        if (_instance) return _instance.get();
        // Named by the design as a static accessor: it has no object in hand, so the world in use.
        engine::World& world = *engine::World::InUse();
        if (T* found = world.FindObjectOfType<T>()) {
            _instance = found;
        } else {
            engine::GameObject& holder = world.CreateObject(typeid(T).name());
            _instance = holder.AddComponent<T>();
        }
        return _instance.get();
    }

    void Awake() override {
        this->world().DontDestroyOnLoad(this->gameObject());
        if (_instance && _instance.get() != this) {
            this->world().Destroy(this->gameObject());
            return;
        }
        _instance = static_cast<T*>(this);
    }

  protected:
    static inline engine::Ref<T> _instance;
};

} // namespace lampfall
