// Scenes and the hierarchy under awkward edits: loads asked for at odd moments, survivors, re-parenting
// across scenes and onto dead parents, sibling order, weak references and delayed destroys.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {
// Runs an action from its creation step, its Update or its destroy step.
class Hooked : public Component {
public:
    static inline std::function<void(Hooked&)> nextAwake;  // taken by the next Hooked that wakes
    std::function<void(Hooked&)> onAwake, onUpdate, onDestroy;
    void Awake() override {
        if (nextAwake) {
            onAwake = std::move(nextAwake);
            nextAwake = nullptr;
        }
        if (onAwake) onAwake(*this);
    }
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

class Marker : public Component {};

constexpr int kA = 71, kB = 72;

class SceneEdgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetWorld();
        Hooked::nextAwake = nullptr;
        SceneManager::RegisterScene(kA, "edge-a", [](Scene&) { GameObject::Create("a-root")->AddComponent<Marker>(); });
        SceneManager::RegisterScene(kB, "edge-b", [](Scene&) { GameObject::Create("b-root")->AddComponent<Marker>(); });
    }
    void TearDown() override {
        Hooked::nextAwake = nullptr;
        FrameLoop::ResetWorld();
    }
    static void Frame() { FrameLoop::Step(1.0f / 60); }
    static int LoadedIndex() {
        Scene* s = SceneManager::GetSceneAt(0);
        return s ? s->buildIndex() : -99;
    }
};
}  // namespace

// A load asked for from a creation step of the scene being loaded (outside a frame, as at start-up)
// does not tear that scene down under its own feet: it waits for the end of the next frame.
TEST_F(SceneEdgeTest, LoadAskedForDuringALoadRunsAfterIt) {
    SceneManager::RegisterScene(73, "edge-chain", [](Scene&) {
        Hooked::nextAwake = [](Hooked&) { SceneManager::LoadScene(kB); };
        GameObject::Create("chain")->AddComponent<Hooked>();
        GameObject::Create("after-chain")->AddComponent<Marker>();
    });
    int loaded = 0;
    SceneManager::sceneLoaded().Add(this, [&](Scene&) { ++loaded; });
    SceneManager::LoadScene(73);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(LoadedIndex(), 73);
    EXPECT_TRUE(SceneManager::isLoadPending());
    EXPECT_NE(SceneManager::Find("after-chain"), nullptr);
    Frame();
    SceneManager::sceneLoaded().Remove(this);
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(LoadedIndex(), kB);
    EXPECT_NE(SceneManager::Find("b-root"), nullptr);
    EXPECT_EQ(SceneManager::Find("chain"), nullptr);
}

// Asked for from Update, the load happens at the end of the frame: LateUpdate and destroys of the
// old scene still run first. The last request of a frame wins.
TEST_F(SceneEdgeTest, LoadAskedForInUpdateHappensAtTheEndOfTheFrame) {
    SceneManager::LoadScene(kA);
    Hooked* h = GameObject::Create("requester")->AddComponent<Hooked>();
    h->onUpdate = [](Hooked& self) {
        self.onUpdate = nullptr;
        SceneManager::LoadScene(kA);
        SceneManager::LoadScene(kB);
        EXPECT_TRUE(SceneManager::isLoadPending());
        EXPECT_EQ(LoadedIndex(), kA);
    };
    Frame();
    EXPECT_FALSE(SceneManager::isLoadPending());
    EXPECT_EQ(LoadedIndex(), kB);
    EXPECT_EQ(SceneManager::Find("requester"), nullptr);
}

// Objects made while a scene is being torn down (a destroy step asking a manager that is already
// gone makes a stand-in) do not leave an extra scene in front of the loaded one.
TEST_F(SceneEdgeTest, ObjectsMadeDuringUnloadLeaveNoStrayScene) {
    SceneManager::LoadScene(kA);
    Hooked* h = GameObject::Create("maker")->AddComponent<Hooked>();
    h->onDestroy = [](Hooked&) { GameObject::Create("made-in-teardown"); };
    SceneManager::LoadScene(kB);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(LoadedIndex(), kB);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), kB);
}

// A world reset leaves nothing behind, not even objects made by destroy steps during the reset.
TEST_F(SceneEdgeTest, ResetLeavesNoObjectsMadeDuringIt) {
    Hooked* h = GameObject::Create("maker")->AddComponent<Hooked>();
    h->onDestroy = [](Hooked&) { GameObject::Create("made-in-reset"); };
    Hooked* s = GameObject::Create("survivor-maker")->AddComponent<Hooked>();
    SceneManager::DontDestroyOnLoad(s->gameObject());
    s->onDestroy = [](Hooked&) { SceneManager::DontDestroyOnLoad(GameObject::Create("made-by-survivor")); };
    FrameLoop::ResetWorld();
    EXPECT_EQ(SceneManager::sceneCount(), 0);
    EXPECT_EQ(SceneManager::survivorsScene(), nullptr);
    EXPECT_EQ(SceneManager::Find("made-in-reset"), nullptr);
}

// Marking a child keeps its whole tree; re-parenting moves objects between the survivors and the scene.
TEST_F(SceneEdgeTest, SurvivorsFollowTheirRootAndReparenting) {
    SceneManager::LoadScene(kA);
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    SceneManager::DontDestroyOnLoad(child);
    GameObject* keeper = GameObject::Create("keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    GameObject* sceneObj = GameObject::Create("scene-obj");
    GameObject* adopted = GameObject::Create("adopted");
    // A survivor moved under a scene object goes with the scene; a scene object moved under a
    // survivor survives.
    keeper->transform()->SetParent(sceneObj->transform());
    adopted->transform()->SetParent(root->transform());
    EXPECT_EQ(keeper->scene(), sceneObj->scene());
    EXPECT_EQ(adopted->scene(), SceneManager::survivorsScene());
    Ref<GameObject> rroot(root), rchild(child), rkeeper(keeper), radopted(adopted);
    SceneManager::LoadScene(kB);
    EXPECT_TRUE(rroot);
    EXPECT_TRUE(rchild);
    EXPECT_TRUE(radopted);
    EXPECT_FALSE(rkeeper);
    EXPECT_EQ(child->transform()->parent(), root->transform());
    EXPECT_TRUE(child->activeInHierarchy());
    // The survivors' scene keeps only its own roots.
    EXPECT_EQ(SceneManager::survivorsScene()->rootCount(), 1);
    // Moved back to the root, a survivor stays a survivor.
    adopted->transform()->SetParent(nullptr);
    EXPECT_EQ(adopted->scene(), SceneManager::survivorsScene());
    EXPECT_EQ(SceneManager::survivorsScene()->rootCount(), 2);
}

// A destroyed transform is not a parent: the edit is refused with an error and the child stays put.
TEST_F(SceneEdgeTest, DestroyedParentIsRefused) {
    GameObject* home = GameObject::Create("home");
    GameObject* child = GameObject::Create("child", home->transform());
    GameObject* dead = GameObject::Create("dead");
    Transform* deadT = dead->transform();
    Object::DestroyImmediate(dead);  // memory stays valid until the end of the frame
    LogCapture cap;
    child->transform()->SetParent(deadT);
    EXPECT_EQ(child->transform()->parent(), home->transform());
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
    GameObject* orphan = GameObject::Create("orphan", deadT);
    EXPECT_EQ(orphan->transform()->parent(), nullptr);
    EXPECT_TRUE(orphan->activeInHierarchy());
    EXPECT_EQ(cap.Count(LogLevel::Error), 2);
    Frame();
    Frame();
    EXPECT_EQ(child->transform()->parent(), home->transform());
    EXPECT_EQ(SceneManager::Find("orphan"), orphan);
}

// A parent whose destroy is only pending is still a parent: the child goes with it.
TEST_F(SceneEdgeTest, ChildOfAPendingDestroyGoesWithIt) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c");
    Object::Destroy(p);
    c->transform()->SetParent(p->transform());
    Ref<GameObject> rc(c);
    Frame();
    EXPECT_FALSE(rc);
}

// Re-parenting that would make a cycle changes nothing.
TEST_F(SceneEdgeTest, CyclesAreRefused) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    GameObject* c = GameObject::Create("c", b->transform());
    a->transform()->SetParent(c->transform());
    a->transform()->SetParent(a->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(c->transform()->root(), a->transform());
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 1);
}

TEST_F(SceneEdgeTest, SiblingIndexEditsClampAndKeepEveryChild) {
    GameObject* p = GameObject::Create("p");
    GameObject* k[3];
    const char* names[] = {"k0", "k1", "k2"};
    for (int i = 0; i < 3; ++i) k[i] = GameObject::Create(names[i], p->transform());
    k[0]->transform()->SetSiblingIndex(99);
    EXPECT_EQ(k[0]->transform()->GetSiblingIndex(), 2);
    k[0]->transform()->SetSiblingIndex(-4);
    EXPECT_EQ(k[0]->transform()->GetSiblingIndex(), 0);
    k[2]->transform()->SetAsFirstSibling();
    k[0]->transform()->SetAsLastSibling();
    EXPECT_EQ(p->transform()->GetChild(0), k[2]->transform());
    EXPECT_EQ(p->transform()->GetChild(1), k[1]->transform());
    EXPECT_EQ(p->transform()->GetChild(2), k[0]->transform());
    EXPECT_EQ(p->transform()->GetChild(3), nullptr);
    // Roots of a scene.
    GameObject* q = GameObject::Create("q");
    q->transform()->SetAsFirstSibling();
    EXPECT_EQ(q->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(p->transform()->GetSiblingIndex(), 1);
    q->transform()->SetAsLastSibling();
    EXPECT_EQ(q->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 2);
}

// Refs to components and transforms read as none once their object goes, at once or at frame end.
TEST_F(SceneEdgeTest, RefsToComponentsOfDestroyedObjects) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    Ref<Marker> ma(a->AddComponent<Marker>()), mb(b->AddComponent<Marker>());
    Ref<Transform> tb(b->transform());
    Object::DestroyImmediate(b);
    EXPECT_TRUE(ma);
    EXPECT_FALSE(mb);
    EXPECT_FALSE(tb);
    EXPECT_EQ(a->transform()->childCount(), 0);
    Object::Destroy(ma.get());  // a component alone
    Frame();
    EXPECT_FALSE(ma);
    EXPECT_EQ(a->GetComponent<Marker>(), nullptr);
    // A new object reusing the freed slot is not mistaken for the old one.
    Ref<GameObject> old(GameObject::Create("x"));
    Object::DestroyImmediate(old.get());
    GameObject* fresh = GameObject::Create("y");
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

// Destroy with a delay counts game seconds: a stopped clock holds it, an earlier plain destroy wins.
TEST_F(SceneEdgeTest, DelayedDestroyCountsGameTime) {
    Ref<GameObject> a(GameObject::Create("a")), b(GameObject::Create("b"));
    Object::Destroy(a.get(), 0.5f);
    Object::Destroy(b.get(), 0.5f);
    Object::Destroy(b.get());
    Frame();
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    Time::setTimeScale(0.0f);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_TRUE(a);
    Time::setTimeScale(1.0f);
    for (int i = 0; i < 28; ++i) Frame();
    EXPECT_TRUE(a);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(a);
}

// The search finds only active objects, survivors included, and never a component already destroyed.
TEST_F(SceneEdgeTest, FindObjectOfTypeSkipsInactiveAndDestroyed) {
    SceneManager::LoadScene(kA);
    Marker* inScene = SceneManager::FindObjectOfType<Marker>();
    ASSERT_NE(inScene, nullptr);
    inScene->gameObject()->SetActive(false);
    EXPECT_EQ(SceneManager::FindObjectOfType<Marker>(), nullptr);
    GameObject* s = GameObject::Create("survivor");
    Marker* m = s->AddComponent<Marker>();
    SceneManager::DontDestroyOnLoad(s);
    EXPECT_EQ(SceneManager::FindObjectOfType<Marker>(), m);
    Object::DestroyImmediate(m);
    EXPECT_EQ(SceneManager::FindObjectOfType<Marker>(), nullptr);
    LogCapture cap;
    SceneManager::LoadScene(999);
    EXPECT_TRUE(cap.Contains("not registered", LogLevel::Error));
    EXPECT_EQ(LoadedIndex(), kA);
}
