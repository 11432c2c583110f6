#include "game/art/AnimalKit.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/GameAnimators.h"

namespace game {

using namespace engine;

namespace {

constexpr int kTailStyles = 5;

// Proportions of one body shape, in units of an animal of size 1. Tails are drawn large: seen from
// behind, as the camera mostly sees a pet, the tail is what tells one animal from another. The body mesh is one unit bean
// scaled by `body` (width, height, length); the head mesh is one head scaled by headR / 0.35.
struct BodyProportions {
    Vector3 body;          // width, height, length
    float legLength, legRadius;
    float headR, snout;    // snout: muzzle length factor (1 = the kit's default)
    bool upright;          // stands on two feet with the front legs as arms (penguin, owl)
    float tailScale;
};

const BodyProportions& ProportionsOf(AnimalBodyShape s) {
    static const BodyProportions table[] = {
        /* round  */ {{0.74f, 0.66f, 0.78f}, 0.2f, 0.1f, 0.37f, 0.55f, false, 1.3f},
        /* long   */ {{0.52f, 0.5f, 1.2f}, 0.24f, 0.085f, 0.3f, 1.25f, false, 1.5f},
        /* chubby */ {{0.92f, 0.8f, 0.98f}, 0.19f, 0.13f, 0.38f, 0.8f, false, 1.35f},
        /* slim   */ {{0.44f, 0.44f, 0.86f}, 0.42f, 0.065f, 0.29f, 1.1f, false, 1.35f},
        /* tall   */ {{0.62f, 0.92f, 0.56f}, 0.14f, 0.1f, 0.34f, 0.5f, true, 1.15f},
    };
    const auto i = static_cast<size_t>(s);
    return table[i < std::size(table) ? i : 0];
}

struct KitMeshes {
    MeshPtr head, sphere, pointyEar, spots, aura, sparkles, wing, crown, halo, horn;
    MeshPtr tails[kTailStyles];  // the stub and fluffy ones are drawn with the sphere
};

// Dark patches on the upper back and flanks, in the body's unit frame (a sphere of radius 0.5).
MeshPtr SpotsMesh() {
    auto m = std::make_shared<Mesh>();
    const MeshPtr dot = MeshFactory::Sphere(0.5f, 10, 6);
    // (angle round the body from the top towards +x, angle along it from the back, patch radius)
    const float spots[][3] = {{0.0f, 0.35f, 0.11f}, {0.55f, 0.6f, 0.09f}, {-0.6f, 0.45f, 0.1f}, {0.3f, 1.1f, 0.08f},
                              {-0.25f, 0.85f, 0.1f}, {0.95f, 0.95f, 0.07f}, {-1.0f, 1.2f, 0.08f}, {0.1f, 1.55f, 0.09f},
                              {-0.7f, 1.75f, 0.07f}, {0.75f, 1.6f, 0.08f}};
    for (const auto& s : spots) {
        const float around = s[0], along = s[1] * 1.1f, r = s[2];
        // A point on the unit sphere: `along` from the back (-z) towards the front, `around` from the top.
        const Vector3 n(std::sin(along) * std::sin(around), std::sin(along) * std::cos(around), -std::cos(along));
        m->Append(*dot, n * (0.5f - r * 0.55f), Quaternion::identity(), Vector3::one() * (2.0f * r));
    }
    m->name = "AnimalSpots";
    m->MarkModified();
    return m;
}

// A few bright diamonds at different heights round the animal, turned as one by the animator.
MeshPtr SparklesMesh() {
    auto m = std::make_shared<Mesh>();
    const MeshPtr gem = MeshFactory::Sphere(0.5f, 4, 2);
    const float bits[][3] = {{0.0f, 0.9f, 0.075f}, {2.1f, 0.45f, 0.06f}, {3.6f, 1.15f, 0.07f}, {4.9f, 0.7f, 0.055f}};
    for (const auto& b : bits)
        m->Append(*gem, {std::sin(b[0]) * 0.62f, b[1], std::cos(b[0]) * 0.62f}, Quaternion::identity(),
                  {b[2] * 2.0f, b[2] * 3.2f, b[2] * 2.0f});
    m->name = "AnimalSparkles";
    m->MarkModified();
    return m;
}

const KitMeshes& Meshes() {
    static const KitMeshes k = [] {
        KitMeshes m;
        m.head = MeshFactory::AnimalHead(0.35f, 0.35f, false);
        m.sphere = MeshFactory::Sphere(0.5f, 18, 12);
        m.pointyEar = MeshFactory::AnimalEar(EarStyle::Pointy, 0.25f);
        m.spots = SpotsMesh();
        m.aura = MeshFactory::BlobShadow(0.5f, 24);
        m.sparkles = SparklesMesh();
        m.wing = MeshFactory::AnimalWing(0.5f);
        m.crown = MeshFactory::Crown(0.16f, 0.15f, 5);
        m.halo = MeshFactory::Torus(0.19f, 0.035f, 28, 8);
        m.horn = MeshFactory::Horn(0.3f, 0.06f);
        for (int i = 0; i < kTailStyles; ++i) m.tails[i] = MeshFactory::AnimalTail(static_cast<TailStyle>(i), 0.4f);
        return m;
    }();
    return k;
}

// Additive glows add up in any order, so each kind gets its own render queue: the depth sort of
// transparent things then keeps each kind in one run (one draw call) however many pets glow.
struct KitMaterials {
    MaterialPtr fur;        // lit white; every coloured part tints it
    MaterialPtr shine;      // lit with a little light of its own: crown, halo, horn
    MaterialPtr rim;        // additive rim light shells: only the silhouette's edge shows
    MaterialPtr aura;       // additive unlit: the glow on the ground, the sparkles
    MaterialPtr sparkle;
};

const KitMaterials& Materials() {
    static const KitMaterials k = [] {
        KitMaterials m;
        m.fur = std::make_shared<Material>(Color::white());
        m.fur->name = "AnimalFur";
        m.shine = std::make_shared<Material>(Color::white());
        m.shine->name = "AnimalShine";
        m.shine->emission = Color(0.22f, 0.2f, 0.12f, 1.0f);
        m.shine->SetFloat("_Rim", 0.9f);
        auto additive = [](const char* name, Material::Shading shading, int queue) {
            auto mat = std::make_shared<Material>(Color::white(), shading);
            mat->name = name;
            mat->blend = Material::Blend::Additive;
            mat->renderQueue = queue;
            return mat;
        };
        m.aura = additive("AnimalAura", Material::Shading::Unlit, 1);
        m.sparkle = additive("AnimalSparkle", Material::Shading::Unlit, 2);
        m.rim = additive("AnimalRim", Material::Shading::Lit, 3);
        m.rim->SetFloat("_Rim", 3.0f);
        return m;
    }();
    return k;
}

const AnimatorControllerPtr& PetController() {
    static const AnimatorControllerPtr c = GameAnimators::Pet();
    return c;
}

MeshRenderer* Part(const char* name, Transform* parent, const MeshPtr& mesh, const MaterialPtr& mat, Color tint,
                   Vector3 pos, Vector3 euler = {}, Vector3 scale = Vector3::one(), bool skinned = false) {
    GameObject* go = GameObject::Create(name, parent);
    Transform* t = go->transform();
    t->setLocalPosition(pos);
    t->setLocalEulerAngles(euler);
    t->setLocalScale(scale);
    MeshRenderer* r = skinned ? go->AddComponent<SkinnedMeshRenderer>(mesh, mat) : go->AddComponent<MeshRenderer>(mesh, mat);
    r->tint = tint;
    return r;
}

Color Mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
}

// Where the parts go for one look, before look.size.
struct Layout {
    float bodyY;
    Vector3 headPos;
    float headR;
    float earTop;  // above the head's centre
};

Layout LayoutOf(const AnimalLookDef& look) {
    const BodyProportions& s = ProportionsOf(look.body);
    Layout l{};
    l.headR = s.headR;
    l.bodyY = s.legLength + s.body.y * 0.5f - 0.05f;
    l.headPos = s.upright ? Vector3(0, l.bodyY + s.body.y * 0.5f + s.headR * 0.62f, 0.04f)
                          : Vector3(0, l.bodyY + s.body.y * 0.3f + s.headR * 0.5f, s.body.z * 0.42f + s.headR * 0.3f);
    const float k = s.headR / 0.35f;
    switch (look.ears) {
        case EarStyle::Long: l.earTop = s.headR * 0.62f + 0.25f * 1.6f * k; break;
        case EarStyle::Floppy: l.earTop = s.headR * 0.8f; break;
        case EarStyle::Tiny: l.earTop = s.headR * 0.9f; break;
        default: l.earTop = s.headR * 0.7f + 0.25f * k; break;
    }
    return l;
}

}  // namespace

int AnimalKit::GlowLevel(const AnimalLookDef& look) {
    if (!look.Has(AnimalExtra::Glow)) return 0;
    return 1 + (look.Has(AnimalExtra::Wings) || look.Has(AnimalExtra::Horn) ? 1 : 0) +
           (look.Has(AnimalExtra::Crown) || look.Has(AnimalExtra::Halo) ? 1 : 0);
}

float AnimalKit::Height(const AnimalLookDef& look) {
    const Layout l = LayoutOf(look);
    float top = l.headPos.y + std::max(l.earTop, l.headR * 0.92f);
    if (look.Has(AnimalExtra::Crown)) top = std::max(top, l.headPos.y + l.headR * 0.85f + 0.15f * l.headR / 0.35f);
    if (look.Has(AnimalExtra::Halo)) top = std::max(top, l.headPos.y + l.earTop + 0.16f);
    return top * look.size;
}

GameObject* AnimalKit::Build(const AnimalLookDef& look, Transform* parent, std::string_view name, bool animate) {
    const KitMeshes& M = Meshes();
    const KitMaterials& K = Materials();
    const BodyProportions& s = ProportionsOf(look.body);
    const Layout l = LayoutOf(look);
    const Color fur = look.fur, belly = look.belly;
    const Color dark = Mix(fur, Color::black(), 0.55f);
    const float hk = s.headR / 0.35f;  // head mesh scale
    const int glow = GlowLevel(look);

    GameObject* root = GameObject::Create(name, parent);
    Transform* rig = GameObject::Create("Rig", root->transform())->transform();
    rig->setLocalScale(Vector3::one() * look.size);

    // Round parts are all one sphere mesh scaled into ellipsoids (body, belly, muzzle, nose, legs,
    // most ears, the stub and fluffy tails): a whole pack draws them in one batch.
    auto blob = [&](const char* partName, Transform* parentT, Color tint, Vector3 centre, Vector3 radii,
                    Vector3 euler = {}) {
        return Part(partName, parentT, M.sphere, K.fur, tint, centre, euler, radii * 2.0f);
    };

    // Body, with its patches in the body's own unit frame (a sphere of diameter 1).
    MeshRenderer* body = Part("Body", rig, M.sphere, K.fur, fur, {0, l.bodyY, 0}, {}, s.body);
    body->castShadow = true;
    Transform* bt = body->transform();
    if (s.upright) Part("Belly", bt, M.sphere, K.fur, belly, {0, -0.06f, 0.16f}, {}, {0.72f, 0.78f, 0.72f});
    else Part("Belly", bt, M.sphere, K.fur, belly, {0, -0.17f, 0.08f}, {}, {0.78f, 0.7f, 0.82f});
    if (look.Has(AnimalExtra::Spots)) Part("Spots", bt, M.spots, K.fur, dark, {});

    // Head and face, in the frame of a head of radius 0.35; the muzzle stretches with the snout.
    auto* head = static_cast<SkinnedMeshRenderer*>(
        Part("Head", rig, M.head, K.fur, fur, l.headPos, {}, Vector3::one() * hk, true));
    Transform* ht = head->transform();
    blob("Muzzle", ht, belly, {0, -0.098f, 0.238f * s.snout}, {0.144f, 0.112f, 0.126f * s.snout});
    blob("Nose", ht, Color(0.1f, 0.08f, 0.12f, 1.0f), {0, -0.049f, 0.352f * s.snout + 0.012f}, {0.042f, 0.028f, 0.026f});
    // Ears: "Ear.L"/"Ear.R" are the bones (base on the head); their "Shape" child is what shows.
    const float es = 0.25f;  // ear size
    Vector3 earPos(0.18f, 0.24f, -0.03f);
    float earTilt = 16.0f;
    switch (look.ears) {
        case EarStyle::Long: earPos = {0.11f, 0.24f, -0.06f}; earTilt = 8.0f; break;
        case EarStyle::Floppy: earPos = {0.25f, 0.2f, -0.02f}; earTilt = 10.0f; break;
        case EarStyle::Round: earPos = {0.22f, 0.22f, -0.04f}; earTilt = 22.0f; break;
        case EarStyle::Tiny: earPos = {0.2f, 0.27f, -0.02f}; earTilt = 20.0f; break;
        default: break;
    }
    for (int side = -1; side <= 1; side += 2) {
        Transform* ear = GameObject::Create(side < 0 ? "Ear.L" : "Ear.R", ht)->transform();
        ear->setLocalPosition({side * earPos.x, earPos.y, earPos.z});
        ear->setLocalEulerAngles({0, 0, -side * earTilt});
        switch (look.ears) {
            case EarStyle::Pointy: Part("Shape", ear, M.pointyEar, K.fur, fur, {}); break;
            case EarStyle::Round: blob("Shape", ear, fur, {0, es * 0.35f, 0}, Vector3(0.45f, 0.45f, 0.2f) * es); break;
            case EarStyle::Long: blob("Shape", ear, fur, {0, es * 1.28f, 0}, Vector3(0.24f, 1.36f, 0.11f) * es); break;
            case EarStyle::Tiny: blob("Shape", ear, fur, {0, es * 0.12f, 0}, Vector3(0.24f, 0.22f, 0.13f) * es); break;
            case EarStyle::Floppy: {
                // Hangs down and outwards from the top of the head.
                const float a = 25.0f * 3.1415927f / 180.0f, d = es * 0.35f;
                blob("Shape", ear, fur, {side * d * std::sin(a), es * 0.15f - d * std::cos(a), 0},
                     Vector3(0.3f, 0.6f, 0.14f) * es, {0, 0, side * 25.0f});
                break;
            }
        }
    }

    // Legs: "Leg.*" bones at the hips (or shoulders), the ellipsoid hanging below.
    const char* legs[4] = {"Leg.FL", "Leg.FR", "Leg.BL", "Leg.BR"};
    for (int i = 0; i < 4; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const bool front = i < 2;
        Transform* leg = GameObject::Create(legs[i], rig)->transform();
        if (s.upright && front) {
            // Little arms hanging from the shoulders.
            const float len = s.body.y * 0.38f, r = s.legRadius * 0.85f;
            leg->setLocalPosition({side * s.body.x * 0.47f, l.bodyY + s.body.y * 0.16f, s.body.z * 0.1f});
            leg->setLocalEulerAngles({0, 0, side * 18.0f});
            blob("Shape", leg, fur, {0, -len * 0.5f, 0}, {r, len * 0.5f + r * 0.3f, r});
        } else {
            // The foot rests on the ground; the top reaches a little into the body.
            const float z = s.upright ? 0.05f : (front ? 1.0f : -1.0f) * s.body.z * 0.3f, len = s.legLength;
            const float ry = len * 0.5f + s.legRadius * 0.3f;
            leg->setLocalPosition({side * s.body.x * (s.upright ? 0.24f : 0.3f), len, z});
            blob("Shape", leg, fur, {0, ry - len, 0.01f}, {s.legRadius, ry, s.legRadius * 1.1f});
        }
    }

    // Tail, low on the rump: the "Tail" bone with its "Shape".
    const float tailTilt = look.tail == TailStyle::Thin ? -10.0f : (look.tail == TailStyle::Plume ? 0.0f : -20.0f);
    const float tailY = s.upright ? l.bodyY - s.body.y * 0.3f : l.bodyY + s.body.y * 0.12f;
    Transform* tail = GameObject::Create("Tail", rig)->transform();
    tail->setLocalPosition({0, tailY, -s.body.z * 0.46f});
    tail->setLocalEulerAngles({tailTilt, 0, 0});
    tail->setLocalScale(Vector3::one() * s.tailScale);
    const float tl = 0.4f;  // tail length
    switch (look.tail) {
        case TailStyle::Fluffy: blob("Shape", tail, fur, {0, tl * 0.15f, -tl * 0.45f}, Vector3(0.28f, 0.28f, 0.5f) * tl); break;
        case TailStyle::Stub: blob("Shape", tail, fur, {0, 0, -tl * 0.15f}, Vector3::one() * (0.22f * tl)); break;
        default: {
            const int t = std::min<int>(static_cast<int>(look.tail), kTailStyles - 1);
            Part("Shape", tail, M.tails[t], K.fur, look.tail == TailStyle::Plume ? Mix(fur, belly, 0.15f) : fur, {});
            break;
        }
    }

    // Grand extras.
    if (look.Has(AnimalExtra::Horn))
        Part("Horn", ht, M.horn, K.shine, Color::Hex(0xfff1c9), {0, 0.26f, 0.16f}, {25, 0, 0});
    if (look.Has(AnimalExtra::Crown))
        Part("Crown", ht, M.crown, K.shine, Color::Hex(0xffcf3a), {0, 0.28f, -0.02f}, {-8, 0, 0});
    if (look.Has(AnimalExtra::Halo))
        Part("Halo", ht, M.halo, K.shine, Color::Hex(0xfff3a8), {0, l.earTop / hk + 0.12f, -0.02f}, {-12, 0, 0});
    if (look.Has(AnimalExtra::Wings)) {
        const float span = std::max(1.1f, s.body.x * 1.6f);
        const Color wing = Mix(belly, Color::white(), 0.5f);
        const Vector3 at(s.body.x * 0.3f, l.bodyY + s.body.y * 0.3f, s.upright ? -s.body.z * 0.3f : -s.body.z * 0.05f);
        Part("Wings.L", rig, M.wing, K.fur, wing, {-at.x, at.y, at.z}, {0, 0, -28}, Vector3::one() * span);
        // The right wing is the left one turned over about z (a mirror would turn its faces inside
        // out); the wing is the same on both faces.
        Part("Wings.R", rig, M.wing, K.fur, wing, at, {0, 0, 208}, Vector3::one() * span);
    }
    if (glow > 0) {
        const Color light = Mix(fur, Color::white(), 0.55f);
        const float a = 0.22f + 0.2f * static_cast<float>(glow - 1);
        Part("Glow", bt, M.sphere, K.rim, Color(0, 0, 0, a), {}, {}, Vector3::one() * 1.05f);
        Part("HeadGlow", ht, M.sphere, K.rim, Color(0, 0, 0, a), {}, {}, Vector3(0.7f, 0.644f, 0.665f) * 1.05f);
        const float foot = std::max(s.body.x, s.body.z) * 1.9f;
        Part("Aura", rig, M.aura, K.aura, Color(light.r, light.g, light.b, 0.25f + 0.17f * static_cast<float>(glow - 1)),
             {0, 0.03f, 0}, {}, {foot, 1.0f, foot});
        if (glow >= 2)
            Part("Sparkles", rig, M.sparkles, K.sparkle, Color(light.r, light.g, light.b, glow >= 3 ? 1.0f : 0.7f), {}, {},
                 Vector3::one() * std::max(1.0f, s.body.z));
    }

    if (animate) {
        auto* an = root->AddComponent<Animator>(PetController());
        Ref<SkinnedMeshRenderer> headRef(head);
        an->SetBlendShapeSink([headRef](int channel, float weight) {
            if (SkinnedMeshRenderer* r = headRef.get(); r && channel == 0) r->SetBlendShapeWeight(0, weight);
        });
    }
    return root;
}

}  // namespace game
