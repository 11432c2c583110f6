#include "PhysicsFixture.h"

namespace physics_test {

namespace {
// A body that floats where code puts it: kinematic, so only the test moves it.
GameObject* Mover(const char* name, Vector3 pos, int layer) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(pos);
    go->setLayer(layer);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->setIsKinematic(true);
    go->AddComponent<CapsuleCollider>(0.5f, 2.0f);
    return go;
}
}  // namespace

TEST_F(PhysicsTest, BodyMovedByCodeEntersAndLeavesAStaticTrigger) {
    GameObject* zone = Object("Zone", {0, 0, 0}, 14);
    Box(zone, {2, 2, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* player = Mover("Player", {10, 0, 0}, 6);
    auto* playerLog = player->AddComponent<ContactLog>();

    Steps(2);
    EXPECT_TRUE(zoneLog->events.empty());
    player->transform()->setPosition({0.5f, 0, 0});
    Steps(1);
    EXPECT_EQ(zoneLog->events, std::vector<std::string>{"enter Player"});
    EXPECT_EQ(playerLog->events, std::vector<std::string>{"enter Zone"});
    Steps(5);  // staying inside reports nothing more
    EXPECT_EQ(zoneLog->events.size(), 1u);

    player->transform()->setPosition({10, 0, 0});
    Steps(1);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Player", "exit Player"}));
    EXPECT_EQ(playerLog->events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
    EXPECT_EQ(PhysicsWorld::Instance().triggerPairCount(), 0);
}

// The matrix decides which layers meet; colliders without a body never meet each other.
TEST_F(PhysicsTest, TriggerContactsFollowLayersTheMatrixAndBodies) {
    struct Case {
        int zoneLayer, otherLayer;
        bool ignore;
        bool otherHasBody;
        bool expectContact;
    };
    const Case cases[] = {
        {14, 6, false, true, true},    // shop zone meets the player
        {14, 6, true, true, false},    // the pair is ignored in the matrix
        {11, 11, true, true, false},   // a layer ignoring itself
        {11, 16, false, true, true},   // gold meets the magnet
        {11, 9, false, false, false},  // two static colliders (gold lying on the ground)
        {0, 0, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoneLayer << " vs " << c.otherLayer << " ignore " << c.ignore);
        FrameLoop::ResetWorld();
        PhysicsWorld::Reset();
        if (c.ignore) Physics::IgnoreLayerCollision(c.zoneLayer, c.otherLayer);
        GameObject* zone = Object("Zone", {0, 0, 0}, c.zoneLayer);
        Sphere(zone, 1.0f, true);
        auto* log = zone->AddComponent<ContactLog>();
        GameObject* other = Object("Other", {0.5f, 0, 0}, c.otherLayer);
        if (c.otherHasBody) other->AddComponent<Rigidbody>()->setIsKinematic(true);
        Box(other, {1, 1, 1});
        Steps(2);
        EXPECT_EQ(log->events.size(), c.expectContact ? 1u : 0u);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(c.otherLayer, c.zoneLayer), c.ignore);
    }
}

// The magnet: a trigger sphere on a child of the player's body. Its contacts reach the sphere's
// object and the body's object; the player's own capsule is on a layer that ignores gold.
TEST_F(PhysicsTest, ChildTriggerReportsToItsObjectAndToTheBodysObject) {
    const int player = 6, gold = 11, magnet = 16;
    Physics::IgnoreLayerCollision(player, gold);
    GameObject* body = Mover("Player", {0, 0, -10}, player);
    auto* bodyLog = body->AddComponent<ContactLog>();
    GameObject* sphere = Object("Magnet", {0, 0, -10}, magnet, body->transform());
    Sphere(sphere, 1.5f, true);
    auto* magnetLog = sphere->AddComponent<ContactLog>();
    GameObject* coin = Object("Coin", {0, 0, 1.5f}, gold);
    Sphere(coin, 0.3f, true);
    auto* coinLog = coin->AddComponent<ContactLog>();

    Steps(1);
    EXPECT_TRUE(bodyLog->events.empty()) << "the capsule and its own magnet never meet";
    body->transform()->setPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(coinLog->events, std::vector<std::string>{"enter Magnet"});
    EXPECT_EQ(magnetLog->events, std::vector<std::string>{"enter Coin"});
    EXPECT_EQ(bodyLog->events, std::vector<std::string>{"enter Coin"});
}

TEST_F(PhysicsTest, GrowingSphereRadiusEntersATrigger) {
    GameObject* body = Mover("Player", {0, 0, 0}, 6);
    GameObject* m = Object("Magnet", {0, 0, 0}, 16, body->transform());
    SphereCollider* magnet = Sphere(m, 1.0f, true);
    GameObject* coin = Object("Coin", {4, 0, 0}, 11);
    Sphere(coin, 0.3f, true);
    auto* coinLog = coin->AddComponent<ContactLog>();
    Steps(2);
    EXPECT_TRUE(coinLog->events.empty());
    magnet->setRadius(3.0f + 1.25f * 0);  // still short of 4 - 0.3
    Steps(1);
    EXPECT_TRUE(coinLog->events.empty());
    magnet->setRadius(4.0f);
    Steps(1);
    EXPECT_EQ(coinLog->events, std::vector<std::string>{"enter Magnet"});
    magnet->setRadius(1.0f);
    Steps(1);
    EXPECT_EQ(coinLog->events, (std::vector<std::string>{"enter Magnet", "exit Magnet"}));

    // Resized while switched off: it comes back at its new size.
    m->SetActive(false);
    magnet->setRadius(4.0f);
    Steps(1);
    m->SetActive(true);
    Steps(1);
    EXPECT_EQ(coinLog->events.back(), "enter Magnet");
}

TEST_F(PhysicsTest, MatrixChangeWhileInsideEndsAndRestartsTheContact) {
    GameObject* zone = Object("Zone", {0, 0, 0}, 14);
    Box(zone, {2, 2, 2}, true);
    auto* log = zone->AddComponent<ContactLog>();
    Mover("Player", {0, 0, 0}, 6);
    Steps(1);
    Physics::IgnoreLayerCollision(14, 6);
    Steps(1);
    Physics::IgnoreLayerCollision(14, 6, false);
    Steps(1);
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter Player", "exit Player", "enter Player"}));
}

// Pooled pickups are switched off and on; a layer change at run time re-filters the pair.
TEST_F(PhysicsTest, DisabledColliderLeavesSilentlyAndEntersAgainWhenBack) {
    GameObject* coin = Object("Coin", {0, 0, 0}, 11);
    Sphere(coin, 0.5f, true);
    auto* coinLog = coin->AddComponent<ContactLog>();
    GameObject* player = Mover("Player", {0, 0, 0}, 6);
    auto* playerLog = player->AddComponent<ContactLog>();
    Steps(1);
    coin->SetActive(false);
    Steps(2);
    EXPECT_EQ(playerLog->events, std::vector<std::string>{"enter Coin"});
    coin->SetActive(true);
    Steps(1);
    EXPECT_EQ(playerLog->events, (std::vector<std::string>{"enter Coin", "enter Coin"}));
    EXPECT_EQ(coinLog->events, (std::vector<std::string>{"enter Player", "enter Player"}));

    Physics::IgnoreLayerCollision(6, 31);
    coin->setLayer(31);
    Steps(1);
    EXPECT_EQ(coinLog->events.back(), "exit Player");
}

// A body made of two solid boxes on children: the contact names the box that touched.
TEST_F(PhysicsTest, BodyOfSeveralCollidersReportsThePartThatTouched) {
    Ground();
    GameObject* cart = Object("Cart", {0, 0.5f, -10}, 6);
    cart->AddComponent<Rigidbody>()->setIsKinematic(true);
    Box(Object("Left", {-2, 0.5f, -10}, 6, cart->transform()), {1, 1, 1});
    Box(Object("Right", {2, 0.5f, -10}, 6, cart->transform()), {1, 1, 1});
    GameObject* zone = Object("Zone", {2, 0.5f, 0}, 14);
    Box(zone, {1, 2, 1}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    auto* cartLog = cart->AddComponent<ContactLog>();
    Steps(1);
    cart->transform()->setPosition({0, 0.5f, 0});
    Steps(1);
    EXPECT_EQ(zoneLog->events, std::vector<std::string>{"enter Right"});
    EXPECT_EQ(cartLog->events, std::vector<std::string>{"enter Zone"});
    cart->transform()->setPosition({4, 0.5f, 0});
    Steps(1);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Right", "exit Right", "enter Left"}));

    // Dropped as a dynamic body, the two-part cart comes to rest level on the ground.
    cart->GetComponent<Rigidbody>()->setIsKinematic(false);
    cart->transform()->setPosition({0, 3, 10});
    Steps(150);
    EXPECT_NEAR(cart->transform()->position().y, 0.5f, 0.03f);
    EXPECT_LT(Quaternion::Angle(cart->transform()->rotation(), Quaternion::identity()), 1.0f);
}

namespace {
// Switches its own object off on contact, as a collected egg does.
struct HideOnEnter : Component {
    int entered = 0;
    void OnTriggerEnter(Collider&) override {
        ++entered;
        gameObject()->SetActive(false);
    }
};
struct DestroyOtherOnEnter : Component {
    void OnTriggerEnter(Collider& other) override { Object::DestroyImmediate(other.gameObject()); }
};
}  // namespace

TEST_F(PhysicsTest, CallbacksMaySwitchOffOrDestroyTheObjectsInvolved) {
    GameObject* egg = Object("Egg", {0, 0, 0}, 15);
    Sphere(egg, 0.5f, true);
    auto* hide = egg->AddComponent<HideOnEnter>();
    GameObject* egg2 = Object("Egg2", {0, 0, 0.2f}, 15);
    Sphere(egg2, 0.5f, true);
    GameObject* player = Mover("Player", {0, 0, 0}, 6);
    player->AddComponent<DestroyOtherOnEnter>();
    Steps(3);
    EXPECT_EQ(hide->entered, 1);
    EXPECT_FALSE(egg->activeSelf());
    EXPECT_EQ(PhysicsWorld::Instance().triggerPairCount(), 0);
}

}  // namespace physics_test
