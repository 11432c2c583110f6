// AudioMixer: the voices that are playing, the volume groups, and the mix the audio device pulls.
//
// Index
//   Volume groups   SetGroupVolume / GetGroupVolume (Master scales SFX and Music), SetPaused
//   Voices          Play, PlayOneShot, Stop, Pause, SetParams, SetLoop, IsPlaying, GetTime, StopAll
//   Owners          the same per owner (AudioSource passes itself; game code rarely needs these)
//   Frame           Update (a frame hook calls it with unscaled time)
//   Audio thread    Render
//
// Threads: everything except Render is called on the game thread. A call changes the game-side voice
// table at once and posts a command to the audio thread through a lock-free queue; Render drains the
// queue and mixes without locking or allocating. The game side ages voices by frame time, so
// isPlaying and GetTime are exact and identical with a real device, the null device or none at all.
// A clip stays alive until the audio thread has let go of it, so game code may drop its last reference
// to a playing clip at any time.
//
// Voices: at most kMaxVoices sound at once. When all are busy, a new sound steals the quietest voice
// that is not music (one-shots before loops; the oldest on a tie). Music is never stolen: with every
// voice playing music the new sound is dropped and its handle is invalid.
//
// Output: 48 kHz interleaved stereo float. Group gains and parameter changes glide over a few
// milliseconds (no zipper noise), stops fade out in 5 ms (no clicks), and a soft limiter keeps the
// sum inside -1..1 however many voices pile up.
#pragma once
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

// Voices play in SFX or Music; Master is only a volume over both.
enum class AudioGroup : uint8_t { Master = 0, SFX = 1, Music = 2 };

struct AudioVoiceHandle {
    int32_t index = -1;
    uint32_t generation = 0;
    bool valid() const { return index >= 0; }
};

struct AudioVoiceParams {
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed, clamped to 0.05..4
    float pan = 0.0f;     // -1 left .. 1 right
    bool mute = false;
    AudioGroup group = AudioGroup::SFX;
};

struct AudioPlayRequest {
    AudioClipPtr clip;
    AudioVoiceParams params;
    float volumeScale = 1.0f;     // one-shot scale on top of params.volume (0..4)
    bool loop = false;
    const void* owner = nullptr;  // identity only (an AudioSource); never dereferenced
};

class AudioMixer {
public:
    static constexpr int kMaxVoices = 24;
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    // --- Volume groups ---
    // Linear gain 0..1. Master multiplies SFX and Music.
    static void SetGroupVolume(AudioGroup group, float volume);
    static float GetGroupVolume(AudioGroup group);
    // Holds every voice where it is (the app in the background); Update does not age them meanwhile.
    static void SetPaused(bool paused);
    static bool paused();

    // --- Voices ---
    // Starts a voice (see the stealing rule above). Invalid handle: no clip, or nothing could be stolen.
    static AudioVoiceHandle Play(const AudioPlayRequest& request);
    // A fire-and-forget, non-looping sound.
    static AudioVoiceHandle PlayOneShot(AudioClipPtr clip, float volume = 1.0f, AudioGroup group = AudioGroup::SFX);
    static void Stop(AudioVoiceHandle h);
    static void Pause(AudioVoiceHandle h, bool paused);
    static void SetParams(AudioVoiceHandle h, const AudioVoiceParams& params);
    static void SetLoop(AudioVoiceHandle h, bool loop);
    // Started and not yet ended, stopped, stolen or paused.
    static bool IsPlaying(AudioVoiceHandle h);
    static bool IsPaused(AudioVoiceHandle h);
    // Seconds into the clip (0 for a dead handle).
    static float GetTime(AudioVoiceHandle h);
    static void StopAll();
    static int activeVoiceCount();
    // Voices taken from a running sound since the last Reset.
    static int stolenVoiceCount();

    // --- Owners --- every voice started with `owner` (its main voice and its one-shots).
    static void StopOwner(const void* owner);
    static void PauseOwner(const void* owner, bool paused);
    // New settings for all of the owner's voices; each keeps its own volumeScale.
    static void SetOwnerParams(const void* owner, const AudioVoiceParams& params);
    static bool IsOwnerPlaying(const void* owner);

    // --- Frame --- ages the voices by `unscaledDeltaSeconds` and ends finished one-shots. AudioDevice
    // registers a frame hook that calls it; call it yourself only when driving the mixer without one.
    static void Update(float unscaledDeltaSeconds);

    // --- Audio thread --- mixes `frames` stereo frames into `out` (2 * frames floats, overwritten).
    // Only the output that AudioDevice opened may call it (the SDL callback, or AudioDevice::Pull).
    static void Render(float* out, int frames);

    // Stops everything at once, restores every group to 1, unpauses, clears the counters (tests).
    static void Reset();

    // --- Output (AudioDevice only) ---
    enum class Output { Null, Device, Manual };
    // Switches where commands go. Stops every voice; the old output must no longer be rendering.
    static void AttachOutput(Output output, uint32_t sdlDevice);
    // (Re)registers the frame hook that calls Update, and removes it.
    static void InstallFrameHook();
    static void RemoveFrameHook();
};

}  // namespace engine
