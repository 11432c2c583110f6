#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

constexpr int kRate = AudioSynth::kSampleRate;
constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------- building blocks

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

const WaveTable& SineTable() {
    static const WaveTable table({1.0f});
    return table;
}

// `phase` in cycles, any value.
inline float Sine(double phase) { return SineTable().At(phase - std::floor(phase)); }

// A phase that steps by a fixed amount each sample and stays inside [0, 1).
struct Phasor {
    double phase = 0.0, inc = 0.0;
    explicit Phasor(double hz) : inc(hz / kRate) {}
    double Next() {
        const double p = phase;
        phase += inc;
        if (phase >= 1.0) phase -= std::floor(phase);
        return p;
    }
};

float MidiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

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
    explicit OnePole(float cutoffHz) : a(1.0f - std::exp(-2.0f * static_cast<float>(kPi) * cutoffHz / kRate)) {}
    float operator()(float x) { return z += a * (x - z); }
};

// State-variable filter (topology-preserving form) with a cutoff that may change every sample.
struct Svf {
    float ic1 = 0.0f, ic2 = 0.0f;
    float BandPass(float x, float cutoffHz, float q) {
        const float g = std::tan(static_cast<float>(kPi) * std::min(cutoffHz, 0.45f * kRate) / kRate);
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
        l.assign(static_cast<size_t>(seconds * kRate), 0.0f);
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

// A struck tone: partials that each die away at their own rate.
void AddTone(Track& tr, float start, float hz, float gain, std::initializer_list<Partial> partials, Shape sh,
             float pan = 0.0f) {
    const int begin = static_cast<int>(start * kRate);
    const int total = static_cast<int>((sh.length + sh.release) * kRate);
    const int attack = std::max(1, static_cast<int>(sh.attack * kRate));
    const int releaseAt = static_cast<int>(sh.length * kRate);
    const int release = std::max(1, total - releaseAt);
    const WaveTable& sine = SineTable();
    const float gl = tr.stereo ? std::min(1.0f, 1.0f - pan) : 1.0f;
    const float gr = std::min(1.0f, 1.0f + pan);
    const int first = std::max(0, -begin);
    const int last = std::min(total, tr.frames() - begin);
    for (const Partial& p : partials) {
        const double f = static_cast<double>(hz) * p.ratio;
        if (f >= 0.45 * kRate) continue;
        const float decay = std::exp(-1.0f / (p.tau * kRate));
        float e = p.amp * gain * std::pow(decay, static_cast<float>(first));
        Phasor ph(f);
        ph.phase = std::fmod(f * first / kRate, 1.0);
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

// A bell-like tone (used by chimes and arpeggios).
void AddBell(Track& tr, float start, float note, float gain, float tau, float pan = 0.0f) {
    AddTone(tr, start, MidiHz(note), gain,
            {{1.0f, 1.0f, tau}, {2.0f, 0.35f, tau * 0.4f}, {3.0f, 0.14f, tau * 0.2f}, {4.07f, 0.07f, tau * 0.12f}},
            {0.002f, tau * 4.0f, 0.02f}, pan);
}

void AddReverb(Track& tr, float wet) {
    Room room;
    for (float& s : tr.l) s += wet * room(s);
}

// Trims the silent end, fades the last 4 ms and scales the peak to `peak`: a finished mono clip.
AudioClipPtr FinishMono(const char* name, Track& tr, float peak) {
    std::vector<float>& s = tr.l;
    float top = 0.0f;
    for (float v : s) top = std::max(top, std::fabs(v));
    if (top <= 0.0f) return nullptr;
    size_t end = s.size();
    while (end > 1 && std::fabs(s[end - 1]) < top * 1e-3f) --end;  // -60 dB
    s.resize(end);
    const size_t fade = std::min<size_t>(end, kRate / 250);
    for (size_t i = 0; i < fade; ++i) s[end - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    const float k = peak / top;
    for (float& v : s) v *= k;
    return AudioClip::Create(name, 1, kRate, std::move(s));
}

// ---------------------------------------------------------------- the sounds

AudioClipPtr MakeCoin() {
    Track t(0.6f, false);
    // B5 flicked short, then E6 ringing: the rising fourth everybody hears as "coin".
    AddTone(t, 0.0f, MidiHz(83), 0.6f, {{1, 1, 0.08f}, {2, 0.3f, 0.04f}, {3, 0.1f, 0.02f}}, {0.0015f, 0.075f, 0.01f});
    AddTone(t, 0.07f, MidiHz(88), 1.0f, {{1, 1, 0.2f}, {2, 0.32f, 0.09f}, {3, 0.12f, 0.04f}, {4.2f, 0.04f, 0.02f}},
            {0.0015f, 0.45f, 0.03f});
    return FinishMono("coin", t, 0.85f);
}

AudioClipPtr MakePop() {
    Track t(0.18f, false);
    Noise noise(7);
    OnePole lp(3000.0f);
    double phase = 0.0;
    for (int n = 0; n < t.frames(); ++n) {
        const float s = static_cast<float>(n) / kRate;
        const float hz = 260.0f + 740.0f * (1.0f - std::exp(-s / 0.018f));  // the bubble's upward gulp
        phase += hz / kRate;
        const float rise = n < 72 ? 0.5f - 0.5f * std::cos(static_cast<float>(kPi) * n / 72) : 1.0f;
        const float body = (Sine(phase) + 0.25f * std::exp(-s / 0.015f) * Sine(2.0 * phase)) * std::exp(-s / 0.035f);
        const float snap = 0.3f * lp(noise.Next()) * std::exp(-s / 0.003f);
        t.l[static_cast<size_t>(n)] = rise * (body + snap);
    }
    return FinishMono("pop", t, 0.85f);
}

AudioClipPtr MakeClick() {
    Track t(0.07f, false);
    Noise noise(11);
    OnePole lp(4000.0f);
    for (int n = 0; n < t.frames(); ++n) {
        const float s = static_cast<float>(n) / kRate;
        const float rise = n < 24 ? static_cast<float>(n) / 24 : 1.0f;
        const float v = 0.6f * std::exp(-s / 0.006f) * Sine(1200.0 * s) + 0.5f * std::exp(-s / 0.012f) * Sine(420.0 * s) +
                        0.25f * std::exp(-s / 0.002f) * lp(noise.Next());
        t.l[static_cast<size_t>(n)] = rise * v;
    }
    return FinishMono("click", t, 0.6f);
}

AudioClipPtr MakeHatch() {
    Track t(2.2f, false);
    // C D E G across two octaves, quick and light, each note a little brighter.
    const float notes[] = {72, 74, 76, 79, 84, 86, 88, 91, 96};
    for (int i = 0; i < 9; ++i) AddBell(t, 0.05f * i, notes[i], 0.45f + 0.04f * i, i == 8 ? 0.5f : 0.3f);
    Noise rnd(23);
    for (int i = 0; i < 16; ++i) {  // glints scattered over the run
        const float at = rnd.Range(0.02f, 0.85f);
        AddTone(t, at, rnd.Range(3200.0f, 6400.0f), rnd.Range(0.05f, 0.12f), {{1, 1, 0.03f}}, {0.001f, 0.12f, 0.01f});
    }
    AddReverb(t, 0.25f);
    return FinishMono("hatch", t, 0.85f);
}

AudioClipPtr MakeFuse() {
    Track t(2.6f, false);
    Noise noise(31);
    Svf svf;
    const int whooshEnd = static_cast<int>(0.62f * kRate);
    for (int n = 0; n < whooshEnd; ++n) {
        const float s = static_cast<float>(n) / kRate;
        const float cutoff = 220.0f * std::pow(2800.0f / 220.0f, std::min(1.0f, s / 0.55f));
        const float swell = std::sin(static_cast<float>(kPi) * s / 0.62f);
        t.l[static_cast<size_t>(n)] += 1.6f * swell * swell * svf.BandPass(noise.Next(), cutoff, 1.8f);
    }
    const float chord[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) AddBell(t, 0.52f + 0.012f * i, chord[i], 0.5f, 0.55f);
    AddReverb(t, 0.28f);
    return FinishMono("fuse", t, 0.85f);
}

AudioClipPtr MakeCloseMenu() {
    Track t(0.2f, false);
    double phase = 0.0;
    for (int n = 0; n < t.frames(); ++n) {
        const float s = static_cast<float>(n) / kRate;
        phase += (560.0f + 360.0f * std::exp(-s / 0.035f)) / kRate;
        const float rise = n < 96 ? 0.5f - 0.5f * std::cos(static_cast<float>(kPi) * n / 96) : 1.0f;
        t.l[static_cast<size_t>(n)] = rise * std::exp(-s / 0.045f) * (Sine(phase) + 0.15f * Sine(2.0 * phase));
    }
    return FinishMono("close_menu", t, 0.65f);
}

AudioClipPtr MakeUpgrade() {
    Track t(1.9f, false);
    // G5 C6 E6 climbing, landing on a ringing G6 over a soft C7.
    AddBell(t, 0.0f, 79, 0.55f, 0.25f);
    AddBell(t, 0.08f, 84, 0.6f, 0.25f);
    AddBell(t, 0.16f, 88, 0.65f, 0.3f);
    AddBell(t, 0.26f, 91, 0.8f, 0.6f);
    AddBell(t, 0.27f, 96, 0.25f, 0.5f);
    AddReverb(t, 0.25f);
    return FinishMono("upgrade", t, 0.85f);
}

AudioClipPtr MakeError() {
    Track t(0.36f, false);
    OnePole lp1(1100.0f), lp2(1100.0f);
    // Two short "uh-uh" pulses a minor third apart, a pair of detuned band-limited saws, filtered soft.
    struct Pulse {
        float start, length, hz;
    } pulses[] = {{0.0f, 0.11f, 155.0f}, {0.14f, 0.14f, 130.0f}};
    for (int n = 0; n < t.frames(); ++n) {
        const float s = static_cast<float>(n) / kRate;
        float v = 0.0f;
        for (const Pulse& p : pulses) {
            const float u = s - p.start;
            if (u < 0.0f || u > p.length) continue;
            float env = std::min(1.0f, u / 0.006f) * std::min(1.0f, (p.length - u) / 0.025f);
            env = env * env * (3.0f - 2.0f * env);
            float saw = 0.0f;
            for (int k = 1; k <= 10; ++k) saw += (Sine(p.hz * k * u) + Sine(p.hz * 1.015 * k * u)) / static_cast<float>(k);
            v += env * saw * 0.3f;
        }
        t.l[static_cast<size_t>(n)] = lp2(lp1(v));
    }
    return FinishMono("error", t, 0.45f);
}

AudioClipPtr MakeMoneyCollect(int variant) {
    static constexpr float kNotes[AudioSynth::kMoneyCollectVariants] = {88, 90, 92, 95, 97};  // E major pentatonic
    static constexpr const char* kNames[AudioSynth::kMoneyCollectVariants] = {
        "money_collect_0", "money_collect_1", "money_collect_2", "money_collect_3", "money_collect_4"};
    Track t(0.32f, false);
    AddTone(t, 0.0f, MidiHz(kNotes[variant]), 1.0f, {{1, 1, 0.085f}, {2, 0.28f, 0.04f}, {3, 0.1f, 0.02f}},
            {0.0015f, 0.28f, 0.02f});
    return FinishMono(kNames[variant], t, 0.75f);
}

AudioClipPtr MakeMusic() {
    const float beat = 60.0f / AudioSynth::kMusicBpm;
    const float bar = beat * 4.0f;
    const float loop = bar * AudioSynth::kMusicBars;
    const int loopFrames = static_cast<int>(std::lround(loop * kRate));
    const float tail = 3.5f;  // whatever rings past the end is folded back onto the start
    Track t(loop + tail, true);

    // Fmaj7 | Dm7 | Bbmaj7 | C — pads voiced close around middle C, roots below.
    const float pads[4][3] = {{57, 60, 64}, {57, 60, 65}, {57, 62, 65}, {55, 60, 64}};
    const float roots[4] = {41, 38, 46, 48};
    const float melody[4][8] = {{76, 0, 72, 69, 72, 0, 77, 76},
                                {74, 0, 69, 65, 69, 0, 72, 74},
                                {74, 0, 70, 65, 69, 0, 72, 74},
                                {76, 0, 74, 72, 67, 0, 72, 74}};
    const float accents[8] = {1.0f, 0.0f, 0.75f, 0.65f, 0.85f, 0.0f, 0.7f, 0.8f};

    // Pad: two oscillators a few cents apart, one to each side, breathing with a slow swell that fits
    // the loop exactly twice.
    std::vector<float> swell(t.l.size());
    for (size_t n = 0; n < swell.size(); ++n)
        swell[n] = 0.85f + 0.15f * static_cast<float>(std::sin(2.0 * kPi * 2.0 * static_cast<double>(n) / loopFrames));
    const int padLen = static_cast<int>((bar + 1.6f) * kRate);
    std::vector<float> padEnv(static_cast<size_t>(padLen));
    for (int n = 0; n < padLen; ++n) {
        const float s = static_cast<float>(n) / kRate;
        float env = s < 0.8f ? 0.5f - 0.5f * std::cos(static_cast<float>(kPi) * s / 0.8f) : 1.0f;
        if (s > bar) env *= 0.5f + 0.5f * std::cos(static_cast<float>(kPi) * std::min(1.0f, (s - bar) / 1.6f));
        padEnv[static_cast<size_t>(n)] = 0.05f * env;
    }
    for (int b = 0; b < AudioSynth::kMusicBars; ++b) {
        const float start = b * bar;
        const size_t begin = static_cast<size_t>(start * kRate);
        static const WaveTable padWave({1.0f, 0.22f, 0.08f, 0.03f});
        Phasor osc[6] = {Phasor(0), Phasor(0), Phasor(0), Phasor(0), Phasor(0), Phasor(0)};
        for (int k = 0; k < 6; ++k) osc[k] = Phasor(MidiHz(pads[b][k / 2]) * (k % 2 == 0 ? 0.9971 : 1.0029));
        for (size_t n = 0; n < static_cast<size_t>(padLen) && begin + n < t.l.size(); ++n) {
            const float g = padEnv[n] * swell[begin + n];
            float left = 0.0f, right = 0.0f;
            for (int k = 0; k < 6; k += 2) {
                // Each pair pans 0.6 apart: the far channel hears 40 %.
                const float a = padWave.At(osc[k].Next());
                const float c = padWave.At(osc[k + 1].Next());
                left += a + 0.4f * c;
                right += c + 0.4f * a;
            }
            t.l[begin + n] += g * left;
            t.r[begin + n] += g * right;
        }
        // Bass on beats 1 and 3.
        for (int hit = 0; hit < 2; ++hit)
            AddTone(t, start + hit * 2 * beat, MidiHz(roots[b]), hit == 0 ? 0.13f : 0.1f,
                    {{1, 1, 0.9f}, {2, 0.3f, 0.4f}, {3, 0.08f, 0.2f}}, {0.01f, 2 * beat - 0.08f, 0.06f});
    }

    // Plucks: a soft kalimba-like tine on eighth notes, alternating a little left and right, with a
    // dotted-eighth echo.
    Track plucks(loop + tail, true);
    for (int b = 0; b < AudioSynth::kMusicBars; ++b) {
        for (int e = 0; e < 8; ++e) {
            const float note = melody[b][e];
            if (note == 0) continue;
            const float at = b * bar + e * beat * 0.5f;
            const float vel = accents[e] * (b % 2 == 1 ? 0.92f : 1.0f);
            AddTone(plucks, at, MidiHz(note), 0.22f * vel,
                    {{1, 1, 0.5f}, {2, 0.15f, 0.18f}, {3, 0.05f, 0.08f}, {5.4f, 0.05f, 0.02f}}, {0.004f, 1.6f, 0.04f},
                    e % 2 == 0 ? -0.3f : 0.3f);
        }
    }
    // Soft bells on the first beat of bars 1 and 3.
    AddTone(plucks, 0.0f, MidiHz(84), 0.05f, {{1, 1, 0.8f}, {2.0f, 0.3f, 0.3f}}, {0.003f, 2.5f, 0.1f}, 0.4f);
    AddTone(plucks, 2 * bar, MidiHz(88), 0.05f, {{1, 1, 0.8f}, {2.0f, 0.3f, 0.3f}}, {0.003f, 2.5f, 0.1f}, -0.4f);
    {
        const int delay = static_cast<int>(beat * 0.75f * kRate);
        std::vector<float> el(plucks.l), er(plucks.r);
        for (size_t n = static_cast<size_t>(delay); n < el.size(); ++n) {
            // Ping-pong: each repeat crosses to the other side.
            el[n] += 0.32f * er[n - static_cast<size_t>(delay)];
            er[n] += 0.32f * el[n - static_cast<size_t>(delay)];
        }
        for (size_t n = 0; n < el.size(); ++n) {
            t.l[n] += 0.8f * plucks.l[n] + 0.2f * (el[n] - plucks.l[n]);
            t.r[n] += 0.8f * plucks.r[n] + 0.2f * (er[n] - plucks.r[n]);
        }
    }

    // A little room over everything, decorrelated left and right.
    Room roomL(0), roomR(23);
    for (size_t n = 0; n < t.l.size(); ++n) {
        const float mid = 0.5f * (t.l[n] + t.r[n]);
        t.l[n] += 0.2f * roomL(mid);
        t.r[n] += 0.2f * roomR(mid);
    }

    // Fold the ringing tail onto the start: the result is what the loop sounds like on its second pass
    // and every pass after, so the seam is inaudible.
    for (size_t n = static_cast<size_t>(loopFrames); n < t.l.size(); ++n) {
        t.l[n - static_cast<size_t>(loopFrames)] += t.l[n];
        t.r[n - static_cast<size_t>(loopFrames)] += t.r[n];
    }
    float top = 0.0f;
    for (int n = 0; n < loopFrames; ++n)
        top = std::max({top, std::fabs(t.l[static_cast<size_t>(n)]), std::fabs(t.r[static_cast<size_t>(n)])});
    const float k = top > 0.0f ? 0.7f / top : 0.0f;
    std::vector<float> out(static_cast<size_t>(loopFrames) * 2);
    for (int n = 0; n < loopFrames; ++n) {
        out[2 * static_cast<size_t>(n)] = t.l[static_cast<size_t>(n)] * k;
        out[2 * static_cast<size_t>(n) + 1] = t.r[static_cast<size_t>(n)] * k;
    }
    return AudioClip::Create("music_loop", 2, kRate, std::move(out));
}

std::array<AudioClipPtr, static_cast<size_t>(SynthSound::Count)>& Cache() {
    static std::array<AudioClipPtr, static_cast<size_t>(SynthSound::Count)> cache;
    return cache;
}

constexpr const char* kNames[] = {"coin",  "pop",   "click",           "hatch",           "fuse",
                                  "close_menu", "upgrade", "error",    "money_collect_0", "money_collect_1",
                                  "money_collect_2", "money_collect_3", "money_collect_4", "music_loop"};
static_assert(std::size(kNames) == static_cast<size_t>(SynthSound::Count));

}  // namespace

AudioClipPtr AudioSynth::Make(SynthSound sound) {
    switch (sound) {
        case SynthSound::Coin: return MakeCoin();
        case SynthSound::Pop: return MakePop();
        case SynthSound::Click: return MakeClick();
        case SynthSound::Hatch: return MakeHatch();
        case SynthSound::Fuse: return MakeFuse();
        case SynthSound::CloseMenu: return MakeCloseMenu();
        case SynthSound::Upgrade: return MakeUpgrade();
        case SynthSound::Error: return MakeError();
        case SynthSound::MoneyCollect0:
        case SynthSound::MoneyCollect1:
        case SynthSound::MoneyCollect2:
        case SynthSound::MoneyCollect3:
        case SynthSound::MoneyCollect4:
            return MakeMoneyCollect(static_cast<int>(sound) - static_cast<int>(SynthSound::MoneyCollect0));
        case SynthSound::MusicLoop: return MakeMusic();
        case SynthSound::Count: break;
    }
    return nullptr;
}

AudioClipPtr AudioSynth::Get(SynthSound sound) {
    const int i = static_cast<int>(sound);
    if (i < 0 || i >= static_cast<int>(SynthSound::Count)) return nullptr;
    AudioClipPtr& slot = Cache()[static_cast<size_t>(i)];
    if (!slot) slot = Make(sound);
    return slot;
}

AudioClipPtr AudioSynth::MoneyCollect(int stackIndex) {
    const int v = std::clamp(stackIndex, 0, kMoneyCollectVariants - 1);
    return Get(static_cast<SynthSound>(static_cast<int>(SynthSound::MoneyCollect0) + v));
}

const char* AudioSynth::Name(SynthSound sound) {
    const int i = static_cast<int>(sound);
    return i >= 0 && i < static_cast<int>(SynthSound::Count) ? kNames[i] : "";
}

AudioClipPtr AudioSynth::FindByName(std::string_view name) {
    for (int i = 0; i < static_cast<int>(SynthSound::Count); ++i)
        if (name == kNames[i]) return Get(static_cast<SynthSound>(i));
    return nullptr;
}

void AudioSynth::ClearCache() {
    for (AudioClipPtr& c : Cache()) c.reset();
}

}  // namespace engine
