// Shared set-up for the physics tests: a clean world per test and small scene builders.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/FrameLoop.h"

namespace physics_test {

using namespace engine;

// Records trigger callbacks as "enter Other" / "exit Other".
struct ContactLog : Component {
    // Kept in the order the callbacks arrive, so a test can check the sequence as well as the
    // contents. Clear separates the phases of a test.
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.gameObject()->name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.gameObject()->name()); }
    void Clear() { events.clear(); }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Objects are removed first, while the physics world their colliders and bodies belong to
    // still exists.
    void SetUp() override {
        FrameLoop::ResetWorld();
        PhysicsWorld::Reset();
    }
    void TearDown() override {
        FrameLoop::ResetWorld();
        PhysicsWorld::Reset();
    }
    // Each frame lasts 0.02 s and runs one physics step, so 50 make a second.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::Step(0.02f);
    }
    // The layer is an index, while queries take a bit mask: layer 8 is matched by 1 << 8.
    static GameObject* Object(const char* name, Vector3 pos, int layer = 0, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->setPosition(pos);
        go->setLayer(layer);
        return go;
    }
    // The size holds full edge lengths, not half extents.
    static BoxCollider* Box(GameObject* go, Vector3 size, bool trigger = false) {
        auto* c = go->AddComponent<BoxCollider>(size);
        c->setIsTrigger(trigger);
        return c;
    }
    static SphereCollider* Sphere(GameObject* go, float r, bool trigger = false) {
        auto* c = go->AddComponent<SphereCollider>(r);
        c->setIsTrigger(trigger);
        return c;
    }
    // A floor whose top face is y = 0.
    static GameObject* Ground(float half = 20.0f) {
        // One unit thick and centred at -0.5, which puts the top at 0. The parameter is half the
        // floor's width, so the default spans -20 to 20.
        GameObject* g = Object("Ground", {0, -0.5f, 0});
        Box(g, {half * 2, 1, half * 2});
        return g;
    }
};

}  // namespace physics_test
