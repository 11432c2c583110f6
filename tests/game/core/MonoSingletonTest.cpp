/*
 * Pins down how a MonoSingleton class registers its instance, runs Init, survives scene loads and
 * lets go of its registration. Small manager classes each change one step of the base class, and
 * some record their calls in a shared list so that tests can compare the exact order. Registration
 * can come from a component's own creation step or from an earlier instance() call, and several
 * results depend on which was first. Registration and the note that Init has run are static and
 * separate, so the fixture resets both the singletons and the counters around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/core/CoreTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "game/core/MonoSingleton.h"

using namespace engine;
using game::MonoSingleton;

namespace {

// Calls in the order they happened, mostly as "Class.Step@object". The list is global because the
// components that write to it are created by the engine; Reset empties it between tests.
std::vector<std::string> g_calls;

// Keeps the default: survives scene loads.
class SharedManager : public MonoSingleton<SharedManager> {
public:
    static constexpr const char* kClassName = "SharedManager";
    // Static, so it counts Init calls for the class as a whole and shows whether a replacement
    // instance was initialised again.
    static inline int initCount = 0;
    void Init() override {
        ++initCount;
        g_calls.push_back("SharedManager.Init@" + gameObject()->name());
        MonoSingleton::Init();
    }
    // Recorded before the base step runs. As that step is what calls Init, a normal start reads
    // Awake, Init, OnEnable; Init comes ahead of Awake when instance() was called first.
    void Awake() override {
        g_calls.push_back("SharedManager.Awake@" + gameObject()->name());
        MonoSingleton::Awake();
    }
    void OnEnable() override {
        g_calls.push_back("SharedManager.OnEnable@" + gameObject()->name());
        MonoSingleton::OnEnable();
    }
    void Start() override { g_calls.push_back("SharedManager.Start@" + gameObject()->name()); }
};

// Does not survive scene loads.
class LocalManager : public MonoSingleton<LocalManager> {
public:
    static constexpr const char* kClassName = "LocalManager";
    static inline int initCount = 0;
    void Init() override {
        ++initCount;
        // The flag is shared by the class and defaults to true, so it has to be turned off here,
        // before the object could be marked to survive.
        persistOnSceneLoad = false;
        MonoSingleton::Init();
    }
};

// Declares its own creation step (and so skips registration, the duplicate check and marking).
class OwnAwakeManager : public MonoSingleton<OwnAwakeManager> {
public:
    static constexpr const char* kClassName = "OwnAwakeManager";
    static inline int initCount = 0;
    void Init() override { ++initCount; }
    // Leaves out the base step, so adding the component registers nothing. Init runs later, when
    // instance() finds the component by searching the scene.
    void Awake() override {}
};

// Declares its own quit step.
class OwnQuitManager : public MonoSingleton<OwnQuitManager> {
public:
    static constexpr const char* kClassName = "OwnQuitManager";
    static inline int initCount = 0;
    void Init() override { ++initCount; }
    // Replaces the base quit step, and with it the clearing of the registration.
    void OnApplicationQuit() override {}
};

// Cannot be created: it removes itself in its creation step.
class FailingManager : public MonoSingleton<FailingManager> {
public:
    static constexpr const char* kClassName = "FailingManager";
    // The component is gone after this call, so no statement that uses it may follow.
    void Awake() override { Object::DestroyImmediate(this); }
};

// Reads SharedManager::instance() from its creation step.
class EarlyReader : public Component {
public:
    void Awake() override {
        g_calls.push_back("EarlyReader.Awake");
        // Triggers the lookup at a moment when the manager may not have had its own creation step
        // yet.
        seen = SharedManager::instance();
    }
    SharedManager* seen = nullptr;
};

// Stands next to a duplicate manager on the same object, to show that removing the duplicate does
// not stop the other components from waking.
class Recorder : public Component {
public:
    void Awake() override { g_calls.push_back("Recorder.Awake@" + gameObject()->name()); }
};

class MonoSingletonTest : public game::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Reset();
    }
    // The world goes first and the statics second, so whatever the components still record or
    // register while being destroyed is wiped too.
    void TearDown() override {
        WorldTest::TearDown();
        Reset();
    }
    // These statics outlive the world. Without the reset a test would start with Init marked as
    // done, or with a leftover instance or count from the test before.
    static void Reset() {
        g_calls.clear();
        SharedManager::ResetSingletonForTests();
        LocalManager::ResetSingletonForTests();
        OwnAwakeManager::ResetSingletonForTests();
        OwnQuitManager::ResetSingletonForTests();
        FailingManager::ResetSingletonForTests();
        SharedManager::initCount = LocalManager::initCount = OwnAwakeManager::initCount = OwnQuitManager::initCount = 0;
    }
    static int CountObjectsNamed(const std::string& name) {
        int n = 0;
        SceneManager::ForEachScene([&](Scene& s) {
            // Entries in the object list may be null, hence the check before the name is read.
            for (auto& o : s.objects())
                if (o && o->name() == name) ++n;
        });
        return n;
    }
    static void RegisterScene(int index, SceneManager::Builder b) { SceneManager::RegisterScene(index, "test", std::move(b)); }
};

}  // namespace

// The object is active, so AddComponent runs the creation step at once. The two reads that follow
// return the registered component and must not run Init again.
TEST_F(MonoSingletonTest, CreationStepRegistersInitialisesOnceAndMarksSurvival) {
    GameObject* go = GameObject::Create("m");
    auto* m = go->AddComponent<SharedManager>();
    EXPECT_EQ(SharedManager::instance(), m);
    EXPECT_EQ(SharedManager::instance(), m);
    EXPECT_EQ(SharedManager::initCount, 1);
    EXPECT_FALSE(SharedManager::isTemporaryInstance());
    EXPECT_EQ(go->scene(), SceneManager::survivorsScene());
}

// The registration must not depend on which creation step runs first.
TEST_F(MonoSingletonTest, InstanceReadBeforeTheManagersOwnCreationStepRegistersItThen) {
    // Both objects exist before either wakes, so the reader's lookup finds the manager in the
    // scene and no temporary one is made. That lookup runs Init, which is why Init comes before
    // the manager's own Awake in the list.
    RegisterScene(5, [](Scene&) {
        GameObject::Create("reader")->AddComponent<EarlyReader>();
        GameObject::Create("manager")->AddComponent<SharedManager>();
    });
    LogCapture cap;
    SceneManager::LoadScene(5);
    auto* reader = SceneManager::Find("reader")->GetComponent<EarlyReader>();
    GameObject* managerObj = SceneManager::Find("manager");
    ASSERT_NE(managerObj, nullptr);
    EXPECT_EQ(reader->seen, managerObj->GetComponent<SharedManager>());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"EarlyReader.Awake", "SharedManager.Init@manager",
                                                 "SharedManager.Awake@manager", "SharedManager.OnEnable@manager"}));
    EXPECT_EQ(SharedManager::initCount, 1);
    EXPECT_FALSE(cap.Contains("No instance of"));
    // Initialised through instance(): its own creation step does not mark it to survive.
    EXPECT_NE(managerObj->scene(), SceneManager::survivorsScene());
}

// The same two objects in the other order. The manager now registers through its own creation
// step, and so it is marked to survive, unlike in the test before.
TEST_F(MonoSingletonTest, CreationStepFirstThenReadsReturnTheSameInstance) {
    RegisterScene(5, [](Scene&) {
        GameObject::Create("manager")->AddComponent<SharedManager>();
        GameObject::Create("reader")->AddComponent<EarlyReader>();
    });
    SceneManager::LoadScene(5);
    GameObject* managerObj = SceneManager::Find("manager");
    EXPECT_EQ(SceneManager::Find("reader")->GetComponent<EarlyReader>()->seen, managerObj->GetComponent<SharedManager>());
    EXPECT_EQ(SharedManager::initCount, 1);
    EXPECT_EQ(managerObj->scene(), SceneManager::survivorsScene());
}

// Two reads give one object, one warning and one Init: the temporary instance is registered like a
// normal one, and the second read just returns it.
TEST_F(MonoSingletonTest, MissingManagerIsCreatedOnceAsATemporaryInstanceWithOneWarning) {
    LogCapture cap;
    LocalManager* first = LocalManager::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LocalManager::instance(), first);
    EXPECT_TRUE(LocalManager::isTemporaryInstance());
    EXPECT_EQ(first->gameObject()->name(), "Temp Instance of LocalManager");
    EXPECT_EQ(CountObjectsNamed("Temp Instance of LocalManager"), 1);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(cap.Contains("No instance of LocalManager, a temporary one is created.", LogLevel::Warning));
    EXPECT_EQ(LocalManager::initCount, 1);
}

// Nothing is registered and no component exists, so the object is made by instance(). Its creation
// step still marks it, and it lands in the survivors scene.
TEST_F(MonoSingletonTest, TemporaryInstanceOfAPersistingClassSurvivesLoads) {
    LogCapture cap;
    SharedManager* m = SharedManager::instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->scene(), SceneManager::survivorsScene());
    EXPECT_EQ(SharedManager::initCount, 1);
}

// The component removes itself while it is being added, so instance() has nothing to register. It
// logs an error and returns null, which means a caller cannot count on a valid pointer in this
// case.
TEST_F(MonoSingletonTest, TemporaryInstanceThatCannotBeCreatedIsReportedAndNotInitialised) {
    LogCapture cap;
    EXPECT_EQ(FailingManager::instance(), nullptr);
    EXPECT_TRUE(cap.Contains("Problem during the creation of FailingManager", LogLevel::Error));
}

TEST_F(MonoSingletonTest, SecondComponentIsRemovedAtOnceWithTheDuplicateError) {
    auto* first = GameObject::Create("first")->AddComponent<LocalManager>();
    GameObject* second = GameObject::Create("second");
    LogCapture cap;
    // The creation step finds another registered instance and removes the new component straight
    // away, so AddComponent returns null. The object it was added to is kept, and the first
    // manager stays registered with its single Init.
    EXPECT_EQ(second->AddComponent<LocalManager>(), nullptr);
    EXPECT_TRUE(cap.Contains("Another instance of LocalManager is already exist! Destroying self...", LogLevel::Error));
    EXPECT_EQ(second->GetComponent<LocalManager>(), nullptr);
    EXPECT_TRUE(second->activeSelf());  // the object stays
    EXPECT_EQ(LocalManager::instance(), first);
    EXPECT_EQ(LocalManager::initCount, 1);
    Frames(2);
}

TEST_F(MonoSingletonTest, DuplicateInASceneGetsNoEnableOrStartAndItsNeighboursStillWake) {
    RegisterScene(5, [](Scene&) {
        GameObject::Create("a")->AddComponent<SharedManager>();
        GameObject* b = GameObject::Create("b");
        b->AddComponent<SharedManager>();
        b->AddComponent<Recorder>();
    });
    LogCapture cap;
    SceneManager::LoadScene(5);
    Frames(1);
    // The duplicate on "b" gets as far as recording its Awake, then is removed: no Init, OnEnable
    // or Start follows for it. Recorder on the same object still wakes, and Start for "a" comes
    // last because it waits for the frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"SharedManager.Awake@a", "SharedManager.Init@a", "SharedManager.OnEnable@a",
                                                 "SharedManager.Awake@b", "Recorder.Awake@b", "SharedManager.Start@a"}));
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

// Both components stay, since the duplicate check belongs to the base creation step that this
// class replaces. The persist flag is true but has no effect: the survivors scene is null because
// nothing was marked.
TEST_F(MonoSingletonTest, ClassWithItsOwnCreationStepHasNoDuplicateCheckAndIsNeverMarked) {
    LogCapture cap;
    auto* a = GameObject::Create("a")->AddComponent<OwnAwakeManager>();
    auto* b = GameObject::Create("b")->AddComponent<OwnAwakeManager>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
    EXPECT_EQ(OwnAwakeManager::initCount, 0);  // nothing registered yet
    EXPECT_EQ(OwnAwakeManager::instance(), a);  // the scene search finds the first
    EXPECT_EQ(OwnAwakeManager::initCount, 1);
    EXPECT_TRUE(OwnAwakeManager::persistOnSceneLoad);
    EXPECT_EQ(SceneManager::survivorsScene(), nullptr);
}

TEST_F(MonoSingletonTest, DestroyedInstanceReadsAsEmptyAndTheNextComponentRegistersWithoutInit) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<LocalManager>();
    EXPECT_EQ(LocalManager::initCount, 1);
    Object::Destroy(a);
    // Destroy takes effect at the end of the frame, so one frame has to pass before the
    // registration reads as empty.
    Frames(1);
    auto* b = GameObject::Create("b")->AddComponent<LocalManager>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(LocalManager::instance(), b);
    // The note that Init has run outlives the instance, so "b" is registered without being
    // initialised. A class that sets up its fields in Init would find them unset here.
    EXPECT_EQ(LocalManager::initCount, 1);
}

// The manager is marked in scene 5 and moves out of it, so loading the empty scene 6 leaves the
// same component registered, with no second Init.
TEST_F(MonoSingletonTest, PersistingManagerSurvivesALoadAndKeepsItsRegistration) {
    RegisterScene(5, [](Scene&) { GameObject::Create("manager")->AddComponent<SharedManager>(); });
    RegisterScene(6, [](Scene&) {});
    SceneManager::LoadScene(5);
    SharedManager* m = SharedManager::instance();
    SceneManager::LoadScene(6);
    Frames(1);
    EXPECT_EQ(SharedManager::instance(), m);
    EXPECT_EQ(SharedManager::initCount, 1);
}

// The unload notice reaches a non-persisting manager that is still alive after the load (here on an
// object that survives): the handler destroys it and clears the registration.
TEST_F(MonoSingletonTest, SceneUnloadedClearsANonPersistingRegistration) {
    RegisterScene(5, [](Scene&) {});
    RegisterScene(6, [](Scene&) { GameObject::Create("fresh")->AddComponent<LocalManager>(); });
    SceneManager::LoadScene(5);
    GameObject* old = GameObject::Create("old");
    // Moved to the survivors before the manager is added, so that the manager is still alive and
    // listening when scene 5 is unloaded.
    SceneManager::DontDestroyOnLoad(old);
    // A weak reference, needed for the last check: the handler's destruction is deferred, and the
    // old manager disappears in the frame after the load.
    Ref<LocalManager> oldManager = old->AddComponent<LocalManager>();
    EXPECT_EQ(LocalManager::initCount, 1);
    SceneManager::LoadScene(6);
    // Cleared before the new scene woke: its manager registered and initialised afresh.
    EXPECT_EQ(LocalManager::initCount, 2);
    EXPECT_EQ(LocalManager::instance()->gameObject()->name(), "fresh");
    Frames(1);
    EXPECT_FALSE(oldManager);  // destroyed at the end of the frame
}

// The engine runs an unloading scene's disable steps before the unload notice, so the registered
// manager of that scene unsubscribes first: its registration is not cleared, reads as empty once the
// object is gone, and the next scene's manager registers without a second Init.
TEST_F(MonoSingletonTest, ManagerOfTheUnloadedSceneLeavesInitDoneForTheNextOne) {
    RegisterScene(5, [](Scene&) { GameObject::Create("m5")->AddComponent<LocalManager>(); });
    RegisterScene(6, [](Scene&) { GameObject::Create("m6")->AddComponent<LocalManager>(); });
    SceneManager::LoadScene(5);
    SceneManager::LoadScene(6);
    EXPECT_EQ(LocalManager::instance()->gameObject()->name(), "m6");
    // Stays at 1, against 2 in the test before. There the unload handler cleared the registration
    // and the Init note together; here the manager of scene 5 had already stopped listening, so
    // "m6" takes over uninitialised.
    EXPECT_EQ(LocalManager::initCount, 1);
}

TEST_F(MonoSingletonTest, QuitClearsTheRegistrationUnlessTheClassHasItsOwnQuitStep) {
    GameObject* go = GameObject::Create("m");
    auto* local = go->AddComponent<LocalManager>();
    auto* ownQuit = GameObject::Create("q")->AddComponent<OwnQuitManager>();
    // Quitting destroys neither component. LocalManager loses its registration, so the next read
    // finds the same component and runs Init a second time; OwnQuitManager keeps its registration
    // and stays at one Init.
    Application::NotifyQuit();
    // Cleared: the next read registers again (finding the same component) and runs Init again.
    EXPECT_EQ(LocalManager::instance(), local);
    EXPECT_EQ(LocalManager::initCount, 2);
    EXPECT_EQ(OwnQuitManager::instance(), ownQuit);
    EXPECT_EQ(OwnQuitManager::initCount, 1);
}
