// HapticsManager: turns game events (`HapticType`) into a vibration pulse and a short sound, each
// gated by the player's settings. Sounds play on a small pool of channels: the audio sources on the
// manager's child objects, a channel being free while its object is switched off.
//
//   HapticsManager::instance()->RequestHaptic(HapticType::MoneyCollect, false);  // vibrate only
//   HapticsManager::instance()->RequestSoundFX(HapticType::CloseMenu);           // sound only
//
// Taps on buttons sound through the same channels and gate (RequestClickSound): the tap sound
// plays at the end of the frame, and only when the tap's own action played no sound of its own
// (closing the settings panel sounds its close sound, not a tap and the close sound).
//
// Game moments (a strike, a break, gold, a purchase, a hatch, a fuse) sound without vibrating:
// RequestEventSound, through the same channels and gate.
//
// Wiring (scene builder, before the object wakes up): setSFXModels, setEventSounds, setMaxSFXVolume, setClickClip,
// and the channel objects as children (content/sounds.json says which and how many). Start initialises the vibration service and gathers the channels (switching
// them off). Survives scene loads (the shared singleton rules).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/core/EnumNames.h"
#include "game/core/MonoSingleton.h"

namespace game {

// Stored values. Pulse per event: peek for EnableVibration and LevelCompleted, pop for the others.
enum class HapticType : int32_t {
    CloseMenu = 0,
    EnableVibration = 1,
    MoneyCollect = 2,
    Stacking = 3,
    Upgrade = 4,
    BuildingDestroyed = 5,
    WaveCompleted = 6,
    LevelCompleted = 7,
    ClockTicking = 8,
};

template <>
struct EnumTable<HapticType> {
    static constexpr std::string_view names[] = {"CloseMenu",         "EnableVibration", "MoneyCollect",
                                                 "Stacking",          "Upgrade",         "BuildingDestroyed",
                                                 "WaveCompleted",     "LevelCompleted",  "ClockTicking"};
};

// Game moments that sound without vibrating, each through the same channels and SFX gate as the
// haptic sounds. Names are the keys of content/sounds.json "events".
enum class SoundEvent : int32_t {
    Strike = 0,    // a pet strikes a crystal
    Break = 1,     // a crystal breaks
    Gold = 2,      // a gold pickup reaches the player
    Purchase = 3,  // an egg, slot or upgrade is bought
    Hatch = 4,     // an egg hatches in the reveal
    Fuse = 5,      // pets fuse into one
};

template <>
struct EnumTable<SoundEvent> {
    static constexpr std::string_view names[] = {"Strike", "Break", "Gold", "Purchase", "Hatch", "Fuse"};
};

// The sound of a game moment. Plays at `volume` x the haptic sounds' volume; requests closer than
// `minGap` seconds (real time) to the last one are dropped, so a burst of strikes stays one clear
// rhythm; with several clips, plays closer than `runGap` to each other step through them (the gold
// tinks climb) and hold at the last, and a pause starts again at the first.
struct EventSoundModel {
    SoundEvent event = SoundEvent::Strike;
    std::vector<engine::AudioClipPtr> clips;
    float volume = 1.0f;
    float minGap = 0.0f;
    float runGap = 0.0f;
};

// The sound of one event; the first entry of a type wins.
struct SFXModel {
    HapticType hapticType = HapticType::CloseMenu;
    engine::AudioClipPtr audioClip;
};

class HapticsManager : public MonoSingleton<HapticsManager> {
public:
    static constexpr const char* kClassName = "HapticsManager";
    static constexpr float kDefaultMaxSFXVolume = 0.3f;
    // Settings below these read as off.
    static constexpr float kOffBelow = 0.01f;

    // Vibrates for the event and, with `withSFX`, plays its sound. Does nothing at all (no sound
    // either) without a vibrator, without a settings panel, or with vibration off.
    void RequestHaptic(HapticType hapticType, bool withSFX = true);
    // Plays the event's sound at maxSFXVolume x the SFX setting, on the first free channel. Skipped
    // silently with sound effects off, no free channel, or no clip for the event.
    void RequestSoundFX(HapticType hapticType);
    // A button was tapped: plays the click clip at the end of this frame, as RequestSoundFX would,
    // unless another sound starts before then (the tap's action answered with its own).
    void RequestClickSound();
    // Plays the sound of a game moment (see EventSoundModel), gated like RequestSoundFX. False when
    // it was skipped (sound effects off, no clip, too soon after the last, no free channel).
    bool RequestEventSound(SoundEvent soundEvent);
    // RequestEventSound on the manager that has started, if any (never makes one): what the world,
    // the pets and the shops call.
    static bool PlayEvent(SoundEvent soundEvent);

    // ---- designer data ---------------------------------------------------------------------------
    void setSFXModels(std::vector<SFXModel> models) { sFXModels_ = std::move(models); }
    const std::vector<SFXModel>& sFXModels() const { return sFXModels_; }
    float maxSFXVolume() const { return maxSFXVolume_; }
    void setMaxSFXVolume(float v) { maxSFXVolume_ = v; }
    void setEventSounds(std::vector<EventSoundModel> models);
    const std::vector<EventSoundModel>& eventSounds() const { return eventSounds_; }
    void setClickClip(engine::AudioClipPtr clip) { clickClip_ = std::move(clip); }
    const engine::AudioClipPtr& clickClip() const { return clickClip_; }

    // ---- reading ---------------------------------------------------------------------------------
    // The channels gathered at start.
    const std::vector<engine::Ref<engine::AudioSource>>& audioSource() const { return audioSource_; }
    // Channels whose object is switched on (a sound is playing on them).
    int32_t busyChannelCount() const;
    // Sounds started since the manager was created (taps included).
    int32_t soundsPlayed() const { return soundsPlayed_; }
    // Sounds of game moments started, per SoundEvent.
    int32_t eventSoundsPlayed(SoundEvent soundEvent) const;
    // The clip and volume of the sound started last (null before any).
    const engine::AudioClipPtr& lastClip() const { return lastClip_; }
    float lastVolume() const { return lastVolume_; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // The SFX gate, a free channel and the volume for `clip`; false when the sound is skipped.
    bool PlaySound(const engine::AudioClipPtr& clip, float volumeScale = 1.0f);
    // Plays `clip` on `channel` for the clip's length, then frees the channel.
    engine::Routine PlayOnChannel(engine::Ref<engine::AudioSource> channel, engine::AudioClipPtr clip);

    std::vector<SFXModel> sFXModels_;
    float maxSFXVolume_ = kDefaultMaxSFXVolume;
    std::vector<engine::Ref<engine::AudioSource>> audioSource_;
    int32_t soundsPlayed_ = 0;
    engine::AudioClipPtr clickClip_;
    static constexpr int kEventCount = 6;
    std::vector<EventSoundModel> eventSounds_;
    struct EventState {
        float lastAt = -1e9f;
        int step = 0;
        int32_t played = 0;
    };
    EventState eventState_[kEventCount];
    engine::AudioClipPtr lastClip_;
    static inline engine::Ref<HapticsManager> started_;
    float lastVolume_ = 0.0f;
    bool clickPending_ = false;
    int32_t soundsAtClick_ = 0;
};

}  // namespace game
