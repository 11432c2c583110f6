// AudioSource: a component that plays clips through the mixer. One main sound (Play/Stop/Pause, with
// loop) plus any number of fire-and-forget one-shots (PlayOneShot) that share its settings.
//
// Settings take effect at once on whatever the source is playing. A source plays only while it is
// enabled on an active object; disabling or destroying it stops everything it plays. isPlaying follows
// frame time (unscaled), so it reads the same with the SDL device, the null device in headless runs,
// or no device at all.
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    explicit AudioSource(AudioClipPtr clip = nullptr, bool playOnAwake = false);
    ~AudioSource() override;

    // --- Settings ---
    const AudioClipPtr& clip() const { return clip_; }
    // Changing the clip stops the main sound (one-shots go on).
    void setClip(AudioClipPtr clip);
    float volume() const { return params_.volume; }
    void setVolume(float v);  // 0..1
    float pitch() const { return params_.pitch; }
    void setPitch(float p);  // playback speed 0.05..4; one-shots follow it too
    float panStereo() const { return params_.pan; }
    void setPanStereo(float pan);  // -1 left .. 1 right
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool mute() const { return params_.mute; }
    void setMute(bool mute);
    // SFX (the default) or Music: which group volume applies, and whether the mixer may steal it.
    AudioGroup group() const { return params_.group; }
    void setGroup(AudioGroup group);
    // Plays the clip each time the source becomes enabled (also at its first frame when set right
    // after AddComponent).
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool v) { playOnAwake_ = v; }

    // --- Playback ---
    // Plays the clip from the start (resumes it when paused). Warns and does nothing while disabled.
    void Play();
    // Stops the main sound and every one-shot.
    void Stop();
    // Holds the main sound and the one-shots where they are; UnPause (or Play) goes on.
    void Pause();
    void UnPause();
    // Plays `clip` once on top of whatever plays, at volume() * volumeScale.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    // The main sound or a one-shot is sounding (not paused).
    bool isPlaying() const;
    // Seconds into the main sound's clip (0 once it has ended or been stopped).
    float time() const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void PushParams();
    bool CanPlay(const char* what) const;

    AudioClipPtr clip_;
    AudioVoiceParams params_;
    AudioVoiceHandle main_;
    bool loop_ = false;
    bool playOnAwake_ = false;
    bool autoPlayPending_ = false;
};

}  // namespace engine
