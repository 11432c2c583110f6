/*
 * Turns float samples into checked clips, either at once or on first need. Both factories test the
 * shape before they build anything. A deferred clip holds its declared shape and a maker function;
 * the first const call that needs samples runs the maker through MakeSamples, which is why those
 * two members are mutable. No lock guards that step, so it has to be over before another thread
 * reads the clip.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Debug.h"

namespace engine {

bool AudioClip::ShapeIsValid(const std::string& label, int channels, int frequency) {
    if (channels != 1 && channels != 2) {
        Debug::LogError("AudioClip '" + label + "': " + std::to_string(channels) + " channels (1 or 2 expected)");
        return false;
    }
    if (frequency < 1000 || frequency > 192000) {
        Debug::LogError("AudioClip '" + label + "': sample rate " + std::to_string(frequency) + " Hz is out of range");
        return false;
    }
    return true;
}

AudioClipPtr AudioClip::Create(std::string_view name, int channels, int frequency, std::vector<float> samples) {
    const std::string label(name);
    if (!ShapeIsValid(label, channels, frequency)) return nullptr;
    // Zero samples would pass the remainder test, so emptiness is checked apart. Seven samples in
    // stereo leave 7 % 2 = 1 and are refused. The upper bound keeps the cast to int32_t below
    // exact.
    if (samples.empty() || samples.size() % static_cast<size_t>(channels) != 0 ||
        samples.size() / static_cast<size_t>(channels) > static_cast<size_t>(INT32_MAX)) {
        Debug::LogError("AudioClip '" + label + "': " + std::to_string(samples.size()) +
                        " samples do not make whole frames");
        return nullptr;
    }
    bool repaired = false;
    for (float& s : samples) {
        // Tested before the range, so an infinity becomes 0 and not a full-scale 1.
        if (!std::isfinite(s)) {
            s = 0.0f;
            repaired = true;
        } else if (s > 1.0f || s < -1.0f) {
            s = s > 0.0f ? 1.0f : -1.0f;
            repaired = true;
        }
    }
    if (repaired) Debug::LogWarning("AudioClip '" + label + "': samples outside -1..1 were clamped");

    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = label;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->frames_ = static_cast<int32_t>(samples.size() / static_cast<size_t>(channels));
    clip->data_ = std::move(samples);
    return clip;
}

AudioClipPtr AudioClip::CreateDeferred(std::string_view name, int channels, int frequency, int32_t frames,
                                       std::function<AudioClipPtr()> make) {
    const std::string label(name);
    if (!ShapeIsValid(label, channels, frequency)) return nullptr;
    if (frames <= 0 || !make) {
        Debug::LogError("AudioClip '" + label + "': a deferred clip needs frames and a way to make them");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = label;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->frames_ = frames;
    clip->make_ = std::move(make);
    return clip;
}

void AudioClip::MakeSamples() const {
    // The maker is taken out before it runs: a maker that reads this same clip then finds no
    // samples instead of recursing. A moved-from std::function has an unspecified state, hence the
    // explicit nullptr.
    const std::function<AudioClipPtr()> make = std::move(make_);
    make_ = nullptr;
    const size_t want = static_cast<size_t>(frames_) * static_cast<size_t>(channels_);
    AudioClipPtr made = make();
    if (made && made->channels_ == channels_ && made->frequency_ == frequency_ && made->frames_ == frames_) {
        data_ = made->data_;
        return;
    }
    // The mixer reads exactly frames() frames, so a misfit becomes silence of the declared shape.
    Debug::LogError("AudioClip '" + name_ + "': the made samples do not match the declared " + std::to_string(frames_) +
                    " frames, " + std::to_string(channels_) + " channels at " + std::to_string(frequency_) + " Hz" +
                    (made ? " (made " + std::to_string(made->frames_) + " frames)" : " (nothing made)"));
    data_.assign(want, 0.0f);
    // Copies what fits: 80 mono frames made for a declared 100 leave 20 zeros at the end, and a
    // longer clip is cut. With another channel count the interleaving would not line up, so the
    // result stays silent.
    if (made && made->channels_ == channels_)
        std::copy_n(made->data_.begin(), std::min(want, made->data_.size()), data_.begin());
}

float AudioClip::Peak() const {
    Prepare();
    float p = 0.0f;
    for (float s : data_) p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace engine
