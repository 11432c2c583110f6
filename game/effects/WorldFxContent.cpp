/*
 * Reads the designer file over the defaults of WorldFxDef: each value is read with its current one
 * as the fallback, so a missing section changes nothing. Gradient keys are checked one at a time,
 * and a bad key is dropped without losing the others.
 */
#include "game/effects/WorldFxContent.h"

#include "game/content/ContentNode.h"

namespace game {

namespace {
void ReadSpinBob(const ContentNode& n, SpinBobDef& def) {
    if (!n.present() || !n.ExpectObject()) return;
    def.spinSpeed = n.Float("spinSpeed", def.spinSpeed, 0.0f, 720.0f);
    def.bobHeight = n.Float("bobHeight", def.bobHeight, 0.0f, 1.0f);
    def.bobPeriod = n.Float("bobPeriod", def.bobPeriod, 0.05f, 20.0f);
}
}  // namespace

WorldFxDef WorldFxContent::Read(const ContentNode& file) {
    WorldFxDef def;
    if (const ContentNode h = file["healthBars"]; h.present() && h.ExpectObject()) {
        def.healthBarPool = h.Int("pool", def.healthBarPool, 1, 64);
        def.healthBarHeight = h.Float("height", def.healthBarHeight, 0.0f, 10.0f);
        def.levelText = h.String("levelText", def.levelText, 64);
        const size_t n = h.List("gradient", kMaxGradientKeys);
        // Below the smallest permitted time, so the first key passes. Equal times pass too: of 0,
        // 0.6, 0.4 and 1, the third is reported and skipped, and 1 is then compared with 0.6.
        float last = -1.0f;
        for (size_t i = 0; i < n; ++i) {
            const ContentNode k = h["gradient"][i];
            if (!k.ExpectObject() || !k.Require("time") || !k.Require("colour")) continue;
            engine::Gradient::Key key;
            key.time = k.Float("time", 0.0f, 0.0f, 1.0f);
            key.color = k.Colour("colour", key.color);
            if (key.time < last) {
                k.Report("time", "must not be before the previous key's");
                continue;
            }
            last = key.time;
            def.healthBarGradient.keys.push_back(key);
        }
    }
    // Covers a missing section as well as a list whose keys were all rejected.
    if (def.healthBarGradient.keys.empty())
        def.healthBarGradient.keys = {{0.0f, engine::Color::red()}, {1.0f, engine::Color::green()}};
    ReadSpinBob(file["eggs"], def.eggs);
    ReadSpinBob(file["shopEmblems"], def.shopEmblems);
    return def;
}

}  // namespace game
