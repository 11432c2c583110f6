/*
 * Drives the play state and asks for the matching panel through one shared action. Starting play
 * requests its panel at once, while losing and winning change the state immediately and leave the
 * panel to a delayed call. Each transition checks the current state first, so repeated calls do
 * nothing.
 */
#include "game/core/GameManager.h"

#include "engine/math/Mathf.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/PanelType.h"

namespace game {

namespace {
void ShowPanel(PanelType type) { GameManager::panelRequested().Invoke(type); }
}  // namespace

void GameManager::Awake() {
    if (deleteData_) engine::PlayerPrefs::DeleteAll();
}

void GameManager::Init() {
    persistOnSceneLoad = false;
    MonoSingleton::Init();
}

void GameManager::Start() { StartGame(); }

void GameManager::StartGame() {
    if (gameState_ == GameState::Started) return;
    gameState_ = GameState::Started;
    ShowPanel(PanelType::GamePlay);
}

void GameManager::GameOver() {
    // Only the first ending counts: after GameOver the state is no longer Started, so a
    // GameFinished call in the same frame is ignored, and the reverse holds too.
    if (gameState_ != GameState::Started) return;
    gameState_ = GameState::GameOver;
    Invoke("ShowGameOverUI", &GameManager::ShowGameOverUI, gameOverUIDelay_);
}

void GameManager::GameFinished() {
    if (gameState_ != GameState::Started) return;
    gameState_ = GameState::GameFinished;
    Invoke("ShowFinishUI", &GameManager::ShowFinishUI, finishUIDelay_);
}

void GameManager::ShowGameOverUI() { ShowPanel(PanelType::GameOver); }

void GameManager::ShowFinishUI() { ShowPanel(PanelType::GameFinished); }

void GameManager::PlayNextLevel() { engine::SceneManager::LoadScene(mainSceneId_); }

// Out-of-range input is pulled to the nearest limit: 5 becomes 3 and -1 becomes 0.
void GameManager::setFinishUIDelay(float seconds) { finishUIDelay_ = engine::Mathf::Clamp(seconds, 0.0f, 3.0f); }

void GameManager::setGameOverUIDelay(float seconds) { gameOverUIDelay_ = engine::Mathf::Clamp(seconds, 0.0f, 3.0f); }

void GameManager::setMainSceneId(int32_t buildIndex) { mainSceneId_ = engine::Mathf::Clamp(buildIndex, 0, 1); }

}  // namespace game
