#include "game/world/WorldBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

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
    std::map<uint32_t, MaterialPtr> materials;
    MaterialPtr Get(Color c) {
        uint32_t key = DrawList2D::Pack(c);
        auto& m = materials[key];
        if (!m) m = std::make_shared<Material>(c);
        return m;
    }
};

GameObject* Place(const char* name, Transform* parent, MeshPtr mesh, MaterialPtr mat, Vector3 pos,
                  Vector3 scale = Vector3::one(), float yaw = 0.0f) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setLocalPosition(pos);
    go->transform()->setLocalScale(scale);
    go->transform()->setLocalRotation(Quaternion::Euler(0, yaw, 0));
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return go;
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
// The gate wall at a section's near end (local z `zGate`) with the door in its middle: two wall
// pieces, two posts, the closed barrier (bars, a glowing panel, a lock, a solid body and the target
// label high enough to read over the player from the approach side), the open arch with its trigger,
// and the doorway marked as navmesh area `index`.
DoorLayout BuildGate(Transform* root, float zGate, float halfWidth, int index, const DoorDef& door, float wallHeight,
                     MaterialPtr wallMat, MaterialPtr frameMat, MaterialPtr barrierMat, MaterialPtr archMat,
                     const MeshPtr& post, const MeshPtr& knob, const MeshPtr& bar, const MeshPtr& box) {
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
        // Posts stand on the wall's ends, inside its body.
        const float px = side * (hw + 0.35f);
        Place("Post", root, post, frameMat, {px, 1.3f, zGate}, {1.0f, 2.6f, 1.0f});
        Place("PostCap", root, knob, frameMat, {px, 2.7f, zGate});
    }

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
    Place("Arch", unlocked->transform(), box, archMat, {0.0f, 2.75f, 0.0f}, {door.width + 1.4f, 0.4f, 0.9f});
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

WorldLayout WorldBuilder::Build(Transform* parent, const WorldDef& def) {
    WorldLayout layout;
    for (int32_t layer : {kFloorLayer, kSolidLayer})
        if (!StopsCharacters(layer))
            Debug::LogError("content/physics.json: ignore: layer " + std::to_string(layer) +
                            " holds the world's floor, walls and props but does not collide with both Player and "
                            "Pet; they would pass through and fall out of the world");
    layout.wallHeight = def.wallHeight;
    layout.killHeight = def.killHeight;
    float z = def.startZ;
    int props = def.propsPerSection;
    float tileSize = std::max(0.5f, def.tileSize);

    static MeshPtr tile = MeshFactory::GroundTile({1, 1}, 0.02f, 0.4f);
    static MeshPtr box = MeshFactory::Box();
    static MeshPtr trunk = MeshFactory::Cylinder(0.18f, 1.0f, 10);
    static MeshPtr crown = MeshFactory::Sphere(0.9f, 14, 10);
    static MeshPtr pine = MeshFactory::Cone(0.9f, 1.8f, 10);
    static MeshPtr rock = MeshFactory::Sphere(0.6f, 8, 6);
    static MeshPtr flower = MeshFactory::Sphere(0.12f, 8, 6);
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
        sec.petUnlockTarget = d.petUnlockTarget;
        sec.zMin = z;
        sec.zMax = z + length;
        z = sec.zMax;

        GameObject* root = GameObject::Create("Section " + std::to_string(i), parent);
        sec.root = root->transform();
        const float midZ = (sec.zMin + sec.zMax) * 0.5f;
        root->transform()->setLocalPosition({0.0f, 0.0f, midZ});
        const float zLo = -length * 0.5f;  // the section's near end, in its own space
        // Props and tiles below are laid out in world z and placed relative to the root.
        auto at = [midZ](float x, float y, float wz) { return Vector3{x, y, wz - midZ}; };

        // Ground: a checker of two close shades over a darker base reads as a tiled play field.
        Place("GroundBase", sec.root, box, palette.Get(Shade(sec.edge, 0.9f)), {0.0f, -0.25f, 0.0f},
              {sec.halfWidth * 2.0f, 0.48f, length});
        const int tilesX = std::max(1, static_cast<int>(std::lround(sec.halfWidth * 2.0f / tileSize)));
        const int tilesZ = std::max(1, static_cast<int>(std::lround(length / tileSize)));
        float tw = sec.halfWidth * 2.0f / tilesX, tl = length / tilesZ;
        for (int tx = 0; tx < tilesX; ++tx)
            for (int tz = 0; tz < tilesZ; ++tz) {
                Color c = ((tx + tz) % 2 == 0) ? sec.ground : Shade(sec.ground, 0.95f);
                GameObject* g = Place("Ground", sec.root, tile, palette.Get(c),
                                      {-sec.halfWidth + tw * (tx + 0.5f), 0.0f, zLo + tl * (tz + 0.5f)},
                                      {tw - 0.12f, 1.0f, tl - 0.12f});
                g->setLayer(TextResources::LAYER_GROUND);
            }
        // One solid floor slab under the visual tiles (top at y = 0).
        Solid("Floor", sec.root, {0.0f, -0.2f, 0.0f}, {sec.halfWidth * 2.0f, 0.4f, length}, NavMeshSource::Kind::Walkable,
              kFloorLayer);
        // Side walls: low rounded hedges along both edges.
        for (int side = -1; side <= 1; side += 2) {
            Vector3 c{side * (sec.halfWidth + 0.5f), layout.wallHeight * 0.5f, 0.0f};
            Vector3 size{1.0f, layout.wallHeight, length};
            GameObject* w = Place("Wall", sec.root, box, palette.Get(sec.edge), c, size);
            w->setLayer(TextResources::LAYER_AMBIENT);
            Solid("WallBody", sec.root, {c.x, 2.0f, 0.0f}, {1.0f, 4.0f, length}, NavMeshSource::Kind::Obstacle, kSolidLayer);
        }
        if (i > 0) sec.door = BuildGate(sec.root, zLo, sec.halfWidth, i, door, layout.wallHeight,
                                        palette.Get(sec.edge), frameMat, barrierMat, archMat, post, knob, bar, box);
        // Props hug the walls so the middle stays open for crystals and pets.
        Rng rng(1000u + static_cast<uint32_t>(i) * 7919u);
        for (int p = 0; p < props; ++p) {
            float side = (p % 2 == 0) ? -1.0f : 1.0f;
            float x = side * (sec.halfWidth - rng.Range(1.0f, 2.6f));
            float pz = sec.zMin + 2.0f + (length - 4.0f) * (static_cast<float>(p) + rng.Range(0.1f, 0.9f)) / props;
            int kind = rng.Range(0, 4);
            float s = rng.Range(0.8f, 1.3f);
            const float rockYaw = kind == 2 ? rng.Range(0.0f, 360.0f) : 0.0f;
            if (kind < 3) {
                // Trees and rocks block walking; flowers do not. A rock is a squashed, turned ball:
                // its body covers the footprint's extents along x and z, so the player stops at the
                // stone it sees rather than inside it.
                static const char* const kBodies[] = {"TreeBody", "PineBody", "RockBody"};
                Vector3 size{0.9f * s, 2.0f, 0.9f * s};
                if (kind == 2) {
                    const float a = 0.6f * 1.2f * s, b = 0.6f * s;  // the ball's radius times the rock's scale
                    const float c = std::cos(rockYaw * Mathf::Deg2Rad), n = std::sin(rockYaw * Mathf::Deg2Rad);
                    size.x = 2.0f * 0.95f * std::sqrt(a * a * c * c + b * b * n * n);
                    size.z = 2.0f * 0.95f * std::sqrt(a * a * n * n + b * b * c * c);
                }
                Solid(kBodies[kind], sec.root, at(x, 1.0f, pz), size, NavMeshSource::Kind::Obstacle, kSolidLayer);
            }
            if (kind == 0) {
                Place("Trunk", sec.root, trunk, palette.Get(Color::Hex(0x9b6a45)), at(x, 0.5f * s, pz), {s, s, s});
                Place("Crown", sec.root, crown, palette.Get(Shade(sec.edge, 1.08f)), at(x, 1.5f * s, pz), {s, s, s});
            } else if (kind == 1) {
                Place("Trunk", sec.root, trunk, palette.Get(Color::Hex(0x8a5c3c)), at(x, 0.4f * s, pz), {s, s * 0.8f, s});
                Place("Pine", sec.root, pine, palette.Get(Shade(sec.edge, 0.92f)), at(x, 1.6f * s, pz), {s, s, s});
            } else if (kind == 2) {
                Place("Rock", sec.root, rock, palette.Get(Color::Hex(0xb9b4c9)), at(x, 0.2f * s, pz),
                      {s * 1.2f, s * 0.7f, s}, rockYaw);
            } else {
                for (int f = 0; f < 4; ++f)
                    Place("Flower", sec.root, flower, palette.Get(sec.accent),
                          at(x + rng.Range(-0.6f, 0.6f), 0.12f, pz + rng.Range(-0.6f, 0.6f)));
            }
        }
        layout.sections.push_back(sec);
    }
    // End caps close the world at both ends.
    if (!layout.sections.empty()) {
        float hw = layout.sections.front().halfWidth + 1.0f;
        float z0 = layout.sections.front().zMin, z1 = layout.sections.back().zMax;
        Color capColour = layout.sections.front().edge;
        for (float cz : {z0 - 0.5f, z1 + 0.5f}) {
            Place("EndWall", parent, box, palette.Get(capColour), {0.0f, layout.wallHeight * 0.5f, cz},
                  {hw * 2.0f, layout.wallHeight, 1.0f});
            Solid("EndWallBody", parent, {0.0f, 2.0f, cz}, {hw * 2.0f, 4.0f, 1.0f}, NavMeshSource::Kind::Obstacle,
                  kSolidLayer);
        }
    }
    return layout;
}

}  // namespace game
