// Ref<T>: a weak reference to a scene object. It reads as none once the object is destroyed,
// so holders never touch freed memory. Copying is free (two integers and a pointer).
#pragma once
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) { reset(obj); }
    template <class U>
    Ref(const Ref<U>& other) { reset(other.get()); }

    void reset(T* obj = nullptr) {
        ptr_ = obj;
        if (obj) {
            const Object* o = obj;
            slot_ = o->refSlot();
            gen_ = o->refGeneration();
        } else {
            slot_ = gen_ = 0;
        }
    }
    T* get() const { return ptr_ && Object::Resolve(slot_, gen_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    uint32_t slot_ = 0, gen_ = 0;
};

}  // namespace engine
