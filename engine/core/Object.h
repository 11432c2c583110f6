// Base of everything the scene owns (game objects and components): a name, an identity that weak
// references can check, and deferred destruction.
//
// Lifetime: `Destroy` takes effect at the end of the current frame; until then the object is alive.
// Anything that may outlive an object holds a `Ref<T>` (Ref.h), which reads as none once it is gone.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string_view n) { name_ = n; }
    int32_t GetInstanceID() const { return static_cast<int32_t>(slot_); }

    // Schedules destruction at the end of the frame (a GameObject takes its children and components along).
    static void Destroy(Object* obj);
    static void Destroy(Object* obj, float delaySeconds);
    // Destroys now. Meant for set-up code and for a component removing itself during its creation step.
    static void DestroyImmediate(Object* obj);
    bool isDestroyPending() const { return destroyPending_; }

    // Weak-reference support (see Ref.h).
    uint32_t refSlot() const { return slot_; }
    uint32_t refGeneration() const { return generation_; }
    static Object* Resolve(uint32_t slot, uint32_t generation);

protected:
    Object();
    explicit Object(std::string_view name);
    // Called by Destroy/DestroyImmediate; each kind tears itself down in its own way.
    virtual void DestroyNow() = 0;
    // Marks the object as gone for every weak reference, before its memory is released.
    void InvalidateRefs();

private:
    friend class FrameLoop;
    friend class GameObject;
    friend class Component;
    static void ProcessPendingDestroys();

    std::string name_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    bool destroyPending_ = false;
};

}  // namespace engine
