#include "game/scenes/StartupSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "game/content/ContentReader.h"
#include "game/session/SessionManager.h"

namespace game {

void StartupSceneBuilder::Build(engine::Scene&) {
    // The session manager marks itself to survive the load of the game scene in its creation step.
    engine::GameObject* go = engine::GameObject::Create("SessionManager");
    SessionManager* session = go->AddComponent<SessionManager>();
    session->Configure(ContentReader("settings"));
}

}  // namespace game
