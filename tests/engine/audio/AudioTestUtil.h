// Small helpers shared by the audio tests: constant and tone clips, pulling the manual output.
#pragma once
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace audiotest {

// A clip holding one value throughout: after mixing, each channel reads value * gains, easy to check.
inline engine::AudioClipPtr Constant(float value, float seconds, int rate = 48000, int channels = 1) {
    const size_t frames = static_cast<size_t>(std::lround(seconds * static_cast<float>(rate)));
    return engine::AudioClip::Create("constant", channels, rate, std::vector<float>(frames * static_cast<size_t>(channels), value));
}

inline engine::AudioClipPtr Tone(float hz, float seconds, float amp = 0.8f) {
    std::vector<float> s(static_cast<size_t>(seconds * 48000.0f));
    for (size_t i = 0; i < s.size(); ++i) s[i] = amp * static_cast<float>(std::sin(2.0 * 3.14159265358979 * hz * static_cast<double>(i) / 48000.0));
    return engine::AudioClip::Create("tone", 1, 48000, std::move(s));
}

// Interleaved stereo frames pulled from the manual output.
inline std::vector<float> Pull(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    engine::AudioDevice::Pull(out.data(), frames);
    return out;
}

}  // namespace audiotest
