/*
 * Gives every object a slot in a shared table, paired with a generation number, so that Resolve
 * can tell a living object from one that is gone. Destroy only queues a weak reference;
 * ProcessPendingDestroys first moves expired delayed requests into that queue, then tears the
 * objects down.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
struct Entry {
    Object* ptr = nullptr;
    // Goes up each time the slot is given back, so pairs taken for an earlier holder stop
    // matching.
    uint32_t generation = 1;
};
// Slot 0 is never used, so a default Ref (slot 0) never resolves.
std::vector<Entry>& Slots() {
    static auto* slots = new std::vector<Entry>(1);  // never freed: outlives static teardown
    return *slots;
}
std::vector<uint32_t>& FreeSlots() {
    static auto* free = new std::vector<uint32_t>();  // never freed: outlives static teardown
    return *free;
}
std::vector<Ref<Object>>& PendingDestroys() {
    static auto* pending = new std::vector<Ref<Object>>();  // never freed: outlives static teardown
    return *pending;
}
struct Delayed {
    Ref<Object> ref;
    // An absolute Time::time() value, not the remaining delay.
    float at;
};
std::vector<Delayed>& DelayedDestroys() {
    static auto* delayed = new std::vector<Delayed>();  // never freed: outlives static teardown
    return *delayed;
}
}  // namespace

Object::Object() : Object(std::string_view{}) {}

Object::Object(std::string_view name) : name_(name) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[slot_].ptr = this;
    generation_ = slots[slot_].generation;
}

Object::~Object() { InvalidateRefs(); }

void Object::InvalidateRefs() {
    auto& slots = Slots();
    // Teardown calls this before the destructor does. The second call must do nothing, even if
    // another object has taken the slot meanwhile, or the slot would be freed twice.
    if (slot_ == 0 || slot_ >= slots.size() || slots[slot_].ptr != this) return;
    slots[slot_].ptr = nullptr;
    // For example, slot 5 at generation 1 becomes generation 2, so the old pair (5, 1) resolves to
    // null even after reuse.
    slots[slot_].generation++;
    FreeSlots().push_back(slot_);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    auto& slots = Slots();
    if (slot == 0 || slot >= slots.size()) return nullptr;
    const Entry& e = slots[slot];
    return e.generation == generation ? e.ptr : nullptr;
}

void Object::Destroy(Object* obj) {
    if (!obj || obj->destroyPending_) return;
    obj->destroyPending_ = true;
    PendingDestroys().push_back(Ref<Object>(obj));
}

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj) return;
    if (delaySeconds <= 0.0f) return Destroy(obj);
    // destroyPending_ stays false until the delay has run out, so an earlier plain Destroy still
    // works.
    DelayedDestroys().push_back({Ref<Object>(obj), Time::time() + delaySeconds});
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    obj->DestroyNow();
}

void Object::ProcessPendingDestroys() {
    auto& pending = PendingDestroys();
    // Destroying may queue more destroys (OnDestroy hooks); loop until the queue is empty.
    auto& delayed = DelayedDestroys();
    for (size_t i = 0; i < delayed.size();) {
        if (!delayed[i].ref || Time::time() >= delayed[i].at) {
            if (Object* o = delayed[i].ref.get()) Destroy(o);
            // The last entry fills the gap and i stays put, so the moved entry is tested next.
            // Order is not kept.
            delayed[i] = delayed.back();
            delayed.pop_back();
        } else {
            ++i;
        }
    }
    // Indexing and rereading the size let hooks append to the queue during the loop; those objects
    // go in this same pass.
    for (size_t i = 0; i < pending.size(); ++i) {
        if (Object* o = pending[i].get()) o->DestroyNow();
    }
    pending.clear();
}

}  // namespace engine
