// Effects: the pooled effects and the typewriter (EffectsFactory), and their part of the dump.
#include "game/content/ContentDefs.h"
#include "game/effects/EffectsDump.h"
#include "game/effects/EffectsFactory.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"

namespace game {

namespace {
void Load(const ContentNode& effects, ContentDefs& out) { out.Set(LoadEffectsContent(effects)); }

void Build(SceneContext& ctx) {
    const EffectsContent& content = ctx.content->Get<EffectsContent>();
    BuildTextWriting(nullptr, content.delayBetweenCharacters);
    BuildEffects(nullptr, content);
}
}  // namespace

const Feature& EffectsFeature() {
    static const Feature f{.name = "effects", .contentFile = "effects", .load = &Load, .build = &Build, .dump = &DumpEffects};
    return f;
}

}  // namespace game
