/*
 * Pins down the order in which components receive their lifecycle calls as objects are created,
 * toggled, destroyed and carried across scene loads. Recorders append to one global list, which
 * tests compare with an exact sequence, so it must be empty when each test begins. Stepping a
 * frame is what brings Start, Update and deferred destruction.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {
std::vector<std::string> g_calls;

// Records its own lifecycle calls, tagged with its object's name.
class Recorder : public Component {
public:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    // Updates repeat every frame, so they are logged only on request to keep the expected lists
    // short.
    void Update() override { if (logUpdates) Log("Update"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    bool logUpdates = false;

private:
    void Log(const char* what) { g_calls.push_back(gameObject()->name() + "." + what); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); FrameLoop::ResetWorld(); }
    void TearDown() override { FrameLoop::ResetWorld(); }
};
}  // namespace

TEST_F(LifecycleTest, HooksArriveInDocumentedOrder) {
    GameObject* a = GameObject::Create("a");
    auto* r = a->AddComponent<Recorder>();
    r->logUpdates = true;
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    FrameLoop::Step(1.0f / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
    g_calls.clear();
    a->SetActive(false);
    a->SetActive(true);
    Object::Destroy(a);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
    FrameLoop::Step(1.0f / 60);
    // Toggling brought no second Awake or Start, and the object still got its Update in the frame
    // that destroyed it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationAndChildrenFollowParent) {
    GameObject* p = GameObject::Create("p");
    p->SetActive(false);
    GameObject* c = GameObject::Create("c", p->transform());
    c->AddComponent<Recorder>();
    p->AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(c->activeInHierarchy());
    p->SetActive(true);
    // The child's recorder was attached first, yet the parent's calls come first: activation runs
    // down the hierarchy.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, RefReadsNoneAfterEndOfFrameDestroy) {
    GameObject* a = GameObject::Create("a");
    GameObject* child = GameObject::Create("child", a->transform());
    Ref<GameObject> ra(a), rc(child);
    Object::Destroy(a);
    EXPECT_TRUE(ra);  // still alive until the end of the frame
    FrameLoop::Step(1.0f / 60);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc);
}

TEST_F(LifecycleTest, SceneLoadRunsCreationStepsBeforeStartsAndSurvivorsStay) {
    SceneManager::RegisterScene(5, "test", [](Scene&) {
        GameObject::Create("x")->AddComponent<Recorder>();
        GameObject::Create("y")->AddComponent<Recorder>();
    });
    GameObject* keep = GameObject::Create("keep");
    SceneManager::DontDestroyOnLoad(keep);
    int unloaded = 0;
    // The handler captures a local by reference, so it has to be removed before the test returns.
    SceneManager::sceneUnloaded().Add(this, [&](Scene&) { ++unloaded; });
    SceneManager::LoadScene(5);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x.Awake", "x.OnEnable", "y.Awake", "y.OnEnable"}));
    FrameLoop::Step(1.0f / 60);
    // Four creation calls plus one Start for each of x and y; their updates are not logged.
    EXPECT_EQ(g_calls.size(), 6u);
    g_calls.clear();
    SceneManager::LoadScene(5);
    EXPECT_EQ(unloaded, 2);  // the untitled scene that held "keep" at first, then the test scene
    EXPECT_NE(SceneManager::Find("keep"), nullptr);
    // The old scene is taken down before the new x and y wake.
    EXPECT_EQ(g_calls[0], "x.OnDisable");
    SceneManager::sceneUnloaded().Remove(this);
}

TEST_F(LifecycleTest, TransformWorldAndLocalAgree) {
    GameObject* p = GameObject::Create("p");
    p->transform()->setPosition({1, 2, 3});
    p->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    GameObject* c = GameObject::Create("c", p->transform());
    c->transform()->setLocalPosition({0, 0, 1});
    Vector3 w = c->transform()->position();
    // A yaw of 90 degrees turns the child's local +z into world +x, so (0, 0, 1) lands at (1, 2,
    // 3) + (1, 0, 0) = (2, 2, 3).
    EXPECT_NEAR(w.x, 2.0f, 1e-5f);
    EXPECT_NEAR(w.z, 3.0f, 1e-5f);
    // Passing true keeps the world pose, so the child holds its place and takes over the parent's
    // yaw.
    c->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(c->transform()->position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(c->transform()->eulerAngles().y, 90.0f, 1e-3f);
}
