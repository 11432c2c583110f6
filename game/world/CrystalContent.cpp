/*
 * Reads the crystal kinds first and then the sections, because a section starts from the look of
 * the kind it names. Values are given their allowed ranges as they are read, and reading carries
 * on past a bad entry. A kind that is repeated or has no type is dropped, whereas a section keeps
 * its place even when its entry is unusable.
 */
#include "game/world/CrystalContent.h"

#include "game/content/ContentNode.h"

namespace game {

namespace {

// The keys of a crystal's look, over the values `look` holds.
void ReadLook(const ContentNode& n, CrystalKindDef& look) {
    look.shape = n.Choice("shape", look.shape, {"cluster", "spire", "twin", "crown", "fan", "spikes"}, "crystal shape");
    look.facets = n.Int("facets", look.facets, 3, 12);
    look.radius = n.Float("radius", look.radius, 0.1f, 3.0f);
    look.height = n.Float("height", look.height, 0.2f, 6.0f);
    look.colour = n.Colour("colour", look.colour);
    look.glow = n.Colour("glow", look.glow);
}

}  // namespace

CrystalsDef CrystalContent::Read(const ContentNode& crystals) {
    CrystalsDef def;
    bool seen[kCollectableTypeCount] = {};
    if (crystals.Require("kinds")) {
        const size_t n = crystals.List("kinds", kCollectableTypeCount);
        for (size_t i = 0; i < n; ++i) {
            const ContentNode k = crystals["kinds"][i];
            if (!k.ExpectObject() || !k.Require("type")) continue;
            CrystalKindDef kind;
            kind.type = k.Enum("type", kind.type, "crystal type");
            kind.baseHP = k.Int("baseHP", kind.baseHP, 1, 1000000000);
            kind.respawnTime = k.Float("respawnTime", kind.respawnTime, 0.0f, 10.0f);
            kind.canRespawn = k.Bool("canRespawn", kind.canRespawn);
            ReadLook(k, kind);
            const auto t = static_cast<size_t>(kind.type);
            // Tested after the other keys are read, so those of a repeated kind are checked too;
            // the first entry wins. Indexing by value relies on the types running 0..3.
            if (seen[t]) {
                k.Report("type", "names a kind that is already listed");
                continue;
            }
            seen[t] = true;
            def.kinds.push_back(kind);
        }
    }
    const size_t n = crystals.List("sections", CrystalsDef::kMaxSections);
    for (size_t i = 0; i < n; ++i) {
        const ContentNode s = crystals["sections"][i];
        CrystalSectionDef sec;
        if (s.ExpectObject()) {
            sec.type = s.Enum("type", sec.type, "crystal type");
            // Only a type that is present is questioned; a section without one keeps the default
            // GoldCrystal.
            if (s["type"].present() && !seen[static_cast<size_t>(sec.type)])
                s.Report("type", "names a crystal kind that \"kinds\" does not define");
            // The defaults, 0 here and -1 for the respawn time, lie outside the accepted ranges,
            // so a valid written value cannot be mistaken for "keep the kind's".
            sec.baseHP = s.Int("baseHP", sec.baseHP, 1, 1000000000);
            sec.respawnTime = s.Float("respawnTime", sec.respawnTime, 0.0f, 10.0f);
            for (const CrystalKindDef& k : def.kinds)
                if (k.type == sec.type) sec.look = k;
            // When no kind matched, the look is still the default one, so its type is made to
            // agree with the section's.
            sec.look.type = sec.type;
            if (s["look"].present() && s["look"].ExpectObject()) {
                // Goes over the copy made above: a look giving just a colour keeps the kind's
                // shape and size.
                ReadLook(s["look"], sec.look);
                sec.ownLook = true;
            }
            const size_t points = s.List("spawnPoints", CrystalsDef::kMaxSpawnPoints);
            for (size_t p = 0; p < points; ++p) {
                const ContentNode pt = s["spawnPoints"][p];
                float x = 0, z = 0;
                if (!pt.isArray() || pt.value()->size() != 2) {
                    pt.WrongType("[x, z]");
                    continue;
                }
                // A point needs both numbers. A bad one is left out and later ones move up: if the
                // second of three fails, the third gets index 1.
                if (pt[0].AsFloat(x, -1000.0f, 1000.0f) && pt[1].AsFloat(z, -1000.0f, 1000.0f)) sec.spawnPoints.push_back({x, z});
            }
        }
        // Pushed even when the entry is not an object, so later sections keep their index in world
        // order.
        def.sections.push_back(sec);
    }
    return def;
}

}  // namespace game
