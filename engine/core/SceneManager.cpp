#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Graveyard.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {
struct Registered {
    std::string name;
    SceneManager::Builder builder;
};
std::map<int32_t, Registered>& Registry() {
    static std::map<int32_t, Registered> r;
    return r;
}
int32_t g_pendingLoad = -1;
bool g_inFrame = false;
bool g_loading = false;  // inside LoadNow: a load asked for now waits for the end of the frame
}  // namespace

namespace detail {
void SetInFrame(bool v) { g_inFrame = v; }
}  // namespace detail

// The scene lists are never destroyed: a program that exits without FrameLoop::ResetWorld() must not
// run scene teardown during static destruction, after the registries it needs are gone.
std::vector<std::unique_ptr<Scene>>& SceneManager::Scenes() {
    static auto* scenes = new std::vector<std::unique_ptr<Scene>>();
    return *scenes;
}

std::unique_ptr<Scene>& SceneManager::Survivors() {
    static auto* s = new std::unique_ptr<Scene>();
    return *s;
}

Action<Scene&>& SceneManager::sceneUnloaded() {
    static Action<Scene&> a;
    return a;
}

Action<Scene&>& SceneManager::sceneLoaded() {
    static Action<Scene&> a;
    return a;
}

void SceneManager::RegisterScene(int32_t buildIndex, std::string name, Builder builder) {
    Registry()[buildIndex] = {std::move(name), std::move(builder)};
}

bool SceneManager::HasScene(int32_t buildIndex) { return Registry().count(buildIndex) > 0; }

void SceneManager::LoadScene(int32_t buildIndex) {
    if (!HasScene(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    if (g_inFrame || g_loading) g_pendingLoad = buildIndex;
    else LoadNow(buildIndex);
}

bool SceneManager::isLoadPending() { return g_pendingLoad >= 0; }

void SceneManager::ProcessPendingLoad() {
    if (g_pendingLoad < 0) return;
    int32_t idx = g_pendingLoad;
    g_pendingLoad = -1;
    LoadNow(idx);
}

void SceneManager::LoadNow(int32_t buildIndex) {
    g_loading = true;
    auto& scenes = Scenes();
    std::vector<std::unique_ptr<Scene>> old;
    old.swap(scenes);
    // The new scene is the active one while the old ones go, so that objects made during the teardown
    // (a destroy step asking for a manager that is gone) land in it rather than in a stray scene.
    const Registered& reg = Registry()[buildIndex];
    scenes.push_back(std::make_unique<Scene>(buildIndex, reg.name));
    Scene& scene = *scenes.back();
    scene.loading_ = true;
    // Unload: objects first (their disable and destroy steps), then the notification.
    for (auto& s : old) {
        s->DestroyAll();
        sceneUnloaded().Invoke(*s);
    }
    old.clear();
    Graveyard::Flush();

    reg.builder(scene);
    scene.loading_ = false;
    // Creation and enable steps of everything the builder made, before any start step.
    std::vector<GameObject*> roots = scene.roots_;
    // Objects the builder marked to survive loads moved to the survivors' scene; they wake up too.
    if (Survivors()) roots.insert(roots.end(), Survivors()->roots_.begin(), Survivors()->roots_.end());
    for (GameObject* r : roots) r->RefreshActive(true);
    sceneLoaded().Invoke(scene);
    g_loading = false;
}

Scene* SceneManager::GetActiveScene() {
    auto& scenes = Scenes();
    if (scenes.empty()) scenes.push_back(std::make_unique<Scene>(-1, "Untitled"));
    return scenes.back().get();
}

int32_t SceneManager::sceneCount() { return static_cast<int32_t>(Scenes().size()); }

Scene* SceneManager::GetSceneAt(int32_t index) {
    auto& scenes = Scenes();
    return index >= 0 && static_cast<size_t>(index) < scenes.size() ? scenes[static_cast<size_t>(index)].get() : nullptr;
}

Scene* SceneManager::survivorsScene() { return Survivors().get(); }

void SceneManager::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    Transform* root = obj->transform()->root();
    auto& surv = Survivors();
    if (!surv) surv = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
    if (root->gameObject()->scene() != surv.get()) Scene::MoveObjectTree(root->gameObject(), surv.get());
}

GameObject* SceneManager::Find(std::string_view name) {
    GameObject* found = nullptr;
    ForEachScene([&](Scene& s) {
        if (found) return;
        for (auto& o : s.objects())
            if (o && o->activeInHierarchy() && o->name() == name) {
                found = o.get();
                return;
            }
    });
    return found;
}

void SceneManager::Reset() {
    auto& scenes = Scenes();
    // Destroy steps may make objects (a stand-in for a manager already gone); they go in a later pass.
    for (int pass = 0; pass < 8 && (!scenes.empty() || Survivors()); ++pass) {
        std::vector<std::unique_ptr<Scene>> old;
        old.swap(scenes);
        for (auto& s : old) s->DestroyAll();
        old.clear();
        if (Survivors()) {
            std::unique_ptr<Scene> survivors = std::move(Survivors());
            survivors->DestroyAll();
        }
    }
    g_pendingLoad = -1;
    g_loading = false;
    Graveyard::Flush();
}

}  // namespace engine
