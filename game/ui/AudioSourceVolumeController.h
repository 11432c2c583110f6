// AudioSourceVolumeController: scales an audio source on the same object by one of the player's
// settings when the object is switched on. With singleUpdate (the default) the setting is applied
// on the second switching-on only; clear it to apply the setting every time.
#pragma once
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/SettingModel.h"

namespace game {

class AudioSourceVolumeController : public engine::Component {
public:
    SettingType settingType() const { return settingType_; }
    void setSettingType(SettingType t) { settingType_ = t; }
    bool singleUpdate() const { return singleUpdate_; }
    void setSingleUpdate(bool v) { singleUpdate_ = v; }
    // The source's own volume, taken when the object is first switched on (-1 until then).
    float defaultMaxVolume() const { return defaultMaxVolume_; }
    engine::AudioSource* audioSource() const { return audioSource_.get(); }
    int32_t didUpdate() const { return didUpdate_; }

    void OnEnable() override;

private:
    SettingType settingType_ = SettingType::SFX;
    bool singleUpdate_ = true;
    float defaultMaxVolume_ = -1.0f;
    engine::Ref<engine::AudioSource> audioSource_;
    int32_t didUpdate_ = 0;
};

}  // namespace game
