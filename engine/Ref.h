#pragma once
// Ref<T>: a non-owning reference to a scene object, a component or a node that reads as none once
// its target is destroyed. Copies of a template keep their references inside the copy: while a copy
// is being made, every Ref copied is noted and then pointed at the matching object of the copy.
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Node;
class GameObject;

namespace detail {
Handle HandleOfNode(const Node* n);
Node* NodeOfObject(Object* o);

// Collects the handles copied while a template is copied, to point them into the copy afterwards.
class RefRemap {
public:
    static RefRemap* active;
    void Note(Handle* h) { noted_.push_back(h); }
    void Map(Handle from, Handle to) { map_[Key(from)] = to; }
    void Apply() {
        for (Handle* h : noted_) {
            auto it = map_.find(Key(*h));
            if (it != map_.end()) *h = it->second;
        }
    }

private:
    static std::uint64_t Key(Handle h) { return (std::uint64_t(h.index) << 32) | h.generation; }
    std::vector<Handle*> noted_;
    std::unordered_map<std::uint64_t, Handle> map_;
};

[[noreturn]] void NoneDereferenced();
} // namespace detail

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(HandleOf(target)) {}
    Ref(T& target) : handle_(HandleOf(&target)) {}
    Ref(const Ref& other) : handle_(other.handle_) {
        if (detail::RefRemap::active) detail::RefRemap::active->Note(&handle_);
    }
    Ref& operator=(const Ref& other) = default;
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        Object* o = ObjectTable::Resolve(handle_);
        if (!o) return nullptr;
        if constexpr (std::is_same_v<std::remove_const_t<T>, Node>) return detail::NodeOfObject(o);
        else return static_cast<T*>(o);
    }
    // A missing scene reference is a scene error: fail loudly rather than read freed memory.
    T* operator->() const {
        T* p = get();
        if (!p) detail::NoneDereferenced();
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    Handle handle() const { return handle_; }

private:
    static Handle HandleOf(const T* p) {
        if (!p) return {};
        if constexpr (std::is_same_v<std::remove_const_t<T>, Node>) return detail::HandleOfNode(p);
        else return p->handle();
    }
    Handle handle_;
};

} // namespace engine
