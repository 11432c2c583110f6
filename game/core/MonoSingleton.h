// MonoSingleton<T>: the base of every scene-wide manager. Gives the class T one global access point,
// `instance()`, a once-per-registration `Init` hook, and the `persistOnSceneLoad` rule.
//
//   class MoneyManager : public MonoSingleton<MoneyManager> {
//   public:
//       static constexpr const char* kClassName = "MoneyManager";   // used in the log lines
//       void Init() override { persistOnSceneLoad = false; MonoSingleton::Init(); }
//   };
//
// Registration, per class T (all state below is static, one copy per T):
//   - The first `instance()` read or the first creation step (Awake) of a T registers it; whichever
//     comes first also runs `Init` once. Nothing depends on the engine's creation order.
//   - `instance()` searches the loaded scenes for an active T; failing that it logs a warning and
//     makes "Temp Instance of <class>" carrying a fresh T — unless T declares
//     `static constexpr bool kTemporaryInstanceAllowed = false` (a manager that is useless without
//     its wiring), which then reads null.
//   - A second T whose shared creation step finds another instance registered logs an error and
//     removes itself at once (no enable or start step runs for it).
//   - The shared creation step marks the object to survive scene loads when `persistOnSceneLoad`
//     is still true after `Init`; only that step marks, so a manager initialised earlier through
//     `instance()` is never marked.
//   - Non-persisting managers listen for scene unloading and clear the registration then (and
//     destroy the registered object if it is still alive); the shared quit step clears it too.
//   - The registration is a weak reference: a destroyed instance reads as none, so the next T
//     registers itself (without running `Init` again unless the registration was cleared).
// A manager that declares its own Awake or OnApplicationQuit (without calling the base's) replaces
// the shared step for that moment, and so skips what it does (registration, duplicate check, marking;
// or clearing at quit).
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"

namespace game {

template <class T>
class MonoSingleton : public engine::Component {
public:
    // The registered manager, found, created and initialised on demand. Null when a temporary
    // manager could not be created (logged) or the class allows none.
    static T* instance() {
        if (T* current = m_Instance.get()) return current;
        m_Instance.reset(engine::SceneManager::FindObjectOfType<T>());
        if constexpr (requires { T::kTemporaryInstanceAllowed; }) {
            if (!m_Instance && !T::kTemporaryInstanceAllowed) return nullptr;
        }
        if (!m_Instance) {
            engine::Debug::LogWarning(std::string("No instance of ") + T::kClassName + ", a temporary one is created.");
            isTemporaryInstance_ = true;
            engine::GameObject* go = engine::GameObject::Create(std::string("Temp Instance of ") + T::kClassName);
            m_Instance.reset(go->AddComponent<T>());
            if (!m_Instance) {
                engine::Debug::LogError(std::string("Problem during the creation of ") + T::kClassName);
                return nullptr;
            }
        }
        if (!_isInitialized) {
            _isInitialized = true;
            m_Instance->Init();
        }
        return m_Instance.get();
    }

    // Set when `instance()` had to create the manager itself.
    static bool isTemporaryInstance() { return isTemporaryInstance_; }

    // True: the shared creation step marks the registered object to survive scene loads and the
    // manager does not listen for unloads. A class that must not survive sets it false in `Init`
    // before calling the base `Init`.
    static inline bool persistOnSceneLoad = true;

    // Runs once per registration.
    virtual void Init() {}

    // Tests only: forgets the registration and every setting of class T, and drops the unload
    // subscriptions its components left behind.
    static void ResetSingletonForTests() {
        m_Instance.reset();
        isTemporaryInstance_ = false;
        persistOnSceneLoad = true;
        _isInitialized = false;
        for (const void* owner : Subscribers()) engine::SceneManager::sceneUnloaded().Remove(owner);
        Subscribers().clear();
    }

protected:
    // Shared creation step.
    void Awake() override {
        if (!m_Instance) {
            m_Instance.reset(static_cast<T*>(this));
        } else if (m_Instance.get() != static_cast<T*>(this)) {
            engine::Debug::LogError(std::string("Another instance of ") + T::kClassName +
                                    " is already exist! Destroying self...");
            engine::Object::DestroyImmediate(this);  // `this` stays readable until the end of the frame
            return;
        }
        if (_isInitialized) return;
        _isInitialized = true;
        m_Instance->Init();
        if (persistOnSceneLoad) engine::SceneManager::DontDestroyOnLoad(gameObject());
    }

    // Shared enable step.
    void OnEnable() override {
        if (persistOnSceneLoad) return;
        engine::SceneManager::sceneUnloaded().Add(this, &SceneManager_OnSceneUnloaded);
        Subscribers().push_back(this);
    }

    // Shared disable step. A component that is not the registered one stays subscribed; the handler
    // touches only the class's static state, so it is safe even after that component is gone.
    void OnDisable() override {
        if (persistOnSceneLoad || m_Instance.get() != static_cast<T*>(this)) return;
        engine::SceneManager::sceneUnloaded().Remove(this);
        auto& subs = Subscribers();
        subs.erase(std::remove(subs.begin(), subs.end(), static_cast<const void*>(this)), subs.end());
    }

    // Shared quit step.
    void OnApplicationQuit() override {
        _isInitialized = false;
        m_Instance.reset();
    }

private:
    static void SceneManager_OnSceneUnloaded(engine::Scene&) {
        if (persistOnSceneLoad) return;
        if (T* current = m_Instance.get()) engine::Object::Destroy(current->gameObject());
        m_Instance.reset();
        _isInitialized = false;
    }

    // Owners this class subscribed with, so that tests can drop them.
    static std::vector<const void*>& Subscribers() {
        static std::vector<const void*> list;
        return list;
    }

    static inline engine::Ref<T> m_Instance;
    static inline bool isTemporaryInstance_ = false;
    static inline bool _isInitialized = false;
};

}  // namespace game
