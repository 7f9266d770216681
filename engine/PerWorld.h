#pragma once
// A static whose value each world keeps for itself. The static accessors the game's design names
// (the registry of managers, the advert controller, the lamp tool) are read with no object in hand,
// so a read finds the value of the world in use (World::InUse()); a component that sets one names
// its own world (Of). Two worlds in one process never see each other's values. With no world,
// a read finds the value's default.
#include <cstdint>
#include <utility>

#include "engine/World.h"

namespace engine {

template <class T> class PerWorld {
public:
    PerWorld() = default;
    PerWorld(const PerWorld&) = delete;
    PerWorld& operator=(const PerWorld&) = delete;

    // The value of this world, made on first use.
    T& Of(World& world) const { return world.Kept<T>(this); }
    // The value of the world in use.
    const T& Read() const {
        World* world = World::InUse();
        if (!world) return none_;
        if (world->id() != cachedWorld_) {
            cached_ = &Of(*world);
            cachedWorld_ = world->id();
        }
        return *cached_;
    }

    // Reads as the value does (a Ref: its target, or none).
    auto get() const { return Read().get(); }
    auto operator->() const { return Read().operator->(); }
    decltype(auto) operator*() const { return *Read(); }
    explicit operator bool() const { return static_cast<bool>(Read()); }

private:
    inline static const T none_{};
    mutable std::uint64_t cachedWorld_ = 0; // world ids start at 1
    mutable const T* cached_ = nullptr;
};

} // namespace engine
