// Scene: owns its GameObjects (in creation order) and keeps its root objects in sibling order.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(int32_t buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
    ~Scene();
    int32_t buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isLoading() const { return loading_; }

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    void GetRootGameObjects(std::vector<GameObject*>& out) const { out = roots_; }
    int32_t rootCount() const { return static_cast<int32_t>(roots_.size()); }
    // Finds an object by name anywhere in the scene (first in creation order), active or not.
    GameObject* Find(std::string_view name) const;

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    void Adopt(std::unique_ptr<GameObject> obj, bool asRoot);
    std::unique_ptr<GameObject> Release(GameObject* obj);
    void AddRoot(GameObject* obj);
    void RemoveRoot(GameObject* obj);
    int32_t RootIndexOf(const GameObject* obj) const;
    void SetRootIndex(GameObject* obj, int32_t index);
    static void MoveObjectTree(GameObject* obj, Scene* target);
    void DestroyAll();

    int32_t buildIndex_;
    std::string name_;
    bool loading_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
