// Effects: the pooled effects and the typewriter (EffectsFactory), and their part of the dump.
#include "game/effects/EffectsDump.h"
#include "game/effects/EffectsFactory.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"

namespace game {

namespace {
void Build(SceneContext&) { BuildEffects(nullptr); }
}  // namespace

const Feature& EffectsFeature() {
    static const Feature f{.name = "effects", .contentFile = "effects", .build = &Build, .dump = &DumpEffects};
    return f;
}

}  // namespace game
