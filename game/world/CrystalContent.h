// CrystalContent: the designers' crystals (content/crystals.json) as a plain CrystalsDef — each kind's
// hit points, respawn time and look, and each section's kind and spawn points — checked on load.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/world/CollectableType.h"

namespace game {

class ContentNode;

struct CrystalKindDef {
    CollectableType type = CollectableType::GoldCrystal;
    int32_t baseHP = 100;
    float respawnTime = 3.0f;
    bool canRespawn = true;
    // Look: "cluster" (several points on one base), "spire" (one tall gem), "twin" (two leaning gems),
    // "crown" (a tall gem in a ring of small ones), "fan" (three gems in a row, leaning apart) or
    // "spikes" (a gem with three long points leaning out round it); facets, size and colours.
    std::string shape = "spire";
    int32_t facets = 6;
    float radius = 0.4f;
    float height = 1.2f;
    engine::Color colour = engine::Color::Hex(0xffd23f);
    engine::Color glow = engine::Color::Hex(0x503a00);
};

struct CrystalSectionDef {
    CollectableType type = CollectableType::GoldCrystal;
    // Override the kind's values for this section (hit points and respawn times grow with the
    // sections while kinds repeat); 0 / below 0 keep the kind's.
    int32_t baseHP = 0;
    float respawnTime = -1.0f;
    std::vector<engine::Vector2> spawnPoints;  // (x, z) from the section's centre, in spawn order
    // How the section's crystals look: the kind's look, with what the section's "look" sets over it,
    // so sections sharing a kind still read apart. `ownLook`: the section sets one.
    CrystalKindDef look;
    bool ownLook = false;
};

struct CrystalsDef {
    static constexpr int kMaxSections = 64;
    static constexpr int kMaxSpawnPoints = 64;
    std::vector<CrystalKindDef> kinds;        // each kind at most once
    std::vector<CrystalSectionDef> sections;  // in world order
};

struct CrystalContent {
    static CrystalsDef Read(const ContentNode& crystals);
};

}  // namespace game
