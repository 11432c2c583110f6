// AudioClip: an immutable block of PCM samples (float, mono or interleaved stereo) with its rate and
// name. Clips are shared assets: hold them as AudioClipPtr; the mixer keeps a playing clip alive.
// A deferred clip knows its shape up front and makes its samples on first need, so that a run that
// never hears a sound (the null device) never pays for synthesising it.
#pragma once
#include <cstdint>
#include <functional>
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
    // A clip of `frames` frames whose samples come from `make` the first time they are needed (data(),
    // Peak(), Prepare(); the mixer prepares a clip it plays on a real output). Length and timing need
    // no samples. A made clip of another shape is logged and fitted to the declared one (silence pads
    // it), so the declared length always holds. nullptr and an error for a bad shape, as Create.
    static AudioClipPtr CreateDeferred(std::string_view name, int channels, int frequency, int32_t frames,
                                       std::function<AudioClipPtr()> make);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    // Sample rate in Hz.
    int frequency() const { return frequency_; }
    // Frames (samples per channel).
    int32_t samples() const { return frames_; }
    // Duration in seconds at pitch 1.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
    // Interleaved samples, samples() * channels() of them. Makes a deferred clip's samples: call it
    // first on the game thread.
    const float* data() const {
        Prepare();
        return data_.data();
    }
    float Peak() const;
    // Makes a deferred clip's samples now (game thread only); nothing for a clip that has them.
    void Prepare() const {
        if (make_) MakeSamples();
    }
    bool hasSamples() const { return !make_; }

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

private:
    AudioClip() = default;
    static bool ShapeIsValid(const std::string& label, int channels, int frequency);
    void MakeSamples() const;
    std::string name_;
    int channels_ = 1;
    int frequency_ = 48000;
    int32_t frames_ = 0;
    // Filled once by MakeSamples for a deferred clip; never changes after that.
    mutable std::vector<float> data_;
    mutable std::function<AudioClipPtr()> make_;
};

}  // namespace engine
