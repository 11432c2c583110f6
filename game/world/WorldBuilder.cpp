#include "game/world/WorldBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/ContentFile.h"
#include "game/content/ContentReader.h"
#include "game/core/TextResources.h"
#include "game/world/SectionSkyController.h"

namespace game {

using namespace engine;

int WorldLayout::SectionAt(float z) const {
    for (size_t i = 0; i < sections.size(); ++i)
        if (z < sections[i].zMax) return static_cast<int>(i);
    return sections.empty() ? -1 : static_cast<int>(sections.size()) - 1;
}

namespace {
// Shared meshes and materials so that identical props draw as one instanced batch.
struct Palette {
    std::map<uint32_t, MaterialPtr> materials, glowing;
    MaterialPtr Get(Color c) {
        uint32_t key = DrawList2D::Pack(c);
        auto& m = materials[key];
        if (!m) m = std::make_shared<Material>(c);
        return m;
    }
    // The same colour lit from within (crystals), a little rim light on top.
    MaterialPtr Glow(Color c) {
        auto& m = glowing[DrawList2D::Pack(c)];
        if (!m) {
            m = std::make_shared<Material>(c);
            m->emission = Shade(c, 0.35f);
            m->emission.a = 1.0f;
            m->SetFloat("_Rim", 0.8f);
        }
        return m;
    }
};

// A soft checker of two close shades, white so the section's colour tints it; one square is one
// ground tile. Filtered, so the tiles meet in a soft change of shade rather than a dark seam.
TexturePtr GroundChecker() {
    static TexturePtr tex = [] {
        constexpr int kSize = 64, kHalf = kSize / 2;
        std::vector<uint8_t> px(static_cast<size_t>(kSize * kSize * 4));
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const bool light = (x < kHalf) == (y < kHalf);
                // A faint lift towards each tile's middle keeps large fields from looking flat.
                const float dx = static_cast<float>(x % kHalf) / (kHalf - 1) - 0.5f;
                const float dy = static_cast<float>(y % kHalf) / (kHalf - 1) - 0.5f;
                const float v = (light ? 255.0f : 240.0f) - 6.0f * (dx * dx + dy * dy);
                uint8_t* p = &px[static_cast<size_t>((y * kSize + x) * 4)];
                p[0] = p[1] = p[2] = static_cast<uint8_t>(v);
                p[3] = 255;
            }
        auto t = std::make_shared<Texture>(kSize, kSize, std::move(px), TextureFilter::Linear, TextureWrap::Repeat);
        t->name = "Ground checker";
        return t;
    }();
    return tex;
}

// A grass tuft: seven blades fanned out from one root, one mesh so a field of them is one batch.
// The outer blades lean further and come a shade darker, so the tuft reads as a clump from above.
MeshPtr Tuft() {
    auto m = std::make_shared<Mesh>();
    const MeshPtr blade = MeshFactory::Cone(0.075f, 0.5f, 4);
    m->Append(*blade, {}, Quaternion::identity(), {1.0f, 1.1f, 1.0f});
    for (int k = 0; k < 6; ++k) {
        const float a = static_cast<float>(k) * 60.0f + 11.0f;
        const Quaternion turn = Quaternion::Euler(0, a, 0);
        const Quaternion lean = turn * Quaternion::Euler(24.0f + 9.0f * static_cast<float>(k % 3), 0, 0);
        const float sc = 0.7f + 0.12f * static_cast<float>(k % 3);
        m->Append(*blade, turn * Vector3{0, 0, 0.06f}, lean, Vector3::one() * sc, Color(0.9f, 0.9f, 0.9f, 1.0f));
    }
    m->name = "Tuft";
    m->MarkModified();
    return m;
}

// The meshes every prop is made of, built once and shared so that like props draw as one batch.
struct PropMeshes {
    MeshPtr box = MeshFactory::Box();
    MeshPtr trunk = MeshFactory::Cylinder(0.18f, 1.0f, 10);
    MeshPtr crown = MeshFactory::Sphere(0.9f, 14, 10);
    MeshPtr pine = MeshFactory::Cone(0.9f, 1.8f, 10);
    MeshPtr rock = MeshFactory::Sphere(0.6f, 8, 6);
    MeshPtr flower = MeshFactory::Sphere(0.12f, 8, 6);
    MeshPtr stem = MeshFactory::Cylinder(0.03f, 1.0f, 5);
    MeshPtr bush = MeshFactory::Sphere(0.5f, 10, 8);
    MeshPtr cap = MeshFactory::Sphere(0.5f, 12, 6);
    MeshPtr cactus = MeshFactory::Capsule(0.28f, 1.8f, 10, 3);
    MeshPtr arm = MeshFactory::Capsule(0.16f, 0.8f, 8, 2);
    MeshPtr crystals = MeshFactory::CrystalCluster(1.0f, 7);
    MeshPtr hill = MeshFactory::Sphere(1.0f, 20, 10);
    MeshPtr plane = MeshFactory::Quad({1, 1}, true);
    MeshPtr tuft = Tuft();
    MeshPtr pebble = MeshFactory::Sphere(0.14f, 7, 4);
    static const PropMeshes& Get() {
        static const PropMeshes m;
        return m;
    }
};

// Colours a section's props are drawn in, from its content.
struct PropColours {
    Color foliage, pine, rock, accent, hills;
};

PropColours ColoursOf(const SectionLayout& sec, const SectionDef& d) {
    PropColours c;
    c.foliage = Shade(sec.edge, 1.08f);
    c.pine = Shade(sec.edge, 0.92f);
    // Stones take a little of the ground's colour so they belong to their section.
    c.rock = Color::Lerp(Color::Hex(0xb9b4c9), sec.ground, 0.25f);
    c.rock.a = 1.0f;
    c.accent = sec.accent;
    c.hills = d.hills;
    return c;
}

const Color kWood = Color::Hex(0x9b6a45);
constexpr float kGateHeight = 5.0f;  // the pillars' height; the lintel lies on them
const Color kDarkWood = Color::Hex(0x8a5c3c);
const Color kCactus = Color::Hex(0x5fae5a);
const Color kStem = Color::Hex(0xf4efe6);

GameObject* Place(const char* name, Transform* parent, MeshPtr mesh, MaterialPtr mat, Vector3 pos,
                  Vector3 scale = Vector3::one(), float yaw = 0.0f) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setLocalPosition(pos);
    go->transform()->setLocalScale(scale);
    go->transform()->setLocalRotation(Quaternion::Euler(0, yaw, 0));
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return go;
}


MeshRenderer* Shadowed(GameObject* go) {
    auto* r = go->GetComponent<MeshRenderer>();
    r->castShadow = true;
    return r;
}

// A solid box the player and pets collide with and the navmesh bake reads (floor or obstacle).
GameObject* Solid(const char* name, Transform* parent, Vector3 center, Vector3 size, NavMeshSource::Kind kind,
                  int32_t layer) {
    GameObject* go = GameObject::Create(name, parent);
    go->setLayer(layer);
    go->transform()->setLocalPosition(center);
    go->AddComponent<BoxCollider>(size);
    go->AddComponent<NavMeshSource>(kind, size);
    return go;
}
// What a prop takes up on the ground: the half extents of its body along x and z (none for the kinds
// one walks through) and the radius of what is seen of it from above.
struct Footprint {
    float hx = 0, hz = 0, seen = 0;
    bool solid() const { return hx > 0; }
};

Footprint FootprintOf(PropKind kind, float s, float yaw) {
    switch (kind) {
        case PropKind::Tree:
        case PropKind::Pine: return {0.45f * s, 0.45f * s, 0.9f * s};
        case PropKind::Cactus: return {0.35f * s, 0.35f * s, 0.55f * s};
        case PropKind::Rock: {
            // A squashed, turned ball: its body covers the footprint's extents along x and z, so the
            // player stops at the stone it sees rather than inside it.
            const float a = 0.6f * 1.2f * s, b = 0.6f * s;  // the ball's radius times the rock's scale
            const float cs = std::cos(yaw * Mathf::Deg2Rad), sn = std::sin(yaw * Mathf::Deg2Rad);
            return {0.95f * std::sqrt(a * a * cs * cs + b * b * sn * sn), 0.95f * std::sqrt(a * a * sn * sn + b * b * cs * cs), a};
        }
        case PropKind::Flowers: return {0, 0, 0.85f};
        case PropKind::Bush: return {0, 0, 0.9f * s};
        case PropKind::Mushroom: return {0, 0, 0.66f * s};
        case PropKind::Crystals: return {0, 0, 0.6f * s};
        case PropKind::Fence: return {0, 0, 1.5f * s};
        case PropKind::Hill: return {0, 0, 3.2f * s};
    }
    return {};
}

// The gap between two boxes on the ground (centres and half extents), 0 where they touch or overlap.
float BoxGap(Vector2 c1, Vector2 h1, Vector2 c2, Vector2 h2) {
    const float ex = std::max(0.0f, std::abs(c1.x - c2.x) - h1.x - h2.x);
    const float ez = std::max(0.0f, std::abs(c1.y - c2.y) - h1.y - h2.y);
    return std::sqrt(ex * ex + ez * ez);
}

// The gap between a box and a circle, below 0 where they overlap.
float CircleGap(Vector2 c, Vector2 h, Vector2 p, float r) {
    const float ex = std::max(0.0f, std::abs(p.x - c.x) - h.x);
    const float ez = std::max(0.0f, std::abs(p.y - c.y) - h.y);
    return std::sqrt(ex * ex + ez * ez) - r;
}

// One prop of `kind` standing at `p` (section space, on the ground), `s` its size, `yaw` its turn.
// With `solid`, the kinds one cannot walk through get a body of their footprint the navmesh bake
// reads (props inside the walls); scenery beyond the walls has none. Everything but hills, fences
// and flowers casts a blob shadow.
void DressProp(PropKind kind, Transform* root, Vector3 p, float s, float yaw, bool solid, Rng& rng, Palette& palette,
               const PropColours& c) {
    const PropMeshes& M = PropMeshes::Get();
    auto body = [&](const char* name, Vector3 size) {
        if (solid)
            Solid(name, root, p + Vector3{0, 1.0f, 0}, size, NavMeshSource::Kind::Obstacle, WorldBuilder::kSolidLayer);
    };
    switch (kind) {
        case PropKind::Tree:
            body("TreeBody", {2.0f * FootprintOf(kind, s, yaw).hx, 2.0f, 2.0f * FootprintOf(kind, s, yaw).hz});
            Place("Trunk", root, M.trunk, palette.Get(kWood), p + Vector3{0, 0.5f * s, 0}, {s, s, s});
            Shadowed(Place("Crown", root, M.crown, palette.Get(c.foliage), p + Vector3{0, 1.5f * s, 0}, {s, s, s}));
            break;
        case PropKind::Pine:
            body("PineBody", {2.0f * FootprintOf(kind, s, yaw).hx, 2.0f, 2.0f * FootprintOf(kind, s, yaw).hz});
            Place("Trunk", root, M.trunk, palette.Get(kDarkWood), p + Vector3{0, 0.4f * s, 0}, {s, s * 0.8f, s});
            Shadowed(Place("Pine", root, M.pine, palette.Get(c.pine), p + Vector3{0, 1.6f * s, 0}, {s, s, s}, yaw));
            break;
        case PropKind::Rock: {
            // A squashed, turned ball: its body covers the footprint's extents along x and z, so the
            // player stops at the stone it sees rather than inside it.
            const Footprint f = FootprintOf(kind, s, yaw);
            body("RockBody", {2.0f * f.hx, 2.0f, 2.0f * f.hz});
            Shadowed(Place("Rock", root, M.rock, palette.Get(c.rock), p + Vector3{0, 0.2f * s, 0}, {s * 1.2f, s * 0.7f, s}, yaw));
            break;
        }
        case PropKind::Flowers:
            for (int f = 0; f < 4; ++f) {
                const float fx = rng.Range(-0.7f, 0.7f), fz = rng.Range(-0.7f, 0.7f);
                const Vector3 q = p + Vector3{fx, 0.0f, fz};
                Place("Stem", root, M.stem, palette.Get(Shade(c.foliage, 0.8f)), q + Vector3{0, 0.2f, 0}, {1.4f, 0.4f, 1.4f});
                Place("Flower", root, M.flower, palette.Get(f % 2 ? c.accent : kStem), q + Vector3{0, 0.42f, 0},
                      Vector3::one() * 1.7f);
            }
            break;
        case PropKind::Bush:
            Shadowed(Place("Bush", root, M.bush, palette.Get(c.foliage), p + Vector3{0, 0.3f * s, 0}, {1.3f * s, 0.9f * s, 1.1f * s}));
            Place("Bush", root, M.bush, palette.Get(Shade(c.foliage, 0.92f)), p + Vector3{0.45f * s, 0.22f * s, 0.2f * s},
                  {0.8f * s, 0.7f * s, 0.8f * s});
            Place("Bush", root, M.bush, palette.Get(Shade(c.foliage, 1.06f)), p + Vector3{-0.4f * s, 0.2f * s, -0.15f * s},
                  {0.7f * s, 0.6f * s, 0.7f * s});
            break;
        case PropKind::Mushroom:
            Place("Stalk", root, M.trunk, palette.Get(kStem), p + Vector3{0, 0.3f * s, 0}, {1.1f * s, 0.6f * s, 1.1f * s});
            Shadowed(Place("Cap", root, M.cap, palette.Get(c.accent), p + Vector3{0, 0.62f * s, 0}, {1.2f * s, 0.55f * s, 1.2f * s}));
            Place("Spot", root, M.flower, palette.Get(kStem), p + Vector3{0.25f * s, 0.8f * s, 0.1f * s});
            break;
        case PropKind::Cactus:
            body("CactusBody", {2.0f * FootprintOf(kind, s, yaw).hx, 2.0f, 2.0f * FootprintOf(kind, s, yaw).hz});
            Shadowed(Place("Cactus", root, M.cactus, palette.Get(kCactus), p + Vector3{0, 0.9f * s, 0}, {s, s, s}, yaw));
            for (int side = -1; side <= 1; side += 2) {
                const float ax = side * 0.36f * s, ay = (side < 0 ? 1.0f : 1.25f) * s;
                const float yr = yaw * Mathf::Deg2Rad;
                Place("CactusArm", root, M.arm, palette.Get(Shade(kCactus, 0.94f)),
                      p + Vector3{ax * std::cos(yr), ay, -ax * std::sin(yr)}, {s, s, s}, yaw);
            }
            break;
        case PropKind::Fence: {
            // A short run of posts and two rails along z.
            const float len = 3.0f * s;
            for (int k = 0; k < 3; ++k)
                Place("FencePost", root, M.box, palette.Get(kDarkWood), p + Vector3{0, 0.45f, -len * 0.5f + len * k * 0.5f},
                      {0.16f, 0.9f, 0.16f});
            for (float y : {0.35f, 0.7f})
                Place("FenceRail", root, M.box, palette.Get(kWood), p + Vector3{0, y, 0}, {0.08f, 0.12f, len});
            break;
        }
        case PropKind::Crystals:
            Shadowed(Place("CrystalRock", root, M.crystals, palette.Glow(c.accent), p, {s, s, s}, yaw));
            break;
        case PropKind::Hill:
            // Mostly below the ground: a wide, low dome.
            Place("Hill", root, M.hill, palette.Get(c.hills), p + Vector3{0, -0.6f * s, 0}, {3.2f * s, 1.6f * s, 2.6f * s}, yaw);
            break;
    }
}

// The gate wall at a section's near end (local z `zGate`) with the door in its middle: two wall
// pieces, the gate itself (two tall pillars under a lintel that carries a stripe and a gem in the
// colour of the section it leads into, `crestMat`), the closed barrier (bars, a glowing panel, a
// lock, a solid body and the target label high enough to read over the player from the approach
// side), the open arch glowing under the lintel with its trigger, and the doorway marked as navmesh
// area `index`.
DoorLayout BuildGate(Transform* root, float zGate, float halfWidth, int index, const DoorDef& door, float wallHeight,
                     MaterialPtr wallMat, MaterialPtr frameMat, MaterialPtr barrierMat, MaterialPtr archMat,
                     MaterialPtr crestMat, const MeshPtr& post, const MeshPtr& knob, const MeshPtr& bar, const MeshPtr& box) {
    DoorLayout d;
    d.width = door.width;
    const float hw = door.width * 0.5f;
    const float outer = halfWidth + 1.0f;  // the side walls' outer faces
    const float pieceW = outer - hw;
    for (int side = -1; side <= 1; side += 2) {
        const float cx = side * (hw + pieceW * 0.5f);
        GameObject* w = Place("Gate", root, box, wallMat, {cx, wallHeight * 0.5f, zGate}, {pieceW, wallHeight, 1.0f});
        w->setLayer(TextResources::LAYER_AMBIENT);
        Solid("GateBody", root, {cx, 2.0f, zGate}, {pieceW, 4.0f, 1.0f}, NavMeshSource::Kind::Obstacle,
              WorldBuilder::kSolidLayer);
        // Pillars stand on the wall's ends, inside its body.
        const float px = side * (hw + 0.45f);
        Place("Post", root, post, frameMat, {px, kGateHeight * 0.5f, zGate}, {1.3f, kGateHeight, 1.3f});
        Place("PostBase", root, box, frameMat, {px, 0.3f, zGate}, {1.2f, 0.6f, 1.2f});
        Place("PostCap", root, knob, frameMat, {px, kGateHeight + 0.55f, zGate});
    }
    Place("Lintel", root, box, frameMat, {0.0f, kGateHeight + 0.05f, zGate}, {door.width + 2.4f, 0.6f, 1.1f});
    Place("LintelStripe", root, box, crestMat, {0.0f, kGateHeight + 0.05f, zGate - 0.56f}, {door.width + 1.2f, 0.2f, 0.04f});
    Place("Crest", root, knob, crestMat, {0.0f, kGateHeight + 0.6f, zGate}, {0.9f, 1.1f, 0.9f});

    GameObject* doorRoot = GameObject::Create("Door", root);
    doorRoot->transform()->setLocalPosition({0.0f, 0.0f, zGate});
    d.root = doorRoot;

    GameObject* locked = GameObject::Create("Locked", doorRoot->transform());
    d.locked = locked;
    Place("Barrier", locked->transform(), box, barrierMat, {0.0f, 1.05f, 0.0f}, {door.width, 1.7f, 0.16f});
    const int bars = std::max(2, static_cast<int>(door.width / 0.8f));
    for (int b = 0; b < bars; ++b) {
        const float bx = -hw + door.width * (static_cast<float>(b) + 0.5f) / static_cast<float>(bars);
        Place("Bar", locked->transform(), bar, frameMat, {bx, 1.1f, -0.14f}, {1.0f, 2.2f, 1.0f});
    }
    Place("BarTop", locked->transform(), box, frameMat, {0.0f, 2.15f, -0.14f}, {door.width, 0.18f, 0.22f});
    Place("Lock", locked->transform(), box, frameMat, {0.0f, 1.05f, -0.26f}, {0.7f, 0.6f, 0.2f});
    GameObject* body = GameObject::Create("DoorBody", locked->transform());
    body->setLayer(WorldBuilder::kSolidLayer);
    body->transform()->setLocalPosition({0.0f, 2.0f, 0.0f});
    body->AddComponent<BoxCollider>(Vector3{door.width, 4.0f, 1.0f});
    // A sign above the barrier: the target number and what it counts.
    Place("Sign", locked->transform(), box, frameMat, {0.0f, 3.55f, -0.05f}, {3.3f, 2.0f, 0.14f});
    Place("SignFace", locked->transform(), box, barrierMat, {0.0f, 3.55f, -0.13f}, {3.0f, 1.7f, 0.04f});
    const Color outline{0.2f, 0.04f, 0.1f, 0.9f};
    GameObject* label = GameObject::Create("DoorLabel", locked->transform());
    label->transform()->setLocalPosition({0.0f, 3.85f, -0.2f});
    d.label = label->AddComponent<ui::WorldText>();
    d.label->setColor(door.label);
    d.label->setFontSize(door.labelSize);
    d.label->setOutline(6.0f, outline);
    if (!door.caption.empty()) {
        GameObject* caption = GameObject::Create("DoorCaption", locked->transform());
        caption->transform()->setLocalPosition({0.0f, 3.0f, -0.2f});
        auto* text = caption->AddComponent<ui::WorldText>();
        text->setText(door.caption);
        text->setColor(door.label);
        text->setFontSize(door.captionSize);
        text->setOutline(4.0f, outline);
    }

    GameObject* unlocked = GameObject::Create("Unlocked", doorRoot->transform());
    d.unlocked = unlocked;
    Place("Arch", unlocked->transform(), box, archMat, {0.0f, kGateHeight - 0.35f, 0.0f}, {door.width, 0.22f, 0.9f});
    GameObject* trigger = GameObject::Create("DoorTrigger", unlocked->transform());
    trigger->setLayer(TextResources::LAYER_SECTION_DOOR);
    trigger->transform()->setLocalPosition({0.0f, 1.0f, 0.0f});
    trigger->AddComponent<BoxCollider>(Vector3{door.width, 2.0f, 1.6f})->setIsTrigger(true);
    unlocked->SetActive(false);

    // The doorway on the navmesh, a little deeper than the gate so its polygons span it.
    // Each door has its own area; a world longer than the areas go leaves the last doors off the
    // navmesh's switches (their barriers still stop the characters).
    d.navArea = index <= NavMesh::MaxArea ? index : 0;
    if (d.navArea == 0)
        Debug::LogWarning("world.json: the door of section " + std::to_string(index) + " has no navmesh area left (at most " +
                          std::to_string(NavMesh::MaxArea) + "); paths may lead into it while it is shut");
    if (d.navArea == 0) return d;
    GameObject* area = GameObject::Create("DoorArea", doorRoot->transform());
    area->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
    area->AddComponent<NavMeshSource>(NavMeshSource::Kind::Area, Vector3{door.width, 1.0f, 1.2f})->setArea(d.navArea);
    NavMesh::SetAreaEnabled(d.navArea, false);  // shut until its section opens
    return d;
}

// `count` pieces of scenery on each side of a section whose walls' outer faces are at x = ±`inner`,
// over local z from `zLo` for `length`.
void BuildScenery(Transform* root, const std::vector<PropKind>& kinds, int count, float inner, float zLo, float length,
                  Rng& rng, Palette& palette, const PropColours& c) {
    if (kinds.empty()) return;
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < count; ++k) {
            const PropKind kind = kinds[static_cast<size_t>(rng.Range(0, static_cast<int>(kinds.size())))];
            const float zz = zLo + length * (static_cast<float>(k) + rng.Range(0.05f, 0.95f)) / static_cast<float>(count);
            // Near the wall more often than far from it: the square of a uniform number.
            const float u = rng.Range(0.0f, 1.0f);
            const bool tall = kind == PropKind::Tree || kind == PropKind::Pine || kind == PropKind::Cactus;
            // Tall ones keep their crowns off the wall's top; low ones may stand right against it.
            float out = kind == PropKind::Hill ? 6.0f + 16.0f * u : (tall ? 1.3f : 0.7f) + 10.0f * u * u;
            if (kind == PropKind::Fence) out = 1.2f;  // fences run in a line along the wall
            const float s = kind == PropKind::Hill ? rng.Range(1.2f, 2.4f) : rng.Range(0.9f, 1.6f);
            DressProp(kind, root, {side * (inner + out), 0.0f, zz}, s, rng.Range(0.0f, 360.0f), false, rng, palette, c);
        }
}

// The same behind an end wall: pieces across the land at local z `zNear` plus up to 16 units in
// direction `dir`, wider than the world by a few units either side.
void BuildEndScenery(Transform* root, const std::vector<PropKind>& kinds, int count, float halfWidth, float zNear,
                     float dir, Rng& rng, Palette& palette, const PropColours& c) {
    if (kinds.empty()) return;
    for (int k = 0; k < count * 2; ++k) {
        const PropKind kind = kinds[static_cast<size_t>(rng.Range(0, static_cast<int>(kinds.size())))];
        if (kind == PropKind::Fence) continue;
        const float x = rng.Range(-halfWidth - 10.0f, halfWidth + 10.0f);
        const float u = rng.Range(0.0f, 1.0f);
        const float zz = zNear + dir * (kind == PropKind::Hill ? 6.0f + 12.0f * u : 1.5f + 14.0f * u * u);
        const float s = kind == PropKind::Hill ? rng.Range(1.2f, 2.4f) : rng.Range(0.9f, 1.6f);
        DressProp(kind, root, {x, 0.0f, zz}, s, rng.Range(0.0f, 360.0f), false, rng, palette, c);
    }
}

}  // namespace

bool WorldBuilder::StopsCharacters(int32_t layer) {
    return Physics::LayersCollide(layer, TextResources::LAYER_PLAYER) &&
           Physics::LayersCollide(layer, TextResources::LAYER_PET);
}

WorldLayout WorldBuilder::Build(Transform* parent) {
    ContentProblems problems;
    const ContentReader reader("world");
    WorldDef def = WorldContent::Read(ContentFile::FromDocument("world", reader.document(), problems).root());
    problems.LogAll();
    return Build(parent, def);
}

WorldLayout WorldBuilder::Build(Transform* parent, const WorldDef& def, const PropClearance& clearance) {
    WorldLayout layout;
    for (int32_t layer : {kFloorLayer, kSolidLayer})
        if (!StopsCharacters(layer))
            Debug::LogError("content/physics.json: ignore: layer " + std::to_string(layer) +
                            " holds the world's floor, walls and props but does not collide with both Player and "
                            "Pet; they would pass through and fall out of the world");
    layout.wallHeight = def.wallHeight;
    layout.killHeight = def.killHeight;
    layout.fogStart = def.fogStart;
    layout.fogEnd = def.fogEnd;
    layout.skyBlend = def.skyBlend;
    float z = def.startZ;
    const int props = def.propsPerSection;
    const float tileSize = std::max(0.5f, def.tileSize);
    const PropMeshes& M = PropMeshes::Get();
    const MeshPtr& box = M.box;
    Palette palette;

    const DoorDef& door = def.door;
    MaterialPtr frameMat = palette.Get(door.frame);
    auto barrierMat = std::make_shared<Material>(door.barrier);
    barrierMat->name = "Door barrier";
    barrierMat->emission = door.glow;
    barrierMat->SetFloat("_Rim", 0.9f);
    auto archMat = std::make_shared<Material>(Shade(door.frame, 1.25f));
    archMat->name = "Door arch";
    archMat->emission = Shade(door.glow, 0.5f);
    static MeshPtr post = MeshFactory::Cylinder(0.35f, 1.0f, 14);
    static MeshPtr knob = MeshFactory::Sphere(0.42f, 14, 10);
    static MeshPtr bar = MeshFactory::Cylinder(0.09f, 1.0f, 8);

    // The land beyond the walls reaches this far to either side (and past both ends), so the haze,
    // not an edge, is what the eye meets.
    const float depth = def.sceneryDepth;
    const int count = static_cast<int>(def.sections.size());
    for (int i = 0; i < count; ++i) {
        const SectionDef& d = def.sections[static_cast<size_t>(i)];
        SectionLayout sec;
        sec.name = d.name;
        float length = d.length;
        sec.halfWidth = d.width * 0.5f;
        sec.ground = d.ground;
        sec.edge = d.edge;
        sec.accent = d.accent;
        sec.skyTop = d.skyTop;
        sec.skyHorizon = d.skyHorizon;
        sec.petUnlockTarget = d.petUnlockTarget;
        sec.zMin = z;
        sec.zMax = z + length;
        z = sec.zMax;
        const PropColours colours = ColoursOf(sec, d);

        GameObject* root = GameObject::Create("Section " + std::to_string(i), parent);
        sec.root = root->transform();
        const float midZ = (sec.zMin + sec.zMax) * 0.5f;
        root->transform()->setLocalPosition({0.0f, 0.0f, midZ});
        const float zLo = -length * 0.5f;  // the section's near end, in its own space

        // Ground: one quad with a soft checker of two close shades, a square per tile.
        auto groundMat = std::make_shared<Material>(sec.ground);
        groundMat->name = "Ground " + sec.name;
        groundMat->mainTexture = GroundChecker();
        const int tilesX = std::max(1, static_cast<int>(std::lround(sec.halfWidth * 2.0f / tileSize)));
        const int tilesZ = std::max(1, static_cast<int>(std::lround(length / tileSize)));
        groundMat->setMainTextureScale({tilesX * 0.5f, tilesZ * 0.5f});
        groundMat->SetFloat("_Rim", 0.0f);
        Place("Ground", sec.root, M.plane, groundMat, {0.0f, 0.0f, 0.0f}, {sec.halfWidth * 2.0f, 1.0f, length})
            ->setLayer(TextResources::LAYER_GROUND);
        // The land outside the walls, a little lower so the two never fight over a pixel.
        MaterialPtr outsideMat = palette.Get(d.outside);
        Place("Land", sec.root, M.plane, outsideMat, {0.0f, -0.05f, 0.0f}, {depth * 2.0f, 1.0f, length});
        // One solid floor slab under the ground (top at y = 0).
        Solid("Floor", sec.root, {0.0f, -0.2f, 0.0f}, {sec.halfWidth * 2.0f, 0.4f, length}, NavMeshSource::Kind::Walkable,
              kFloorLayer);
        // Side walls: low hedges along both edges, a lighter rim along their tops.
        for (int side = -1; side <= 1; side += 2) {
            Vector3 c{side * (sec.halfWidth + 0.5f), layout.wallHeight * 0.5f, 0.0f};
            Vector3 size{1.0f, layout.wallHeight, length};
            GameObject* w = Place("Wall", sec.root, box, palette.Get(sec.edge), c, size);
            w->setLayer(TextResources::LAYER_AMBIENT);
            Place("WallTop", sec.root, box, palette.Get(Shade(sec.edge, 1.12f)), {c.x, layout.wallHeight, 0.0f},
                  {1.16f, 0.16f, length});
            Solid("WallBody", sec.root, {c.x, 2.0f, 0.0f}, {1.0f, 4.0f, length}, NavMeshSource::Kind::Obstacle, kSolidLayer);
        }
        if (i > 0)
            sec.door = BuildGate(sec.root, zLo, sec.halfWidth, i, door, layout.wallHeight, palette.Get(sec.edge), frameMat,
                                 barrierMat, archMat, palette.Glow(sec.accent), post, knob, bar, box);
        // Props hug the walls so the middle stays open for crystals and pets; each is one of the
        // section's kinds drawn by the section's seed (a kind listed twice comes twice as often).
        // The draws keep one order — place, kind, size, then a turn for the kinds that show it — so
        // a section's props stay where they were when kinds further down its list change.
        Rng rng(1000u + static_cast<uint32_t>(i) * 7919u);
        const int kinds = static_cast<int>(d.props.size());
        // A prop whose place would leave a pinch or stand on a spot slides along its wall, nearer
        // first, and is left out when nothing nearby is clear.
        const float passage = clearance.passage;
        const float gateFace = -zLo - 0.5f;  // the gates' and end walls' inner faces: z = ±gateFace
        std::vector<std::pair<Vector2, Vector2>> bodies;  // the solid props placed so far: centre, half extents
        auto fits = [&](const Footprint& f, float& x, float lz) {
            if (f.solid()) {
                // Against the wall rather than a gap behind the prop too narrow to walk through.
                if (sec.halfWidth - (std::abs(x) + f.hx) < passage) x = std::copysign(sec.halfWidth - f.hx, x);
                if (gateFace - (std::abs(lz) + f.hz) < passage) return false;
                for (const auto& [c, h] : bodies) {
                    const float g = BoxGap({x, lz}, {f.hx, f.hz}, c, h);
                    if (g > 0.0f && g < passage) return false;
                }
            }
            for (const KeepClearSpot& spot : clearance.spots) {
                if (spot.section != i) continue;
                if (f.solid() && spot.solid && CircleGap({x, lz}, {f.hx, f.hz}, {spot.x, spot.z}, spot.radius) < passage)
                    return false;
                const float dx = x - spot.x, dz = lz - spot.z;
                if (std::sqrt(dx * dx + dz * dz) - f.seen - spot.radius < 0.2f) return false;
            }
            return true;
        };
        for (int p = 0; p < props; ++p) {
            float side = (p % 2 == 0) ? -1.0f : 1.0f;
            float x = side * (sec.halfWidth - rng.Range(1.0f, 2.6f));
            float pz = sec.zMin + 2.0f + (length - 4.0f) * (static_cast<float>(p) + rng.Range(0.1f, 0.9f)) / props;
            const PropKind kind = d.props[static_cast<size_t>(rng.Range(0, kinds))];
            const float s = rng.Range(0.8f, 1.3f);
            const bool turned = kind == PropKind::Rock || kind == PropKind::Cactus || kind == PropKind::Crystals;
            const float yaw = turned ? rng.Range(0.0f, 360.0f) : 0.0f;
            const Footprint f = FootprintOf(kind, s, yaw);
            bool placed = false;
            for (int k = 0; k <= 16 && !placed; ++k) {
                const float lz = pz - midZ + (k % 2 ? 1.0f : -1.0f) * 0.35f * static_cast<float>((k + 1) / 2);
                float px = x;
                if (!fits(f, px, lz)) continue;
                placed = true;
                if (f.solid()) bodies.push_back({{px, lz}, {f.hx, f.hz}});
                DressProp(kind, sec.root, {px, 0.0f, lz}, s, yaw, true, rng, palette, colours);
            }
        }
        // Tufts of grass and a few pebbles over the open ground, so a section's floor is not a bare
        // board. Seen only: the characters walk through them. They draw from a random stream of their
        // own, so their number never moves the props.
        Rng tuftRng(5003u + static_cast<uint32_t>(i) * 104729u);
        const MaterialPtr tuftMat = palette.Get(Color::Lerp(sec.ground, sec.edge, 0.55f));
        const MaterialPtr tuftLight = palette.Get(Color::Lerp(sec.ground, sec.edge, 0.3f));
        const MaterialPtr pebbleMat = palette.Get(colours.rock);
        for (int t = 0; t < def.tuftsPerSection; ++t) {
            const float tx = tuftRng.Range(-sec.halfWidth + 0.6f, sec.halfWidth - 0.6f);
            const float tz = zLo + 0.8f + (length - 1.6f) * (static_cast<float>(t) + tuftRng.Range(0.0f, 1.0f)) /
                                              static_cast<float>(def.tuftsPerSection);
            const float ts = tuftRng.Range(0.9f, 1.5f), yaw = tuftRng.Range(0.0f, 360.0f);
            if (t % 5 == 4)
                Place("Pebble", sec.root, M.pebble, pebbleMat, {tx, 0.03f, tz}, {ts * 1.2f, ts * 0.55f, ts}, yaw);
            else
                Place("Tuft", sec.root, M.tuft, t % 2 ? tuftMat : tuftLight, {tx, 0.0f, tz}, Vector3::one() * ts, yaw);
        }
        // Scenery beyond both walls: bigger, denser towards the wall (what the camera sees most),
        // hills further out.
        BuildScenery(sec.root, d.scenery, def.sceneryPerSide, sec.halfWidth + 1.0f, zLo, length, rng, palette, colours);
        layout.sections.push_back(sec);
    }
    // End caps close the world at both ends; the land and some scenery go on behind them.
    if (!layout.sections.empty()) {
        float hw = layout.sections.front().halfWidth + 1.0f;
        float z0 = layout.sections.front().zMin, z1 = layout.sections.back().zMax;
        for (int end = 0; end < 2; ++end) {
            // Each end wall in the colour of the section it closes.
            const Color capColour = (end == 0 ? layout.sections.front() : layout.sections.back()).edge;
            const float cz = end == 0 ? z0 - 0.5f : z1 + 0.5f;
            Place("EndWall", parent, box, palette.Get(capColour), {0.0f, layout.wallHeight * 0.5f, cz},
                  {hw * 2.0f, layout.wallHeight, 1.0f});
            Place("WallTop", parent, box, palette.Get(Shade(capColour, 1.12f)), {0.0f, layout.wallHeight, cz},
                  {hw * 2.0f + 0.16f, 0.16f, 1.16f});
            Solid("EndWallBody", parent, {0.0f, 2.0f, cz}, {hw * 2.0f, 4.0f, 1.0f}, NavMeshSource::Kind::Obstacle,
                  kSolidLayer);
        }
        for (int end = 0; end < 2; ++end) {
            const size_t si = end == 0 ? 0 : layout.sections.size() - 1;
            const SectionDef& d = def.sections[si];
            const PropColours colours = ColoursOf(layout.sections[si], d);
            const float zEdge = end == 0 ? z0 - 1.0f : z1 + 1.0f, dir = end == 0 ? -1.0f : 1.0f;
            GameObject* land = GameObject::Create(end == 0 ? "Beyond start" : "Beyond end", parent);
            land->transform()->setLocalPosition({0.0f, 0.0f, zEdge + dir * depth * 0.5f});
            Place("Land", land->transform(), M.plane, palette.Get(d.outside), {0.0f, -0.05f, 0.0f},
                  {depth * 2.0f, 1.0f, depth + 2.0f});
            Rng rng(77u + static_cast<uint32_t>(end) * 131u);
            BuildEndScenery(land->transform(), d.scenery, def.sceneryPerSide, hw, -dir * depth * 0.5f, dir, rng, palette,
                            colours);
        }
    }
    layout.sky = layout.sections.empty() ? nullptr : SectionSkyController::Attach(parent, layout);
    return layout;
}

}  // namespace game
