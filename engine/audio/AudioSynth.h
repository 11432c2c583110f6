// AudioSynth: building blocks for sounds made in code at 48 kHz — wave tables, phasors, noise,
// filters, a small room, a track to compose into, struck tones and bells, and the finishing step
// that turns a track into a clip. The sounds themselves belong to whoever composes them.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

constexpr int kSampleRate = 48000;
constexpr double kPi = 3.14159265358979323846;

// One cycle of a waveform by table: the music alone needs tens of millions of samples of it.
struct WaveTable {
    static constexpr int kSize = 4096;
    std::array<float, kSize + 1> t{};
    // `harmonics[k]` is the level of harmonic k + 1.
    explicit WaveTable(std::initializer_list<float> harmonics) {
        for (int i = 0; i <= kSize; ++i) {
            double v = 0.0;
            int k = 1;
            for (float h : harmonics) v += h * std::sin(2.0 * kPi * k++ * i / kSize);
            t[static_cast<size_t>(i)] = static_cast<float>(v);
        }
    }
    // `phase` in cycles, already inside [0, 1).
    float At(double phase) const {
        const double x = phase * kSize;
        const int i = static_cast<int>(x);
        const float f = static_cast<float>(x - i);
        return t[static_cast<size_t>(i)] + (t[static_cast<size_t>(i) + 1] - t[static_cast<size_t>(i)]) * f;
    }
};


// `phase` in cycles, any value.
const WaveTable& SineTable();
inline float Sine(double phase) { return SineTable().At(phase - std::floor(phase)); }

// A phase that steps by a fixed amount each sample and stays inside [0, 1).
struct Phasor {
    double phase = 0.0, inc = 0.0;
    explicit Phasor(double hz) : inc(hz / kSampleRate) {}
    double Next() {
        const double p = phase;
        phase += inc;
        if (phase >= 1.0) phase -= std::floor(phase);
        return p;
    }
};

inline float MidiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Deterministic noise so that every build makes the same sounds.
struct Noise {
    uint32_t s;
    explicit Noise(uint32_t seed) : s(seed ? seed : 1u) {}
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) * (2.0f / 4294967295.0f) - 1.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }
};

struct OnePole {
    float a = 1.0f, z = 0.0f;
    explicit OnePole(float cutoffHz) : a(1.0f - std::exp(-2.0f * static_cast<float>(kPi) * cutoffHz / kSampleRate)) {}
    float operator()(float x) { return z += a * (x - z); }
};

// State-variable filter (topology-preserving form) with a cutoff that may change every sample.
struct Svf {
    float ic1 = 0.0f, ic2 = 0.0f;
    float BandPass(float x, float cutoffHz, float q) {
        const float g = std::tan(static_cast<float>(kPi) * std::min(cutoffHz, 0.45f * kSampleRate) / kSampleRate);
        const float k = 1.0f / q;
        const float a1 = 1.0f / (1.0f + g * (g + k));
        const float v1 = a1 * (ic1 + g * (x - ic2));
        const float v2 = ic2 + g * v1;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        return v1;
    }
};

// A small Schroeder room: four damped combs into two allpasses. `spread` offsets the right channel.
class Room {
public:
    explicit Room(int spread = 0, float feedback = 0.78f, float damp = 0.35f) : feedback_(feedback), damp_(damp) {
        static constexpr int kCombs[4] = {1426, 1781, 1973, 2098};
        static constexpr int kPasses[2] = {556, 341};
        for (int i = 0; i < 4; ++i) combs_[i].assign(static_cast<size_t>(kCombs[i] + spread), 0.0f);
        for (int i = 0; i < 2; ++i) passes_[i].assign(static_cast<size_t>(kPasses[i] + spread), 0.0f);
    }
    float operator()(float x) {
        float sum = 0.0f;
        for (int i = 0; i < 4; ++i) {
            auto& buf = combs_[i];
            size_t& p = combPos_[i];
            const float y = buf[p];
            store_[i] = y * (1.0f - damp_) + store_[i] * damp_;
            buf[p] = x + store_[i] * feedback_;
            if (++p == buf.size()) p = 0;
            sum += y;
        }
        float y = sum * 0.25f;
        for (int i = 0; i < 2; ++i) {
            auto& buf = passes_[i];
            size_t& p = passPos_[i];
            const float b = buf[p];
            buf[p] = y + b * 0.5f;
            y = b - y * 0.5f;
            if (++p == buf.size()) p = 0;
        }
        return y;
    }

private:
    std::vector<float> combs_[4], passes_[2];
    size_t combPos_[4] = {}, passPos_[2] = {};
    float store_[4] = {};
    float feedback_, damp_;
};

// One or two channels of float samples being composed.
struct Track {
    std::vector<float> l, r;
    bool stereo = false;
    Track(float seconds, bool st) : stereo(st) {
        l.assign(static_cast<size_t>(seconds * kSampleRate), 0.0f);
        if (st) r.assign(l.size(), 0.0f);
    }
    int frames() const { return static_cast<int>(l.size()); }
    void Add(int i, float v, float pan) {
        if (i < 0 || i >= frames()) return;
        if (!stereo) {
            l[static_cast<size_t>(i)] += v;
            return;
        }
        l[static_cast<size_t>(i)] += v * std::min(1.0f, 1.0f - pan);
        r[static_cast<size_t>(i)] += v * std::min(1.0f, 1.0f + pan);
    }
};

struct Partial {
    float ratio, amp, tau;  // frequency ratio, level, decay time constant (s)
};

struct Shape {
    float attack = 0.002f;   // s, raised-cosine rise
    float length = 1.0f;     // s, after which the tone fades out over `release`
    float release = 0.012f;  // s
};

// A struck tone at `start` seconds: partials that each die away at their own rate.
void AddTone(Track& tr, float start, float hz, float gain, std::initializer_list<Partial> partials, Shape sh,
             float pan = 0.0f);
// A bell-like tone (chimes and arpeggios); `note` is a MIDI note number, `tau` the decay in seconds.
void AddBell(Track& tr, float start, float note, float gain, float tau, float pan = 0.0f);
// A small room mixed into the left channel at `wet`.
void AddReverb(Track& tr, float wet);
// Trims the silent end, fades the last 4 ms and scales the peak to `peak`: a finished mono clip
// (nullptr for silence).
AudioClipPtr FinishMono(std::string_view name, Track& tr, float peak);

}  // namespace engine::synth
