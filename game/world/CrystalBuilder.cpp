#include "game/world/CrystalBuilder.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/TextResources.h"
#include "game/effects/HealthBarController.h"
#include "game/world/CollectableController.h"
#include "game/world/CollectablesManager.h"

namespace game {

using engine::GameObject;
using engine::MeshFactory;
using engine::MeshPtr;
using engine::Vector3;

namespace {

struct Gem {
    MeshPtr mesh;
    Vector3 pos;
    Vector3 euler;
};

// A kind's gems; the meshes are made once per kind and shared by all its crystals (one batch).
std::vector<Gem> GemsOf(const CrystalKindDef& k) {
    const float r = k.radius, h = k.height;
    const uint32_t seed = static_cast<uint32_t>(k.type) * 7919u + 13u;
    if (k.shape == "cluster") return {{MeshFactory::CrystalCluster(h, seed), {}, {}}};
    if (k.shape == "twin") {
        MeshPtr big = MeshFactory::Crystal(r, h, k.facets, seed);
        MeshPtr small = MeshFactory::Crystal(r * 0.7f, h * 0.7f, k.facets, seed + 1);
        return {{big, {-r * 0.35f, 0, 0}, {0, 0, 12}}, {small, {r * 0.55f, 0, 0.1f}, {0, 30, -22}}};
    }
    if (k.shape == "crown") {
        std::vector<Gem> gems{{MeshFactory::Crystal(r, h, k.facets, seed), {}, {}}};
        // Small points at the foot of the big one, leaning out like the tines of a crown; each a
        // little taller or shorter so the ring does not look stamped.
        MeshPtr small = MeshFactory::Crystal(r * 0.5f, h * 0.55f, k.facets, seed + 2);
        for (int i = 0; i < 5; ++i) {
            const float a = static_cast<float>(i) * 72.0f + 18.0f;
            const Vector3 dir = engine::Quaternion::Euler(0, a, 0) * Vector3::forward();
            gems.push_back({small, dir * (r * 0.8f), {28.0f + 6.0f * static_cast<float>(i % 2), a, 0}});
        }
        return gems;
    }
    if (k.shape == "fan") {
        // Three in a row, the middle one tallest, the outer two leaning away from it.
        MeshPtr big = MeshFactory::Crystal(r, h, k.facets, seed);
        MeshPtr side = MeshFactory::Crystal(r * 0.72f, h * 0.7f, k.facets, seed + 3);
        return {{big, {}, {0, 0, -4}}, {side, {-r * 0.95f, 0, 0.05f}, {0, 20, 26}}, {side, {r * 0.95f, 0, -0.05f}, {0, -15, -24}}};
    }
    if (k.shape == "spikes") {
        // A stout gem with three long, thin points leaning out round its foot, like ice.
        std::vector<Gem> gems{{MeshFactory::Crystal(r * 0.85f, h * 0.8f, k.facets, seed), {}, {}}};
        MeshPtr spike = MeshFactory::Crystal(r * 0.48f, h * 1.0f, k.facets, seed + 4);
        for (int i = 0; i < 3; ++i) {
            const float a = static_cast<float>(i) * 120.0f + 30.0f;
            const Vector3 dir = engine::Quaternion::Euler(0, a, 0) * Vector3::forward();
            gems.push_back({spike, dir * (r * 0.55f), {16.0f + 6.0f * static_cast<float>(i), a, 0}});
        }
        return gems;
    }
    return {{MeshFactory::Crystal(r, h, k.facets, seed), {}, {}}};
}

}  // namespace

engine::Prefab CrystalBuilder::CrystalPrefab(const CrystalKindDef& kind) {
    auto mat = std::make_shared<engine::Material>(kind.colour);
    mat->name = std::string("Crystal ") + std::string(EnumNames<CollectableType>::Name(kind.type));
    mat->emission = kind.glow;
    // A light rim reads as a glassy edge from the phone camera; much more and the facets wash out.
    mat->SetFloat("_Rim", 0.5f);
    std::vector<Gem> gems = GemsOf(kind);
    const float footprint = Footprint(kind);
    const float height = kind.height;

    engine::Prefab p;
    p.name = std::string(EnumNames<CollectableType>::Name(kind.type));
    p.build = [gems, mat, footprint, height](GameObject& root) {
        root.setLayer(TextResources::LAYER_COLLECTABLE);
        GameObject* model = GameObject::Create("Model", root.transform());
        model->setLayer(TextResources::LAYER_COLLECTABLE);
        for (const Gem& g : gems) {
            GameObject* piece = GameObject::Create("Gem", model->transform());
            piece->setLayer(TextResources::LAYER_COLLECTABLE);
            piece->transform()->setLocalPosition(g.pos);
            piece->transform()->setLocalEulerAngles(g.euler);
            auto* r = piece->AddComponent<engine::MeshRenderer>(g.mesh, mat);
            // One soft shadow under the crystal, from its first (largest) gem, so it stands on the
            // ground; sized from the gem's bounds, it shrinks as strikes shrink the crystal.
            r->castShadow = &g == &gems.front();
        }
        root.AddComponent<engine::BoxCollider>(Vector3(footprint, height, footprint))->setCenter({0, height * 0.5f, 0});
        root.AddComponent<CollectableController>();
        root.AddComponent<HealthBarController>();
    };
    return p;
}

float CrystalBuilder::Footprint(const CrystalKindDef& kind) {
    if (kind.shape == "crown" || kind.shape == "fan") return kind.radius * 3.0f;
    if (kind.shape == "spikes") return kind.radius * 2.6f;
    return kind.radius * 2.2f;
}

CollectablesManager* CrystalBuilder::BuildManager(engine::Transform* parent, const CrystalsDef& def) {
    auto* manager = GameObject::Create("CollectablesManager", parent)->AddComponent<CollectablesManager>();
    for (const CrystalKindDef& kind : def.kinds) {
        CollectableModel base;
        base.collectableType = kind.type;
        base.baseHP = kind.baseHP;
        base.respawnTime = kind.respawnTime;
        base.canRespawn = kind.canRespawn;
        base.prefab = std::make_shared<const engine::Prefab>(CrystalPrefab(kind));
        manager->baseCollectableModels.push_back(base);
    }
    return manager;
}

}  // namespace game
