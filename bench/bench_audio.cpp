// Audio mixing cost: 24 voices into one 10 ms buffer (what the device callback does ~100 times a
// second), the game-side per-frame work, and the one-off synthesis of the music loop.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "game/art/GameSounds.h"
#include "engine/log/Debug.h"


using namespace engine;

namespace {

// 24 looping voices: every synthesised sound, the stereo music, and a spread of pitches so that most
// voices resample.
std::vector<AudioVoiceHandle> StartVoices() {
    std::vector<AudioVoiceHandle> handles;
    AudioDevice::InitManual();
    AudioMixer::Reset();
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) {
        AudioPlayRequest r;
        r.clip = game::GameSounds::Get(static_cast<game::GameSound>(i % static_cast<int>(game::GameSound::Count)));
        r.loop = true;
        r.params.volume = 0.5f;
        r.params.pitch = 0.75f + 0.05f * static_cast<float>(i % 10);
        r.params.pan = -1.0f + 2.0f * static_cast<float>(i) / (AudioMixer::kMaxVoices - 1);
        r.params.group = r.clip->name() == "music_loop" ? AudioGroup::Music : AudioGroup::SFX;
        handles.push_back(AudioMixer::Play(r));
    }
    return handles;
}

void BM_Mix24Voices10ms(benchmark::State& state) {
    LogCapture quiet;
    StartVoices();
    constexpr int kFrames = AudioMixer::kSampleRate / 100;
    std::vector<float> out(2 * kFrames);
    AudioDevice::Pull(out.data(), kFrames);
    const long before = bench::Allocations();
    for (auto _ : state) {
        AudioDevice::Pull(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
    state.counters["voices"] = AudioMixer::activeVoiceCount();
    AudioDevice::Shutdown();
}
BENCHMARK(BM_Mix24Voices10ms);

// The game side of one frame: every voice changes volume, then the frame hook ages them.
void BM_GameSideFrame24Voices(benchmark::State& state) {
    LogCapture quiet;
    const std::vector<AudioVoiceHandle> voices = StartVoices();
    std::vector<float> out(2 * 512);
    AudioVoiceParams p;
    const long before = bench::Allocations();
    int frame = 0;
    for (auto _ : state) {
        p.volume = (frame++ & 1) ? 0.4f : 0.6f;
        for (AudioVoiceHandle h : voices) AudioMixer::SetParams(h, p);
        AudioMixer::Update(1.0f / 60.0f);
        if ((frame & 15) == 0) AudioDevice::Pull(out.data(), 512);  // keep the command queue drained
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
    state.counters["voices"] = AudioMixer::activeVoiceCount();
    AudioDevice::Shutdown();
}
BENCHMARK(BM_GameSideFrame24Voices);

void BM_SynthesiseMusicLoop(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::GameSounds::Make(game::GameSound::MusicLoop));
}
BENCHMARK(BM_SynthesiseMusicLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SynthesiseAllEffects(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < static_cast<int>(game::GameSound::MusicLoop); ++i)
            benchmark::DoNotOptimize(game::GameSounds::Make(static_cast<game::GameSound>(i)));
}
BENCHMARK(BM_SynthesiseAllEffects)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
