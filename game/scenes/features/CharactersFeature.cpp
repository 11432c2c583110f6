// The characters: the player, the camera rig following it (with the HUD's countdown label) and the
// path guide line, and the player and camera in the dump.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/CameraController.h"
#include "game/characters/CharacterDump.h"
#include "game/characters/CharacterFactory.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/content/ContentReader.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/world/FallRecoveryController.h"

namespace game {

namespace {
void Build(SceneContext& ctx) {
    ContentReader settings("settings");
    ctx.player = CharacterFactory::BuildPlayer(ctx.worldRoot, settings);
    if (ctx.player) ctx.player->gameObject()->AddComponent<FallRecoveryController>()->killHeight = ctx.world.killHeight;
    ctx.camera = CharacterFactory::BuildCameraRig(nullptr, settings, ctx.player ? ctx.player->transform() : nullptr,
                                                  ctx.hud.countDownText);
    CharacterFactory::BuildPathLine(ctx.worldRoot, settings);
}
}  // namespace

const Feature& CharactersFeature() {
    static const Feature f{.name = "characters", .contentFile = "settings", .build = &Build, .dump = &DumpCharacters};
    return f;
}

}  // namespace game
