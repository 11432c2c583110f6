/*
 * Keeps a scene's two lists in step: objects_ owns the objects, while roots_ holds plain pointers
 * to those at the top of the hierarchy, in sibling order. Ownership passes between scenes through
 * Release and then Adopt, which MoveObjectTree repeats down the children. DestroyAll empties both
 * lists, starting from the roots, and the destructor relies on it.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Graveyard.h"

namespace engine {

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (o && o->name() == name) return o.get();
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> obj, bool asRoot) {
    obj->scene_ = this;
    if (asRoot) roots_.push_back(obj.get());
    objects_.push_back(std::move(obj));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* obj) {
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i].get() == obj) {
            std::unique_ptr<GameObject> out = std::move(objects_[i]);
            objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(i));
            RemoveRoot(obj);
            return out;
        }
    return nullptr;
}

void Scene::AddRoot(GameObject* obj) {
    if (std::find(roots_.begin(), roots_.end(), obj) == roots_.end()) roots_.push_back(obj);
}

void Scene::RemoveRoot(GameObject* obj) { roots_.erase(std::remove(roots_.begin(), roots_.end(), obj), roots_.end()); }

int32_t Scene::RootIndexOf(const GameObject* obj) const {
    auto it = std::find(roots_.begin(), roots_.end(), obj);
    return it == roots_.end() ? -1 : static_cast<int32_t>(it - roots_.begin());
}

void Scene::SetRootIndex(GameObject* obj, int32_t index) {
    RemoveRoot(obj);
    // The object is already out of the list, so size() is a valid position meaning last: with
    // three roots, index 9 becomes 2.
    index = std::clamp<int32_t>(index, 0, static_cast<int32_t>(roots_.size()));
    roots_.insert(roots_.begin() + index, obj);
}

void Scene::MoveObjectTree(GameObject* obj, Scene* target) {
    Scene* from = obj->scene_;
    if (from && from != target) {
        // Asked before Release, which also drops the object from roots_.
        bool wasRoot = from->RootIndexOf(obj) >= 0;
        std::unique_ptr<GameObject> owned = from->Release(obj);
        if (owned) target->Adopt(std::move(owned), wasRoot);
    }
    obj->scene_ = target;
    for (Transform* c : obj->transform()->children()) MoveObjectTree(c->gameObject(), target);
}

void Scene::DestroyAll() {
    // A copy, because roots_ may change while objects are destroyed.
    std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots) r->DestroyNow();
    // Anything left (objects whose parent lived elsewhere) goes too.
    while (!objects_.empty()) {
        GameObject* o = objects_.back().get();
        if (o) o->DestroyNow();
        // An object still listed after its destruction is taken out here, or the loop would not
        // advance.
        if (!objects_.empty() && objects_.back().get() == o) Graveyard::Bury(Release(o));
    }
    roots_.clear();
}

}  // namespace engine
