#include "game/scenes/GameSceneBuilder.h"

#include "engine/platform/Application.h"
#include "game/scenes/FeatureList.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/SceneContext.h"

namespace game {

void GameSceneBuilder::Build(engine::Scene& scene) {
    // The game checks its content at start; anything else building the scene (tests) loads it here.
    if (!GameContent::loaded()) GameContent::Load(engine::Application::contentPath()).LogAll();
    SceneContext ctx;
    ctx.scene = &scene;
    ctx.content = &GameContent::defs();
    for (const Feature* f : FeatureList::All())
        if (f->build) f->build(ctx);
    for (const Feature* f : FeatureList::All())
        if (f->connect) f->connect(ctx);
}

}  // namespace game
