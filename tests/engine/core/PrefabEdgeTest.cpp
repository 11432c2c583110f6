// Templates and pools: copies are complete before they wake, independent of each other, placed where
// asked, and a pool cycles the same copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {
std::vector<std::string> g_calls;

class Part : public Component {
public:
    int value = 0;
    int childCountAtAwake = -1;
    bool sawSibling = false;
    void Awake() override {
        g_calls.push_back(gameObject()->name() + ".Awake");
        childCountAtAwake = transform()->childCount();
        sawSibling = GetComponent<Part>() != nullptr && gameObject()->components().size() > 1;
    }
    void OnEnable() override { g_calls.push_back(gameObject()->name() + ".OnEnable"); }
    void OnDisable() override { g_calls.push_back(gameObject()->name() + ".OnDisable"); }
};
class Extra : public Component {};
class TaggedTransform : public Transform {};

// A template built from "content data": the value is captured in the builder.
Prefab MakeCrate(int value) {
    Prefab p;
    p.name = "crate";
    p.build = [value](GameObject& root) {
        root.AddComponent<Part>()->value = value;
        root.AddComponent<Extra>();
        GameObject* lid = GameObject::Create("lid", root.transform());
        lid->AddComponent<Part>();
        lid->transform()->setLocalPosition({0, 1, 0});
    };
    return p;
}

class PrefabEdgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        FrameLoop::ResetWorld();
    }
    void TearDown() override { FrameLoop::ResetWorld(); }
};
}  // namespace

TEST_F(PrefabEdgeTest, CopiesAreCompleteBeforeTheyWakeAndIndependent) {
    Prefab crate = MakeCrate(5);
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->setPosition({10, 0, 0});
    GameObject* a = Instantiate(crate, holder->transform());
    GameObject* b = Instantiate(crate);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"crate.Awake", "crate.OnEnable", "lid.Awake", "lid.OnEnable",
                                                 "crate.Awake", "crate.OnEnable", "lid.Awake", "lid.OnEnable"}));
    Part* pa = a->GetComponent<Part>();
    EXPECT_EQ(pa->value, 5);
    EXPECT_EQ(pa->childCountAtAwake, 1);  // the child existed when the root woke
    EXPECT_TRUE(pa->sawSibling);
    EXPECT_EQ(a->transform()->parent(), holder->transform());
    EXPECT_NEAR(a->transform()->Find("lid")->position().x, 10.0f, 1e-5f);
    EXPECT_EQ(b->transform()->parent(), nullptr);
    // Editing one copy leaves the other alone.
    pa->value = 9;
    a->transform()->Find("lid")->setLocalPosition({0, 2, 0});
    EXPECT_EQ(b->GetComponent<Part>()->value, 5);
    EXPECT_NEAR(b->transform()->Find("lid")->localPosition().y, 1.0f, 1e-6f);
}

TEST_F(PrefabEdgeTest, WhereAndHowCopiesWake) {
    // Under an inactive parent: nothing wakes until the parent does.
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* c = Instantiate(MakeCrate(1), off->transform());
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(c->activeSelf());
    off->SetActive(true);
    EXPECT_EQ(g_calls.size(), 4u);
    // A template stored switched off makes switched-off copies.
    g_calls.clear();
    Prefab stored = MakeCrate(2);
    stored.active = false;
    GameObject* s = Instantiate(stored);
    EXPECT_FALSE(s->activeSelf());
    EXPECT_TRUE(g_calls.empty());
    // A derived root transform.
    Prefab ui;
    ui.name = "panel";
    ui.makeTransform = [] { return std::make_unique<TaggedTransform>(); };
    ui.build = [](GameObject&) {};
    EXPECT_NE(dynamic_cast<TaggedTransform*>(Instantiate(ui)->transform()), nullptr);
    // No builder: nothing made, an error.
    LogCapture cap;
    Prefab empty;
    empty.name = "empty";
    EXPECT_EQ(Instantiate(empty), nullptr);
    EXPECT_TRUE(cap.Contains("has no builder", LogLevel::Error));
    // Made from a scene builder, a copy wakes with its scene, after the builder.
    g_calls.clear();
    SceneManager::RegisterScene(91, "prefab-scene", [](Scene&) {
        g_calls.clear();  // the old scene's teardown
        Instantiate(MakeCrate(3));
        g_calls.push_back("builder done");
    });
    SceneManager::LoadScene(91);
    ASSERT_FALSE(g_calls.empty());
    EXPECT_EQ(g_calls.front(), "builder done");
    EXPECT_EQ(g_calls.size(), 5u);
}

TEST_F(PrefabEdgeTest, PoolCyclesTheSameCopies) {
    GameObject* home = GameObject::Create("home");
    ObjectPool pool;
    EXPECT_EQ(pool.Get(), nullptr);  // never warmed
    pool.Warm(MakeCrate(4), 3, home->transform());
    EXPECT_EQ(pool.count(), 3);
    EXPECT_EQ(pool.available(), 3);
    EXPECT_EQ(home->transform()->childCount(), 3);
    EXPECT_TRUE(g_calls.empty());  // warm copies have not woken
    const size_t objects = SceneManager::GetActiveScene()->objects().size();

    std::vector<GameObject*> out;
    for (int i = 0; i < 3; ++i) out.push_back(pool.Get());
    for (GameObject* g : out) EXPECT_TRUE(g->activeInHierarchy());
    EXPECT_EQ(pool.available(), 0);
    // Many rounds hand out and take back the same copies: no new objects.
    for (int round = 0; round < 100; ++round) {
        for (GameObject* g : out) pool.Release(g);
        for (GameObject*& g : out) g = pool.Get();
    }
    EXPECT_EQ(SceneManager::GetActiveScene()->objects().size(), objects);
    EXPECT_EQ(pool.count(), 3);

    // A copy moved elsewhere while out comes back under the pool's parent, switched off.
    GameObject* elsewhere = GameObject::Create("elsewhere");
    out[0]->transform()->SetParent(elsewhere->transform());
    g_calls.clear();
    pool.Release(out[0]);
    EXPECT_EQ(out[0]->transform()->parent(), home->transform());
    EXPECT_FALSE(out[0]->activeSelf());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"crate.OnDisable", "lid.OnDisable"}));
    // Returned twice, or not ours: ignored with a warning.
    LogCapture cap;
    pool.Release(out[0]);
    pool.Release(elsewhere);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 2);
    EXPECT_EQ(pool.available(), 1);
    // All out: the pool grows by one.
    EXPECT_EQ(pool.Get(), out[0]);
    GameObject* extra = pool.Get();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pool.count(), 4);
    // Copies destroyed behind the pool's back are skipped.
    pool.Release(extra);
    pool.Release(out[1]);
    Object::DestroyImmediate(out[1]);
    EXPECT_EQ(pool.available(), 1);
    EXPECT_EQ(pool.Get(), extra);
    EXPECT_EQ(pool.count(), 3);
}
