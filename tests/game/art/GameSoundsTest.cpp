/*
 * Checks the game's sounds as raw sample data rather than by playing them: level, quiet ends, the
 * join of the music loop, rising pitch, lookup by name and repeatability. Get hands out a shared,
 * cached clip, while Make builds a new one to compare with. The last test starts the null audio
 * device, under which Get returns clips that have a length but no samples. The cache outlives a
 * single test, so that test clears it on both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/time/FrameLoop.h"
#include "game/art/GameSounds.h"

using namespace engine;
using game::GameSound;
using game::GameSounds;

namespace {

// Root mean square, a measure of loudness. n counts the values read, not the length of the array:
// with a stride of 2 it reads one channel of interleaved stereo. Gives 0 when n is 0.
float Rms(const float* s, size_t n, size_t stride = 1) {
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) sum += static_cast<double>(s[i * stride]) * s[i * stride];
    return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
}

TEST(GameSoundsTest, EverySoundIsAudibleBoundedAndStartsAndEndsAtRest) {
    for (int i = 0; i < static_cast<int>(GameSound::Count); ++i) {
        const auto sound = static_cast<GameSound>(i);
        SCOPED_TRACE(GameSounds::Name(sound));
        AudioClipPtr clip = GameSounds::Get(sound);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), GameSounds::Name(sound));
        EXPECT_EQ(clip->frequency(), GameSounds::kSampleRate);
        const bool music = sound == GameSound::MusicLoop;
        EXPECT_EQ(clip->channels(), music ? 2 : 1);
        // samples() counts per channel, so stereo data holds twice as many values.
        const size_t n = static_cast<size_t>(clip->samples()) * static_cast<size_t>(clip->channels());
        const float* d = clip->data();
        EXPECT_TRUE(std::all_of(d, d + n, [](float s) { return std::isfinite(s) && s >= -1.0f && s <= 1.0f; }));
        EXPECT_GE(clip->Peak(), 0.4f);
        EXPECT_LE(clip->Peak(), 0.9f);  // headroom for stacking
        EXPECT_GT(Rms(d, n), 0.02f);
        // The music is left out of the checks below: it has to run from its end into its start,
        // not fade to rest. The next test covers that.
        if (music) continue;
        EXPECT_GT(clip->length(), 0.03f);
        EXPECT_LT(clip->length(), 3.0f);
        EXPECT_LT(std::fabs(d[0]), 0.01f);
        EXPECT_LT(std::fabs(d[n - 1]), 0.01f);
    }
}

TEST(GameSoundsTest, MusicLoopIsSeamless) {
    AudioClipPtr m = GameSounds::Get(GameSound::MusicLoop);
    ASSERT_NE(m, nullptr);
    // Four beats to a bar, each 60 / bpm seconds long. At 120 bpm, for example, a bar would last 2
    // s.
    const float loopSeconds = GameSounds::kMusicBars * 4 * 60.0f / GameSounds::kMusicBpm;
    EXPECT_NEAR(m->length(), loopSeconds, 1e-3f);
    const size_t frames = static_cast<size_t>(m->samples());
    const float* d = m->data();
    for (size_t ch = 0; ch < 2; ++ch) {
        float largestStep = 0.0f;
        for (size_t i = 1; i < frames; ++i) largestStep = std::max(largestStep, std::fabs(d[2 * i + ch] - d[2 * (i - 1) + ch]));
        // The jump from the last sample back to the first may be no larger than the largest step
        // inside the loop. A larger one could be heard as a click on each pass.
        EXPECT_LE(std::fabs(d[ch] - d[2 * (frames - 1) + ch]), largestStep);
        // The first millisecond carries on from the last (the previous pass still rings into it) rather
        // than starting from silence. Later the downbeat is rightly louder than the bar's end.
        const size_t w = 48;
        const float end = Rms(d + 2 * (frames - w) + ch, w, 2);
        const float start = Rms(d + ch, w, 2);
        // The start may be between 0.5 and 1.5 times as loud as the end.
        EXPECT_NEAR(start / end, 1.0f, 0.5f);
    }
    // Stereo, not two copies of one channel.
    EXPECT_GT(std::fabs(Rms(d, frames, 2) - Rms(d + 1, frames, 2)) + std::fabs(d[2 * 1000] - d[2 * 1000 + 1]), 0.0f);
}

TEST(GameSoundsTest, MoneyCollectVariantsClimbThenHold) {
    float last = 0.0f;
    for (int v = 0; v < GameSounds::kMoneyCollectVariants; ++v) {
        AudioClipPtr c = GameSounds::MoneyCollect(v);
        // Pitch from zero crossings over the first 50 ms.
        int crossings = 0;
        // Counts sign changes between neighbouring samples. 2400 samples are 50 ms at 48 kHz, and
        // a clip must be at least that long to be read here.
        for (int i = 1; i < 2400; ++i) crossings += (c->data()[i - 1] < 0.0f) != (c->data()[i] < 0.0f) ? 1 : 0;
        // A cycle crosses zero twice, so 100 crossings in 0.05 s would be 50 cycles, or 1000 Hz.
        const float hz = crossings / 2.0f / 0.05f;
        // Each variant must be over 5% higher than the one before. The first is compared with 0,
        // so it only needs to cross zero.
        EXPECT_GT(hz, last * 1.05f) << "variant " << v;
        last = hz;
    }
    // Out-of-range numbers are clamped: 99 gives the last variant and -3 the first.
    EXPECT_EQ(GameSounds::MoneyCollect(99), GameSounds::Get(GameSound::MoneyCollect4));
    EXPECT_EQ(GameSounds::MoneyCollect(-3), GameSounds::Get(GameSound::MoneyCollect0));
}

TEST(GameSoundsTest, SoundsAreFoundByNameAndMadeTheSameEveryTime) {
    for (int i = 0; i < static_cast<int>(GameSound::Count); ++i) {
        const auto sound = static_cast<GameSound>(i);
        // Compares pointers: both ways must lead to the same cached clip, not to an equal copy.
        EXPECT_EQ(GameSounds::FindByName(GameSounds::Name(sound)), GameSounds::Get(sound));
    }
    EXPECT_EQ(GameSounds::FindByName("trumpet"), nullptr);
    EXPECT_EQ(GameSounds::Get(GameSound::Count), nullptr);

    AudioClipPtr fresh = GameSounds::Make(GameSound::Hatch);
    AudioClipPtr cached = GameSounds::Get(GameSound::Hatch);
    ASSERT_EQ(fresh->samples(), cached->samples());
    // Exact equality, so whatever goes into the sound must repeat from one making to the next.
    // samples() covers all the data because this clip is mono.
    EXPECT_TRUE(std::equal(fresh->data(), fresh->data() + fresh->samples(), cached->data()));
}

// Headless runs never hear a sound, so they must not pay for making one; but every clip still has its
// true length, since the null device times voices (and the game counts sounds) by it.
TEST(GameSoundsTest, NullDeviceGetsEveryClipAtItsTrueLengthWithoutMakingIt) {
    FrameLoop::ResetWorld();
    AudioDevice::Init(true);
    // Earlier tests may have left clips with samples in the cache, and Get would return those
    // here.
    GameSounds::ClearCache();
    for (int i = 0; i < static_cast<int>(GameSound::Count); ++i) {
        const auto sound = static_cast<GameSound>(i);
        SCOPED_TRACE(GameSounds::Name(sound));
        AudioClipPtr clip = GameSounds::Get(sound);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->hasSamples());
        // Make builds the real sound even now, which gives the true length to compare with.
        AudioClipPtr fresh = GameSounds::Make(sound);
        EXPECT_EQ(clip->samples(), fresh->samples());
        EXPECT_EQ(clip->channels(), fresh->channels());
    }
    AudioDevice::Shutdown();
    // Drops the silent clips, so that later tests do not get them from Get.
    GameSounds::ClearCache();
    FrameLoop::ResetWorld();
}

}  // namespace
