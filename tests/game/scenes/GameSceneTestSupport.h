// Shared set-up for tests of the whole game scene built from the shipped content: the world, the
// character state and the scene's singletons cleared before and after, and the scene registered.
// LoadGame builds it; a test of a returning player skips the new player's welcome.
#pragma once
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/HealthBarPool.h"
#include "game/effects/TextWritingEffect.h"
#include "game/onboarding/OnboardingManager.h"
#include "game/pets/PetManager.h"
#include "game/progress/DataManager.h"
#include "game/progress/MoneyManager.h"
#include "game/progress/UpgradesManager.h"
#include "game/scenes/GameSceneBuilder.h"
#include "game/ui/HapticsManager.h"
#include "game/ui/PetCanvasController.h"
#include "game/ui/SettingsPanelController.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace game::testing {

class GameSceneWorldTest : public CharacterWorldTest {
protected:
    void SetUp() override {
        CharacterWorldTest::SetUp();
        ResetSceneSingletons();
        engine::Application::SetContentPath(SHARDPAWS_CONTENT_DIR);
        engine::SceneManager::RegisterScene(1, "Game", [](engine::Scene& s) { GameSceneBuilder::Build(s); });
    }
    void TearDown() override {
        CharacterWorldTest::TearDown();
        ResetSceneSingletons();
    }
    static void ResetSceneSingletons() {
        engine::PhysicsWorld::Reset();
        engine::Input::Reset();
        engine::ui::EventSystem::Reset();
        PlayerCharacterController::ResetSingletonForTests();
        DataManager::ResetSingletonForTests();
        MoneyManager::ResetSingletonForTests();
        UpgradesManager::ResetSingletonForTests();
        EffectsManager::ResetSingletonForTests();
        TextWritingEffect::ResetSingletonForTests();
        HapticsManager::ResetSingletonForTests();
        SettingsPanelController::ResetSingletonForTests();
        PetManager::ResetSingletonForTests();
        PetCanvasController::ResetSingletonForTests();
        OnboardingManager::ResetSingletonForTests();
        HealthBarPool::ResetSingletonForTests();
    }
    // Builds the game scene. Without `firstRun`, an empty roster stays empty: no welcome, no tutorial.
    static void LoadGame(bool firstRun = true) {
        engine::SceneManager::LoadScene(1);
        if (!firstRun) PetManager::instance()->firstRunSequence = nullptr;
    }
};

}  // namespace game::testing
