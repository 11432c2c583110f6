// SceneManager: scenes registered by build index and built by code; loading replaces every loaded
// scene except the objects marked to survive loads (DontDestroyOnLoad).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void RegisterScene(int32_t buildIndex, std::string name, Builder builder);
    static bool HasScene(int32_t buildIndex);

    // Replaces every loaded scene with a fresh copy of scene `buildIndex`. Asked for during a frame,
    // the load happens at the end of that frame (after destroys); outside a frame, at once. Asked for
    // while a load is building or waking its scene, it waits for the end of the next frame.
    static void LoadScene(int32_t buildIndex);
    static bool isLoadPending();
    static void ProcessPendingLoad();

    // The scene new objects go to (a scene named "Untitled" is made on demand when none is loaded).
    static Scene* GetActiveScene();
    static int32_t sceneCount();             // loaded scenes, not counting the survivors' scene
    static Scene* GetSceneAt(int32_t index);
    static Scene* survivorsScene();          // may be null

    static void DontDestroyOnLoad(GameObject* obj);

    // Told after a scene's objects are gone, with the scene that was unloaded.
    static Action<Scene&>& sceneUnloaded();
    // Told after a scene is built and its objects' creation and enable steps ran.
    static Action<Scene&>& sceneLoaded();

    // Every loaded scene, the survivors' scene included.
    template <class F>
    static void ForEachScene(F&& fn) {
        for (auto& s : Scenes()) fn(*s);
        if (Survivors()) fn(*Survivors());
    }
    // The first component of class T on an object active in the hierarchy, in any loaded scene. Objects
    // that are active but not yet woken (later objects of a scene being woken up) count as active, so a
    // creation step can find a component whose own creation step has not run yet.
    template <class T>
    static T* FindObjectOfType() {
        T* found = nullptr;
        ForEachScene([&](Scene& s) {
            if (found) return;
            for (auto& o : s.objects())
                if (o && o->activeInHierarchyByFlags())
                    if (T* t = o->template GetComponent<T>()) { found = t; return; }
        });
        return found;
    }
    template <class T>
    static void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
        ForEachScene([&](Scene& s) {
            for (auto& o : s.objects())
                if (o && (includeInactive || o->activeInHierarchy())) o->template GetComponents<T>(out);
        });
    }
    // Finds an active object by name in any loaded scene.
    static GameObject* Find(std::string_view name);

    // Destroys every scene and object (shutdown, tests). Registered builders stay.
    static void Reset();

private:
    static std::vector<std::unique_ptr<Scene>>& Scenes();
    static std::unique_ptr<Scene>& Survivors();
    static void LoadNow(int32_t buildIndex);
};

}  // namespace engine
