/*
 * Reads the egg content in one pass into an EggsDef that starts out with its default values. Each
 * read hands over the current field value and the allowed bounds, so the defaults live in the
 * structs alone. Whether a section really exists is left to EggBuilder, which knows the world.
 */
#include "game/world/EggContent.h"

#include "game/content/ContentNode.h"

namespace game {

EggsDef EggContent::Read(const ContentNode& eggs) {
    EggsDef def;
    def.eggSize = eggs.Float("eggSize", def.eggSize, 0.2f, 4.0f);
    if (const ContentNode p = eggs["platform"]; p.present() && p.ExpectObject()) {
        EggPlatformDef& d = def.platform;
        // Set only once the node is known to be an object; otherwise it stays false and
        // BuildPlatform makes nothing.
        d.present = true;
        d.section = p.Int("section", d.section, 0, 63);
        d.x = p.Float("x", d.x, -100.0f, 100.0f);
        d.z = p.Float("z", d.z, 0.0f, 1000.0f);
        d.tier = p.Enum("tier", d.tier, "pet tier");
        d.baseWaitTime = p.Float("baseWaitTime", d.baseWaitTime, 0.0f, 1440.0f);
        d.timeMultiplier = p.Float("timeMultiplier", d.timeMultiplier, 0.0f, 1440.0f);
        d.maxWaitTime = p.Float("maxWaitTime", d.maxWaitTime, 1.0f, 1440.0f);
        if (const ContentNode t = p["texts"]; t.present() && t.ExpectObject()) {
            d.texts.available = t.String("available", d.texts.available, 64);
            d.texts.waiting = t.String("waiting", d.texts.waiting, 64);
            d.texts.minutes = t.String("minutes", d.texts.minutes, 32);
            d.texts.minute = t.String("minute", d.texts.minute, 32);
        }
    }
    // One entry per section, in section order: {"eggs": [...]}; an egg's place in its list is its
    // saved lootableID, so eggs are only ever added at the end.
    const size_t n = eggs.List("scattered", 64);
    for (size_t i = 0; i < n; ++i) {
        const ContentNode s = eggs["scattered"][i];
        std::vector<ScatteredEggDef> list;
        if (s.ExpectObject()) {
            const size_t m = s.List("eggs", 64);
            for (size_t j = 0; j < m; ++j) {
                const ContentNode e = s["eggs"][j];
                if (!e.ExpectObject()) continue;
                ScatteredEggDef egg;
                egg.x = e.Float("x", egg.x, -100.0f, 100.0f);
                egg.z = e.Float("z", egg.z, 0.0f, 1000.0f);
                egg.tier = e.Enum("tier", egg.tier, "pet tier");
                list.push_back(egg);
            }
        }
        // Added even when the entry is not an object or has no eggs. Position in this list is the
        // section number, so leaving out entry 2 would hand the eggs of section 3 to section 2.
        def.sections.push_back(std::move(list));
    }
    return def;
}

}  // namespace game
