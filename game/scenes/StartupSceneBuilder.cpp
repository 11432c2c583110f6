#include "game/scenes/StartupSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/routines/Routine.h"

namespace game {

namespace {
// Stand-in until the session manager lands: loads the game scene after a second.
class Bootstrap : public engine::Component {
public:
    void Start() override { StartCoroutine(Load()); }
    engine::Routine Load() {
        co_await engine::WaitForSeconds(1.0f);
        engine::SceneManager::LoadScene(1);
    }
};
}  // namespace

void StartupSceneBuilder::Build(engine::Scene&) {
    engine::GameObject* go = engine::GameObject::Create("SessionManager");
    go->AddComponent<Bootstrap>();
    engine::SceneManager::DontDestroyOnLoad(go);
}

}  // namespace game
