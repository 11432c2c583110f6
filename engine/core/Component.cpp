/*
 * Keeps the enabled components in one list and those that may draw in another, with a queue for
 * those still waiting for Start. Enable adds a component to them and Disable nulls its list
 * entries; the compact functions close the gaps once no walk is running. A component remembers its
 * index in both lists, so removal needs no search. Flags and lists are updated before a hook is
 * called, because the hook may enable, disable or destroy components itself.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace engine {

// Number of walks in progress, a count because a hook may begin another walk. While it is above
// zero, entries may be appended or nulled but must not move.
int ComponentLifecycle::walkDepth = 0;

namespace {
std::vector<Ref<Component>>& PendingStarts() {
    static auto* list = new std::vector<Ref<Component>>();  // never freed: outlives static teardown
    return *list;
}
bool g_enabledHoles = false;
bool g_guiHoles = false;
// Set by the base OnGUI. RunOnGUI clears it before a component's first call and reads it straight
// after.
bool g_baseOnGUIReached = false;
}  // namespace

void Component::OnGUI() { g_baseOnGUIReached = true; }

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::setEnabled(bool value) {
    if (enabled_ == value || destroyed_) return;
    enabled_ = value;
    // Here only the flag changes; GameObject::DeliverActivation reads it when the object wakes.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awakeCalled_) return;
    if (value) ComponentLifecycle::Enable(this);
    else ComponentLifecycle::Disable(this);
}

RoutineHandle Component::StartCoroutine(Routine r) {
    // Routines end when their object is switched off; one started while it is off would never end.
    // Objects of a scene still being built read as active here: they wake with it.
    if (destroyed_ || (gameObject_ && !gameObject_->activeInHierarchyByFlags())) {
        Debug::LogWarning("Routine on '" + name() + "' not started: its object is inactive");
        return {};
    }
    return Scheduler::Start(this, std::move(r));
}

void Component::DestroyNow() {
    if (destroyed_) return;
    if (gameObject_ && this == gameObject_->transform() && !gameObject_->destroying_) {
        Debug::LogError("A Transform cannot be destroyed on its own; destroy its GameObject instead.");
        return;
    }
    // Set before any hook, so a nested DestroyNow returns at once and OnDisable or OnDestroy
    // cannot enable the component again.
    destroyed_ = true;
    if (liveEnabled_) ComponentLifecycle::Disable(this);
    Scheduler::KillAllOwnedBy(this, true);
    if (awakeCalled_) OnDestroy();
    // Comes after the hooks, so weak references to this component still resolve inside OnDisable
    // and OnDestroy.
    InvalidateRefs();
    // When the whole object is going, GameObject::DestroyNow is stepping through its components by
    // index, and removing one here would shift the rest.
    if (gameObject_ && !gameObject_->destroying_) gameObject_->DetachComponent(this);
}

std::vector<Component*>& ComponentLifecycle::Enabled() {
    static auto* list = new std::vector<Component*>();  // never freed: outlives static teardown
    return *list;
}

void ComponentLifecycle::CompactEnabled() {
    if (walkDepth > 0 || !g_enabledHoles) return;
    auto& list = Enabled();
    size_t w = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) {
            // The write position never passes the read position, so this works in place: [A, null,
            // C] becomes [A, C] and C's stored index drops from 2 to 1.
            list[i]->behaviourIndex_ = static_cast<int32_t>(w);
            list[w++] = list[i];
        }
    list.resize(w);
    g_enabledHoles = false;
}

std::vector<Component*>& ComponentLifecycle::WithGUI() {
    static auto* list = new std::vector<Component*>();  // never freed: outlives static teardown
    return *list;
}

void ComponentLifecycle::CompactGUI() {
    if (walkDepth > 0 || !g_guiHoles) return;
    auto& list = WithGUI();
    size_t w = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) {
            list[i]->guiIndex_ = static_cast<int32_t>(w);
            list[w++] = list[i];
        }
    list.resize(w);
    g_guiHoles = false;
}

void ComponentLifecycle::DropFromGUI(Component* c) {
    auto& list = WithGUI();
    if (c->guiIndex_ >= 0 && static_cast<size_t>(c->guiIndex_) < list.size() && list[static_cast<size_t>(c->guiIndex_)] == c) {
        list[static_cast<size_t>(c->guiIndex_)] = nullptr;
        g_guiHoles = true;
    }
    c->guiIndex_ = -1;
}

void ComponentLifecycle::RunOnGUI() {
    auto& list = WithGUI();
    // Fixed before the walk: components enabled by a hook land past n and wait for the next walk.
    const size_t n = list.size();
    ++walkDepth;
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->startCalled_) continue;  // like the per-frame steps, OnGUI waits for Start
        if (c->guiHook_ == Component::GuiHook::Yes) {
            c->OnGUI();
            continue;
        }
        // First call: an OnGUI that ends in the base version is none of the component's own.
        g_baseOnGUIReached = false;
        c->OnGUI();
        if (!g_baseOnGUIReached) {
            c->guiHook_ = Component::GuiHook::Yes;
        } else if (list[i] == c) {
            // The hook did not disable c, so its slot is still this one. Had it done so, the
            // answer would stay Unknown and be tested again on a later call.
            c->guiHook_ = Component::GuiHook::No;
            DropFromGUI(c);
        }
    }
    --walkDepth;
    // Disable calls made by hooks during the walk could not compact either list, so both are done
    // here.
    CompactGUI();
    CompactEnabled();
}

void ComponentLifecycle::Awake(Component* c) {
    if (c->awakeCalled_ || c->destroyed_) return;
    c->awakeCalled_ = true;
    c->Awake();
}

void ComponentLifecycle::Enable(Component* c) {
    if (c->liveEnabled_ || c->destroyed_) return;
    c->liveEnabled_ = true;
    auto& list = Enabled();
    // The size before the push is the new entry's index: with three entries, c gets 3.
    c->behaviourIndex_ = static_cast<int32_t>(list.size());
    list.push_back(c);
    if (c->guiHook_ != Component::GuiHook::No) {
        auto& gui = WithGUI();
        c->guiIndex_ = static_cast<int32_t>(gui.size());
        gui.push_back(c);
    }
    // startQueued_ keeps a component switched off and on again before its Start from being queued
    // twice.
    if (!c->startCalled_ && !c->startQueued_) {
        c->startQueued_ = true;
        PendingStarts().push_back(Ref<Component>(c));
    }
    c->OnEnable();
}

void ComponentLifecycle::Disable(Component* c) {
    if (!c->liveEnabled_) return;
    c->liveEnabled_ = false;
    auto& list = Enabled();
    if (c->behaviourIndex_ >= 0 && static_cast<size_t>(c->behaviourIndex_) < list.size() &&
        list[static_cast<size_t>(c->behaviourIndex_)] == c) {
        // Nulled, not erased, so the other stored indices and any running walk stay valid.
        list[static_cast<size_t>(c->behaviourIndex_)] = nullptr;
        g_enabledHoles = true;
    }
    c->behaviourIndex_ = -1;
    DropFromGUI(c);
    c->OnDisable();
    CompactEnabled();
    CompactGUI();
}

void ComponentLifecycle::RunPendingStarts() {
    auto& list = PendingStarts();
    auto order = [](const Ref<Component>& r) { return r.get() ? r.get()->startOrder() : 0; };
    // Sorting is skipped when every order is 0. With orders 0, -10, 0 the second runs first and
    // the other two keep their enable order; dead references count as 0.
    if (std::any_of(list.begin(), list.end(), [&](const Ref<Component>& r) { return order(r) != 0; }))
        std::stable_sort(list.begin(), list.end(),
                         [&](const Ref<Component>& a, const Ref<Component>& b) { return order(a) < order(b); });
    // The size is read again each time, so a component enabled by a Start hook is started in this
    // same pass, after those already queued and without sorting.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (!c) continue;
        // Cleared before the check below; otherwise a component skipped for being disabled could
        // never be queued again.
        c->startQueued_ = false;
        if (!c->liveEnabled_ || c->startCalled_) continue;  // re-queued when enabled again
        c->startCalled_ = true;
        c->Start();
    }
    list.clear();
}

}  // namespace engine
