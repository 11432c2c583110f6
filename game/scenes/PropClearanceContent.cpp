/*
 * Gathers the world, crystal, egg and shop definitions into one list of circles, plus the width
 * the player needs to pass between things. Every spot is stored relative to its section's centre:
 * eggs and pads go through fromStart, which shifts them, while crystal points are copied as they
 * are. Entries for a section the world does not have are left out on both paths, without a report.
 */
#include "game/scenes/PropClearanceContent.h"

#include <cmath>

#include "game/characters/CharacterContent.h"
#include "game/content/ContentDefs.h"
#include "game/ui/ShopsContent.h"
#include "game/world/CrystalBuilder.h"
#include "game/world/CrystalContent.h"
#include "game/world/EggBuilder.h"
#include "game/world/EggContent.h"
#include "game/world/WorldContent.h"

namespace game {

PropClearance PropClearanceContent::From(const ContentDefs& content) {
    PropClearance c;
    const WorldDef& world = content.Get<WorldDef>();
    // The capsule's full width plus the margin: a radius of 0.5 and a clearance of 0.4 give 1.4.
    c.passage = 2.0f * content.Get<CharactersDef>().player.capsuleRadius + world.propClearance;
    const auto sections = static_cast<int32_t>(world.sections.size());
    // Eggs and pads are placed from a section's start, crystals from its centre.
    auto fromStart = [&](int32_t section, float x, float z, float radius) {
        // Must come before the lookup below, which indexes the sections directly.
        if (section < 0 || section >= sections) return;
        const float half = world.sections[static_cast<size_t>(section)].length * 0.5f;
        // In a section 40 long, a z of 5 from the start becomes -15 from the centre.
        c.spots.push_back({section, x, z - half, radius, false});
    };

    const CrystalsDef& crystals = content.Get<CrystalsDef>();
    for (size_t s = 0; s < crystals.sections.size() && static_cast<int32_t>(s) < sections; ++s) {
        const CrystalSectionDef& sec = crystals.sections[s];
        // A footprint of 2 grows to 3, whose half diagonal is about 2.12.
        const float footprint = CrystalBuilder::Footprint(sec.look);
        // The crystal's square body, grown and turned any way: the circle round its corners.
        const float radius = footprint * kCrystalGrowth * std::sqrt(0.5f);
        for (const engine::Vector2& p : sec.spawnPoints) c.spots.push_back({static_cast<int32_t>(s), p.x, p.y, radius, true});
    }

    const EggsDef& eggs = content.Get<EggsDef>();
    if (eggs.platform.present) fromStart(eggs.platform.section, eggs.platform.x, eggs.platform.z, EggBuilder::kPlatformRadius);
    for (size_t s = 0; s < eggs.sections.size(); ++s)
        for (const ScatteredEggDef& e : eggs.sections[s]) fromStart(static_cast<int32_t>(s), e.x, e.z, 0.7f * eggs.eggSize);

    const ShopsDef& shops = content.Get<ShopsDef>();
    for (const ShopZoneDef& z : shops.zones) fromStart(z.section, z.x, z.z, shops.padRadius);
    return c;
}

}  // namespace game
