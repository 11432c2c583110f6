/*
 * Turns gold definitions into scene objects in two stages. Building the manager makes one prefab
 * per listed kind and stores it among the manager's base models; no pickup is instantiated until
 * the manager's start routine copies those prefabs into its pools. A prefab here is a build
 * function run for each copy, which puts the trigger and controller on the root and a scaled,
 * spinning model below it. The base models must therefore be filled before the manager's start
 * step, and the magnet's sphere must exist before the magnet is attached.
 */
#include "game/world/GoldBuilder.h"

#include <memory>

#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/TextResources.h"
#include "game/effects/SpinObj.h"
#include "game/world/DroppedGoldController.h"
#include "game/world/GoldManager.h"
#include "game/world/MagnetCoinCollector.h"

namespace game {

using engine::GameObject;
using engine::MeshFactory;
using engine::MeshPtr;
using engine::Vector3;

namespace {

struct Part {
    MeshPtr mesh;
    Vector3 pos;
    Vector3 euler;
    bool trim = false;  // drawn in the darker trim colour
};

// The parts of a kind's shape, about 0.6 units across before the kind's size; meshes shared per kind.
std::vector<Part> ShapeOf(GoldType type) {
    // Built on the first call and kept for the whole run, so every prefab and every pooled copy
    // draws from the same few meshes.
    static const MeshPtr coin = MeshFactory::Coin(0.3f, 0.08f);
    static const MeshPtr disc = MeshFactory::Cylinder(0.28f, 0.09f, 20);
    static const MeshPtr pouch = MeshFactory::Sphere(0.3f, 16, 12);
    static const MeshPtr tie = MeshFactory::Cone(0.14f, 0.22f, 12);
    static const MeshPtr bag = MeshFactory::Sphere(0.4f, 18, 12);
    static const MeshPtr neck = MeshFactory::Cylinder(0.12f, 0.16f, 12);
    static const MeshPtr safe = MeshFactory::Box({0.62f, 0.62f, 0.56f});
    static const MeshPtr dial = MeshFactory::Cylinder(0.12f, 0.06f, 16);
    static const MeshPtr door = MeshFactory::Box({0.46f, 0.46f, 0.04f});
    switch (type) {
        case GoldType::Coin: return {{coin, {0, 0.3f, 0}, {}}};
        case GoldType::Stack:
            // Disc centres rise in steps of 0.1, from 0.05 to 0.35, each shifted sideways by at
            // most 0.03 so the edges do not line up.
            return {{disc, {0, 0.05f, 0}, {}}, {disc, {0.03f, 0.15f, 0.02f}, {}}, {disc, {-0.02f, 0.25f, 0.0f}, {}},
                    {disc, {0.01f, 0.35f, -0.02f}, {}}};
        case GoldType::Pouch: return {{pouch, {0, 0.28f, 0}, {}, true}, {tie, {0, 0.6f, 0}, {}, true}, {coin, {0, 0.42f, 0.22f}, {}}};
        case GoldType::Bag: return {{bag, {0, 0.38f, 0}, {}, true}, {neck, {0, 0.82f, 0}, {}, true}, {coin, {0, 0.5f, 0.32f}, {}}};
        // A light body with a darker door and a bright dial: it reads as a safe, not a stone, at phone size.
        case GoldType::Safe:
            return {{safe, {0, 0.31f, 0}, {}}, {door, {0, 0.31f, 0.29f}, {}, true}, {dial, {0, 0.31f, 0.33f}, {90, 0, 0}}};
    }
    // Reached only for a value outside the enum: with no parts, the pickup gets its trigger and
    // controller but nothing to draw.
    return {};
}

}  // namespace

engine::Prefab GoldBuilder::PickupPrefab(const GoldKindDef& kind, const GoldDef& def) {
    auto gold = std::make_shared<engine::Material>(kind.colour);
    gold->name = std::string("Gold ") + std::string(EnumNames<GoldType>::Name(kind.type));
    gold->emission = kind.glow;
    auto trim = std::make_shared<engine::Material>(kind.colour * 0.55f);
    trim->name = gold->name + " trim";
    // Set outright, so the trim's opacity does not depend on what the 0.55 scaling did to alpha.
    trim->color.a = 1.0f;
    std::vector<Part> parts = ShapeOf(kind.type);

    engine::Prefab p;
    p.name = std::string("Gold") + std::string(EnumNames<GoldType>::Name(kind.type));
    // Captured by value: the function holds its own part list and settings and shares ownership of
    // both materials, so the prefab can outlive the GoldDef it came from. Copies of a kind share
    // its two materials, so changing one recolours them all.
    p.build = [parts, gold, trim, kind, def](GameObject& root) {
        root.setLayer(TextResources::LAYER_GOLD);
        GameObject* model = GameObject::Create("Model", root.transform());
        model->setLayer(TextResources::LAYER_GOLD);
        // Only the model is scaled, so a kind's size changes its look and not its reach: at size 2
        // the trigger on the root still has def.pickupRadius.
        model->transform()->setLocalScale(Vector3::one() * kind.size);
        for (const Part& part : parts) {
            GameObject* piece = GameObject::Create("Piece", model->transform());
            piece->setLayer(TextResources::LAYER_GOLD);
            piece->transform()->setLocalPosition(part.pos);
            piece->transform()->setLocalEulerAngles(part.euler);
            auto* r = piece->AddComponent<engine::MeshRenderer>(part.mesh, part.trim ? trim : gold);
            // Compares addresses, so the loop must go by reference; the part that ShapeOf lists
            // first is the one that casts.
            r->castShadow = &part == &parts.front();  // one soft shadow under the whole pickup
        }
        auto* trigger = root.AddComponent<engine::SphereCollider>(def.pickupRadius);
        trigger->setIsTrigger(true);
        // Raised by its own radius, so the sphere rests on the root's origin: a radius of 0.45
        // spans y 0 to 0.9.
        trigger->setCenter({0, def.pickupRadius, 0});
        auto* c = root.AddComponent<DroppedGoldController>();
        c->dropAnimSpeed = def.dropAnimSpeed;
        c->dropRadius = def.dropRadius;
        c->dropCurveHeight = def.dropCurveHeight;
        c->autoCollectAnimationSpeed = def.autoCollectAnimationSpeed;
        c->rotationDir = def.rotationDir;
        c->rotationSpeed = def.rotationSpeed;
        auto* spin = model->AddComponent<SpinObj>();
        spin->direction = Vector3::up();
        spin->spinSpeed = def.spinSpeed;
    };
    return p;
}

GoldManager* GoldBuilder::BuildManager(engine::Transform* parent, const GoldDef& def) {
    GameObject* go = GameObject::Create("GoldManager", parent);
    auto* manager = go->AddComponent<GoldManager>();
    manager->shouldAutoCollect = def.autoCollect;
    for (const GoldKindDef& kind : def.kinds) {
        GoldModel base;
        base.goldType = kind.type;
        base.goldValue = kind.value;
        base.prefab = std::make_shared<const engine::Prefab>(PickupPrefab(kind, def));
        manager->baseGoldModels.push_back(base);
    }
    return manager;
}

MagnetCoinCollector* GoldBuilder::AttachMagnet(GameObject* magnetObj, const GoldDef& def) {
    if (!magnetObj) return nullptr;
    auto* magnet = magnetObj->AddComponent<MagnetCoinCollector>();
    magnet->baseRadius = def.baseRadius;
    // Added per level, not multiplied: with the GoldDef defaults, level 2 gives 3.0 + 1.25 x 2 =
    // 5.5.
    magnet->radiusMultiplier = def.radiusMultiplier;
    // Looked up once, here. Without a sphere the magnet is still returned, but its start step logs
    // an error and stops before subscribing to upgrades.
    magnet->magnetTriggerColl = magnetObj->GetComponent<engine::SphereCollider>();
    return magnet;
}

}  // namespace game
