/*
 * Subscribes to the settings panel while enabled and turns each Music value into a mute flag and a
 * volume on the AudioSource of the same object. OnEnable also applies the current value, so the
 * source need not wait for the next change.
 */
#include "game/ui/MusicSettingFollower.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "game/ui/AudioSourceVolumeController.h"
#include "game/ui/HapticsManager.h"
#include "game/ui/SettingsPanelController.h"

namespace game {

void MusicSettingFollower::OnEnable() {
    SettingsPanelController* settings = SettingsPanelController::instance();
    if (!settings) return;
    panel_.reset(settings);
    settings->onSettingChanged.Add(this, [this](SettingType type, float value) {
        if (type == SettingType::Music) Apply(value);
    });
    Apply(settings->GetSettingValue(SettingType::Music));
}

void MusicSettingFollower::OnDisable() {
    if (SettingsPanelController* settings = panel_.get()) settings->onSettingChanged.Remove(this);
    panel_.reset();
}

void MusicSettingFollower::Apply(float value) {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    auto* volume = GetComponent<AudioSourceVolumeController>();
    if (!source) return;
    const bool off = value < HapticsManager::kOffBelow;
    // Muting leaves the volume untouched, and so does a negative defaultMaxVolume.
    source->setMute(off);
    if (!off && volume && volume->defaultMaxVolume() >= 0.0f)
        source->setVolume(volume->defaultMaxVolume() * engine::Mathf::Clamp01(value));
}

}  // namespace game
