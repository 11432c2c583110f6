// The characters: the player (put back at its start if it ever falls out of the world), the camera
// rig following it (with the HUD's countdown label) and the path guide line, and the player and
// camera in the dump.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/CameraController.h"
#include "game/characters/CharacterDump.h"
#include "game/characters/CharacterFactory.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/content/ContentDefs.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/world/FallRecoveryController.h"

namespace game {

namespace {
void Load(const ContentNode& settings, ContentDefs& out) { out.Set(CharacterContent::Read(settings)); }

void Build(SceneContext& ctx) {
    const CharactersDef& d = ctx.content->Get<CharactersDef>();
    ctx.player = CharacterFactory::BuildPlayer(ctx.worldRoot, d.player);
    if (ctx.player) ctx.player->gameObject()->AddComponent<FallRecoveryController>()->killHeight = ctx.world.killHeight;
    ctx.camera = CharacterFactory::BuildCameraRig(nullptr, d.camera, ctx.player ? ctx.player->transform() : nullptr,
                                                  ctx.hud.countDownText);
    CharacterFactory::BuildPathLine(ctx.worldRoot, d.pathLine);
}
}  // namespace

const Feature& CharactersFeature() {
    static const Feature f{
        .name = "characters", .contentFile = "settings", .load = &Load, .build = &Build, .dump = &DumpCharacters};
    return f;
}

}  // namespace game
