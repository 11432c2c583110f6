/*
 * Builds the egg as a tree of named parts under one root, colours it for a tier and gives it the
 * animator that plays the hatch. Look makes the meshes and materials once for all eggs, and Build
 * hangs them on new objects through Part. SetTier then finds those parts by path and sets their
 * tints, so a part renamed or moved in Build must change in SetTier too. It can run again at any
 * time to turn the same egg into another tier.
 */
#include "game/art/HatchingEgg.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/GameSprites.h"

namespace game {

using namespace engine;

namespace {

constexpr float kRadius = 0.35f, kHeight = 0.9f, kPi = 3.14159265f;

// A point of the egg's surface (the profile MeshFactory::Egg uses), t 0 bottom .. pi top.
Vector3 EggPoint(float t, float theta, float lift) {
    // At t = pi / 2 the ring has the full radius 0.35 at height 0.45. The cosine term makes the
    // lower half fuller: about 0.27 at pi / 4 against 0.23 at 3 pi / 4. lift widens the ring
    // without raising it.
    const float c = std::cos(t), r = kRadius * std::sin(t) * (1.0f + 0.12f * c) * lift;
    return {std::cos(theta) * r, kHeight * 0.5f * (1.0f - c), std::sin(theta) * r};
}

// Light dots on one half of the shell (set into it, so only a cap shows).
MeshPtr SpotsMesh(bool upper) {
    auto m = std::make_shared<Mesh>();
    const MeshPtr dot = MeshFactory::Sphere(0.5f, 10, 6);
    const float spots[][3] = {{0.55f, 0.3f, 0.07f}, {0.75f, 2.0f, 0.06f}, {0.62f, 4.1f, 0.065f},
                              {0.8f, 5.3f, 0.05f},  {0.35f, 1.2f, 0.05f}, {0.4f, 3.2f, 0.055f}};
    for (const auto& s : spots) {
        // s[0] runs from 0 at the egg's middle to 1 at the pole: 0.55 gives 0.775 pi on the top
        // half and 0.225 pi on the bottom.
        const float t = upper ? kPi * (0.5f + s[0] * 0.5f) : kPi * (0.5f - s[0] * 0.5f);
        const Vector3 p = EggPoint(t, s[1] + (upper ? 0.0f : 0.5f), 1.0f);
        const Vector3 in = (Vector3(0, kHeight * 0.5f, 0) - p).normalized();
        // The centre sinks by three quarters of the dot's radius: a dot of 0.07 goes in 0.0525 and
        // stands out about 0.0175.
        m->Append(*dot, p + in * (s[2] * 0.75f), Quaternion::identity(), Vector3::one() * (2.0f * s[2]));
    }
    m->name = upper ? "EggSpotsTop" : "EggSpotsBottom";
    m->MarkModified();
    return m;
}

// Thin diamonds of light shooting out in every direction.
MeshPtr RaysMesh() {
    auto m = std::make_shared<Mesh>();
    const MeshPtr gem = MeshFactory::Sphere(0.5f, 4, 2);
    const int n = 12;
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / n, e = (i % 3 - 1) * 0.5f;
        const Vector3 dir = Vector3(std::cos(a) * std::cos(e), std::sin(e), std::sin(a) * std::cos(e)).normalized();
        // LookRotation lays the gem's z axis along the ray. Centred 0.42 out, a long one spans
        // 0.145 to 0.695 and a short one 0.22 to 0.62, which leaves the middle open.
        m->Append(*gem, dir * 0.42f, Quaternion::LookRotation(dir), {0.07f, 0.07f, i % 2 ? 0.55f : 0.4f});
    }
    m->name = "EggRays";
    m->MarkModified();
    return m;
}

// Four upright gems in one mesh, on a circle of radius 0.5 that clears the shell's widest ring of
// about 0.35. Each row holds an angle, a height above the egg's foot and a size.
MeshPtr SparkleMesh() {
    auto m = std::make_shared<Mesh>();
    const MeshPtr gem = MeshFactory::Sphere(0.5f, 4, 2);
    const float bits[][3] = {{0.0f, 0.8f, 0.06f}, {1.6f, 0.35f, 0.05f}, {3.0f, 1.0f, 0.055f}, {4.5f, 0.55f, 0.05f}};
    for (const auto& b : bits)
        m->Append(*gem, {std::sin(b[0]) * 0.5f, b[1], std::cos(b[0]) * 0.5f}, Quaternion::identity(),
                  {b[2] * 2.0f, b[2] * 3.2f, b[2] * 2.0f});
    m->name = "EggSparkles";
    m->MarkModified();
    return m;
}

struct EggLook {
    MeshPtr top, bottom, crack, whole, topSpots, bottomSpots, flash, rays, sparkles;
    MaterialPtr shell, rim, light;
};

// Made on the first call and shared from then on, so a change to one of these materials shows on
// every egg. They are white, which leaves the colour to each renderer's tint.
const EggLook& Look() {
    static const EggLook k = [] {
        EggLook e;
        e.top = MeshFactory::EggShell(EggPiece::Top, kRadius, kHeight);
        e.bottom = MeshFactory::EggShell(EggPiece::Bottom, kRadius, kHeight);
        e.crack = MeshFactory::EggShell(EggPiece::Crack, kRadius, kHeight);
        e.whole = MeshFactory::Egg(kRadius, kHeight);
        e.topSpots = SpotsMesh(true);
        e.bottomSpots = SpotsMesh(false);
        e.flash = MeshFactory::Sphere(0.5f, 20, 12);
        e.rays = RaysMesh();
        e.sparkles = SparkleMesh();
        e.shell = std::make_shared<Material>(Color::white());
        e.shell->name = "EggShell";
        e.shell->doubleSided = true;  // the open halves show their insides as they fly
        e.shell->SetFloat("_Rim", 0.6f);
        e.rim = std::make_shared<Material>(Color::white());
        e.rim->name = "EggRimGlow";
        e.rim->blend = Material::Blend::Additive;
        e.rim->SetFloat("_Rim", 3.0f);
        e.light = std::make_shared<Material>(Color::white(), Material::Shading::Unlit);
        e.light->name = "EggLight";
        e.light->blend = Material::Blend::Additive;
        return e;
    }();
    return k;
}

MeshRenderer* Part(const char* name, Transform* parent, const MeshPtr& mesh, const MaterialPtr& mat, Vector3 pos,
                   Vector3 scale = Vector3::one()) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setLocalPosition(pos);
    go->transform()->setLocalScale(scale);
    return go->AddComponent<MeshRenderer>(mesh, mat);
}

Color Mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
}

// Colours the renderer and not its material, which other eggs share. A path that finds nothing is
// passed over.
void Tint(GameObject* egg, const char* path, Color c) {
    if (Transform* t = egg->transform()->Find(path))
        if (auto* r = t->gameObject()->GetComponent<MeshRenderer>()) r->tint = c;
}

const AnimatorControllerPtr& Controller() {
    static const AnimatorControllerPtr c = GameAnimators::EggHatch();
    return c;
}

}  // namespace

GameObject* HatchingEgg::Build(int tier, Transform* parent, std::string_view name) {
    const EggLook& L = Look();
    GameObject* root = GameObject::Create(name, parent);
    Transform* shell = GameObject::Create("Shell", root->transform())->transform();
    MeshRenderer* bottom = Part("Bottom", shell, L.bottom, L.shell, {});
    bottom->castShadow = true;
    Part("Spots", bottom->transform(), L.bottomSpots, L.shell, {});
    // The top turns about the middle of the egg as it flies off.
    Transform* top = GameObject::Create("Top", shell)->transform();
    top->setLocalPosition({0, kHeight * 0.5f, 0});
    // Takes back the pivot's rise of 0.45, so that at rest the top half closes on the bottom one.
    Part("TopShell", top, L.top, L.shell, {0, -kHeight * 0.5f, 0});
    Part("Spots", top, L.topSpots, L.shell, {0, -kHeight * 0.5f, 0});
    Part("Cracks", shell, L.crack, L.shell, {});
    // Scaled from the foot, the glow is 0.945 tall; lowered by 0.02, it reaches 0.02 below the
    // shell and 0.025 above it.
    Part("Glow", shell, L.whole, L.rim, {0, -0.02f, 0}, Vector3::one() * 1.05f);
    Part("Flash", root->transform(), L.flash, L.light, {0, kHeight * 0.5f, 0}, Vector3::one() * 0.9f);
    Part("Rays", root->transform(), L.rays, L.light, {0, kHeight * 0.5f, 0});
    Part("Sparkles", root->transform(), L.sparkles, L.light, {});
    SetTier(root, tier);
    root->AddComponent<Animator>(Controller());
    return root;
}

void HatchingEgg::SetTier(GameObject* egg, int tier) {
    // This path is the mark of an egg made by Build; any other object is left as it is.
    if (!egg || !egg->transform()->Find("Shell/Top/TopShell")) return;
    tier = std::clamp(tier, 0, GameSprites::kTierCount - 1);
    const Color c = GameSprites::TierColor(tier), light = Mix(c, Color::white(), 0.6f), beam = Mix(c, Color::white(), 0.3f);
    Tint(egg, "Shell/Bottom", c);
    Tint(egg, "Shell/Top/TopShell", c);
    Tint(egg, "Shell/Bottom/Spots", light);
    Tint(egg, "Shell/Top/Spots", light);
    Tint(egg, "Flash", Color(beam.r, beam.g, beam.b, 0.45f));
    Tint(egg, "Rays", Color(beam.r, beam.g, beam.b, 0.8f));
    // Rare and up glow; Epic and up sparkle; Legendary shines brightest.
    Tint(egg, "Shell/Glow", Color(0, 0, 0, tier >= 3 ? 0.8f : 0.45f));
    Tint(egg, "Sparkles", Color(light.r, light.g, light.b, tier >= 3 ? 1.0f : 0.75f));
    // Set both ways, because one egg serves many reveals: going from Legendary to Common has to
    // switch the glow and the sparkles off again.
    egg->transform()->Find("Shell/Glow")->gameObject()->SetActive(tier >= 1);
    egg->transform()->Find("Sparkles")->gameObject()->SetActive(tier >= 2);
}

}  // namespace game
