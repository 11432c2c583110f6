// SceneContext: what the features of the game scene share while it is being built — the content,
// the interface canvas and HUD, the world's layout, and the player and camera once they exist.
// A feature's build step reads what earlier features put here and adds its own; the context lives
// for one build of the scene (the objects it points at belong to the scene).
#pragma once
#include "engine/core/Scene.h"
#include "game/content/ContentDefs.h"
#include "game/scenes/InterfaceBuilder.h"
#include "game/world/WorldBuilder.h"

namespace game {

class CameraController;
class PlayerCharacterController;

struct SceneContext {
    engine::Scene* scene = nullptr;
    const ContentDefs* content = nullptr;  // the checked designer data (never null during a build)
    InterfaceHandles hud;                  // canvas, panels and HUD labels (from the interface feature)
    engine::Transform* worldRoot = nullptr;
    WorldLayout world;                     // where each section lies (from the world feature)
    PlayerCharacterController* player = nullptr;
    CameraController* camera = nullptr;
};

}  // namespace game
