/*
 * Fills a GoldDef from the parsed gold content, starting from the struct's defaults so that absent
 * blocks leave usable values. The pickup and magnet blocks are optional, while the list of kinds
 * is required and read entry by entry; a bad entry is dropped without stopping the rest.
 */
#include "game/world/GoldContent.h"

#include "game/content/ContentNode.h"

namespace game {

GoldDef GoldContent::Read(const ContentNode& gold) {
    GoldDef def;
    def.autoCollect = gold.Bool("autoCollect", def.autoCollect);
    // The block is skipped when it is absent or not an object, and the defaults then stand.
    if (const ContentNode p = gold["pickup"]; p.present() && p.ExpectObject()) {
        def.dropAnimSpeed = p.Float("dropAnimSpeed", def.dropAnimSpeed, 0.05f, 100.0f);
        def.dropRadius = p.Float("dropRadius", def.dropRadius, 1.0f, 10.0f);
        def.dropCurveHeight = p.Float("dropCurveHeight", def.dropCurveHeight, 0.1f, 5.0f);
        def.autoCollectAnimationSpeed = p.Float("autoCollectAnimationSpeed", def.autoCollectAnimationSpeed, 0.1f, 1000.0f);
        def.rotationDir = p.Vec3("rotationDir", def.rotationDir, 1.0f);
        def.rotationSpeed = p.Float("rotationSpeed", def.rotationSpeed, 0.0f, 3600.0f);
        def.spinSpeed = p.Float("spinSpeed", def.spinSpeed, 0.0f, 3600.0f);
        def.pickupRadius = p.Float("pickupRadius", def.pickupRadius, 0.05f, 5.0f);
    }
    if (const ContentNode m = gold["magnet"]; m.present() && m.ExpectObject()) {
        def.baseRadius = m.Float("baseRadius", def.baseRadius, 1.0f, 5.0f);
        def.radiusMultiplier = m.Float("radiusMultiplier", def.radiusMultiplier, 1.0f, 1.5f);
    }
    if (gold.Require("kinds")) {
        bool seen[kGoldTypeCount] = {};
        const size_t n = gold.List("kinds", kGoldTypeCount);
        for (size_t i = 0; i < n; ++i) {
            const ContentNode k = gold["kinds"][i];
            if (!k.ExpectObject()) continue;
            GoldKindDef kind;
            // An entry without a type is dropped; read on, it would pass for the default kind,
            // Coin.
            if (!k.Require("type")) continue;
            kind.type = k.Enum("type", kind.type, "gold type");
            kind.value = k.Float("value", kind.value, 1.0f, 100.0f);
            kind.colour = k.Colour("colour", kind.colour);
            kind.glow = k.Colour("glow", kind.glow);
            kind.size = k.Float("size", kind.size, 0.1f, 5.0f);
            const auto t = static_cast<size_t>(kind.type);
            // The first entry of a kind wins: after a Coin worth 1, a second Coin worth 5 is
            // reported and left out. GoldManager keeps its pools by kind, so a second entry's pool
            // would replace the first.
            if (seen[t]) {
                k.Report("type", "names a kind that is already listed");
                continue;
            }
            seen[t] = true;
            def.kinds.push_back(kind);
        }
    }
    return def;
}

}  // namespace game
