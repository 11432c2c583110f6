#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Debug.h"

namespace engine {

AudioClipPtr AudioClip::Create(std::string_view name, int channels, int frequency, std::vector<float> samples) {
    const std::string label(name);
    if (channels != 1 && channels != 2) {
        Debug::LogError("AudioClip '" + label + "': " + std::to_string(channels) + " channels (1 or 2 expected)");
        return nullptr;
    }
    if (frequency < 1000 || frequency > 192000) {
        Debug::LogError("AudioClip '" + label + "': sample rate " + std::to_string(frequency) + " Hz is out of range");
        return nullptr;
    }
    if (samples.empty() || samples.size() % static_cast<size_t>(channels) != 0 ||
        samples.size() / static_cast<size_t>(channels) > static_cast<size_t>(INT32_MAX)) {
        Debug::LogError("AudioClip '" + label + "': " + std::to_string(samples.size()) +
                        " samples do not make whole frames");
        return nullptr;
    }
    bool repaired = false;
    for (float& s : samples) {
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

float AudioClip::Peak() const {
    float p = 0.0f;
    for (float s : data_) p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace engine
