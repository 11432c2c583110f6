// Component: the base of every behaviour on a GameObject.
//
// Lifecycle contract (delivered by the engine, never called by game code):
//   Awake        once, when the component is created on an active object, or when its object first
//                becomes active. During a scene load every component of the scene gets Awake and
//                OnEnable (object by object, in creation order) before any Start.
//   OnEnable     each time the component becomes enabled and its object active in the hierarchy.
//   Start        once, before the component's first FixedUpdate/Update/LateUpdate (a component enabled
//                after this frame's start steps starts next frame).
//   FixedUpdate  each 0.02 s physics step (Time::deltaTime reads the fixed step inside it).
//   Update       once a frame; routines run after it; LateUpdate after routines.
//   OnDisable    each time it stops being enabled-and-active, including before destruction.
//   OnDestroy    once, when destroyed (only if Awake ran).
//   OnApplicationPause/Focus/Quit, OnTriggerEnter/Exit, OnParticleCollision, OnGUI: when they happen.
// Parent before children; components of one object in the order they were added.
// Deactivating an object ends every routine its components own (delayed calls survive until the
// component is destroyed). Structural edits made while the engine walks objects take effect safely:
// added components start next frame, destroys happen at the end of the frame.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routines/Scheduler.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const { return liveEnabled_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Routines owned by this component. An inactive object runs none: the routine is not started (a
    // warning is logged) and the handle is empty.
    RoutineHandle StartCoroutine(Routine r);
    void StopCoroutine(RoutineHandle h) { Scheduler::Kill(h); }
    void StopAllCoroutines() { Scheduler::KillAllOwnedBy(this, false); }

    // Calls `method` on this component after `delay` seconds of game time. `name` identifies the call
    // for CancelInvoke/IsInvoking (use the method's name). Survives deactivation, not destruction.
    template <class C>
    void Invoke(const char* name, void (C::*method)(), float delay) {
        Scheduler::Start(this, InvokeRoutine(static_cast<C*>(this), method, delay), name, true);
    }
    void CancelInvoke(const char* name) { Scheduler::KillTagged(this, name); }
    bool IsInvoking(const char* name) const { return Scheduler::HasTagged(this, name); }

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnParticleCollision(GameObject& /*other*/) {}
    // Immediate-mode drawing, once a frame. Components that do not override it cost nothing: the
    // first call reaching this base version takes the component off the list of screen hooks.
    virtual void OnGUI();

    // Start steps that are pending together run in ascending order of this value (ties keep their
    // enable order). 0 for almost everything; a manager whose start step others rely on (the save
    // data is loaded in one) returns a negative number.
    virtual int startOrder() const { return 0; }

    bool awakeCalled() const { return awakeCalled_; }
    bool startCalled() const { return startCalled_; }

protected:
    Component();
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class FrameLoop;
    friend struct ComponentLifecycle;

    template <class C>
    static Routine InvokeRoutine(C* self, void (C::*method)(), float delay) {
        co_await WaitForSeconds(delay);
        (self->*method)();
    }

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool liveEnabled_ = false;  // OnEnable delivered and not yet undone
    bool awakeCalled_ = false;
    bool startCalled_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    // Whether this component's OnGUI does anything: not known until its first call.
    enum class GuiHook : uint8_t { Unknown, Yes, No };
    GuiHook guiHook_ = GuiHook::Unknown;
    int32_t behaviourIndex_ = -1;
    int32_t guiIndex_ = -1;  // in ComponentLifecycle::WithGUI()
};

// The engine's walk over enabled components (FrameLoop and subsystems).
struct ComponentLifecycle {
    static void Awake(Component* c);
    static void Enable(Component* c);
    static void Disable(Component* c);
    static void RunPendingStarts();
    // Calls fn on every enabled-and-active component, in enable order. Safe against edits during the walk.
    template <class F>
    static void ForEachEnabled(F&& fn) {
        auto& list = Enabled();
        const size_t n = list.size();
        ++walkDepth;
        for (size_t i = 0; i < n; ++i)
            if (Component* c = list[i]) fn(c);
        --walkDepth;
        CompactEnabled();
    }
    static std::vector<Component*>& Enabled();
    static void CompactEnabled();
    static int walkDepth;

    // Calls OnGUI on every enabled-and-active component that has one and has started, in enable
    // order (the order a walk over all enabled components would call them in). Only components
    // whose OnGUI is their own are kept on this list: it is not a walk over every component.
    static void RunOnGUI();
    // The enabled components that have, or may have, an OnGUI of their own (holes are null).
    static std::vector<Component*>& WithGUI();

private:
    static void DropFromGUI(Component* c);
    static void CompactGUI();
};

}  // namespace engine
// GetComponent and friends are defined in GameObject.h; include it to use them.
