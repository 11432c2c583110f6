#include "game/art/RevealPodium.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

namespace game {

using namespace engine;

namespace {

// One point of the pedestal's outline (distance from the axis, height) and the shade of the band
// that runs from it to the next point.
struct ProfilePoint {
    float r, y, shade;
};

// Foot to top, outside to centre: each step is a side, a bevel and a ledge.
constexpr ProfilePoint kProfile[] = {
    {1.30f, -0.56f, 0.74f},  // foot
    {1.30f, -0.40f, 1.10f},  // bevel
    {1.25f, -0.36f, 0.96f},  // ledge
    {1.17f, -0.36f, 0.84f},  // middle step
    {1.17f, -0.16f, 1.12f},
    {1.13f, -0.13f, 0.98f},
    {1.08f, -0.13f, 0.90f},  // top step
    {1.08f, -0.035f, 1.16f},
    {1.04f, 0.00f, 1.04f},   // the top face
    {0.00f, 0.00f, 1.00f},
};

constexpr int kSparkles = 16;
constexpr float kSparkleRise = 1.7f;   // units climbed in one loop
constexpr float kSparkleLoop = 2.6f;   // seconds a loop takes

Color Shaded(float s) { return Color(std::min(1.0f, s), std::min(1.0f, s), std::min(1.0f, s), 1.0f); }

// Bands of `segments` quads between consecutive rings of (radius, height); each band has its own
// vertices so the steps meet in crisp edges. `alpha` gives each ring's vertex alpha (light pieces
// fade out upwards). Faces point away from the axis (or up); `from`..`to` is the arc in degrees.
MeshPtr Lathe(const ProfilePoint* profile, size_t points, int segments, float from, float to,
              const float* alpha = nullptr) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    for (size_t b = 0; b + 1 < points; ++b) {
        const ProfilePoint& p0 = profile[b];
        const ProfilePoint& p1 = profile[b + 1];
        // The band's outward direction in the (r, y) plane: the outline turned a quarter clockwise.
        float nr = p1.y - p0.y, ny = p0.r - p1.r;
        const float len = std::sqrt(nr * nr + ny * ny);
        if (len <= 0.0f) continue;
        nr /= len;
        ny /= len;
        const auto base = static_cast<uint32_t>(m->positions.size());
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(segments);
            const float a = (from + (to - from) * u) * Mathf::Deg2Rad;
            const Vector3 d{std::sin(a), 0.0f, std::cos(a)};
            const Vector3 n = Vector3(d.x * nr, ny, d.z * nr).normalized();
            for (int k = 0; k < 2; ++k) {
                const ProfilePoint& p = k == 0 ? p0 : p1;
                m->positions.push_back(d * p.r + Vector3(0.0f, p.y, 0.0f));
                m->normals.push_back(n);
                m->uvs.push_back({u, static_cast<float>(k)});
                Color c = Shaded(p0.shade);
                if (alpha) c.a = alpha[b + static_cast<size_t>(k)];
                m->colors.push_back(c);
            }
        }
        for (int j = 0; j < segments; ++j) {
            const uint32_t a0 = base + static_cast<uint32_t>(j) * 2, a1 = a0 + 1, b0 = a0 + 2, b1 = a0 + 3;
            uint32_t tri[6] = {a0, b0, a1, a1, b0, b1};
            // Wind each pair so its face looks along the band's outward direction.
            const Vector3 f = Vector3::Cross(m->positions[tri[1]] - m->positions[tri[0]], m->positions[tri[2]] - m->positions[tri[0]]);
            const Vector3 mid = (m->normals[a0] + m->normals[b0]) * 0.5f;
            if (Vector3::Dot(f, mid) < 0.0f) {
                std::swap(tri[1], tri[2]);
                std::swap(tri[4], tri[5]);
            }
            // At the axis a ring is one point: the triangle with two corners there has no area.
            if (p0.r > 0.0f) m->indices.insert(m->indices.end(), tri, tri + 3);
            if (p1.r > 0.0f) m->indices.insert(m->indices.end(), tri + 3, tri + 6);
        }
    }
    m->MarkModified();
    return m;
}

MaterialPtr Light(const char* name, Material::Blend blend, bool twoSided = false) {
    auto mat = std::make_shared<Material>(Color::white(), Material::Shading::Unlit);
    mat->name = name;
    mat->blend = blend;
    mat->doubleSided = twoSided;
    return mat;
}

GameObject* Piece(const char* name, Transform* parent, MeshPtr mesh, MaterialPtr mat, Vector3 pos,
                  Vector3 scale = Vector3::one()) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setLocalPosition(pos);
    go->transform()->setLocalScale(scale);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return go;
}

}  // namespace

MeshPtr RevealPodium::PedestalMesh(int segments) {
    MeshPtr m = Lathe(kProfile, std::size(kProfile), segments, 0.0f, 360.0f);
    m->name = "Podium";
    return m;
}

RevealPodium* RevealPodium::Build(Transform* parent) {
    GameObject* root = GameObject::Create("Podium", parent);
    auto* podium = root->AddComponent<RevealPodium>();
    Transform* t = root->transform();

    static const MeshPtr pedestal = PedestalMesh();
    podium->body_ = std::make_shared<Material>(Color::white());
    podium->body_->name = "Podium";
    podium->body_->SetFloat("_Rim", 0.55f);
    Piece("Pedestal", t, pedestal, podium->body_, {});

    // Glowing inlays along the lower edges of the two upper steps.
    static const MeshPtr inlay = MeshFactory::Torus(1.0f, 0.028f, 64, 6);
    podium->inlay_ = std::make_shared<Material>(Color::white());
    podium->inlay_->name = "Podium inlay";
    Piece("Inlay", t, inlay, podium->inlay_, {0.0f, -0.355f, 0.0f}, Vector3(1.185f, 1.0f, 1.185f));
    Piece("Inlay", t, inlay, podium->inlay_, {0.0f, -0.125f, 0.0f}, Vector3(1.095f, 1.0f, 1.095f));

    // The ring of light round the top face and a soft pool of light under the pet.
    static const MeshPtr ring = MeshFactory::Ring(0.84f, 0.98f, 64);
    podium->ring_ = Light("Podium ring", Material::Blend::Additive);
    Piece("PodiumRing", t, ring, podium->ring_, {0.0f, 0.006f, 0.0f});
    static const MeshPtr pool = MeshFactory::BlobShadow(0.95f, 40);
    podium->pool_ = Light("Podium light", Material::Blend::Additive);
    Piece("PodiumLight", t, pool, podium->pool_, {0.0f, 0.004f, 0.0f});

    // A curtain of light rising from the top's back half, fading upwards; only the back half, so
    // nothing veils the pet from the camera (which looks from +z).
    static const ProfilePoint curtainProfile[] = {{0.9f, 0.0f, 1.0f}, {1.0f, 1.1f, 1.0f}, {1.08f, 2.3f, 1.0f}};
    static const float ringAlpha[] = {0.5f, 0.2f, 0.0f};  // per ring, foot to top
    static const MeshPtr curtain = Lathe(curtainProfile, std::size(curtainProfile), 40, 95.0f, 265.0f, ringAlpha);
    podium->shaft_ = Light("Podium shaft", Material::Blend::Additive, true);
    podium->shaft_->renderQueue = -200;  // first of the see-through pieces, so the pet is drawn over it
    Piece("PodiumShaft", t, curtain, podium->shaft_, {});

    // A soft shadow at the foot, so the pedestal stands on something.
    static const MeshPtr shadow = MeshFactory::BlobShadow(1.0f, 40);
    auto shadowMat = Light("Podium shadow", Material::Blend::Alpha);
    shadowMat->color = Color(0.02f, 0.0f, 0.08f, 0.5f);
    Piece("PodiumShadow", t, shadow, shadowMat, {0.0f, kProfile[0].y + 0.002f, 0.0f}, Vector3(1.75f, 1.0f, 1.45f));

    // Sparkles: small gems spiralling up round the pet, each a share of a loop apart.
    static const MeshPtr gem = MeshFactory::Crystal(0.028f, 0.09f, 4, 3);
    podium->sparkle_ = Light("Podium sparkle", Material::Blend::Additive);
    GameObject* holder = GameObject::Create("Sparkles", t);
    for (int i = 0; i < kSparkles; ++i)
        podium->sparkles_.emplace_back(Piece("Sparkle", holder->transform(), gem, podium->sparkle_, {})->transform());
    podium->Animate(0.0f);
    return podium;
}

void RevealPodium::Tint(Color tier) {
    tier_ = tier;
    const Color pale = Color::Lerp(tier, Color::white(), 0.55f);
    if (body_) {
        body_->color = Color::Lerp(Color::Hex(0xF6F2FF), tier, 0.58f);
        body_->emission = Color::Lerp(Color::black(), tier, 0.08f);
        body_->emission.a = 1.0f;
    }
    if (inlay_) {
        inlay_->color = Color::white();
        inlay_->emission = Color::Lerp(tier, Color::white(), 0.5f);
        inlay_->emission.a = 1.0f;
    }
    if (ring_) ring_->color = WithAlpha(pale, 0.9f);
    if (pool_) pool_->color = WithAlpha(tier, 0.42f);
    if (shaft_) shaft_->color = WithAlpha(pale, 0.55f);
    if (sparkle_) sparkle_->color = WithAlpha(Color::Lerp(tier, Color::white(), 0.45f), 1.0f);
}

void RevealPodium::Animate(float t) {
    const float breathe = 0.5f + 0.5f * std::sin(t * 2.4f);
    if (ring_) ring_->color.a = 0.65f + 0.3f * breathe;
    if (pool_) pool_->color.a = 0.32f + 0.16f * breathe;
    for (size_t i = 0; i < sparkles_.size(); ++i) {
        Transform* s = sparkles_[i].get();
        if (!s) continue;
        const float share = static_cast<float>(i) / static_cast<float>(sparkles_.size());
        // Each climbs its loop and comes back at the foot; it grows in, then shrinks away near the top.
        const float phase = std::fmod(t / kSparkleLoop + share, 1.0f);
        const float angle = (share * 360.0f * 2.0f + phase * 150.0f) * Mathf::Deg2Rad;
        const float radius = 0.95f + 0.12f * std::sin(share * 17.0f);
        s->setLocalPosition({radius * std::sin(angle), 0.05f + phase * kSparkleRise, radius * std::cos(angle)});
        const float size = std::sin(phase * Mathf::PI) * (0.75f + 0.5f * std::fmod(share * 7.0f, 1.0f));
        s->setLocalScale(Vector3::one() * std::max(0.0f, size));
        s->setLocalRotation(Quaternion::Euler(0.0f, t * 140.0f + share * 90.0f, 0.0f));
    }
}

}  // namespace game
