// Templates ("prefabs") and pools of their copies. A Prefab is a named builder that fills a fresh object
// with its components and children; content loaders capture the designers' data in the builder, so
// every copy is made from the same data. ObjectPool makes its copies up front, switched off, and hands
// them out and takes them back without allocating once warm.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

struct Prefab {
    std::string name;
    // Fills the copy's root: add components, create children under root.transform(), set values. The
    // root is switched off while it runs, so no creation step sees a half-built copy.
    std::function<void(GameObject& root)> build;
    // The copy's own active flag once built (a template may be stored switched off).
    bool active = true;
    // Optional: a derived transform for the root (an interface element's RectTransform).
    std::function<std::unique_ptr<Transform>()> makeTransform;
};

// Makes a copy of `prefab` under `parent` (the active scene's root when null). The copy's creation and
// enable steps run when it is complete, parent before children, as in a scene load. Null (logged) when
// the prefab has no builder.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

class ObjectPool {
public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Makes `count` copies of `prefab` under `parent`, switched off (a pool warmed again starts over;
    // copies it handed out before are left alone).
    void Warm(const Prefab& prefab, int count, Transform* parent = nullptr);

    // A copy switched on. When every copy is out, one more is made (the pool grows; that allocates).
    // Null when the pool was never warmed. Copies destroyed meanwhile (a scene load) are skipped.
    GameObject* Get();
    // Switches the copy off and keeps it for the next Get. Objects not made by this pool, and copies
    // already returned, are ignored (logged).
    void Release(GameObject* obj);

    int count() const;      // live copies, in or out
    int available() const;  // live copies waiting to be handed out

private:
    Prefab prefab_;
    Ref<Transform> parent_;  // copies go back under it when returned
    std::vector<Ref<GameObject>> all_;
    std::vector<Ref<GameObject>> free_;  // capacity kept at all_.size(): returning never allocates
};

}  // namespace engine
