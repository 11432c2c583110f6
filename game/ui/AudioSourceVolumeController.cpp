/*
 * Takes the source's volume as the maximum on the first enable, then sets the source to that
 * maximum times the setting.
 */
#include "game/ui/AudioSourceVolumeController.h"

#include "engine/math/Mathf.h"
#include "game/ui/SettingsPanelController.h"

namespace game {

void AudioSourceVolumeController::OnEnable() {
    if (!audioSource_) {
        audioSource_.reset(GetComponent<engine::AudioSource>());
        if (engine::AudioSource* source = audioSource_.get()) defaultMaxVolume_ = source->volume();
    }
    if (singleUpdate_) {
        ++didUpdate_;
        if (didUpdate_ != 2) return;
    }
    engine::AudioSource* source = audioSource_.get();
    if (!source) return;
    SettingsPanelController* settings = SettingsPanelController::instance();
    // Without a settings panel the value is -1, which clamps to 0 and mutes the source.
    const float value = settings ? settings->GetSettingValue(settingType_) : -1.0f;
    source->setVolume(defaultMaxVolume_ * engine::Mathf::Clamp01(value));
}

}  // namespace game
