// GameObject: a named node of the scene with a Transform, a layer, an active flag and components.
// Objects are owned by their scene; create them with GameObject::Create and remove them with
// Object::Destroy.
#pragma once
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    // Creates an active object in the parent's scene (or the active scene) under `parent`.
    static GameObject* Create(std::string_view name, Transform* parent = nullptr);
    // The same, with a transform of a derived class (the interface's RectTransform).
    static GameObject* CreateWith(std::string_view name, std::unique_ptr<Transform> transform, Transform* parent);
    ~GameObject() override;

    Transform* transform() const { return transform_.get(); }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // This object's and every ancestor's own flag are on. Unlike activeInHierarchy it already reads true
    // for objects that a scene's wake-up (or a parent's activation) has not reached yet.
    bool activeInHierarchyByFlags() const;
    void SetActive(bool value);

    int32_t layer() const { return layer_; }
    void setLayer(int32_t layer) { layer_ = layer & 31; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string_view t) { tag_ = t; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        return AttachComponent(std::move(c)) ? raw : nullptr;
    }
    template <class T>
    T* GetComponent() const {
        if (auto* t = dynamic_cast<T*>(transform_.get())) return t;
        for (const auto& c : components_)
            if (c && !c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (c && !c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_->children())
            if (T* t = ch->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (Transform* ch : transform_->children())
            ch->gameObject()->template GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_.get(); t; t = t->parent())
            if (T* c = t->gameObject()->template GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

protected:
    void DestroyNow() override;

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    GameObject(std::string_view name, std::unique_ptr<Transform> transform);

    bool AttachComponent(std::unique_ptr<Component> c);
    void DetachComponent(Component* c);  // moves it to the graveyard
    void RefreshActive(bool parentActive);
    void DeliverActivation();
    void DeliverDeactivation();

    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    std::string tag_;
    int32_t layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
};

inline bool GameObject::activeInHierarchyByFlags() const {
    for (const Transform* t = transform_.get(); t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace engine
