/*
 * Takes the game state through start, game over, finish and next level, and checks which of four
 * panels is shown at each point. FlowScene builds a menu and a GameManager, and the tests call the
 * manager's methods, advance frames and compare the state and a panel mask. The state changes
 * inside the call, but the game-over and finish panels follow after a delay in game time, so state
 * and panels are checked separately. Further tests cover scene reloads, erasing saved data, and a
 * missing or second manager.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/ui/MenuManager.h"
#include "tests/game/core/CoreTestSupport.h"

using namespace engine;
using game::GameManager;
using game::GameState;
using game::MenuManager;
using game::PanelType;

namespace {

// A MenuManager with its four panels and a GameManager, made as the scene builder would (fields set
// before the objects wake up).
struct FlowScene {
    // Plain pointers to objects that belong to the scene. They dangle after the world is reset or
    // another scene is loaded, so a test must then build a new FlowScene or ask instance().
    MenuManager* menu = nullptr;
    GameManager* game = nullptr;
    GameObject* panels[4] = {};

    static FlowScene Build(float delay = GameManager::kDefaultUIDelay, bool deleteData = false) {
        FlowScene s;
        GameObject* menuObj = GameObject::Create("Menu");
        // Inactive while its fields are being set; otherwise the component would wake up before it
        // has its panels.
        menuObj->SetActive(false);
        s.menu = menuObj->AddComponent<MenuManager>();
        const char* names[4] = {"MenuPanel", "GamePlayPanel", "GameOverPanel", "GameFinishedPanel"};
        for (int i = 0; i < 4; ++i) s.panels[i] = GameObject::Create(names[i], menuObj->transform());
        s.menu->setMenuPanel(s.panels[0]);
        s.menu->setGamePlayPanel(s.panels[1]);
        s.menu->setGameOverPanel(s.panels[2]);
        s.menu->setGameFinishedPanel(s.panels[3]);
        // Leaves the menu panel as the one shown at the start, mask "M---", so that the switch to
        // the play panel can be seen.
        s.panels[1]->SetActive(false);
        s.panels[2]->SetActive(false);
        s.panels[3]->SetActive(false);
        GameObject* gameObj = GameObject::Create("Game");
        gameObj->SetActive(false);
        s.game = gameObj->AddComponent<GameManager>();
        s.game->setGameOverUIDelay(delay);
        s.game->setFinishUIDelay(delay);
        s.game->setDeleteData(deleteData);
        s.game->setMainSceneId(1);
        // The menu wakes first, so it is already there when the GameManager does.
        menuObj->SetActive(true);
        gameObj->SetActive(true);
        return s;
    }
    // Which of Menu, GamePlay, GameOver, GameFinished are shown, as a 4-letter mask ("-P--").
    std::string Shown() const {
        std::string out;
        const char letters[] = "MPOF";
        // Reads each panel's own flag, so the result does not depend on whether the parent menu
        // object is active.
        for (int i = 0; i < 4; ++i) out += panels[i]->activeSelf() ? letters[i] : '-';
        return out;
    }
};

class GameManagerTest : public game::testing::WorldTest {};

}  // namespace

// Building the scene does not start play: the state changes in the manager's start step, which
// runs in the first frame.
TEST_F(GameManagerTest, StartStepStartsPlayAndShowsTheGamePlayPanel) {
    FlowScene s = FlowScene::Build();
    EXPECT_EQ(s.game->gameState(), GameState::NotStarted);
    EXPECT_EQ(s.Shown(), "M---");
    Frames(1);
    EXPECT_EQ(s.game->gameState(), GameState::Started);
    EXPECT_EQ(s.Shown(), "-P--");
    EXPECT_EQ(GameManager::instance(), s.game);
    EXPECT_FALSE(GameManager::persistOnSceneLoad);
}

// Build writes the default delay into both fields, which is why they read 1.5. The setters clamp
// instead of refusing: 7 becomes 3, -1 becomes 0, and scene id 4 becomes 1.
TEST_F(GameManagerTest, DefaultsAndDesignerRanges) {
    FlowScene s = FlowScene::Build();
    EXPECT_FLOAT_EQ(s.game->finishUIDelay(), 1.5f);
    EXPECT_FLOAT_EQ(s.game->gameOverUIDelay(), 1.5f);
    s.game->setGameOverUIDelay(7.0f);
    s.game->setFinishUIDelay(-1.0f);
    s.game->setMainSceneId(4);
    EXPECT_FLOAT_EQ(s.game->gameOverUIDelay(), 3.0f);
    EXPECT_FLOAT_EQ(s.game->finishUIDelay(), 0.0f);
    EXPECT_EQ(s.game->mainSceneId(), 1);
}

// Every row of the state table: from a state, an operation, the state after it, and the panels shown
// right away and after the delay.
TEST_F(GameManagerTest, TransitionTable) {
    enum class Op { Start, Over, Finish };
    struct Row {
        GameState from;
        Op op;
        GameState to;
        const char* shownAtOnce;
        const char* shownAfterDelay;
    };
    // Start works from any state but Started, while Over and Finish work from Started alone. Since
    // the menu panel is shown by hand before the operation, "M---" means that the panels were left
    // alone; for an accepted Over or Finish it holds until the delay has passed.
    const Row rows[] = {
        {GameState::NotStarted, Op::Start, GameState::Started, "-P--", "-P--"},
        {GameState::GameOver, Op::Start, GameState::Started, "-P--", "-P--"},
        {GameState::GameFinished, Op::Start, GameState::Started, "-P--", "-P--"},
        {GameState::Started, Op::Start, GameState::Started, "M---", "M---"},
        {GameState::Started, Op::Over, GameState::GameOver, "M---", "--O-"},
        {GameState::Started, Op::Finish, GameState::GameFinished, "M---", "---F"},
        {GameState::NotStarted, Op::Over, GameState::NotStarted, "M---", "M---"},
        {GameState::NotStarted, Op::Finish, GameState::NotStarted, "M---", "M---"},
        {GameState::GameOver, Op::Over, GameState::GameOver, "M---", "M---"},
        {GameState::GameOver, Op::Finish, GameState::GameOver, "M---", "M---"},
        {GameState::GameFinished, Op::Over, GameState::GameFinished, "M---", "M---"},
        {GameState::GameFinished, Op::Finish, GameState::GameFinished, "M---", "M---"},
    };
    for (const Row& r : rows) {
        // Names the failing row; the operation appears as a number, 0 for Start, 1 for Over and 2
        // for Finish.
        SCOPED_TRACE(std::string(game::ToString(r.from)) + " op " + std::to_string(static_cast<int>(r.op)));
        // Gives the row a new world and cleared singletons, so that the previous row's manager and
        // panel calls cannot affect it.
        FrameLoop::ResetWorld();
        game::testing::ResetGameSingletons();
        FlowScene s = FlowScene::Build(0.5f);
        // Rows that begin before play keep the start step from starting it; the others let it run.
        if (r.from == GameState::NotStarted) s.game->setEnabled(false);
        else Frames(1);
        // Reach the starting state, then let any panel call that got us there run out.
        if (r.from == GameState::GameOver) s.game->GameOver();
        if (r.from == GameState::GameFinished) s.game->GameFinished();
        if (r.from != GameState::NotStarted) Frames(60);
        // An assertion that ends the test: if the starting state was not reached, the checks below
        // would mean nothing.
        ASSERT_EQ(s.game->gameState(), r.from);
        // Show the menu panel by hand so that any panel change is visible.
        s.menu->TogglePanel(PanelType::Menu, true);
        // The methods are called directly, so they also work in the NotStarted rows, where the
        // component is disabled and its start step is held back.
        switch (r.op) {
            case Op::Start: s.game->StartGame(); break;
            case Op::Over: s.game->GameOver(); break;
            case Op::Finish: s.game->GameFinished(); break;
        }
        EXPECT_EQ(s.game->gameState(), r.to);
        EXPECT_EQ(s.Shown(), r.shownAtOnce);
        Frames(60);
        EXPECT_EQ(s.Shown(), r.shownAfterDelay);
    }
}

// The panel call is never cancelled: it runs even after play restarted in the meantime.
TEST_F(GameManagerTest, GameOverPanelFollowsItsDelayEvenAfterARestart) {
    FlowScene s = FlowScene::Build();
    Frames(1, 0.25f);
    s.game->GameOver();
    s.game->StartGame();
    EXPECT_EQ(s.game->gameState(), GameState::Started);
    EXPECT_EQ(s.Shown(), "-P--");
    // The default delay of 1.5 s takes six frames of 0.25 s. After five the play panel is still
    // shown; the sixth brings up the game-over panel although the state is Started, so panel and
    // state can disagree after a quick restart.
    Frames(5, 0.25f);  // 1.25 s
    EXPECT_EQ(s.Shown(), "-P--");
    Frames(1, 0.25f);  // 1.5 s
    EXPECT_EQ(s.Shown(), "--O-");
    EXPECT_EQ(s.game->gameState(), GameState::Started);
}

TEST_F(GameManagerTest, DelaysAreGameTime) {
    FlowScene s = FlowScene::Build(1.0f);
    Frames(1, 0.25f);
    // Halves game time, so a 0.25 s frame counts as 0.125 s and the 1 s delay ends in the eighth
    // frame.
    Time::setTimeScale(0.5f);
    s.game->GameFinished();
    Frames(7, 0.25f);  // 0.875 s of game time
    EXPECT_EQ(s.Shown(), "-P--");
    Frames(1, 0.25f);
    EXPECT_EQ(s.Shown(), "---F");
}

TEST_F(GameManagerTest, PlayNextLevelLoadsTheMainSceneWithAFreshManager) {
    int builds = 0;
    SceneManager::RegisterScene(1, "Game", [&](Scene&) {
        ++builds;
        FlowScene::Build();
    });
    SceneManager::LoadScene(1);
    Frames(1);
    GameManager* first = GameManager::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameState(), GameState::Started);
    // A weak reference, because the plain pointer dangles once the scene is replaced. It reads as
    // empty when the old manager is gone, which comparing addresses could not prove, as memory may
    // be reused.
    Ref<GameManager> firstRef = first;
    first->PlayNextLevel();
    // The second build has happened by the time PlayNextLevel returns. The new manager is still
    // NotStarted then, since its start step waits for the next frame.
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(firstRef);
    GameManager* second = GameManager::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameState(), GameState::NotStarted);
    Frames(1);
    EXPECT_EQ(second->gameState(), GameState::Started);
}

// Reads the preference store in its start step.
class PrefsReader : public Component {
public:
    void Start() override { seen = PlayerPrefs::GetInt("key_biome_start_id", -1); }
    // 99 means the start step has not run, -1 that it ran and found no key.
    int seen = 99;
};

TEST_F(GameManagerTest, DeleteDataErasesTheStoreBeforeAnyStartStep) {
    for (bool deleteData : {false, true}) {
        SCOPED_TRACE(deleteData);
        FrameLoop::ResetWorld();
        game::testing::ResetGameSingletons();
        PlayerPrefs::SetInt("key_biome_start_id", 4);
        // The reader is created ahead of the manager, so erasing in the manager's start step could
        // come too late for it. With the flag off the stored 4 must still be there.
        SceneManager::RegisterScene(1, "Game", [deleteData](Scene&) {
            GameObject::Create("reader")->AddComponent<PrefsReader>();
            FlowScene::Build(1.5f, deleteData);
        });
        SceneManager::LoadScene(1);
        Frames(1);
        EXPECT_EQ(SceneManager::Find("reader")->GetComponent<PrefsReader>()->seen, deleteData ? -1 : 4);
    }
}

// A second GameManager is kept and logs no error, unlike the second LocalManager in
// MonoSingletonTest.cpp, which is removed.
TEST_F(GameManagerTest, TwoGameManagersLogNoErrorAndTheSearchPicksTheFirst) {
    LogCapture cap;
    FlowScene s = FlowScene::Build();
    GameManager* second = GameObject::Create("Game2")->AddComponent<GameManager>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GameManager::instance(), s.game);
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
}

// The start step asks for the menu, which creates one with a warning. No panels have been assigned
// to it, and play must start all the same.
TEST_F(GameManagerTest, StartWithoutAMenuCreatesATemporaryMenuAndCarriesOn) {
    LogCapture cap;
    GameManager* gm = GameObject::Create("Game")->AddComponent<GameManager>();
    Frames(1);
    EXPECT_EQ(gm->gameState(), GameState::Started);
    EXPECT_TRUE(cap.Contains("No instance of MenuManager, a temporary one is created.", LogLevel::Warning));
}
