// AudioDevice: where the mixer's sound goes. The SDL audio device (48 kHz stereo float, a ~10 ms
// buffer) when one opens; otherwise, and always in headless runs, the null device, which mixes
// nothing but keeps every voice's timing exact so game logic behaves the same with or without sound.
//
// Call Init once at start-up, outside a frame, and Shutdown at exit. Each (re)opening stops every
// voice and registers the frame hook that ages voices by unscaled time. Exactly one log line says which
// output opened.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

enum class AudioOutputMode { None, Null, Device, Manual };

class AudioDevice {
public:
    // `headless`: the null device, no audio subsystem touched. Otherwise opens the default SDL device
    // (SDL_AUDIODRIVER picks the driver) and falls back to the null device when that fails.
    static void Init(bool headless);
    // An output that nobody plays: the caller pulls the mix with Pull on its own thread (tests, benchmarks,
    // rendering to a file).
    static void InitManual();
    // Closes the device and stops every voice. Safe to call when nothing is open.
    static void Shutdown();

    static AudioOutputMode mode();
    static bool isNull() { return mode() == AudioOutputMode::Null; }
    // The SDL driver in use ("pulseaudio", "dummy", "disk"...), empty unless mode() is Device.
    static const std::string& driverName();
    // Frames the output has mixed since it opened (the device callback or Pull).
    static int64_t framesRendered();

    // Manual mode only: mixes `frames` stereo frames into `out` (2 * frames floats). Otherwise fills silence.
    static void Pull(float* out, int frames);
};

}  // namespace engine
