#include "game/art/GameSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSynth.h"

namespace game {

using namespace engine;
using namespace engine::synth;

namespace {

constexpr int kRate = kSampleRate;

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
    static constexpr float kNotes[GameSounds::kMoneyCollectVariants] = {88, 90, 92, 95, 97};  // E major pentatonic
    static constexpr const char* kNames[GameSounds::kMoneyCollectVariants] = {
        "money_collect_0", "money_collect_1", "money_collect_2", "money_collect_3", "money_collect_4"};
    Track t(0.32f, false);
    AddTone(t, 0.0f, MidiHz(kNotes[variant]), 1.0f, {{1, 1, 0.085f}, {2, 0.28f, 0.04f}, {3, 0.1f, 0.02f}},
            {0.0015f, 0.28f, 0.02f});
    return FinishMono(kNames[variant], t, 0.75f);
}

AudioClipPtr MakeMusic() {
    const float beat = 60.0f / GameSounds::kMusicBpm;
    const float bar = beat * 4.0f;
    const float loop = bar * GameSounds::kMusicBars;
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
    for (int b = 0; b < GameSounds::kMusicBars; ++b) {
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
    for (int b = 0; b < GameSounds::kMusicBars; ++b) {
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

// A 2 ms raised-cosine rise over the whole start, for sounds whose first sample is a hit: a clip
// that begins away from rest clicks.
void FadeIn(Track& t) {
    const int n = std::min(96, t.frames());
    for (int i = 0; i < n; ++i) t.l[static_cast<size_t>(i)] *= 0.5f - 0.5f * std::cos(static_cast<float>(kPi) * i / n);
}

AudioClipPtr MakeStrike() {
    Track t(0.2f, false);
    Noise noise(41);
    OnePole lp(4500.0f);
    // The contact: a 3 ms click of bright noise (noise less its low part).
    for (int n = 0; n < static_cast<int>(0.012f * kRate); ++n) {
        const float s = static_cast<float>(n) / kRate;
        const float x = noise.Next();
        t.l[static_cast<size_t>(n)] += 0.45f * std::exp(-s / 0.003f) * (x - lp(x));
    }
    // The ring: a high, inharmonic, quickly damped tone over a short E6.
    AddTone(t, 0.0f, MidiHz(100), 0.7f, {{1, 1, 0.035f}, {2.41f, 0.45f, 0.018f}, {3.87f, 0.25f, 0.01f}},
            {0.0006f, 0.12f, 0.02f});
    AddTone(t, 0.0f, MidiHz(88), 0.3f, {{1, 1, 0.05f}}, {0.001f, 0.12f, 0.02f});
    FadeIn(t);
    return FinishMono("strike", t, 0.7f);
}

AudioClipPtr MakeBreak() {
    Track t(1.0f, false);
    Noise noise(53);
    Svf svf;
    double phase = 0.0;
    for (int n = 0; n < static_cast<int>(0.35f * kRate); ++n) {
        const float s = static_cast<float>(n) / kRate;
        // Shards: band-passed noise sliding down as the pieces fall.
        const float cutoff = 6500.0f - 3500.0f * std::min(1.0f, s / 0.3f);
        t.l[static_cast<size_t>(n)] += 0.9f * std::exp(-s / 0.07f) * svf.BandPass(noise.Next(), cutoff, 1.2f);
        // The body giving way: a soft low thump.
        phase += (70.0f + 90.0f * std::exp(-s / 0.02f)) / kRate;
        t.l[static_cast<size_t>(n)] += 0.7f * std::exp(-s / 0.06f) * Sine(phase);
    }
    Noise rnd(59);
    for (int i = 0; i < 14; ++i) {  // glints of the pieces
        const float at = rnd.Range(0.0f, 0.28f);
        AddTone(t, at, rnd.Range(2500.0f, 7000.0f), rnd.Range(0.06f, 0.16f), {{1, 1, 0.025f}, {2.3f, 0.3f, 0.012f}},
                {0.0008f, 0.1f, 0.01f});
    }
    AddBell(t, 0.02f, 88, 0.35f, 0.25f);
    AddBell(t, 0.09f, 83, 0.3f, 0.3f);
    AddReverb(t, 0.2f);
    FadeIn(t);
    return FinishMono("break", t, 0.85f);
}

AudioClipPtr MakePurchase() {
    Track t(1.3f, false);
    // Two coins dropped on the counter, then E major ringing out.
    AddTone(t, 0.0f, MidiHz(83), 0.55f, {{1, 1, 0.07f}, {2, 0.3f, 0.04f}, {3, 0.1f, 0.02f}}, {0.0015f, 0.07f, 0.01f});
    AddTone(t, 0.06f, MidiHz(88), 0.7f, {{1, 1, 0.09f}, {2, 0.3f, 0.05f}, {3, 0.1f, 0.02f}}, {0.0015f, 0.09f, 0.01f});
    AddBell(t, 0.13f, 88, 0.4f, 0.35f);
    AddBell(t, 0.14f, 92, 0.35f, 0.35f);
    AddBell(t, 0.15f, 95, 0.4f, 0.45f);
    AddReverb(t, 0.2f);
    return FinishMono("purchase", t, 0.85f);
}

std::array<AudioClipPtr, static_cast<size_t>(GameSound::Count)>& Cache() {
    static std::array<AudioClipPtr, static_cast<size_t>(GameSound::Count)> cache;
    return cache;
}

constexpr const char* kNames[] = {"coin",  "pop",   "click",           "hatch",           "fuse",
                                  "close_menu", "upgrade", "error",    "money_collect_0", "money_collect_1",
                                  "money_collect_2", "money_collect_3", "money_collect_4", "music_loop",
                                  "strike", "break", "purchase"};
static_assert(std::size(kNames) == static_cast<size_t>(GameSound::Count));

// Each sound's length in frames after FinishMono trims its tail, so that a clip can be timed before
// (or without) being synthesised. A sound whose recipe changes must change its entry here too: the
// clip logs the misfit and GameSoundsTest compares every entry against a fresh synthesis.
constexpr int32_t kMusicFrames =
    static_cast<int32_t>(GameSounds::kMusicBars * 4 * 60 * kRate / static_cast<int>(GameSounds::kMusicBpm));
constexpr int32_t kFrames[] = {26287, 8640, 3360, 105600, 124799, 9600, 91200, 13425,
                               14282, 14281, 14283, 14282, 14283, kMusicFrames, 6585, 48000, 62399};
static_assert(std::size(kFrames) == static_cast<size_t>(GameSound::Count));

}  // namespace

AudioClipPtr GameSounds::Make(GameSound sound) {
    switch (sound) {
        case GameSound::Coin: return MakeCoin();
        case GameSound::Pop: return MakePop();
        case GameSound::Click: return MakeClick();
        case GameSound::Hatch: return MakeHatch();
        case GameSound::Fuse: return MakeFuse();
        case GameSound::CloseMenu: return MakeCloseMenu();
        case GameSound::Upgrade: return MakeUpgrade();
        case GameSound::Error: return MakeError();
        case GameSound::MoneyCollect0:
        case GameSound::MoneyCollect1:
        case GameSound::MoneyCollect2:
        case GameSound::MoneyCollect3:
        case GameSound::MoneyCollect4:
            return MakeMoneyCollect(static_cast<int>(sound) - static_cast<int>(GameSound::MoneyCollect0));
        case GameSound::MusicLoop: return MakeMusic();
        case GameSound::Strike: return MakeStrike();
        case GameSound::Break: return MakeBreak();
        case GameSound::Purchase: return MakePurchase();
        case GameSound::Count: break;
    }
    return nullptr;
}

AudioClipPtr GameSounds::Get(GameSound sound) {
    const int i = static_cast<int>(sound);
    if (i < 0 || i >= static_cast<int>(GameSound::Count)) return nullptr;
    AudioClipPtr& slot = Cache()[static_cast<size_t>(i)];
    if (!slot) {
        slot = AudioClip::CreateDeferred(kNames[i], sound == GameSound::MusicLoop ? 2 : 1, kRate,
                                         kFrames[i], [sound] { return Make(sound); });
        // With a real output the samples are made now, while the scene loads, rather than as a hitch
        // on the frame that first plays the sound. The null device never needs them.
        if (!AudioDevice::isNull()) slot->Prepare();
    }
    return slot;
}

AudioClipPtr GameSounds::MoneyCollect(int stackIndex) {
    const int v = std::clamp(stackIndex, 0, kMoneyCollectVariants - 1);
    return Get(static_cast<GameSound>(static_cast<int>(GameSound::MoneyCollect0) + v));
}

const char* GameSounds::Name(GameSound sound) {
    const int i = static_cast<int>(sound);
    return i >= 0 && i < static_cast<int>(GameSound::Count) ? kNames[i] : "";
}

AudioClipPtr GameSounds::FindByName(std::string_view name) {
    for (int i = 0; i < static_cast<int>(GameSound::Count); ++i)
        if (name == kNames[i]) return Get(static_cast<GameSound>(i));
    return nullptr;
}

void GameSounds::ClearCache() {
    for (AudioClipPtr& c : Cache()) c.reset();
}

}  // namespace game
