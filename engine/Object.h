#pragma once
// Every scene object and component is an Object: it owns a handle (slot index + generation) in the
// process-wide object table, so a reference can find out that its target is gone.
#include <cstdint>
#include <vector>

namespace engine {

struct Handle {
    // Index starts at one so that zero can represent none.
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(Handle, Handle) = default;
};

class Object {
public:
    Object();
    // A copy is a new object with a handle of its own.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    Handle handle() const { return handle_; }
    // False from the moment the object is destroyed, although its memory lives to the end of the frame.
    bool alive() const { return alive_; }

private:
    friend class ObjectTable;
    Handle handle_;
    bool alive_ = true;
};

class ObjectTable {
public:
    static Object* Resolve(Handle h);
    // The handle stops resolving at once; the slot is recycled when the object's memory goes.
    static void Kill(Object& o);
    static std::size_t LiveCount();

private:
    friend class Object;
    static Handle Register(Object* o);
    static void Release(Object& o);
};

} // namespace engine
