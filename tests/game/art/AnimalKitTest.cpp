#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/FrameLoop.h"
#include "engine/animation/Animator.h"
#include "game/art/AnimalKit.h"

using namespace engine;
using namespace game;

namespace {

// Counted on the null back-end: nothing is drawn.
class AnimalKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetWorld();
        Screen::SetSize(1080, 1920);
        RenderSystem::Init(true);
        GameObject* go = GameObject::Create("Main Camera");
        go->transform()->setPosition({0, 10, -8});
        go->transform()->setEulerAngles({50, 0, 0});
        go->AddComponent<Camera>();
    }
    void TearDown() override {
        RenderSystem::Shutdown();
        FrameLoop::ResetWorld();
    }
    const RenderStats& Frame() {
        FrameLoop::Step(1.0f / 60);
        return RenderSystem::stats();
    }
};

}  // namespace

AnimalLookDef Look(AnimalBodyShape body, EarStyle ears, TailStyle tail, std::initializer_list<AnimalExtra> extras = {}) {
    AnimalLookDef d;
    d.body = body;
    d.ears = ears;
    d.tail = tail;
    for (AnimalExtra e : extras) d.Add(e);
    return d;
}

bool Has(GameObject* a, const char* part) { return a->transform()->Find(part) != nullptr; }

TEST_F(AnimalKitTest, LooksBuildTheirOwnParts) {
    GameObject* plain = AnimalKit::Build(Look(AnimalBodyShape::Round, EarStyle::Round, TailStyle::Curl), nullptr, "Plain");
    GameObject* grand = AnimalKit::Build(Look(AnimalBodyShape::Tall, EarStyle::Long, TailStyle::Plume,
                                              {AnimalExtra::Glow, AnimalExtra::Crown, AnimalExtra::Wings, AnimalExtra::Spots}),
                                         nullptr, "Grand");
    for (const char* part : {"Rig", "Body", "Belly", "Head", "Muzzle", "Ear.L", "Ear.R", "Leg.FL", "Leg.FR", "Leg.BL",
                             "Leg.BR", "Tail"}) {
        EXPECT_TRUE(Has(plain, part)) << part;
        EXPECT_TRUE(Has(grand, part)) << part;
    }
    for (const char* part : {"Crown", "Wings.L", "Wings.R", "Spots", "Glow", "Aura", "Sparkles"}) {
        EXPECT_FALSE(Has(plain, part)) << part;
        EXPECT_TRUE(Has(grand, part)) << part;
    }
    EXPECT_FALSE(Has(grand, "Halo"));
    EXPECT_FALSE(Has(grand, "Horn"));
    // The crown sits on the head, so it follows the head's motion.
    EXPECT_NE(grand->transform()->Find("Rig/Head/Crown"), nullptr);
    // Different shapes, ears and tails: different meshes or proportions.
    auto mesh = [](GameObject* a, const char* part) {
        const std::string path(part);
    Transform* t = a->transform()->Find(path.substr(0, path.find('/')));
    if (path.find('/') != std::string::npos) t = t->Find(path.substr(path.find('/') + 1));
    return t->gameObject()->GetComponent<MeshRenderer>()->mesh.get();
    };
    auto shape = [](GameObject* a, const char* part) { return a->transform()->Find(part)->Find("Shape"); };
    EXPECT_NE(shape(plain, "Ear.L")->localScale(), shape(grand, "Ear.L")->localScale());
    EXPECT_NE(mesh(plain, "Tail/Shape"), mesh(grand, "Tail/Shape"));
    EXPECT_NE(plain->transform()->Find("Body")->localScale(), grand->transform()->Find("Body")->localScale());
    // A grand look stands taller than a plain one, and size scales it.
    EXPECT_GT(AnimalKit::Height(Look(AnimalBodyShape::Tall, EarStyle::Long, TailStyle::Plume, {AnimalExtra::Halo})),
              AnimalKit::Height(Look(AnimalBodyShape::Round, EarStyle::Round, TailStyle::Curl)));
    AnimalLookDef big = Look(AnimalBodyShape::Round, EarStyle::Round, TailStyle::Curl);
    big.size = 2.0f;
    EXPECT_FLOAT_EQ(AnimalKit::Height(big), 2.0f * AnimalKit::Height(Look(AnimalBodyShape::Round, EarStyle::Round, TailStyle::Curl)));
    EXPECT_EQ(AnimalKit::GlowLevel(Look(AnimalBodyShape::Round, EarStyle::Round, TailStyle::Curl, {AnimalExtra::Crown})), 0);
    EXPECT_EQ(AnimalKit::GlowLevel(Look(AnimalBodyShape::Round, EarStyle::Round, TailStyle::Curl,
                                        {AnimalExtra::Glow, AnimalExtra::Horn, AnimalExtra::Halo})), 3);
}

TEST_F(AnimalKitTest, AnimalsShareMeshesAndBatchByPart) {
    for (int i = 0; i < 6; ++i) {
        AnimalLookDef look = Look(AnimalBodyShape::Chubby, EarStyle::Round, TailStyle::Curl);
        look.fur = i % 2 ? Color::Hex(0xFFB27A) : Color::Hex(0x7AB2FF);  // colours are tints: still one batch
        // Still models: a blinking head draws its own morphed copy.
        GameObject* a = AnimalKit::Build(look, nullptr, "Pet", false);
        a->transform()->setPosition({i * 1.2f - 3.0f, 0, 0});
        ASSERT_NE(a->transform()->Find("Head")->gameObject()->GetComponent<SkinnedMeshRenderer>(), nullptr);
        ASSERT_EQ(a->GetComponent<Animator>(), nullptr);
    }
    const RenderStats& s = Frame();
    // The round parts (body, belly, muzzle, nose, round ears, legs), the head, the curly tail and the
    // shadows: four batches for the whole pack.
    EXPECT_EQ(s.batches, 4);
    EXPECT_EQ(s.instances, 6 * ((1 + 1 + 1 + 1 + 2 + 4) + 1 + 1 + 1));
}

TEST_F(AnimalKitTest, AMixedPackStaysInAFewBatches) {
    const AnimalLookDef looks[6] = {
        Look(AnimalBodyShape::Round, EarStyle::Pointy, TailStyle::Fluffy),
        Look(AnimalBodyShape::Long, EarStyle::Floppy, TailStyle::Thin, {AnimalExtra::Spots}),
        Look(AnimalBodyShape::Slim, EarStyle::Tiny, TailStyle::Stub, {AnimalExtra::Glow}),
        Look(AnimalBodyShape::Chubby, EarStyle::Round, TailStyle::Curl, {AnimalExtra::Glow, AnimalExtra::Horn}),
        Look(AnimalBodyShape::Tall, EarStyle::Long, TailStyle::Plume, {AnimalExtra::Glow, AnimalExtra::Wings, AnimalExtra::Halo}),
        Look(AnimalBodyShape::Round, EarStyle::Pointy, TailStyle::Fluffy, {AnimalExtra::Glow, AnimalExtra::Wings, AnimalExtra::Crown}),
    };
    for (int i = 0; i < 6; ++i) AnimalKit::Build(looks[i], nullptr, "Pet", false)->transform()->setPosition({i * 1.2f - 3.0f, 0, 0});
    // The round parts, the head, the shadows, the pointy ear, three tails that are not round (thin,
    // curl, plume), and spots, horn, halo, crown, wing, the glow shells, aura and sparkles.
    EXPECT_EQ(Frame().batches, 3 + 1 + 3 + 8);
}

// The pet animator through the parameters the pet behaviour sets: legs swing by Speed, and the
// Attack headbutt lands (the lunge's furthest point) inside the 0.4 s the behaviour waits, then
// returns.
TEST_F(AnimalKitTest, PetsWalkBySpeedAndHeadbuttOnAttack) {
    GameObject* pet = AnimalKit::Build(Look(AnimalBodyShape::Long, EarStyle::Pointy, TailStyle::Plume, {AnimalExtra::Wings}),
                                       nullptr, "Pet");
    auto* an = pet->GetComponent<Animator>();
    Transform* leg = pet->transform()->Find("Leg.FL");
    Transform* rig = pet->transform()->Find("Rig");
    const Vector3 rigRest = rig->localPosition();
    auto swing = [&](float speed) {
        an->SetFloat("Speed", speed);
        float most = 0.0f;
        for (int i = 0; i < 60; ++i) {
            Frame();
            const float x = leg->localEulerAngles().x;
            most = std::max(most, std::fabs(x > 180.0f ? x - 360.0f : x));
        }
        return most;
    };
    EXPECT_LT(swing(0.0f), 1.0f);
    EXPECT_GT(swing(0.5f), 12.0f);
    EXPECT_GT(swing(1.0f), 30.0f);

    an->SetFloat("Speed", 0.0f);
    an->SetBool("Moving", false);
    for (int i = 0; i < 10; ++i) Frame();
    an->SetTrigger("Attack");
    float furthest = 0.0f, at = 0.0f;
    for (int i = 1; i <= 36; ++i) {
        Frame();
        const float z = rig->localPosition().z - rigRest.z;
        if (z > furthest) furthest = z, at = i / 60.0f;
    }
    EXPECT_GT(furthest, 0.12f);
    EXPECT_GT(at, 0.15f);
    EXPECT_LT(at, 0.35f);
    EXPECT_TRUE(an->GetCurrentAnimatorStateInfo(0).IsName("Locomotion"));
    EXPECT_NEAR(rig->localPosition().z, rigRest.z, 0.01f);
}
