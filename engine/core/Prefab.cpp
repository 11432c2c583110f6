/*
 * Builds objects from prefabs and recycles them through a pool. Build switches the new object off
 * before the builder adds components, so their Awake and OnEnable wait until it is activated. The
 * pool holds weak references: all_ lists the copies it made, free_ those waiting to be handed out,
 * and copies destroyed elsewhere simply read as null.
 */
#include "engine/core/Prefab.h"

#include <algorithm>

#include "engine/log/Debug.h"

namespace engine {

namespace {
GameObject* Build(const Prefab& prefab, Transform* parent, bool active) {
    if (!prefab.build) {
        Debug::LogError("Prefab '" + prefab.name + "' has no builder; nothing was made");
        return nullptr;
    }
    GameObject* go = prefab.makeTransform ? GameObject::CreateWith(prefab.name, prefab.makeTransform(), parent)
                                          : GameObject::Create(prefab.name, parent);
    go->SetActive(false);  // it has no components yet, so no hook runs
    Ref<GameObject> ref(go);
    prefab.build(*go);
    if (ref && active) go->SetActive(true);
    return ref.get();  // a builder or creation step may have destroyed it
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) { return Build(prefab, parent, prefab.active); }

// Starts afresh: copies from an earlier call are forgotten, not destroyed, and Release will refuse
// them.
void ObjectPool::Warm(const Prefab& prefab, int count, Transform* parent) {
    prefab_ = prefab;
    parent_.reset(parent);
    all_.clear();
    free_.clear();
    // A negative count becomes 0; cast directly, it would turn into a huge size.
    const size_t n = static_cast<size_t>(std::max(count, 0));
    all_.reserve(n);
    free_.reserve(n);
    for (size_t i = 0; i < n; ++i)
        if (GameObject* go = Build(prefab_, parent, false)) {
            all_.emplace_back(go);
            free_.emplace_back(go);
        }
}

GameObject* ObjectPool::Get() {
    if (!prefab_.build) return nullptr;
    // Takes the most recently returned copy first and discards references to destroyed ones on the
    // way.
    while (!free_.empty()) {
        GameObject* go = free_.back().get();
        free_.pop_back();
        if (go) {
            go->SetActive(true);
            return go;
        }
    }
    // Every copy is out: make one more, keeping room to take all of them back without allocating.
    GameObject* go = Build(prefab_, parent_.get(), false);
    if (!go) return nullptr;
    all_.erase(std::remove_if(all_.begin(), all_.end(), [](const Ref<GameObject>& r) { return !r; }), all_.end());
    all_.emplace_back(go);
    // With four copies out and a fifth made, free_ gets room for five, so Release can push without
    // reallocating.
    free_.reserve(all_.size());
    go->SetActive(true);
    return go;
}

void ObjectPool::Release(GameObject* obj) {
    if (!obj) return;
    if (std::find(all_.begin(), all_.end(), obj) == all_.end()) {
        Debug::LogWarning("'" + obj->name() + "' was not made by this pool and is not taken back");
        return;
    }
    // Without this check an object returned twice would sit in free_ twice, and Get could hand it
    // to two users.
    if (std::find(free_.begin(), free_.end(), obj) != free_.end()) {
        Debug::LogWarning("'" + obj->name() + "' was already returned to its pool");
        return;
    }
    // Switched off before the move, so its disable hooks run while it still has its old parent.
    obj->SetActive(false);
    if (Transform* p = parent_.get(); p && obj->transform()->parent() != p) obj->transform()->SetParent(p, false);
    free_.push_back(Ref<GameObject>(obj));
}

int ObjectPool::count() const {
    // Counts living copies, whether handed out or waiting.
    return static_cast<int>(std::count_if(all_.begin(), all_.end(), [](const Ref<GameObject>& r) { return r.get() != nullptr; }));
}

int ObjectPool::available() const {
    return static_cast<int>(std::count_if(free_.begin(), free_.end(), [](const Ref<GameObject>& r) { return r.get() != nullptr; }));
}

}  // namespace engine
