/*
 * Gives each object a slot and a generation number, so that a stored handle can be checked before
 * use. Construction registers the object, Kill ends its handles while its memory remains, and
 * destruction returns the slot for reuse.
 */
#include "engine/Object.h"

namespace engine {
namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1); // slot 0 is never used
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};
Table& table() {
    static Table t;
    return t;
}
} // namespace

Object::Object() : handle_(ObjectTable::Register(this)) {}
Object::Object(const Object&) : handle_(ObjectTable::Register(this)) {}
Object::~Object() { ObjectTable::Release(*this); }

Handle ObjectTable::Register(Object* o) {
    Table& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = o;
    ++t.live;
    return {index, t.slots[index].generation};
}

Object* ObjectTable::Resolve(Handle h) {
    const Table& t = table();
    if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    // If slot 3 at generation 1 is killed, its generation becomes 2. The next object there gets
    // {3, 2}, while an old {3, 1} no longer matches and gives null.
    return s.generation == h.generation ? s.object : nullptr;
}

void ObjectTable::Kill(Object& o) {
    if (!o.alive_) return;
    o.alive_ = false;
    Slot& s = table().slots[o.handle_.index];
    ++s.generation;
    s.object = nullptr;
    --table().live;
}

void ObjectTable::Release(Object& o) {
    Table& t = table();
    // Kill has already raised the generation and lowered the count, so a killed object skips this
    // part.
    if (o.alive_) {
        Slot& s = t.slots[o.handle_.index];
        ++s.generation;
        s.object = nullptr;
        --t.live;
    }
    // The slot is freed only here, so no new object takes it while the old one's memory exists.
    t.free.push_back(o.handle_.index);
}

std::size_t ObjectTable::LiveCount() { return table().live; }

} // namespace engine
