// GoldBuilder: puts the gold into the game scene from a GoldDef — the "GoldManager" object with one
// pickup template per kind (each kind its own shape: a coin, a stack, a pouch, a bag, a safe), and
// the magnet on the player's sphere.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/SphereCollider.h"
#include "game/world/GoldContent.h"

namespace game {

class GoldManager;
class MagnetCoinCollector;

struct GoldBuilder {
    // The manager under `parent` (the scene root when null); its pools fill from its start step on.
    static GoldManager* BuildManager(engine::Transform* parent, const GoldDef& def);
    // The pickup template of one kind (its root carries the DroppedGoldController and the trigger).
    static engine::Prefab PickupPrefab(const GoldKindDef& kind, const GoldDef& def);
    // The magnet on the player's sphere; null (logged by the magnet's start step) without a sphere.
    static MagnetCoinCollector* AttachMagnet(engine::GameObject* magnetObj, const GoldDef& def);
};

}  // namespace game
