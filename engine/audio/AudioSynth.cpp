/*
 * Adds decaying sine partials and a room effect to a Track's samples, then turns the left channel
 * into a mono clip. Tones sum onto what is already there, but AddReverb only colours what was
 * added before it. FinishMono goes last because it trims the samples and moves them out of the
 * track.
 */
#include "engine/audio/AudioSynth.h"

namespace engine::synth {

const WaveTable& SineTable() {
    static const WaveTable table({1.0f});
    return table;
}

void AddTone(Track& tr, float start, float hz, float gain, std::initializer_list<Partial> partials, Shape sh,
             float pan) {
    // A negative start is allowed: -0.5 s gives begin = -24000, so `first` skips the 24000 samples
    // that fall before the track.
    const int begin = static_cast<int>(start * kSampleRate);
    const int total = static_cast<int>((sh.length + sh.release) * kSampleRate);
    const int attack = std::max(1, static_cast<int>(sh.attack * kSampleRate));
    const int releaseAt = static_cast<int>(sh.length * kSampleRate);
    const int release = std::max(1, total - releaseAt);
    const WaveTable& sine = SineTable();
    // The near side stays at full gain and the far side drops: pan 0.5 gives left 0.5, right 1.
    const float gl = tr.stereo ? std::min(1.0f, 1.0f - pan) : 1.0f;
    const float gr = std::min(1.0f, 1.0f + pan);
    const int first = std::max(0, -begin);
    const int last = std::min(total, tr.frames() - begin);
    for (const Partial& p : partials) {
        const double f = static_cast<double>(hz) * p.ratio;
        // Partials from 21600 Hz up are skipped, as they come too close to the 24000 Hz limit and
        // would alias beyond it.
        if (f >= 0.45 * kSampleRate) continue;
        const float decay = std::exp(-1.0f / (p.tau * kSampleRate));
        // Level and phase are advanced by `first` samples, so a tone cut at the front sounds as if
        // it had begun on time.
        float e = p.amp * gain * std::pow(decay, static_cast<float>(first));
        Phasor ph(f);
        ph.phase = std::fmod(f * first / kSampleRate, 1.0);
        for (int n = first; n < last; ++n) {
            float env = e;
            if (n < attack) env *= 0.5f - 0.5f * std::cos(static_cast<float>(kPi) * n / attack);
            if (n >= releaseAt) env *= 0.5f + 0.5f * std::cos(static_cast<float>(kPi) * (n - releaseAt) / release);
            const float v = env * sine.At(ph.Next());
            const size_t i = static_cast<size_t>(begin + n);
            tr.l[i] += v * gl;
            if (tr.stereo) tr.r[i] += v * gr;
            e *= decay;
            if (e < 1e-5f) break;  // below -100 dB: the partial has died away
        }
    }
}

void AddBell(Track& tr, float start, float note, float gain, float tau, float pan) {
    // The length of four tau lets the fundamental fall to about 2% (e^-4) before the release
    // begins; higher partials die sooner.
    AddTone(tr, start, MidiHz(note), gain,
            {{1.0f, 1.0f, tau}, {2.0f, 0.35f, tau * 0.4f}, {3.0f, 0.14f, tau * 0.2f}, {4.07f, 0.07f, tau * 0.12f}},
            {0.002f, tau * 4.0f, 0.02f}, pan);
}

void AddReverb(Track& tr, float wet) {
    Room room;
    // The track does not grow, so the room's tail is cut off at its end.
    for (float& s : tr.l) s += wet * room(s);
}

AudioClipPtr FinishMono(std::string_view name, Track& tr, float peak) {
    std::vector<float>& s = tr.l;
    float top = 0.0f;
    for (float v : s) top = std::max(top, std::fabs(v));
    // Also keeps the division by `top` below from dividing by zero.
    if (top <= 0.0f) return nullptr;
    size_t end = s.size();
    while (end > 1 && std::fabs(s[end - 1]) < top * 1e-3f) --end;  // -60 dB
    s.resize(end);
    const size_t fade = std::min<size_t>(end, kSampleRate / 250);
    // Runs backwards from the end over up to 192 samples: the last is multiplied by 0, the one
    // before by 1/192.
    for (size_t i = 0; i < fade; ++i) s[end - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    const float k = peak / top;
    for (float& v : s) v *= k;
    return AudioClip::Create(name, 1, kSampleRate, std::move(s));
}

}  // namespace engine::synth
