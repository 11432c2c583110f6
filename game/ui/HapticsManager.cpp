/*
 * Answers requests for vibration and sound according to the player's settings. The audio sources
 * found under the manager form a pool of channels in which a switched-off object means free and a
 * switched-on one busy. Haptic, click and event sounds all end in PlaySound, which takes the first
 * free channel and starts a coroutine that frees it after the clip's length. Start must run first:
 * until then the pool is empty and PlayEvent finds no manager.
 */
#include "game/ui/HapticsManager.h"

#include <algorithm>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/platform/VibrationService.h"
#include "game/ui/SettingsPanelController.h"

namespace game {

void HapticsManager::Start() {
    started_.reset(this);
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

// The first model for the type wins; with no match a null clip goes on to PlaySound, which refuses
// it.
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
    // The click waits for LateUpdate and gives way to any other sound. If the counter stands at 7
    // here and a button's handler starts a sound, it reads 8 by then and the click is dropped.
    soundsAtClick_ = soundsPlayed_;
}

void HapticsManager::LateUpdate() {
    if (!clickPending_) return;
    clickPending_ = false;
    if (soundsPlayed_ == soundsAtClick_) PlaySound(clickClip_);
}

bool HapticsManager::PlayEvent(SoundEvent soundEvent) {
    HapticsManager* h = started_.get();
    return h && h->RequestEventSound(soundEvent);
}

void HapticsManager::setEventSounds(std::vector<EventSoundModel> models) {
    eventSounds_ = std::move(models);
    // Steps, times and play counts belong to the old models, so they start afresh with the new
    // ones.
    for (EventState& st : eventState_) st = EventState{};
}

bool HapticsManager::RequestEventSound(SoundEvent soundEvent) {
    const int index = static_cast<int>(soundEvent);
    if (index < 0 || index >= kEventCount) return false;
    const EventSoundModel* model = nullptr;
    for (const EventSoundModel& m : eventSounds_)
        if (m.event == soundEvent) {
            model = &m;
            break;
        }
    if (!model || model->clips.empty()) return false;
    EventState& st = eventState_[index];
    // Unscaled time keeps the gaps right while the game's time scale is changed or 0.
    const float now = engine::Time::unscaledTime();
    const float since = now - st.lastAt;
    if (since < model->minGap) return false;
    const int count = static_cast<int>(model->clips.size());
    // Requests that follow within runGap climb through the clips and stay on the last: three clips
    // play as 0, 1, 2, 2. A longer pause goes back to clip 0.
    const int step = since <= model->runGap ? std::min(st.step + 1, count - 1) : 0;
    // The state below changes only when a clip really started, so a refused request neither begins
    // a new minGap nor moves the run on.
    if (!PlaySound(model->clips[static_cast<size_t>(step)], model->volume)) return false;
    st.lastAt = now;
    st.step = step;
    ++st.played;
    return true;
}

int32_t HapticsManager::eventSoundsPlayed(SoundEvent soundEvent) const {
    const int index = static_cast<int>(soundEvent);
    return index >= 0 && index < kEventCount ? eventState_[index].played : 0;
}

bool HapticsManager::PlaySound(const engine::AudioClipPtr& clip, float volumeScale) {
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
    // With every channel busy the new sound is dropped; none that is playing gets cut off.
    if (!channel || !clip) return false;
    // The factors multiply: a setting of 0.5 and a scale of 0.5 give a quarter of maxSFXVolume_.
    channel->setVolume(maxSFXVolume_ * engine::Mathf::Clamp01(sfx) * engine::Mathf::Clamp01(volumeScale));
    ++soundsPlayed_;
    lastClip_ = clip;
    lastVolume_ = channel->volume();
    StartCoroutine(PlayOnChannel(engine::Ref<engine::AudioSource>(channel), clip));
    return true;
}

// The parameters are taken by value because the coroutine outlives the call that started it.
engine::Routine HapticsManager::PlayOnChannel(engine::Ref<engine::AudioSource> channel, engine::AudioClipPtr clip) {
    engine::AudioSource* source = channel.get();
    if (!source) co_return;
    source->setClip(clip);
    source->gameObject()->SetActive(true);
    source->Play();
    co_await engine::WaitForSeconds(clip->length());
    // Looked up again because the channel may have been destroyed during the wait.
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
