/*
 * Gives each object a table slot and a generation that together identify it to Refs. If slot 5 at
 * generation 1 is released, its next object gets generation 2, and a Ref holding (5, 1) finds
 * nothing.
 */
#include "platform/object/object.h"

#include <vector>

#include "platform/object/type_info.h"

namespace platform {
namespace {

struct Table {
    std::vector<ObjectTable::Slot> slots{ObjectTable::Slot{}};  // slot 0 stays empty: the null handle
    std::vector<uint32_t> free;
    int nextId = 1;
    size_t live = 0;
};

Table& T() {
    static Table& table = *new Table;  // never destroyed: objects may die during exit
    return table;
}

}  // namespace

Object::Object() {
    auto& t = T();
    instanceId_ = t.nextId++;
    if (!t.free.empty()) {
        slot_ = t.free.back();
        t.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
        // Growth may move the vector's storage, so the view that ObjectTable::Get reads must be
        // refreshed here; reusing a slot moves nothing.
        ObjectTable::slots_ = t.slots.data();
        ObjectTable::size_ = static_cast<uint32_t>(t.slots.size());
    }
    t.slots[slot_].object = this;
    generation_ = t.slots[slot_].generation;
    ++t.live;
}

Object::Object(const Object& other) : Object() { name_ = other.name_; }

Object::~Object() { ReleaseSlot(); }

void Object::ReleaseSlot() {
    // A slot released early is met again by the destructor; the zero stops it from being freed
    // twice.
    if (slot_ == 0) return;
    auto& t = T();
    auto& s = t.slots[slot_];
    s.object = nullptr;
    ++s.generation;
    t.free.push_back(slot_);
    --t.live;
    slot_ = 0;
}

bool Object::IsA(const TypeInfo& type) const { return GetType().DerivesFrom(type); }

size_t ObjectTable::LiveCount() { return T().live; }

}  // namespace platform
