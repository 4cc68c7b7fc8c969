#pragma once
// Object: the base of every engine object (scene objects, components, assets). Each has a unique
// instance id and a name. The engine owns every object; code holds Ref<T> handles (ref.h).
#include <cstdint>
#include <string>

namespace platform {

struct TypeInfo;

class Object {
public:
    Object();
    Object(const Object& other);  // a copy is a new object with a new id and slot
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    virtual const std::string& GetName() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    // The reflected type of the object's most derived class.
    virtual const TypeInfo& GetType() const;
    // Called by the asset loader once an asset's fields are read, for assets that build
    // themselves from what they read. "" when all is well, else what is wrong (a load error).
    virtual std::string FinishLoading() { return {}; }

    // Slot in the object table; Ref<T> keeps (slot, generation).
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

private:
    std::string name_;
    int instanceId_;
    uint32_t slot_;
    uint32_t generation_;
};

// The table of live objects behind Ref<T>: a slot turns stale when its object is deleted.
class ObjectTable {
public:
    // Inline: every Ref dereference comes through here.
    static Object* Get(uint32_t slot, uint32_t generation) {
        if (slot >= size_) return nullptr;
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    static size_t LiveCount();

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

private:
    friend class Object;
    // A view of the table's storage, refreshed whenever it grows.
    static inline const Slot* slots_ = nullptr;
    static inline uint32_t size_ = 0;
};

}  // namespace platform
