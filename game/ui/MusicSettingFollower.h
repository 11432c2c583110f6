// MusicSettingFollower: keeps the background music in step with the Music setting while the game
// runs — muted when off, at its own volume times the setting otherwise. (The source's
// AudioSourceVolumeController applies the setting when the music starts.)
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class SettingsPanelController;

class MusicSettingFollower : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(float value);
    engine::Ref<SettingsPanelController> panel_;
};

}  // namespace game
