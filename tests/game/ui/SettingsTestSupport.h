// Shared set-up for the settings tests: a clean world with the null audio device, a vibration
// device that has a motor and records pulses, and the settings feature built into a bare canvas.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/VibrationService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/ui/HapticsManager.h"
#include "game/ui/SettingsFactory.h"
#include "game/ui/SettingsPanelController.h"
#include "game/ui/widgets/LayoutReader.h"
#include "tests/game/core/CoreTestSupport.h"

namespace game::testing {

class SettingsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Application::SetContentPath(SHARDPAWS_CONTENT_DIR);
        ResetSettingsSingletons();
        engine::AudioDevice::Init(true);
        engine::AudioMixer::Reset();
        engine::VibrationService::SetDevice(std::make_unique<engine::LocalVibrationDevice>(true));
    }
    void TearDown() override {
        WorldTest::TearDown();
        ResetSettingsSingletons();
        engine::AudioDevice::Shutdown();
        engine::VibrationService::Reset();
    }
    static void ResetSettingsSingletons() {
        SettingsPanelController::ResetSingletonForTests();
        HapticsManager::ResetSingletonForTests();
    }

    // Builds the feature under a fresh canvas and lets the managers start.
    // With `layout`, the settings screen comes from it instead of content/ui/settings.json.
    SettingsPanelController* Build(SoundsDef def = {}, const LayoutFile* layout = nullptr) {
        canvas = engine::ui::CreateCanvas("Interface");
        hud = engine::ui::CreateUIObject("GamePlayPanel", canvas->transform());
        engine::ui::RectOf(hud)->Stretch();
        SettingsPanelController* panel = layout ? BuildSettings(canvas->transform(), hud->transform(), def, *layout)
                                                : BuildSettings(canvas->transform(), hud->transform(), def);
        Frames(1);
        return panel;
    }
    static engine::LocalVibrationDevice& Vibration() { return *engine::VibrationService::local(); }
    static HapticsManager* Haptics() { return engine::SceneManager::FindObjectOfType<HapticsManager>(); }
    // The channel playing now, or null.
    static engine::AudioSource* BusyChannel() {
        for (const auto& ref : Haptics()->audioSource())
            if (engine::AudioSource* s = ref.get(); s && s->gameObject()->activeSelf()) return s;
        return nullptr;
    }
    static void Press(const char* objectName) {
        engine::GameObject* go = engine::SceneManager::Find(objectName);
        ASSERT_NE(go, nullptr) << objectName;
        go->GetComponent<engine::ui::Button>()->Press();
    }
    // Lets every sound end.
    static void Drain() { Frames(180); }

    engine::ui::Canvas* canvas = nullptr;
    engine::GameObject* hud = nullptr;
};

}  // namespace game::testing
