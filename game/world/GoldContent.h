// GoldContent: the designers' gold (content/gold.json) as a plain GoldDef — the pickup kinds with
// their values and looks, the pickups' drop arc and flight, and the magnet sphere — checked on load.
#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/world/GoldType.h"

namespace game {

class ContentNode;

struct GoldKindDef {
    GoldType type = GoldType::Coin;
    float value = 1.0f;  // money per pickup
    engine::Color colour = engine::Color::Hex(0xffd23f);
    engine::Color glow = engine::Color::Hex(0x402a00);
    float size = 1.0f;  // scale of the kind's shape
};

struct GoldDef {
    std::vector<GoldKindDef> kinds;  // each kind at most once, in file order
    bool autoCollect = false;
    float dropAnimSpeed = 1.0f;
    float dropRadius = 5.0f;
    float dropCurveHeight = 3.0f;
    float autoCollectAnimationSpeed = 10.0f;
    engine::Vector3 rotationDir;
    float rotationSpeed = 10.0f;
    float spinSpeed = 180.0f;      // degrees per second a lying pickup turns (looks only)
    float pickupRadius = 0.45f;    // the pickup's trigger
    float baseRadius = 3.0f;       // magnet radius at upgrade level 0
    float radiusMultiplier = 1.25f;
};

struct GoldContent {
    static GoldDef Read(const ContentNode& gold);
};

}  // namespace game
