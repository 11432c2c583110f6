#include "engine/audio/AudioDevice.h"

#include <sys/stat.h>

#include <cstdlib>

#include <SDL.h>

#include <algorithm>
#include <atomic>

#include "engine/audio/AudioMixer.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

constexpr int kBufferFrames = 512;  // ~10.7 ms at 48 kHz

struct DeviceState {
    AudioOutputMode mode = AudioOutputMode::None;
    SDL_AudioDeviceID device = 0;
    bool subsystem = false;
    std::string driver;
    std::atomic<int64_t> frames{0};
};

DeviceState& D() {
    static DeviceState* d = new DeviceState();
    return *d;
}

void SDLCALL Callback(void* /*user*/, Uint8* stream, int len) {
    const int frames = len / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    AudioMixer::Render(reinterpret_cast<float*>(stream), frames);
    D().frames.fetch_add(frames, std::memory_order_relaxed);
}

// A machine without sound is normal (a server, a CI runner): that is news, not a warning. A driver
// that was asked for by name and is not there stays a warning.
void OpenNull(const std::string& why, LogLevel level = LogLevel::Info) {
    DeviceState& d = D();
    AudioMixer::AttachOutput(AudioMixer::Output::Null, 0);
    AudioMixer::InstallFrameHook();
    d.mode = AudioOutputMode::Null;
    d.frames.store(0);
    if (why.empty())
        Debug::Log("Audio: null device (headless run)");
    else
        Debug::Write(level, "Audio: " + why + "; using the null device");
}

}  // namespace

namespace {
// On a Linux desktop without a sound card or a sound server, asking SDL for a device only makes the
// system's audio library print a page of errors before it fails; skip straight to the null device.
// An explicit SDL_AUDIODRIVER (dummy, disk, ...) is always honoured.
bool NoSoundHardware() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return false;
    struct stat st;
    if (::stat("/dev/snd", &st) == 0) return false;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
        std::string dir = run;
        if (::stat((dir + "/pulse/native").c_str(), &st) == 0 || ::stat((dir + "/pipewire-0").c_str(), &st) == 0)
            return false;
    }
    return true;
#else
    return false;
#endif
}
}  // namespace

void AudioDevice::Init(bool headless) {
    Shutdown();
    DeviceState& d = D();
    if (headless) {
        OpenNull("");
        return;
    }
    if (NoSoundHardware()) {
        OpenNull("no sound card or sound server found");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        OpenNull(std::string("no audio driver (") + SDL_GetError() + ")", LogLevel::Warning);
        return;
    }
    d.subsystem = true;
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = kBufferFrames;
    want.callback = Callback;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware takes, so the mixer always sees this format.
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        const std::string why = std::string("no audio device (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        d.subsystem = false;
        OpenNull(why);
        return;
    }
    d.device = dev;
    const char* driver = SDL_GetCurrentAudioDriver();
    d.driver = driver ? driver : "";
    d.frames.store(0);
    AudioMixer::AttachOutput(AudioMixer::Output::Device, dev);
    AudioMixer::InstallFrameHook();
    d.mode = AudioOutputMode::Device;
    Debug::LogVerbose("Audio: SDL device (driver " + d.driver + "), " + std::to_string(AudioMixer::kSampleRate) +
               " Hz stereo, " + std::to_string(have.samples) + "-frame buffer");
    SDL_PauseAudioDevice(dev, 0);
}

void AudioDevice::InitManual() {
    Shutdown();
    DeviceState& d = D();
    AudioMixer::AttachOutput(AudioMixer::Output::Manual, 0);
    AudioMixer::InstallFrameHook();
    d.mode = AudioOutputMode::Manual;
    d.frames.store(0);
    Debug::Log("Audio: manual output (pulled by the caller)");
}

void AudioDevice::Shutdown() {
    DeviceState& d = D();
    if (d.mode == AudioOutputMode::None) return;
    AudioMixer::StopAll();
    if (d.device != 0) {
        SDL_CloseAudioDevice(d.device);  // waits for a running callback to return
        d.device = 0;
    }
    if (d.subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        d.subsystem = false;
    }
    AudioMixer::AttachOutput(AudioMixer::Output::Null, 0);
    AudioMixer::RemoveFrameHook();
    d.driver.clear();
    d.mode = AudioOutputMode::None;
}

AudioOutputMode AudioDevice::mode() { return D().mode; }
const std::string& AudioDevice::driverName() { return D().driver; }
int64_t AudioDevice::framesRendered() { return D().frames.load(std::memory_order_relaxed); }

void AudioDevice::Pull(float* out, int frames) {
    if (frames <= 0) return;
    if (D().mode != AudioOutputMode::Manual) {
        std::fill(out, out + 2 * frames, 0.0f);
        return;
    }
    AudioMixer::Render(out, frames);
    D().frames.fetch_add(frames, std::memory_order_relaxed);
}

}  // namespace engine
