// AudioClip: an immutable block of PCM samples (float, mono or interleaved stereo) with its rate and
// name. Clips are shared assets: hold them as AudioClipPtr; the mixer keeps a playing clip alive.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // Builds a clip from `samples` (interleaved when stereo). Returns nullptr and logs an error when
    // the shape is wrong: channels other than 1 or 2, a rate outside 1000..192000 Hz, no frames, or a
    // sample count that is not a whole number of frames. Non-finite samples become 0; samples outside
    // -1..1 are clamped (a warning names the clip).
    static AudioClipPtr Create(std::string_view name, int channels, int frequency, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    // Sample rate in Hz.
    int frequency() const { return frequency_; }
    // Frames (samples per channel).
    int32_t samples() const { return frames_; }
    // Duration in seconds at pitch 1.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
    // Interleaved samples, samples() * channels() of them.
    const float* data() const { return data_.data(); }
    float Peak() const;

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

private:
    AudioClip() = default;
    std::string name_;
    int channels_ = 1;
    int frequency_ = 48000;
    int32_t frames_ = 0;
    std::vector<float> data_;
};

}  // namespace engine
