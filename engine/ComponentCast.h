#pragma once
// "Is this component a T?" is asked of every component of many objects each frame (the renderer,
// the canvas layout, the pointer), and dynamic_cast answers it by comparing type names with strcmp
// at every miss along the type's bases. The answer depends only on the component's type, so it is
// worked out once per type and remembered, keyed by the type's type_info: should one type ever
// have two of them (a shared library), each still holds the right answer.
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/Component.h"

namespace engine {

template <class T> class ComponentCast {
  public:
    static T* From(Component* c) {
        if constexpr (std::is_same_v<std::remove_const_t<T>, Component>) {
            return c;
        } else if constexpr (requires(Component * p) { static_cast<T*>(p); }) {
            if (!c) return nullptr;
            return Is(*c) ? static_cast<T*>(c) : nullptr;
        } else {
            // Not reached from Component by a plain downcast (a virtual base, another branch).
            return dynamic_cast<T*>(c);
        }
    }
    static const T* From(const Component* c) { return From(const_cast<Component*>(c)); }

  private:
    static bool Is(Component& c) {
        // Per thread, so that no lock is needed.
        thread_local std::unordered_map<const std::type_info*, bool> known;
        auto [it, fresh] = known.try_emplace(&typeid(c), false);
        if (fresh) it->second = dynamic_cast<T*>(&c) != nullptr;
        return it->second;
    }
};

} // namespace engine
