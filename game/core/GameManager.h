// GameManager: owns the game's state machine. It starts play on the scene's first frame, shows the
// top-level panel that belongs to each state (by asking through panelRequested, which the
// interface's MenuManager answers), and reloads the main scene.
//
// Designer fields (set by the scene builder before the object wakes up):
//   finishUIDelay, gameOverUIDelay  seconds of game time before the finished / game-over panel (0..3)
//   mainSceneId                     build index that PlayNextLevel loads (0..1)
//   deleteData                      erase the whole preference store in the creation step
// Its creation step is its own: it erases the store when asked and does nothing else, so the
// manager registers through the first `instance()` read and is never marked to survive loads.
#pragma once
#include "engine/core/Action.h"
#include "game/core/GameState.h"
#include "game/core/MonoSingleton.h"
#include "game/core/PanelType.h"

namespace game {

class GameManager : public MonoSingleton<GameManager> {
public:
    static constexpr const char* kClassName = "GameManager";
    static constexpr float kDefaultUIDelay = 1.5f;

    void Init() override;

    // Raised when a state wants its panel shown. The interface listens, so the state machine never
    // depends on the interface; with no listener nothing is shown.
    static engine::Action<PanelType>& panelRequested() {
        static engine::Action<PanelType> action;
        return action;
    }

    GameState gameState() const { return gameState_; }

    // NotStarted / GameOver / GameFinished -> Started, showing the game-play panel; no-op when Started.
    void StartGame();
    // Started -> GameOver; the game-over panel follows after gameOverUIDelay. Otherwise no-op.
    void GameOver();
    // Started -> GameFinished; the finished panel follows after finishUIDelay. Otherwise no-op.
    void GameFinished();
    // Loads scene mainSceneId (replacing every loaded scene); the state is left alone.
    void PlayNextLevel();

    // Designer fields. The delays are kept within 0..3 and the scene id within 0..1.
    void setFinishUIDelay(float seconds);
    void setGameOverUIDelay(float seconds);
    void setMainSceneId(int32_t buildIndex);
    void setDeleteData(bool value) { deleteData_ = value; }
    float finishUIDelay() const { return finishUIDelay_; }
    float gameOverUIDelay() const { return gameOverUIDelay_; }
    int32_t mainSceneId() const { return mainSceneId_; }
    bool deleteData() const { return deleteData_; }

protected:
    void Awake() override;
    void Start() override;

private:
    // Run by the delayed calls that GameOver / GameFinished schedule; never cancelled.
    void ShowGameOverUI();
    void ShowFinishUI();

    float finishUIDelay_ = kDefaultUIDelay;
    float gameOverUIDelay_ = kDefaultUIDelay;
    GameState gameState_ = GameState::NotStarted;
    int32_t mainSceneId_ = 0;
    bool deleteData_ = false;
};

}  // namespace game
