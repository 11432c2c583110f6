/*
 * Checks how rigid bodies move and how they stay in step with their object's transform: falling
 * and resting, walking, kinematic pushing, teleports, forces and a world reset. Each test builds a
 * small scene with the fixture's helpers, advances it in steps of 0.02 s and compares the
 * transform or velocity with a hand-computed result. Walker drives its body from inside the step,
 * while the other tests act on theirs between steps. Tolerances leave room for contact settling
 * and are much tighter where no contact is involved.
 */
#include "PhysicsFixture.h"

#include "engine/time/Time.h"

namespace physics_test {

TEST_F(PhysicsTest, DynamicBoxFallsToRestOnTheGround) {
    Ground();
    GameObject* crate = Object("Crate", {0, 3, 0});
    auto* rb = crate->AddComponent<Rigidbody>();
    Box(crate, {1, 1, 1});
    Steps(10);
    EXPECT_LT(crate->transform()->position().y, 3.0f) << "the transform follows the falling body";
    // Ten steps are 0.2 s, enough for gravity to build up nearly 2 units per second.
    EXPECT_LT(rb->velocity().y, -1.0f);
    Steps(140);
    // The unit box rests with its centre half an edge above the floor. The 2.5-unit fall takes
    // about 0.7 s of the 3 s simulated, which leaves time to settle.
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 0.05f);
    EXPECT_NEAR(crate->transform()->position().x, 0.0f, 1e-3f);
    EXPECT_LT(Quaternion::Angle(crate->transform()->rotation(), Quaternion::identity()), 1.0f);
}

namespace {
// Drives its body the way the player's controller does: horizontal velocity set every physics step,
// the vertical one left to gravity.
struct Walker : Component {
    // Horizontal unit direction. It has to be set before the first step, because the facing is
    // derived from it.
    Vector3 dir;
    float speed = 6.0f;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        Vector3 v = rb->velocity();
        // Passing the current y back in keeps gravity's work. Writing zero there would cancel the
        // fall at every step.
        rb->setVelocity({dir.x * speed, v.y, dir.z * speed});
        // Removes any spin, so the facing comes from dir alone.
        rb->setAngularVelocity(Vector3::zero());
        transform()->setRotation(Quaternion::LookRotation(dir));
    }
};

GameObject* Character(Vector3 pos) {
    GameObject* go = GameObject::Create("Player");
    go->transform()->setPosition(pos);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->setConstraints(RigidbodyConstraints::FreezeRotation);
    auto* capsule = go->AddComponent<CapsuleCollider>(0.5f, 2.0f);
    // Half of the 2-unit height, so the capsule's lowest point lies at the object's origin and a
    // standing character has y near 0.
    capsule->setCenter({0, 1, 0});
    return go;
}
}  // namespace

TEST_F(PhysicsTest, CharacterWalksAtItsVelocityStaysUprightAndStopsAtAWall) {
    Ground(60);
    GameObject* player = Character({0, 0, 0});
    Steps(25);  // settle on the ground
    float y0 = player->transform()->position().y;
    EXPECT_NEAR(y0, 0.0f, 0.05f);

    auto* walker = player->AddComponent<Walker>();
    walker->dir = {0, 0, 1};
    Steps(1);  // the walker starts in this frame
    float z0 = player->transform()->position().z;
    Steps(100);
    // 100 steps of 0.02 s at speed 6 make 12 units. The start is read after the walker's first
    // frame, so start-up is not part of the distance.
    EXPECT_NEAR(player->transform()->position().z - z0, 12.0f, 0.05f) << "6 units per second for 2 s";
    EXPECT_NEAR(player->transform()->position().y, y0, 0.05f);
    EXPECT_LT(Quaternion::Angle(player->transform()->rotation(), Quaternion::identity()), 0.01f);

    // A locked barrier across the way.
    GameObject* wall = Object("Barrier", {0, 1, 20});
    Box(wall, {10, 2, 1});
    // Three seconds would cover 18 units, but only about 7 remain, so the walker spends the rest
    // pressing against the barrier.
    Steps(150);
    // Barrier centre minus half its thickness minus the capsule's radius, which is z = 19.
    EXPECT_NEAR(player->transform()->position().z, 20.0f - 0.5f - 0.5f, 0.05f);
    EXPECT_NEAR(player->transform()->position().x, 0.0f, 0.01f);

    // Released (kinematic) and driven again: the body stands on the ground throughout.
    auto* rb = player->GetComponent<Rigidbody>();
    rb->setIsKinematic(true);
    // Paused along with the body, so no velocities are written to it while it is kinematic.
    walker->setEnabled(false);
    Steps(10);
    rb->setIsKinematic(false);
    walker->setEnabled(true);

    // Turning sideways is the controller's business; the body keeps the rotation it is given.
    walker->dir = {1, 0, 0};
    Steps(10);
    // Ten steps at speed 6 cover 1.2 units.
    EXPECT_GT(player->transform()->position().x, 1.0f);
    EXPECT_NEAR(player->transform()->position().y, y0, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(player->transform()->rotation(), Quaternion::LookRotation({1, 0, 0})), 0.0f, 0.01f);
}

TEST_F(PhysicsTest, KinematicBodyMovedByCodeCarriesItsTransformAndPushes) {
    Ground();
    GameObject* pusher = Object("Pusher", {-3, 0.5f, 0});
    auto* rb = pusher->AddComponent<Rigidbody>();
    rb->setIsKinematic(true);
    Box(pusher, {1, 1, 1});
    GameObject* ball = Object("Ball", {0, 0.5f, 0});
    auto* ballBody = ball->AddComponent<Rigidbody>();
    Sphere(ball, 0.5f);
    Steps(20);
    EXPECT_NEAR(pusher->transform()->position().y, 0.5f, 1e-5f) << "kinematic bodies ignore gravity";

    for (int i = 0; i < 100; ++i) {
        // The target is built from the transform, so each pass relies on the previous step having
        // written the body's position back. 100 moves of 0.05 take it from -3 to 2.
        rb->MovePosition(pusher->transform()->position() + Vector3{0.05f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 2.0f, 1e-4f);
    EXPECT_GT(ball->transform()->position().x, 2.5f) << "the ball was pushed ahead";
    // 0.05 units per 0.02 s step is 2.5 units per second.
    EXPECT_NEAR(ballBody->velocity().x, 2.5f, 0.3f) << "at the pusher's speed, and slides on without friction";

    // A teleport by transform: no push, the body is simply there.
    pusher->transform()->setPosition({10, 0.5f, 10});
    Steps(1);
    RaycastHit hit;
    // The ground lies under this point too, so the ray must meet the pusher's top first for the
    // last check to hold.
    ASSERT_TRUE(Physics::Raycast({10, 5, 10}, {0, -1, 0}, 10.0f, hit));
    EXPECT_EQ(hit.collider->gameObject(), pusher);
}

TEST_F(PhysicsTest, SwitchingKinematicOffLetsTheBodyFallAndTeleportsKeepVelocity) {
    Ground();
    GameObject* go = Object("Box", {0, 5, 0});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->setIsKinematic(true);
    Box(go, {1, 1, 1});
    Steps(10);
    EXPECT_FLOAT_EQ(go->transform()->position().y, 5.0f);
    rb->setIsKinematic(false);
    Steps(10);
    // 0.2 s of free fall is about 0.2 units, enough to show that the body woke up when it stopped
    // being kinematic.
    EXPECT_LT(go->transform()->position().y, 4.9f);
    Steps(120);
    EXPECT_NEAR(go->transform()->position().y, 0.5f, 0.03f) << "and lands on the ground";

    // Without gravity the velocity stays constant, so the drift after the teleport can be computed
    // exactly: 2 * 0.02 * 5 = 0.2 units.
    rb->setUseGravity(false);
    rb->setVelocity({2, 0, 0});
    Steps(1);
    go->transform()->setPosition({0, 8, 0});
    Steps(5);
    EXPECT_NEAR(go->transform()->position().x, 2.0f * 0.02f * 5, 1e-3f);
    EXPECT_NEAR(go->transform()->position().y, 8.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);

    // Freezing an axis also has to remove the speed the body already has along it.
    rb->setConstraints(RigidbodyConstraints::FreezePositionX);
    Steps(5);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-6f);
}

TEST_F(PhysicsTest, ImpulseAndForceChangeVelocity) {
    GameObject* go = Object("Box", {0, 0, 0});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setMass(2.0f);
    Box(go, {1, 1, 1});
    rb->AddForce({4, 0, 0}, ForceMode::Impulse);
    // An impulse acts at once, before any step: 4 / 2 kg = 2.
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
    rb->AddForce({0, 0, 100}, ForceMode::Force);  // 50 m/s² for one step
    Steps(1);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
    // A force lasts for a single step. If it were kept, this second step would bring the velocity
    // to 2.
    Steps(1);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, ResetForgetsEverythingAndTheWorldComesBackOnDemand) {
    GameObject* go = Object("Box", {0, 0, 0});
    Box(go, {1, 1, 1});
    EXPECT_EQ(PhysicsWorld::Instance().colliderCount(), 1);
    // Objects go before the physics world, in the same order as the fixture's own reset.
    FrameLoop::ResetWorld();
    PhysicsWorld::Reset();
    // Existing only looks, whereas Instance creates the world when there is none, so using
    // Instance here would defeat the check.
    EXPECT_EQ(PhysicsWorld::Existing(), nullptr);
    Steps(2);
    GameObject* again = Object("Again", {0, 0, 0});
    Box(again, {1, 1, 1});
    Steps(1);
    EXPECT_EQ(PhysicsWorld::Instance().colliderCount(), 1);
    // The two steps taken without a world must not have created one, or the count would be 3.
    EXPECT_EQ(PhysicsWorld::Instance().stepCount(), 1);
}

}  // namespace physics_test
