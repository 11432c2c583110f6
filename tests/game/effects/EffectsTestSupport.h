// Shared set-up for the effect tests: a clean world and registrations, small templates made in code,
// and a floating text built the way the pool builds its copies.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Application.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/WorldText.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/characters/CameraController.h"
#include "tests/game/core/CoreTestSupport.h"
#include "game/effects/AnimatedTextEffectController.h"
#include "game/effects/EffectsFactory.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/FXLifetimeController.h"
#include "game/effects/TextWritingEffect.h"
#include "game/progress/DataManager.h"
#include "game/progress/MoneyManager.h"
#include "game/progress/UpgradesManager.h"

namespace game::testing {

inline void ResetEffectSingletons() {
    EffectsManager::ResetSingletonForTests();
    TextWritingEffect::ResetSingletonForTests();
    MoneyManager::ResetSingletonForTests();
    CameraController::ResetSingletonForTests();
    DataManager::ResetSingletonForTests();
    UpgradesManager::ResetSingletonForTests();
}

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FrameLoop::ResetWorld();
        ResetEffectSingletons();
        engine::Application::SetContentPath(SHARDPAWS_CONTENT_DIR);
        // Coin effects look up the money manager, which may bring the save data up: keep it private.
        engine::Application::SetPersistentDataPath(TestDataDir());
        engine::PlayerPrefs::DeleteAll();
        engine::Time::setTimeScale(1.0f);
    }
    void TearDown() override {
        engine::FrameLoop::ResetWorld();
        ResetEffectSingletons();
    }
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::Step(dt);
    }

    // A template that plays until something switches it off (tests decide when copies are free).
    static EffectModel PlainTemplate(EffectType type) {
        EffectModel m;
        m.effectType = type;
        m.prefab.build = [](engine::GameObject& root) { root.AddComponent<engine::ParticleSystem>()->main.loop = true; };
        return m;
    }
    // A floating text template: label and controller on the root.
    static EffectModel TextTemplate(EffectType type, float animSpeed = 1.0f) {
        EffectModel m;
        m.effectType = type;
        m.prefab.build = [animSpeed](engine::GameObject& root) {
            root.AddComponent<engine::ui::WorldText>()->setText("old");
            root.AddComponent<AnimatedTextEffectController>()->animSpeed = animSpeed;
        };
        return m;
    }
    static EffectsManager* Build(std::vector<EffectModel> templates, int perType = 3) {
        EffectsContent c;
        c.effectPerType = perType;
        c.templates = std::move(templates);
        return BuildEffects(nullptr, std::move(c));
    }
    static engine::GameObject* Copy(EffectsManager* fx, EffectType type, size_t i) {
        return (*fx->pool(type))[i].obj.get();
    }
    template <class T>
    static T* Controller(EffectsManager* fx, EffectType type, size_t i) {
        return dynamic_cast<T*>((*fx->pool(type))[i].effectController.get());
    }
};

}  // namespace game::testing
