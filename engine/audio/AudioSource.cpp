/*
 * Forwards a component's settings and playback calls to the static AudioMixer, which holds the
 * voices. Each voice is started with this component as its owner, so stops, pauses and new
 * settings reach the main sound and its one-shots through that pointer, while main_ picks out the
 * main voice for looping, time and restarts. Setters clamp into params_ and push the whole set;
 * later plays copy params_ into their request.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace engine {

AudioSource::AudioSource(AudioClipPtr clip, bool playOnAwake) : clip_(std::move(clip)), playOnAwake_(playOnAwake) {}

// Voices are keyed by this address, so they must end before another source can be allocated at it.
AudioSource::~AudioSource() { AudioMixer::StopOwner(this); }

void AudioSource::setClip(AudioClipPtr clip) {
    // Setting the clip already held leaves the running sound alone.
    if (clip == clip_) return;
    AudioMixer::Stop(main_);
    main_ = {};
    clip_ = std::move(clip);
}

void AudioSource::PushParams() { AudioMixer::SetOwnerParams(this, params_); }

void AudioSource::setVolume(float v) {
    // The finite check comes first because clamp would pass NaN through; NaN or infinity gives 0,
    // 1.7 gives 1.
    params_.volume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    PushParams();
}

void AudioSource::setPitch(float p) {
    params_.pitch = std::isfinite(p) ? std::clamp(p, 0.05f, 4.0f) : 1.0f;
    PushParams();
}

void AudioSource::setPanStereo(float pan) {
    params_.pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    PushParams();
}

void AudioSource::setMute(bool mute) {
    params_.mute = mute;
    PushParams();
}

void AudioSource::setGroup(AudioGroup group) {
    // Voices play only in SFX or Music, so Master falls back to SFX.
    params_.group = group == AudioGroup::Music ? AudioGroup::Music : AudioGroup::SFX;
    PushParams();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    // Goes by handle, not owner, so one-shots never start looping; loop_ keeps the choice for the
    // next Play.
    AudioMixer::SetLoop(main_, loop);
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(std::string("AudioSource on '") + (gameObject() ? gameObject()->name() : std::string()) +
                      "': cannot " + what + " while disabled");
    return false;
}

void AudioSource::Play() {
    autoPlayPending_ = false;
    if (!CanPlay("play")) return;
    if (AudioMixer::IsPaused(main_)) {
        // Resuming goes by owner, so one-shots held by Pause continue too.
        AudioMixer::PauseOwner(this, false);
        return;
    }
    AudioMixer::Stop(main_);
    main_ = {};
    if (!clip_) {
        Debug::LogWarning("AudioSource on '" + gameObject()->name() + "': no clip to play");
        return;
    }
    AudioPlayRequest r;
    r.clip = clip_;
    r.params = params_;
    r.loop = loop_;
    r.owner = this;
    main_ = AudioMixer::Play(r);
}

void AudioSource::Stop() {
    autoPlayPending_ = false;
    AudioMixer::StopOwner(this);
    main_ = {};
}

void AudioSource::Pause() {
    autoPlayPending_ = false;
    AudioMixer::PauseOwner(this, true);
}

void AudioSource::UnPause() { AudioMixer::PauseOwner(this, false); }

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    // The handle is dropped: from here on the one-shot is reached only through its owner.
    if (!clip || !CanPlay("play a one-shot")) return;
    AudioPlayRequest r;
    r.clip = std::move(clip);
    r.params = params_;
    r.volumeScale = volumeScale;
    r.owner = this;
    AudioMixer::Play(r);
}

bool AudioSource::isPlaying() const { return AudioMixer::IsOwnerPlaying(this); }

float AudioSource::time() const { return AudioMixer::GetTime(main_); }

void AudioSource::OnEnable() {
    // Set before Play, which clears it. If the clip or playOnAwake_ is not set yet, the flag
    // survives for Start to act on.
    autoPlayPending_ = true;
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::Start() {
    // A source configured right after AddComponent missed its OnEnable; it starts with its first frame.
    if (autoPlayPending_ && playOnAwake_ && clip_) Play();
    autoPlayPending_ = false;
}

void AudioSource::OnDisable() {
    autoPlayPending_ = false;
    AudioMixer::StopOwner(this);
    main_ = {};
}

}  // namespace engine
