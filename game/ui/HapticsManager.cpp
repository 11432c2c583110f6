#include "game/ui/HapticsManager.h"

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/platform/VibrationService.h"
#include "game/ui/SettingsPanelController.h"

namespace game {

void HapticsManager::Start() {
    engine::VibrationService::Init();
    std::vector<engine::AudioSource*> found;
    gameObject()->GetComponentsInChildren<engine::AudioSource>(found);
    for (engine::AudioSource* source : found) {
        audioSource_.emplace_back(source);
        source->gameObject()->SetActive(false);
    }
}

void HapticsManager::RequestHaptic(HapticType hapticType, bool withSFX) {
    if (!engine::VibrationService::HasVibrator()) return;
    SettingsPanelController* settings = SettingsPanelController::instance();
    if (!settings || settings->GetSettingValue(SettingType::Vibration) < kOffBelow) return;
    switch (hapticType) {
        case HapticType::CloseMenu:
        case HapticType::MoneyCollect:
        case HapticType::Stacking:
        case HapticType::Upgrade:
        case HapticType::BuildingDestroyed:
        case HapticType::WaveCompleted:
        case HapticType::ClockTicking: engine::VibrationService::VibratePop(); break;
        case HapticType::EnableVibration:
        case HapticType::LevelCompleted: engine::VibrationService::VibratePeek(); break;
    }
    if (withSFX) RequestSoundFX(hapticType);
}

void HapticsManager::RequestSoundFX(HapticType hapticType) {
    const SFXModel* model = nullptr;
    for (const SFXModel& m : sFXModels_) {
        if (m.hapticType == hapticType) {
            model = &m;
            break;
        }
    }
    PlaySound(model ? model->audioClip : nullptr);
}

void HapticsManager::RequestClickSound() {
    if (!clickClip_ || clickPending_) return;
    clickPending_ = true;
    soundsAtClick_ = soundsPlayed_;
}

void HapticsManager::LateUpdate() {
    if (!clickPending_) return;
    clickPending_ = false;
    if (soundsPlayed_ == soundsAtClick_) PlaySound(clickClip_);
}

bool HapticsManager::PlaySound(const engine::AudioClipPtr& clip) {
    SettingsPanelController* settings = SettingsPanelController::instance();
    if (!settings) return false;
    const float sfx = settings->GetSettingValue(SettingType::SFX);
    if (sfx < kOffBelow) return false;
    engine::AudioSource* channel = nullptr;
    for (const auto& ref : audioSource_) {
        engine::AudioSource* source = ref.get();
        if (source && !source->gameObject()->activeSelf()) {
            channel = source;
            break;
        }
    }
    if (!channel || !clip) return false;
    channel->setVolume(maxSFXVolume_ * engine::Mathf::Clamp01(sfx));
    ++soundsPlayed_;
    StartCoroutine(PlayOnChannel(engine::Ref<engine::AudioSource>(channel), clip));
    return true;
}

engine::Routine HapticsManager::PlayOnChannel(engine::Ref<engine::AudioSource> channel, engine::AudioClipPtr clip) {
    engine::AudioSource* source = channel.get();
    if (!source) co_return;
    source->setClip(clip);
    source->gameObject()->SetActive(true);
    source->Play();
    co_await engine::WaitForSeconds(clip->length());
    if (engine::AudioSource* still = channel.get()) {
        still->Stop();
        still->gameObject()->SetActive(false);
    }
}

int32_t HapticsManager::busyChannelCount() const {
    int32_t busy = 0;
    for (const auto& ref : audioSource_)
        if (engine::AudioSource* s = ref.get(); s && s->gameObject()->activeSelf()) ++busy;
    return busy;
}

}  // namespace game
