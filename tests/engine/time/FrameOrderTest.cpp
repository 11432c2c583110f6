// One whole frame through the real subsystems, recorded phase by phase: input, fixed steps with
// physics and trigger callbacks, Update, routines, LateUpdate, animation, render with OnGUI, and the
// end-of-frame destruction. Any subsystem moved to another phase breaks the recorded order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/routines/Routine.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;
bool g_recording = false;

void Record(const std::string& what) {
    if (g_recording) g_log.push_back(what);
}

// Logs the per-frame hooks, its trigger contacts, OnGUI and its own destruction; its routine logs
// each resume.
class PhaseRecorder : public Component {
public:
    GameObject* victim = nullptr;

    void Start() override { StartCoroutine(Ticker()); }
    void FixedUpdate() override { Record(Input::GetKeyDown(KeyCode::Space) ? "FixedUpdate (key down)" : "FixedUpdate"); }
    void OnTriggerEnter(Collider& other) override { Record("OnTriggerEnter " + other.gameObject()->name()); }
    void Update() override {
        Record("Update");
        if (g_recording && victim) {
            Object::Destroy(victim);
            victim = nullptr;
            Record("Destroy requested");
        }
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnGUI() override { Record("OnGUI"); }
    void OnDestroy() override { Record("OnDestroy " + gameObject()->name()); }

private:
    static Routine Ticker() {
        for (;;) {
            Record("routine");
            co_await NextFrame();
        }
    }
};

class FrameOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        g_recording = false;
        FrameLoop::ResetWorld();
        PhysicsWorld::Reset();
        Input::Reset();
        Input::Install();
        Screen::SetSize(1080, 1920);
        RenderSystem::Init(true);
        ui::Canvas::InstallOverlay();
        hooks = {
            FrameLoop::AddHook(FramePhase::Input, [] { Record(Input::GetKeyDown(KeyCode::Space) ? "input (key down)" : "input"); }),
            FrameLoop::AddHook(FramePhase::Render, [] { Record("render"); }, -100),
            FrameLoop::AddHook(FramePhase::EndOfFrame, [] { Record("end of frame"); }),
        };
    }
    void TearDown() override {
        for (int id : hooks) FrameLoop::RemoveHook(id);
        g_recording = false;
        FrameLoop::ResetWorld();
        PhysicsWorld::Reset();
        RenderSystem::Shutdown();
        Input::Reset();
    }
    std::vector<int> hooks;
};

}  // namespace

TEST_F(FrameOrderTest, AFrameRunsItsPhasesInOrder) {
    // A static trigger zone, and a kinematic body that code moves into it before the recorded frame.
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>(Vector3{2, 2, 2})->setIsTrigger(true);
    GameObject* player = GameObject::Create("Player");
    player->transform()->setPosition({10, 0, 0});
    player->AddComponent<Rigidbody>()->setIsKinematic(true);
    player->AddComponent<SphereCollider>(0.5f);
    auto* recorder = player->AddComponent<PhaseRecorder>();

    // The animator's pose function runs when the animation phase evaluates it.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddLayer("Base");
    controller->AddState(0, "Idle", [](const PoseContext&, Pose&) { Record("animation"); });
    player->AddComponent<Animator>(controller);

    GameObject* victim = GameObject::Create("Victim");
    victim->AddComponent<PhaseRecorder>();
    recorder->victim = victim;

    for (int i = 0; i < 3; ++i) FrameLoop::Step(0.02f);  // starts run, routines reach their first wait

    player->transform()->setPosition({0.5f, 0, 0});
    Input::SimulateKey(KeyCode::Space, true);
    g_recording = true;
    FrameLoop::Step(0.04f);  // two fixed steps
    g_recording = false;

    // The victim records too until its destruction at the end of the frame.
    const std::vector<std::string> expected = {
        "input (key down)",
        "FixedUpdate (key down)", "FixedUpdate (key down)", "OnTriggerEnter Zone",
        "FixedUpdate (key down)", "FixedUpdate (key down)",
        "Update", "Destroy requested", "Update",
        "routine", "routine",
        "LateUpdate", "LateUpdate",
        "animation",
        "render", "OnGUI", "OnGUI",
        "OnDestroy Victim",
        "end of frame",
    };
    EXPECT_EQ(g_log, expected);
}
