/*
 * Mixes clips into a limited stereo stream with its state split between two threads. The game
 * thread keeps the voices callers see, ages them by frame time and posts numbered commands to a
 * lock-free queue; the audio thread drains the queue, keeps its own render voices and never takes
 * a reference to a clip. An ended voice's clip waits in a ring until the audio thread publishes,
 * through safeSeq, that it has passed the command that ended it. With the null output no commands
 * are sent and voice timing alone remains.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "engine/audio/detail/SpscQueue.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr int kBlock = 512;            // frames mixed per inner pass
constexpr int32_t kStartRamp = 32;     // fade-in of a new voice, hides a clip that starts off zero
constexpr int32_t kParamRamp = 240;    // 5 ms glide for volume, pan and mute changes
constexpr int32_t kFadeOut = 240;      // 5 ms fade of a stopped or stolen voice
constexpr size_t kQueueSize = 1024;
constexpr size_t kRetiredSize = 256;
constexpr float kLimitThreshold = 0.9f;
constexpr float kClipKnee = 0.8f;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// ---------------------------------------------------------------- audio-thread side

// Finish: the game side reckons the voice has ended; the audio side, which runs a little behind, plays
// out what is left of it instead of cutting it.
enum class Op : uint8_t { Start, Stop, Finish, Params, Pause, Resume, Loop };

// One message to the audio thread. The clip pointer is raw: the game side owns the reference and
// holds it until the command that ends the voice has been applied and its tail has run out.
struct Command {
    uint64_t seq = 0;
    const AudioClip* clip = nullptr;
    uint64_t step = 0;
    float gainL = 0.0f, gainR = 0.0f;
    int16_t voice = 0;
    Op op = Op::Start;
    AudioGroup group = AudioGroup::SFX;
    bool loop = false;
};

struct RenderVoice {
    const float* data = nullptr;
    int32_t frames = 0;
    int channels = 1;
    // The upper 32 bits are the frame, the lower 32 the fraction: frame 1.5 is 0x180000000.
    uint64_t pos = 0;   // 32.32 fixed point, in clip frames
    uint64_t step = 0;  // clip frames per output frame, 32.32
    // Left and right in pairs: current gain, target gain, and change per output frame while ramp
    // counts down.
    float gl = 0, gr = 0, tl = 0, tr = 0, dl = 0, dr = 0;
    float heldL = 0, heldR = 0;  // gains to return to after a pause
    int32_t ramp = 0;
    uint64_t seq = 0;            // a fading tail: the command that retired it
    AudioGroup group = AudioGroup::SFX;
    bool active = false, loop = false, pausing = false, paused = false, ending = false;

    // Starts from the current gain, so a glide begun in the middle of another makes no jump. From
    // 0 to 0.48 over 240 frames adds 0.002 a frame. The frame count must not be 0.
    void Glide(float l, float r, int32_t frames) {
        tl = l;
        tr = r;
        ramp = frames;
        dl = (l - gl) / static_cast<float>(frames);
        dr = (r - gr) / static_cast<float>(frames);
    }
};

struct RenderState {
    std::array<RenderVoice, AudioMixer::kMaxVoices> voices{};
    // Ended voices fade or play out here, so their slot in voices can take a new clip at once.
    std::array<RenderVoice, AudioMixer::kMaxVoices> tails{};
    float busL[2][kBlock];  // [0] SFX, [1] Music
    float busR[2][kBlock];
    float gSfx = 1.0f, gMusic = 1.0f, gMaster = 1.0f;
    float env = 0.0f;
    uint64_t lastSeq = 0;
};

// ---------------------------------------------------------------- game-thread side

struct Voice {
    AudioClipPtr clip;
    const void* owner = nullptr;
    AudioVoiceParams params;
    float volumeScale = 1.0f;
    // Reckoned from frame time in Update, not read back from the audio thread, so it behaves the
    // same on each output.
    double position = 0.0;  // clip frames
    uint64_t order = 0;
    // Goes up with each Play into the slot, so handles to the slot's earlier voices no longer
    // resolve.
    uint32_t generation = 0;
    bool active = false, paused = false, loop = false;
};

struct Retired {
    AudioClipPtr clip;
    uint64_t seq = 0;
};

struct State {
    // Game thread.
    std::array<Voice, AudioMixer::kMaxVoices> voices{};
    std::array<Retired, kRetiredSize> retired{};
    // Both count upward and are wrapped only when indexing, so head minus tail is the number of
    // clips waiting, and a full ring differs from an empty one.
    size_t retiredHead = 0, retiredTail = 0;
    uint64_t sentSeq = 0;
    uint64_t nextOrder = 1;
    int stolen = 0;
    AudioMixer::Output output = AudioMixer::Output::Null;
    uint32_t sdlDevice = 0;
    int hookId = 0;
    // Indexed by AudioGroup: 0 master, 1 SFX, 2 music. The game thread reads these; groupGain
    // carries the same values to the audio thread.
    float groups[3] = {1.0f, 1.0f, 1.0f};
    bool paused = false;

    // Shared.
    detail::SpscQueue<Command, kQueueSize> queue;
    std::atomic<float> groupGain[3] = {1.0f, 1.0f, 1.0f};
    std::atomic<bool> pausedFlag{false};
    std::atomic<uint64_t> safeSeq{0};  // the audio thread no longer touches clips retired at or before it

    // Audio thread.
    RenderState render;
};

// Never destroyed: sources destroyed during static teardown, or a device callback that outlives main,
// still find it.
State& S() {
    static State* s = new State();
    return *s;
}

// A balance, not a constant-power pan: the centre leaves both sides at full gain and a shift
// lowers the far side only. Pan 0.5 gives left 0.5 and right 1.
float BalanceLeft(float pan) { return pan > 0.0f ? 1.0f - pan : 1.0f; }
float BalanceRight(float pan) { return pan < 0.0f ? 1.0f + pan : 1.0f; }

// Clip frames per output frame in 32.32, rounded to nearest. A 24000 Hz clip at pitch 1 advances
// half a frame, 2147483648. The lower limits on rate and pitch keep the step above 0, which
// MixVoice relies on when it divides by it.
uint64_t StepFor(const AudioClip& clip, float pitch) {
    const double ratio = static_cast<double>(clip.frequency()) / AudioMixer::kSampleRate * pitch;
    return static_cast<uint64_t>(ratio * 4294967296.0 + 0.5);
}

// Clamp lets NaN through because both its comparisons fail, so non-finite values are replaced
// first. Master is not a bus a voice can feed, so it becomes SFX.
AudioVoiceParams Sanitised(AudioVoiceParams p) {
    p.volume = Clamp(std::isfinite(p.volume) ? p.volume : 0.0f, 0.0f, 1.0f);
    p.pitch = Clamp(std::isfinite(p.pitch) ? p.pitch : 1.0f, 0.05f, 4.0f);
    p.pan = Clamp(std::isfinite(p.pan) ? p.pan : 0.0f, -1.0f, 1.0f);
    if (p.group == AudioGroup::Master) p.group = AudioGroup::SFX;
    return p;
}

float VoiceGain(const Voice& v) { return v.params.mute ? 0.0f : v.params.volume * v.volumeScale; }

// ---------------------------------------------------------------- audio thread

void Apply(RenderState& r, const Command& c) {
    RenderVoice& v = r.voices[static_cast<size_t>(c.voice)];
    switch (c.op) {
        case Op::Start:
            // Clears what the slot's previous voice left behind. That voice's Stop or Finish came
            // earlier in the queue and has already copied it to a tail.
            v = RenderVoice{};
            v.data = c.clip->data();
            v.frames = c.clip->samples();
            v.channels = c.clip->channels();
            v.step = c.step;
            v.loop = c.loop;
            v.group = c.group;
            v.active = true;
            v.heldL = c.gainL;
            v.heldR = c.gainR;
            v.Glide(c.gainL, c.gainR, kStartRamp);
            break;
        case Op::Stop:
        case Op::Finish:
            // A paused voice is silent already and needs no tail. If all tails are taken, the loop
            // finds no place and the voice ends without a fade.
            if (v.active && !v.paused) {
                for (RenderVoice& t : r.tails) {
                    if (t.active) continue;
                    t = v;
                    t.seq = c.seq;
                    t.pausing = false;
                    // A finished voice keeps its gain and runs to the clip's end, with looping off
                    // so that the end comes. One caught in the middle of a pause fade is faded out
                    // like a stopped one.
                    if (c.op == Op::Finish && !v.pausing) {
                        t.loop = false;
                    } else {
                        t.ending = true;
                        t.Glide(0.0f, 0.0f, kFadeOut);
                    }
                    break;
                }
            }
            v.active = false;
            break;
        case Op::Params:
            if (!v.active) break;
            v.step = c.step;
            v.group = c.group;
            v.heldL = c.gainL;
            v.heldR = c.gainR;
            // While paused or fading to a pause, new gains are only stored in heldL and heldR;
            // gliding to them now would make the voice audible again. Resume picks them up.
            if (!v.paused && !v.pausing) v.Glide(c.gainL, c.gainR, kParamRamp);
            break;
        case Op::Pause:
            if (!v.active || v.paused) break;
            // The voice keeps advancing during the fade; MixVoice sets paused when the ramp runs
            // out, and the position holds from there.
            v.pausing = true;
            v.Glide(0.0f, 0.0f, kFadeOut);
            break;
        case Op::Resume:
            if (!v.active) break;
            v.paused = v.pausing = false;
            // Glides from whatever gain the pause fade had reached, so a quick pause and resume
            // turns round without a click.
            v.Glide(v.heldL, v.heldR, kFadeOut);
            break;
        case Op::Loop:
            v.loop = c.loop;
            break;
    }
    // Recorded even when the command had no effect, because PublishSafe releases clips by this
    // number.
    r.lastSeq = c.seq;
}

// Adds the voice into the bus; false once it has finished (end of a one-shot, end of a fade).
bool MixVoice(RenderVoice& v, float* outL, float* outR, int n) {
    const float* d = v.data;
    const int32_t frames = v.frames;
    // The start of the last frame. Below it, the next frame needed for interpolation is still
    // inside the clip.
    const uint64_t lastSafe = static_cast<uint64_t>(frames - 1) << 32;
    int i = 0;
    while (i < n) {
        if (v.paused) return true;
        int m = n - i;
        // A run stops where the ramp does, so the gain change within one run is constant.
        if (v.ramp > 0) m = std::min(m, static_cast<int>(v.ramp));
        float gl = v.gl, gr = v.gr;
        const float dl = v.ramp > 0 ? v.dl : 0.0f, dr = v.ramp > 0 ? v.dr : 0.0f;
        uint64_t pos = v.pos;
        const uint64_t step = v.step;
        if (pos < lastSafe) {
            // Every frame of this run has its neighbour inside the clip: no bounds checks.
            const uint64_t avail = (lastSafe - pos + step - 1) / step;
            // The division rounds up to count the positions still below lastSafe. With 4 frames,
            // position 0 and step 1.25, that is 3 / 1.25 = 2.4, so 3 outputs at 0, 1.25 and 2.5;
            // the next, 3.75, goes to the last-frame branch.
            if (avail < static_cast<uint64_t>(m)) m = static_cast<int>(avail);
            float* L = outL + i;
            float* R = outR + i;
            if (v.channels == 1) {
                for (int k = 0; k < m; ++k) {
                    const size_t idx = static_cast<size_t>(pos >> 32);
                    const float f = static_cast<float>(pos & 0xffffffffu) * (1.0f / 4294967296.0f);
                    const float s = d[idx] + (d[idx + 1] - d[idx]) * f;
                    L[k] += s * gl;
                    R[k] += s * gr;
                    gl += dl;
                    gr += dr;
                    pos += step;
                }
            } else {
                for (int k = 0; k < m; ++k) {
                    // Frames are interleaved pairs, so the neighbour of a left sample is two
                    // places on.
                    const size_t idx = static_cast<size_t>(pos >> 32) * 2;
                    const float f = static_cast<float>(pos & 0xffffffffu) * (1.0f / 4294967296.0f);
                    const float sl = d[idx] + (d[idx + 2] - d[idx]) * f;
                    const float sr = d[idx + 1] + (d[idx + 3] - d[idx + 1]) * f;
                    L[k] += sl * gl;
                    R[k] += sr * gr;
                    gl += dl;
                    gr += dr;
                    pos += step;
                }
            }
        } else {
            const uint64_t idx = pos >> 32;
            if (idx >= static_cast<uint64_t>(frames)) {
                if (!v.loop) {
                    v.active = false;
                    return false;
                }
                // Subtracts whole clip lengths and keeps the fraction, so a loop does not drift:
                // in a 100-frame clip 100.25 becomes 0.25. The quotient covers a step longer than
                // the clip. No output was written, so the loop goes round again with i unchanged.
                pos -= (idx / static_cast<uint64_t>(frames)) * (static_cast<uint64_t>(frames) << 32);
                v.pos = pos;
                continue;
            }
            // The last frame leans towards the loop start, or towards silence.
            m = 1;
            const float f = static_cast<float>(pos & 0xffffffffu) * (1.0f / 4294967296.0f);
            // For mono c - 1 is 0, so left and right read the same sample; for stereo it reaches
            // the right one.
            const size_t c = static_cast<size_t>(v.channels);
            const size_t at = static_cast<size_t>(idx) * c;
            const float nl = v.loop ? d[0] : 0.0f;
            const float nr = v.loop ? d[c - 1] : 0.0f;
            const float sl = d[at] + (nl - d[at]) * f;
            const float sr = d[at + c - 1] + (nr - d[at + c - 1]) * f;
            outL[i] += sl * gl;
            outR[i] += sr * gr;
            gl += dl;
            gr += dr;
            pos += step;
        }
        v.pos = pos;
        v.gl = gl;
        v.gr = gr;
        i += m;
        if (v.ramp > 0) {
            v.ramp -= m;
            if (v.ramp <= 0) {
                v.ramp = 0;
                // Lands exactly on the target, dropping the rounding error that the repeated
                // additions gathered.
                v.gl = v.tl;
                v.gr = v.tr;
                if (v.ending) {
                    v.active = false;
                    return false;
                }
                // Freezes the voice mid-block; the check at the top of the loop then leaves the
                // rest of the block untouched.
                if (v.pausing) {
                    v.pausing = false;
                    v.paused = true;
                }
            }
        }
    }
    return true;
}

float SoftClip(float x) {
    const float a = std::fabs(x);
    if (a <= kClipKnee) return x;
    const float y = kClipKnee + (1.0f - kClipKnee) * std::tanh((a - kClipKnee) / (1.0f - kClipKnee));
    return x < 0.0f ? -y : y;
}

void RenderBlock(State& s, float* out, int n) {
    RenderState& r = s.render;
    const float tSfx = s.groupGain[1].load(std::memory_order_relaxed);
    const float tMusic = s.groupGain[2].load(std::memory_order_relaxed);
    // Pausing only moves the target to 0. Voices keep playing while the master gain decays, about
    // 2760 frames (58 ms) from 1 down to 1e-5, and the early return below takes over from the next
    // block.
    const float tMaster = s.pausedFlag.load(std::memory_order_relaxed) ? 0.0f : s.groupGain[0].load(std::memory_order_relaxed);
    if (s.pausedFlag.load(std::memory_order_relaxed) && r.gMaster < 1e-5f) {
        // Paused and faded out: every voice stays where it is.
        r.gMaster = tMaster;
        std::fill(out, out + 2 * n, 0.0f);
        return;
    }
    for (int b = 0; b < 2; ++b) {
        std::fill(r.busL[b], r.busL[b] + n, 0.0f);
        std::fill(r.busR[b], r.busR[b] + n, 0.0f);
    }
    for (RenderVoice& v : r.voices) {
        if (!v.active) continue;
        const int b = v.group == AudioGroup::Music ? 1 : 0;
        MixVoice(v, r.busL[b], r.busR[b], n);
    }
    // Tails are mixed like live voices. MixVoice clears active itself when one ends, so its result
    // is not needed here.
    for (RenderVoice& v : r.tails) {
        if (!v.active) continue;
        const int b = v.group == AudioGroup::Music ? 1 : 0;
        MixVoice(v, r.busL[b], r.busR[b], n);
    }

    // Gains glide with a 5 ms time constant; the limiter attacks in ~1 ms and lets go over ~150 ms.
    constexpr float kGlide = 0.0041580f;   // 1 - exp(-1 / (0.005 * 48000))
    constexpr float kAttack = 0.0206f;     // 1 - exp(-1 / (0.001 * 48000))
    constexpr float kRelease = 0.000139f;  // 1 - exp(-1 / (0.150 * 48000))
    float gS = r.gSfx, gM = r.gMusic, gA = r.gMaster, env = r.env;
    for (int k = 0; k < n; ++k) {
        gS += (tSfx - gS) * kGlide;
        gM += (tMusic - gM) * kGlide;
        gA += (tMaster - gA) * kGlide;
        const float l = (r.busL[0][k] * gS + r.busL[1][k] * gM) * gA;
        const float rr = (r.busR[0][k] * gS + r.busR[1][k] * gM) * gA;
        // One envelope follows the louder side and one gain serves both, so limiting does not
        // shift the stereo image.
        const float peak = std::max(std::fabs(l), std::fabs(rr));
        env += (peak - env) * (peak > env ? kAttack : kRelease);
        // An envelope of 1.8 gives a gain of 0.5. The envelope needs time to rise, so sudden peaks
        // still get past it and are left to SoftClip.
        const float g = env > kLimitThreshold ? kLimitThreshold / env : 1.0f;
        out[2 * k] = SoftClip(l * g);
        out[2 * k + 1] = SoftClip(rr * g);
    }
    // An exponential glide only creeps towards its target; the snap ends it. The tiny envelope is
    // zeroed below so that silence does not decay into denormal numbers.
    auto settle = [](float g, float t) { return std::fabs(g - t) < 1e-6f ? t : g; };
    r.gSfx = settle(gS, tSfx);
    r.gMusic = settle(gM, tMusic);
    r.gMaster = settle(gA, tMaster);
    r.env = env < 1e-9f ? 0.0f : env;
}

// The queue has a single consumer. The game thread may call this only inside WithRenderHeld, when
// the callback cannot be popping as well.
void Drain(State& s) {
    Command c;
    while (s.queue.Pop(c)) Apply(s.render, c);
}

void PublishSafe(State& s) {
    // Starts from the last applied command and steps back before the oldest tail still sounding.
    // With command 9 applied and a tail retired by 7, it publishes 6, so the clip stamped 7 stays
    // alive. The release store pairs with the acquire load in ReleaseRetired.
    uint64_t safe = s.render.lastSeq;
    for (const RenderVoice& t : s.render.tails)
        if (t.active && t.seq - 1 < safe) safe = t.seq - 1;
    s.safeSeq.store(safe, std::memory_order_release);
}

// ---------------------------------------------------------------- game thread

// Runs `fn` while the audio thread is certainly not rendering.
template <class F>
void WithRenderHeld(State& s, F&& fn) {
    if (s.output == AudioMixer::Output::Device) SDL_LockAudioDevice(s.sdlDevice);
    fn();
    if (s.output == AudioMixer::Output::Device) SDL_UnlockAudioDevice(s.sdlDevice);
}

void Send(State& s, Command c) {
    if (s.output == AudioMixer::Output::Null) return;
    c.seq = ++s.sentSeq;
    if (s.queue.Push(c)) return;
    // The audio thread has fallen behind (or is not pulling): apply the backlog ourselves.
    WithRenderHeld(s, [&] {
        // The backlog goes first: the command that found the queue full is the newest, and
        // applying it early could, say, stop a voice before its Start.
        Drain(s);
        Apply(s.render, c);
        PublishSafe(s);
    });
}

void ReleaseRetired(State& s) {
    const uint64_t safe = s.safeSeq.load(std::memory_order_acquire);
    while (s.retiredTail != s.retiredHead) {
        Retired& r = s.retired[s.retiredTail % kRetiredSize];
        // Stamps never decrease along the ring, so the first one not yet passed ends the search.
        if (s.output != AudioMixer::Output::Null && r.seq > safe) break;
        r.clip.reset();
        ++s.retiredTail;
    }
}

void Retire(State& s, AudioClipPtr clip) {
    if (s.output == AudioMixer::Output::Null) return;  // nothing else ever saw it
    if (s.retiredHead - s.retiredTail >= kRetiredSize) {
        ReleaseRetired(s);
        if (s.retiredHead - s.retiredTail >= kRetiredSize) {
            // Still full: cut the fading tails short so every retired clip is free to go.
            WithRenderHeld(s, [&] {
                Drain(s);
                for (RenderVoice& t : s.render.tails) t.active = false;
                PublishSafe(s);
            });
            ReleaseRetired(s);
        }
    }
    // Stamped with the latest number sent, which is that of the Stop or Finish when EndVoice calls
    // this. Sending after retiring would give an earlier stamp and could free a clip still being
    // read.
    s.retired[s.retiredHead % kRetiredSize] = Retired{std::move(clip), s.sentSeq};
    ++s.retiredHead;
}

void SendParams(State& s, int i) {
    const Voice& v = s.voices[static_cast<size_t>(i)];
    const float g = VoiceGain(v);
    Command c;
    c.op = Op::Params;
    c.voice = static_cast<int16_t>(i);
    c.step = StepFor(*v.clip, v.params.pitch);
    c.gainL = g * BalanceLeft(v.params.pan);
    c.gainR = g * BalanceRight(v.params.pan);
    c.group = v.params.group;
    Send(s, c);
}

// Ends voice i on both sides; its clip is released once the audio thread is done with it. `finished`:
// it ran its length (the audio side plays out its last moments), rather than being stopped or stolen
// (a 5 ms fade).
void EndVoice(State& s, int i, bool finished = false) {
    Voice& v = s.voices[static_cast<size_t>(i)];
    if (!v.active) return;
    Command c;
    c.op = finished ? Op::Finish : Op::Stop;
    c.voice = static_cast<int16_t>(i);
    Send(s, c);
    v.active = false;
    v.paused = false;
    v.owner = nullptr;
    // Comes after Send, so the ring owns the clip under the number of the command that ends its
    // use.
    Retire(s, std::move(v.clip));
    v.clip.reset();
}

Voice* Resolve(AudioVoiceHandle h) {
    if (h.index < 0 || h.index >= AudioMixer::kMaxVoices) return nullptr;
    Voice& v = S().voices[static_cast<size_t>(h.index)];
    return v.active && v.generation == h.generation ? &v : nullptr;
}

// Returns a free slot, or frees one by stealing: one-shots before loops, then the lowest gain,
// then the oldest. With one-shots at 0.2 and 0.5 and a loop at 0.1, the 0.2 one-shot goes. Music
// is never stolen, so the result is -1 when music fills all slots.
int PickSlot(State& s) {
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i)
        if (!s.voices[static_cast<size_t>(i)].active) return i;
    int best = -1;
    bool bestLoop = true;
    float bestGain = 0.0f;
    uint64_t bestOrder = 0;
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) {
        const Voice& v = s.voices[static_cast<size_t>(i)];
        if (v.params.group == AudioGroup::Music) continue;
        // A paused voice counts as silent, so it goes before audible ones of its kind.
        const float gain = v.paused ? 0.0f : VoiceGain(v) * s.groups[static_cast<int>(v.params.group)];
        const bool better = best < 0 || (!v.loop && bestLoop) ||
                            (v.loop == bestLoop && (gain < bestGain || (gain == bestGain && v.order < bestOrder)));
        if (better) {
            best = i;
            bestLoop = v.loop;
            bestGain = gain;
            bestOrder = v.order;
        }
    }
    if (best >= 0) {
        EndVoice(s, best);
        ++s.stolen;
    }
    return best;
}

}  // namespace

// ---------------------------------------------------------------- public

void AudioMixer::SetGroupVolume(AudioGroup group, float volume) {
    State& s = S();
    const float v = Clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    s.groups[static_cast<int>(group)] = v;
    s.groupGain[static_cast<int>(group)].store(v, std::memory_order_relaxed);
}

float AudioMixer::GetGroupVolume(AudioGroup group) { return S().groups[static_cast<int>(group)]; }

void AudioMixer::SetPaused(bool paused) {
    State& s = S();
    s.paused = paused;
    s.pausedFlag.store(paused, std::memory_order_relaxed);
}

bool AudioMixer::paused() { return S().paused; }

AudioVoiceHandle AudioMixer::Play(const AudioPlayRequest& request) {
    if (!request.clip) return {};
    State& s = S();
    // The audio thread must find the samples made; the null device never reads them.
    if (s.output != Output::Null) request.clip->Prepare();
    ReleaseRetired(s);
    // May end another voice to make room, so the old clip is retired before this slot is filled
    // again.
    const int i = PickSlot(s);
    if (i < 0) return {};
    Voice& v = s.voices[static_cast<size_t>(i)];
    v.clip = request.clip;
    v.owner = request.owner;
    v.params = Sanitised(request.params);
    // Unlike volume this may amplify: volume 0.5 with a scale of 3 gives a gain of 1.5, which the
    // limiter then has to hold down.
    v.volumeScale = Clamp(std::isfinite(request.volumeScale) ? request.volumeScale : 0.0f, 0.0f, 4.0f);
    v.loop = request.loop;
    v.position = 0.0;
    v.order = s.nextOrder++;
    v.generation++;
    v.active = true;
    v.paused = false;

    const float g = VoiceGain(v);
    Command c;
    c.op = Op::Start;
    c.voice = static_cast<int16_t>(i);
    c.clip = v.clip.get();
    c.step = StepFor(*v.clip, v.params.pitch);
    c.gainL = g * BalanceLeft(v.params.pan);
    c.gainR = g * BalanceRight(v.params.pan);
    c.group = v.params.group;
    c.loop = v.loop;
    Send(s, c);
    return {i, v.generation};
}

AudioVoiceHandle AudioMixer::PlayOneShot(AudioClipPtr clip, float volume, AudioGroup group) {
    AudioPlayRequest r;
    r.clip = std::move(clip);
    r.params.volume = volume;
    r.params.group = group;
    return Play(r);
}

void AudioMixer::Stop(AudioVoiceHandle h) {
    if (Resolve(h)) EndVoice(S(), h.index);
}

void AudioMixer::Pause(AudioVoiceHandle h, bool paused) {
    Voice* v = Resolve(h);
    // Repeating the current state sends nothing, so it does not restart a fade.
    if (!v || v->paused == paused) return;
    v->paused = paused;
    Command c;
    c.op = paused ? Op::Pause : Op::Resume;
    c.voice = static_cast<int16_t>(h.index);
    Send(S(), c);
}

void AudioMixer::SetParams(AudioVoiceHandle h, const AudioVoiceParams& params) {
    Voice* v = Resolve(h);
    if (!v) return;
    v->params = Sanitised(params);
    SendParams(S(), h.index);
}

void AudioMixer::SetLoop(AudioVoiceHandle h, bool loop) {
    Voice* v = Resolve(h);
    if (!v || v->loop == loop) return;
    v->loop = loop;
    Command c;
    c.op = Op::Loop;
    c.voice = static_cast<int16_t>(h.index);
    c.loop = loop;
    Send(S(), c);
}

bool AudioMixer::IsPlaying(AudioVoiceHandle h) {
    const Voice* v = Resolve(h);
    return v && !v->paused;
}

bool AudioMixer::IsPaused(AudioVoiceHandle h) {
    const Voice* v = Resolve(h);
    return v && v->paused;
}

float AudioMixer::GetTime(AudioVoiceHandle h) {
    const Voice* v = Resolve(h);
    // Seconds into the clip, not seconds since Play: after one second at pitch 2 this reads 2.
    return v ? static_cast<float>(v->position / v->clip->frequency()) : 0.0f;
}

void AudioMixer::StopAll() {
    State& s = S();
    for (int i = 0; i < kMaxVoices; ++i) EndVoice(s, i);
}

int AudioMixer::activeVoiceCount() {
    int n = 0;
    for (const Voice& v : S().voices) n += v.active ? 1 : 0;
    return n;
}

int AudioMixer::stolenVoiceCount() { return S().stolen; }

void AudioMixer::StopOwner(const void* owner) {
    if (!owner) return;
    State& s = S();
    for (int i = 0; i < kMaxVoices; ++i)
        if (s.voices[static_cast<size_t>(i)].active && s.voices[static_cast<size_t>(i)].owner == owner) EndVoice(s, i);
}

void AudioMixer::PauseOwner(const void* owner, bool paused) {
    if (!owner) return;
    State& s = S();
    for (int i = 0; i < kMaxVoices; ++i) {
        const Voice& v = s.voices[static_cast<size_t>(i)];
        // Builds a handle from the slot's present generation, so it resolves to the voice just
        // examined.
        if (v.active && v.owner == owner) Pause({i, v.generation}, paused);
    }
}

void AudioMixer::SetOwnerParams(const void* owner, const AudioVoiceParams& params) {
    if (!owner) return;
    State& s = S();
    const AudioVoiceParams p = Sanitised(params);
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = s.voices[static_cast<size_t>(i)];
        if (!v.active || v.owner != owner) continue;
        v.params = p;
        SendParams(s, i);
    }
}

bool AudioMixer::IsOwnerPlaying(const void* owner) {
    if (!owner) return false;
    for (const Voice& v : S().voices)
        if (v.active && !v.paused && v.owner == owner) return true;
    return false;
}

void AudioMixer::Update(float unscaledDeltaSeconds) {
    State& s = S();
    // Runs before the pause check, so clips are let go even while the mixer is paused.
    ReleaseRetired(s);
    // Written as a negation so that a NaN delta returns too, along with zero and negative ones.
    if (s.paused || !(unscaledDeltaSeconds > 0.0f)) return;
    const double dt = unscaledDeltaSeconds;
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = s.voices[static_cast<size_t>(i)];
        if (!v.active || v.paused) continue;
        const double frames = v.clip->samples();
        // At 48000 Hz and pitch 1, a 0.016 s frame advances 768 clip frames.
        v.position += dt * v.clip->frequency() * v.params.pitch;
        if (v.position < frames) continue;
        // The remainder keeps a loop in step after a long frame: position 2300 in a 1000-frame
        // clip becomes 300. A one-shot ends as finished, so the audio side plays out what it has
        // left.
        if (v.loop)
            v.position = std::fmod(v.position, frames);
        else
            EndVoice(s, i, true);
    }
    ReleaseRetired(s);
}

void AudioMixer::Render(float* out, int frames) {
    State& s = S();
    // Commands take effect here, once per call, and not between the blocks below.
    Drain(s);
    while (frames > 0) {
        const int n = std::min(frames, kBlock);
        RenderBlock(s, out, n);
        out += 2 * n;
        frames -= n;
    }
    // Published after the last block, so a tail that ended during this call already lets its clip
    // go.
    PublishSafe(s);
}

void AudioMixer::Reset() {
    State& s = S();
    // Turns the active voices into fading tails; the held section then applies those stops and
    // cuts the tails, so nothing sounds on and the retired clips can be released. The attached
    // output and the frame hook stay.
    StopAll();
    WithRenderHeld(s, [&] {
        Drain(s);
        for (RenderVoice& t : s.render.tails) t.active = false;
        PublishSafe(s);
    });
    ReleaseRetired(s);
    for (AudioGroup g : {AudioGroup::Master, AudioGroup::SFX, AudioGroup::Music}) SetGroupVolume(g, 1.0f);
    SetPaused(false);
    s.stolen = 0;
}

void AudioMixer::AttachOutput(Output output, uint32_t sdlDevice) {
    State& s = S();
    StopAll();
    // The old output is no longer rendering and the new one has not started: reset the audio side.
    s.queue.Clear();
    // Released without looking at safeSeq, because the numbering starts again: sentSeq, lastSeq
    // and safeSeq must all return to 0 together, or old stamps would be compared with new numbers.
    for (size_t i = s.retiredTail; i != s.retiredHead; ++i) s.retired[i % kRetiredSize].clip.reset();
    s.retiredHead = s.retiredTail = 0;
    s.sentSeq = 0;
    s.render = RenderState{};
    // Starts the gains at their targets; from the default of 1 a muted group would be heard
    // briefly while it glided down.
    s.render.gSfx = s.groups[1];
    s.render.gMusic = s.groups[2];
    s.render.gMaster = s.paused ? 0.0f : s.groups[0];
    s.safeSeq.store(0, std::memory_order_release);
    s.output = output;
    s.sdlDevice = sdlDevice;
}

void AudioMixer::InstallFrameHook() {
    State& s = S();
    // Keeps at most one hook registered. Two would age each voice twice a frame and end it at half
    // its length.
    RemoveFrameHook();
    s.hookId = FrameLoop::AddHook(FramePhase::Input, [] { AudioMixer::Update(Time::unscaledDeltaTime()); }, -1000);
}

void AudioMixer::RemoveFrameHook() {
    State& s = S();
    // Zero stands for no hook, which makes a repeated removal do nothing.
    if (s.hookId == 0) return;
    FrameLoop::RemoveHook(s.hookId);
    s.hookId = 0;
}

}  // namespace engine
