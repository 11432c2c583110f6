#include "game/scenes/GameSceneBuilder.h"

#include "game/scenes/FeatureList.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/SceneContext.h"

namespace game {

void GameSceneBuilder::Build(engine::Scene& scene) {
    SceneContext ctx;
    ctx.scene = &scene;
    ctx.content = &GameContent::defs();
    for (const Feature* f : FeatureList::All())
        if (f->build) f->build(ctx);
    for (const Feature* f : FeatureList::All())
        if (f->connect) f->connect(ctx);
}

}  // namespace game
