#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Graveyard.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"

namespace engine {

GameObject::GameObject(std::string_view name, std::unique_ptr<Transform> transform)
    : Object(name), transform_(std::move(transform)) {
    transform_->gameObject_ = this;
    transform_->setName(name);
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string_view name, Transform* parent) {
    return CreateWith(name, std::make_unique<Transform>(), parent);
}

GameObject* GameObject::CreateWith(std::string_view name, std::unique_ptr<Transform> transform, Transform* parent) {
    if (parent && parent->gameObject()->destroying_) {
        Debug::LogError("GameObject '" + std::string(name) + "' cannot be created under '" + parent->name() +
                        "', which is destroyed; it is made at the scene root");
        parent = nullptr;
    }
    std::unique_ptr<GameObject> obj(new GameObject(name, std::move(transform)));
    GameObject* raw = obj.get();
    Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene();
    scene->Adopt(std::move(obj), parent == nullptr);
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_.get());
    }
    bool parentActive = parent ? parent->gameObject()->activeInHierarchy() : true;
    raw->RefreshActive(parentActive);
    return raw;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Transform* p = transform_->parent();
    RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    if (destroying_) return;
    bool now = activeSelf_ && parentActive && !(scene_ && scene_->isLoading());
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) DeliverActivation();
    else DeliverDeactivation();
    // Hooks above may have changed our state again; children follow what holds now.
    auto& kids = transform_->children_;
    for (size_t i = 0; i < kids.size();) {
        Transform* k = kids[i];
        k->gameObject()->RefreshActive(activeInHierarchy_);
        // A child that left (destroyed or moved away by its own hooks) left its slot to the next one.
        if (i < kids.size() && kids[i] == k) ++i;
    }
}

void GameObject::DeliverActivation() {
    for (size_t i = 0; i < components_.size();) {
        Component* c = components_[i].get();
        if (c && !c->destroyed_) {
            ComponentLifecycle::Awake(c);
            if (!activeInHierarchy_) return;
            if (c->enabled_ && !c->destroyed_) ComponentLifecycle::Enable(c);
            if (!activeInHierarchy_) return;
        }
        // A component that removed itself at once (DestroyImmediate in Awake) left its slot to the next.
        if (i < components_.size() && components_[i].get() == c) ++i;
    }
}

void GameObject::DeliverDeactivation() {
    for (size_t i = 0; i < components_.size();) {
        Component* c = components_[i].get();
        if (c) {
            if (c->liveEnabled_) ComponentLifecycle::Disable(c);
            // A disable step that switched the object back on has already re-enabled everything.
            if (activeInHierarchy_) return;
            Scheduler::KillAllOwnedBy(c, false);
        }
        // A component that removed itself at once (DestroyImmediate in OnDisable) left its slot to the next.
        if (i < components_.size() && components_[i].get() == c) ++i;
    }
}

bool GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->setName(name());
    components_.push_back(std::move(c));
    if (activeInHierarchy_) {
        ComponentLifecycle::Awake(raw);
        if (!raw->destroyed_ && activeInHierarchy_ && raw->enabled_) ComponentLifecycle::Enable(raw);
    }
    return !raw->destroyed_;
}

void GameObject::DetachComponent(Component* c) {
    for (auto& p : components_)
        if (p.get() == c) {
            Graveyard::Bury(std::move(p));
            break;
        }
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
}

void GameObject::DestroyNow() {
    if (destroying_) return;
    // Disable steps run top-down over the whole tree before anything is destroyed.
    if (activeInHierarchy_) {
        activeSelf_ = false;
        Transform* p = transform_->parent();
        RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
    }
    destroying_ = true;
    std::vector<Transform*> kids = transform_->children_;
    for (Transform* k : kids) k->gameObject()->DestroyNow();
    // By index: a destroy step may add a component to this object (it goes too).
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i].get()) c->DestroyNow();
    transform_->destroyed_ = true;
    Scheduler::KillAllOwnedBy(transform_.get(), true);
    transform_->InvalidateRefs();
    if (Transform* p = transform_->parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), transform_.get()), sib.end());
        transform_->parent_ = nullptr;
    } else if (scene_) {
        scene_->RemoveRoot(this);
    }
    InvalidateRefs();
    if (scene_) Graveyard::Bury(scene_->Release(this));
}

}  // namespace engine
