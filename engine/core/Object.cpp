/*
 * Gives each object a slot and generation at construction and ends that identity on retirement or
 * destruction, whichever comes first. Handles are checked against one shared table, so a stale one
 * can be tested without touching the object's memory.
 */
#include "engine/core/Object.h"

#include <cassert>

namespace engine {
namespace {

struct Slot {
    std::uint32_t generation = 1;
    bool live = false;
};

// Slot 0 is never handed out, so a default handle never reads as live.
struct ObjectTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t nextInstanceId = 1;

    ObjectHandle Acquire() {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[index].live = true;
        return {index, slots[index].generation};
    }

    void Release(ObjectHandle handle) {
        Slot& slot = slots[handle.index];
        // Retire may already have run when the destructor calls it again; the generation check
        // keeps that second call from freeing a slot since given to another object.
        if (!slot.live || slot.generation != handle.generation) return;
        slot.live = false;
        // Handle {3, 1} stops matching once slot 3 moves to generation 2.
        ++slot.generation;
        freeSlots.push_back(handle.index);
    }

    bool IsLive(ObjectHandle handle) const {
        return handle.index < slots.size() && slots[handle.index].live &&
               slots[handle.index].generation == handle.generation;
    }
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

} // namespace

Object::Object() : handle_(Table().Acquire()), instanceId_(Table().nextInstanceId++) {}

Object::~Object() {
    Retire();
}

bool Object::IsAlive() const {
    return Table().IsLive(handle_);
}

void Object::Retire() {
    Table().Release(handle_);
}

bool IsLiveHandle(ObjectHandle handle) {
    return Table().IsLive(handle);
}

} // namespace engine
