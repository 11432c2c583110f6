// Structural edits made from inside lifecycle hooks: destroys, re-activation, added components.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {
std::vector<std::string> g_calls;

// Logs its hooks as "<object>.<hook>" and runs an optional action from any of them.
class Probe : public Component {
public:
    std::function<void(Probe&)> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;
    int updates = 0, lateUpdates = 0;

    void Awake() override { Run("Awake", onAwake); }
    void OnEnable() override { Run("OnEnable", onEnable); }
    void Start() override { Run("Start", onStart); }
    void Update() override {
        ++updates;
        Run("Update", onUpdate);
    }
    void LateUpdate() override {
        ++lateUpdates;
        EXPECT_TRUE(startCalled()) << gameObject()->name() << " got LateUpdate before Start";
        Run("LateUpdate", onLateUpdate);
    }
    void OnDisable() override { Run("OnDisable", onDisable); }
    void OnDestroy() override { Run("OnDestroy", onDestroy); }

private:
    void Run(const char* hook, std::function<void(Probe&)>& fn) {
        if (std::string(hook) != "Update" && std::string(hook) != "LateUpdate")
            g_calls.push_back(gameObject()->name() + "." + hook);
        if (fn) {
            auto copy = fn;  // the action may clear itself
            copy(*this);
        }
    }
};

// A probe whose hooks are set before it is attached (AddComponent runs Awake and OnEnable at once).
template <class Setup>
Probe* AddProbe(GameObject* go, Setup setup) {
    bool wasActive = go->activeSelf();
    go->SetActive(false);
    Probe* p = go->AddComponent<Probe>();
    setup(*p);
    go->SetActive(wasActive);
    return p;
}

class LifecycleEdgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        FrameLoop::ResetWorld();
    }
    void TearDown() override { FrameLoop::ResetWorld(); }
    static void Frame() { FrameLoop::Step(1.0f / 60); }
};
}  // namespace

// Re-activating the object from inside its own disable step leaves every component enabled, not
// only those whose disable step had not run yet.
TEST_F(LifecycleEdgeTest, ReactivatedFromOnDisableKeepsAllComponentsEnabled) {
    GameObject* go = GameObject::Create("a");
    Probe* first = AddProbe(go, [](Probe& p) {
        p.onDisable = [](Probe& self) {
            self.onDisable = nullptr;
            self.gameObject()->SetActive(true);
        };
    });
    Probe* second = go->AddComponent<Probe>();
    go->SetActive(false);
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_TRUE(first->isActiveAndEnabled());
    EXPECT_TRUE(second->isActiveAndEnabled());
    Frame();
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(second->updates, 1);
}

// Deactivating from inside the enable step: the object ends inactive and every enable is matched by
// a disable.
TEST_F(LifecycleEdgeTest, DeactivatedFromOnEnableEndsInactiveAndBalanced) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Probe>();
    AddProbe(parent, [](Probe& p) { p.onEnable = [](Probe& self) { self.gameObject()->SetActive(false); }; });
    parent->AddComponent<Probe>();
    parent->SetActive(true);
    EXPECT_FALSE(parent->activeSelf());
    EXPECT_FALSE(parent->activeInHierarchy());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable"}));
    Frame();
    EXPECT_EQ(g_calls.size(), 3u);  // no Start, no Update
}

// A child that removes or moves itself while its parent is switched on or off must not make the
// engine skip its next sibling.
TEST_F(LifecycleEdgeTest, ChildLeavingDuringParentActivationDoesNotSkipItsSibling) {
    struct Case {
        const char* name;
        bool activating;
        std::function<void(Probe&)> leave;
    };
    std::vector<Case> cases = {
        {"destroyed in OnEnable", true, [](Probe& s) { Object::DestroyImmediate(s.gameObject()); }},
        {"moved to the root in OnEnable", true, [](Probe& s) { s.transform()->SetParent(nullptr); }},
        {"destroyed in OnDisable", false, [](Probe& s) { Object::DestroyImmediate(s.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameLoop::ResetWorld();
        GameObject* parent = GameObject::Create("p");
        if (c.activating) parent->SetActive(false);
        GameObject* leaver = GameObject::Create("leaver", parent->transform());
        GameObject* next = GameObject::Create("next", parent->transform());
        Probe* np = next->AddComponent<Probe>();
        AddProbe(leaver, [&](Probe& p) {
            auto once = [fn = c.leave](Probe& s) { fn(s); };
            if (c.activating) p.onEnable = once;
            else p.onDisable = once;
        });
        parent->SetActive(c.activating);
        EXPECT_EQ(next->activeInHierarchy(), c.activating);
        EXPECT_EQ(np->isActiveAndEnabled(), c.activating);
    }
}

// A child switching its parent off from inside its own enable step, while the parent is being switched
// on: both end inactive, every enable matched by a disable, and the later sibling never wakes.
TEST_F(LifecycleEdgeTest, ChildSwitchingItsParentOffDuringActivation) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent->transform());
    GameObject* later = GameObject::Create("l", parent->transform());
    parent->AddComponent<Probe>();
    AddProbe(child, [&](Probe& p) { p.onEnable = [&](Probe&) { parent->SetActive(false); }; });
    later->AddComponent<Probe>();
    parent->SetActive(true);
    EXPECT_FALSE(parent->activeInHierarchy());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(later->activeInHierarchy());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.OnDisable",
                                                 "c.OnDisable"}));
}

// A component removing itself at once from its disable step must not make the engine skip the next
// component's disable step.
TEST_F(LifecycleEdgeTest, ComponentDestroyedImmediatelyInOnDisableDoesNotSkipItsNeighbour) {
    GameObject* go = GameObject::Create("a");
    AddProbe(go, [](Probe& p) { p.onDisable = [](Probe& self) { Object::DestroyImmediate(&self); }; });
    Probe* second = go->AddComponent<Probe>();
    go->SetActive(false);
    EXPECT_FALSE(second->isActiveAndEnabled());
    Frame();
    EXPECT_EQ(second->updates, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Awake", "a.OnEnable", "a.OnDisable",
                                                 "a.OnDestroy", "a.OnDisable"}));
}

// Destroys asked for from Update (own object, parent, a sibling that has not updated yet) all happen at
// the end of the frame; the sibling still updates this frame.
TEST_F(LifecycleEdgeTest, DestroysFromUpdateWaitForTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("p");
    GameObject* a = GameObject::Create("a", parent->transform());
    GameObject* b = GameObject::Create("b", parent->transform());
    AddProbe(a, [&](Probe& p) {
        p.onUpdate = [&](Probe& self) {
            Object::Destroy(self.gameObject());
            Object::Destroy(parent);
            Object::Destroy(b);
            Object::Destroy(b);  // twice is harmless
        };
    });
    int bUpdates = 0;
    Probe* pb = AddProbe(b, [&](Probe& p) { p.onUpdate = [&](Probe&) { ++bUpdates; }; });
    Ref<GameObject> rp(parent), ra(a), rb(b);
    Ref<Probe> rpb(pb);
    Frame();
    EXPECT_EQ(bUpdates, 1);  // the sibling still updates this frame
    EXPECT_FALSE(rp);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_FALSE(rpb);
    EXPECT_EQ(SceneManager::GetActiveScene()->objects().size(), 0u);
}

// DestroyImmediate on the own object, a parent or a sibling from inside Update, OnDisable, OnDestroy,
// Start and Awake never touches freed memory (the sanitizer run checks) and leaves a sane scene.
TEST_F(LifecycleEdgeTest, ImmediateDestroysFromEveryHookAreSafe) {
    // Targets are held as Refs: a destroyed one reads as none and the action does nothing.
    using Target = Ref<GameObject>;
    auto now = [](Target t) { return [t](Probe&) { Object::DestroyImmediate(t.get()); }; };
    auto later = [](Target t) { return [t](Probe&) { Object::Destroy(t.get()); }; };
    struct Case {
        const char* name;
        std::function<void(Probe&, Target self, Target parent, Target sibling)> setup;
    };
    std::vector<Case> cases = {
        {"self in Update", [&](Probe& p, Target s, Target, Target) { p.onUpdate = now(s); }},
        {"parent in Update", [&](Probe& p, Target, Target par, Target) { p.onUpdate = now(par); }},
        {"sibling in Update", [&](Probe& p, Target, Target, Target sib) { p.onUpdate = now(sib); }},
        {"parent in OnDisable", [&](Probe& p, Target, Target par, Target) {
             p.onUpdate = later(par);
             p.onDisable = now(par);
         }},
        {"self in OnDestroy", [&](Probe& p, Target s, Target par, Target) {
             p.onUpdate = later(par);
             p.onDestroy = now(s);
         }},
        {"sibling in OnDestroy", [&](Probe& p, Target s, Target, Target sib) {
             p.onUpdate = later(s);
             p.onDestroy = now(sib);
         }},
        {"parent in Start", [&](Probe& p, Target, Target par, Target) { p.onStart = now(par); }},
        {"self in Awake", [&](Probe& p, Target s, Target, Target) { p.onAwake = now(s); }},
        {"parent in OnEnable", [&](Probe& p, Target, Target par, Target) { p.onEnable = now(par); }},
        {"sibling in OnDisable", [&](Probe& p, Target s, Target, Target sib) {
             p.onUpdate = later(s);
             p.onDisable = now(sib);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameLoop::ResetWorld();
        GameObject* root = GameObject::Create("root");
        GameObject* parent = GameObject::Create("parent", root->transform());
        GameObject* self = GameObject::Create("self", parent->transform());
        GameObject* sibling = GameObject::Create("sibling", parent->transform());
        sibling->AddComponent<Probe>();
        Ref<GameObject> rself(self), rsib(sibling);
        AddProbe(self, [&](Probe& p) { c.setup(p, self, parent, sibling); });
        for (int i = 0; i < 3; ++i) Frame();
        // Whatever went, the root stays and no destroyed object is reachable from it.
        for (Transform* t : root->transform()->children()) EXPECT_FALSE(t->gameObject()->isDestroyPending());
        EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 1);
    }
}

// Components added while the engine walks the enabled list wake at once but start next frame, and
// get neither Update nor LateUpdate before their Start.
TEST_F(LifecycleEdgeTest, ComponentsAddedDuringAWalkStartNextFrame) {
    GameObject* go = GameObject::Create("a");
    Probe* added = nullptr;
    Probe* addedLate = nullptr;
    AddProbe(go, [&](Probe& p) {
        p.onUpdate = [&](Probe& self) {
            self.onUpdate = nullptr;
            added = GameObject::Create("n")->AddComponent<Probe>();
        };
        p.onLateUpdate = [&](Probe& self) {
            self.onLateUpdate = nullptr;
            addedLate = GameObject::Create("m")->AddComponent<Probe>();
        };
    });
    Frame();
    ASSERT_NE(added, nullptr);
    ASSERT_NE(addedLate, nullptr);
    EXPECT_EQ(added->updates, 0);
    EXPECT_EQ(added->lateUpdates, 0);
    EXPECT_FALSE(added->startCalled());
    Frame();
    EXPECT_EQ(added->updates, 1);
    EXPECT_EQ(added->lateUpdates, 1);
    EXPECT_EQ(addedLate->updates, 1);
}

// A destroy step that adds a component to its dying object (the list grows mid-teardown) is safe,
// and the late component goes with the object.
TEST_F(LifecycleEdgeTest, AddComponentDuringTeardownIsSafe) {
    GameObject* go = GameObject::Create("a");
    Ref<Probe> late;
    AddProbe(go, [&](Probe& p) { p.onDestroy = [&](Probe& s) { late = s.gameObject()->AddComponent<Probe>(); }; });
    for (int i = 0; i < 3; ++i) go->AddComponent<Probe>();  // four: the list is full
    Object::DestroyImmediate(go);
    Frame();
    EXPECT_FALSE(late);
    EXPECT_EQ(SceneManager::GetActiveScene()->objects().size(), 0u);
}
