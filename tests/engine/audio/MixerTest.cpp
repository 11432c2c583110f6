/*
 * Tests the mixer with a manual output, where nothing is rendered until the test pulls it. That
 * gives two independent clocks: frame steps and Update move the game side, which decides whether a
 * voice counts as playing, while Pull moves the audio side, which produces samples. Letting one
 * run ahead of the other exposes queued commands, fades and clip lifetime. The clips mostly hold
 * one constant value, so an expected sample is simply value times gains. The clip tests at the end
 * use no device.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AudioTestUtil.h"
#include "engine/audio/AudioMixer.h"
#include "engine/log/Debug.h"
#include "engine/time/FrameLoop.h"

using namespace engine;
using audiotest::Constant;
using audiotest::Pull;

namespace {

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetWorld();
        AudioDevice::InitManual();
        AudioMixer::Reset();
    }
    void TearDown() override {
        AudioDevice::Shutdown();
        AudioMixer::Reset();
        FrameLoop::ResetWorld();
    }
    // Builds a request from the few settings the tests vary. The returned handle is invalid when
    // the mixer finds no voice it may take.
    static AudioVoiceHandle PlayWith(AudioClipPtr clip, float volume, bool loop = false,
                                     AudioGroup group = AudioGroup::SFX, float pan = 0.0f, float pitch = 1.0f) {
        AudioPlayRequest r;
        r.clip = std::move(clip);
        r.params.volume = volume;
        r.params.group = group;
        r.params.pan = pan;
        r.params.pitch = pitch;
        r.loop = loop;
        return AudioMixer::Play(r);
    }
    static void StepSeconds(float seconds) {
        // Rounded to whole frames, so 0.25 s becomes 15 steps.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60.0f)); i < n; ++i) FrameLoop::Step(1.0f / 60.0f);
    }
    LogCapture log_;
};

TEST_F(MixerTest, FullMixerStealsTheQuietestOneShotThenTheOldest) {
    auto clip = Constant(0.1f, 5.0f);
    std::vector<AudioVoiceHandle> h;
    // Voice 5 is the only quieter one, and it is neither first nor last, so choosing by age or by
    // position would pick a different voice.
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) h.push_back(PlayWith(clip, i == 5 ? 0.2f : 0.5f));
    ASSERT_EQ(AudioMixer::activeVoiceCount(), AudioMixer::kMaxVoices);

    const AudioVoiceHandle first = PlayWith(clip, 0.5f);
    ASSERT_TRUE(first.valid());
    EXPECT_FALSE(AudioMixer::IsPlaying(h[5]));  // the quietest
    EXPECT_TRUE(AudioMixer::IsPlaying(h[0]));

    const AudioVoiceHandle second = PlayWith(clip, 0.5f);
    ASSERT_TRUE(second.valid());
    EXPECT_FALSE(AudioMixer::IsPlaying(h[0]));  // all equal now: the oldest goes
    EXPECT_TRUE(AudioMixer::IsPlaying(h[1]));
    EXPECT_TRUE(AudioMixer::IsPlaying(first));
    EXPECT_EQ(AudioMixer::stolenVoiceCount(), 2);
    EXPECT_EQ(AudioMixer::activeVoiceCount(), AudioMixer::kMaxVoices);
}

TEST_F(MixerTest, LoopsGoOnlyAfterOneShotsAndMusicNeverGoes) {
    auto clip = Constant(0.1f, 5.0f);
    std::vector<AudioVoiceHandle> loops;
    // The loops are far quieter than the one-shot that fills the last slot, so choosing by volume
    // alone would take a loop.
    for (int i = 0; i < AudioMixer::kMaxVoices - 1; ++i) loops.push_back(PlayWith(clip, 0.1f, true));
    const AudioVoiceHandle loudOneShot = PlayWith(clip, 1.0f);
    ASSERT_TRUE(PlayWith(clip, 1.0f).valid());
    EXPECT_FALSE(AudioMixer::IsPlaying(loudOneShot));
    for (auto l : loops) EXPECT_TRUE(AudioMixer::IsPlaying(l));

    // StopAll gives the slots back without a Pull, so the next batch can fill the mixer from
    // empty.
    AudioMixer::StopAll();
    std::vector<AudioVoiceHandle> music;
    for (int i = 0; i < AudioMixer::kMaxVoices - 1; ++i) music.push_back(PlayWith(clip, 0.0f, true, AudioGroup::Music));
    const AudioVoiceHandle sfxLoop = PlayWith(clip, 1.0f, true);
    EXPECT_TRUE(PlayWith(clip, 1.0f).valid());
    EXPECT_FALSE(AudioMixer::IsPlaying(sfxLoop));  // louder than the silent music, yet the one to go

    AudioMixer::StopAll();
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) PlayWith(clip, 0.0f, true, AudioGroup::Music);
    // With every slot held by music there is nothing to steal, and the request fails even when it
    // is for music itself.
    EXPECT_FALSE(PlayWith(clip, 1.0f).valid());
    EXPECT_FALSE(PlayWith(clip, 1.0f, false, AudioGroup::Music).valid());
    EXPECT_EQ(AudioMixer::activeVoiceCount(), AudioMixer::kMaxVoices);
}

TEST_F(MixerTest, OneShotEndsAfterItsLengthAtAnyRateAndPitch) {
    // heard is the clip length divided by pitch: 1.0 s at pitch 0.5 lasts 2.0 s. The sample rate
    // must make no difference.
    struct Case {
        int rate;
        float seconds, pitch, heard;
    } cases[] = {{48000, 0.5f, 1.0f, 0.5f}, {24000, 0.5f, 1.0f, 0.5f}, {48000, 0.5f, 2.0f, 0.25f}, {22050, 1.0f, 0.5f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, pitch " << c.pitch);
        const AudioVoiceHandle h = PlayWith(Constant(0.1f, c.seconds, c.rate), 1.0f, false, AudioGroup::SFX, 0.0f, c.pitch);
        // Stops two frames before the end, then goes three further, so the end falls between the
        // two checks.
        StepSeconds(c.heard - 2.0f / 60.0f);
        EXPECT_TRUE(AudioMixer::IsPlaying(h));
        // GetTime is in clip seconds, not real ones: at pitch 2 the two missing frames are 4/60 s
        // of the clip, giving 0.5 - 0.067 = 0.433.
        EXPECT_NEAR(AudioMixer::GetTime(h), c.seconds - 2.0f / 60.0f * c.pitch, 1e-3f);
        StepSeconds(3.0f / 60.0f);
        EXPECT_FALSE(AudioMixer::IsPlaying(h));
        EXPECT_EQ(AudioMixer::activeVoiceCount(), 0);
    }
}

TEST_F(MixerTest, RenderedLengthMatchesTheTimedLength) {
    // The expected count is 0.1 s * 48000 / pitch. A 24000 Hz clip at pitch 2 has 2400 frames and
    // uses one for each output frame, so 2400 are heard.
    struct Case {
        int rate;
        float pitch;
        int expectFrames;
    } cases[] = {{48000, 1.0f, 4800}, {24000, 1.0f, 4800}, {24000, 2.0f, 2400}, {48000, 0.5f, 9600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, pitch " << c.pitch);
        PlayWith(Constant(0.5f, 0.1f, c.rate), 1.0f, false, AudioGroup::SFX, 0.0f, c.pitch);
        // Longer than the longest case (9600 frames), so the end of every sound falls inside the
        // buffer.
        const auto out = Pull(12000);
        int heard = 0;
        for (size_t i = 0; i < out.size(); i += 2) heard += std::fabs(out[i]) > 0.01f ? 1 : 0;
        EXPECT_NEAR(heard, c.expectFrames, 2);
        // No game time passes here, so the voice is stopped by hand. The short pull lets its fade
        // run out before the next case counts its samples.
        AudioMixer::StopAll();
        Pull(1024);
    }
}

TEST_F(MixerTest, LoopKeepsPlayingAndPauseHoldsTime) {
    const AudioVoiceHandle h = PlayWith(Constant(0.1f, 0.5f), 1.0f, true);
    StepSeconds(1.75f);
    EXPECT_TRUE(AudioMixer::IsPlaying(h));
    // 1.75 s is three and a half passes of the 0.5 s loop, which leaves the position at 0.25.
    EXPECT_NEAR(AudioMixer::GetTime(h), 0.25f, 1e-3f);

    AudioMixer::Pause(h, true);
    StepSeconds(1.0f);
    // A paused voice is not reported as playing, yet it keeps its handle and its position.
    EXPECT_FALSE(AudioMixer::IsPlaying(h));
    EXPECT_TRUE(AudioMixer::IsPaused(h));
    EXPECT_NEAR(AudioMixer::GetTime(h), 0.25f, 1e-3f);
    AudioMixer::Pause(h, false);
    StepSeconds(0.1f);
    EXPECT_NEAR(AudioMixer::GetTime(h), 0.35f, 1e-3f);

    // The mixer-wide pause holds voices that are not paused themselves.
    AudioMixer::SetPaused(true);
    StepSeconds(1.0f);
    EXPECT_NEAR(AudioMixer::GetTime(h), 0.35f, 1e-3f);
}

TEST_F(MixerTest, GroupVolumesScaleTheirVoices) {
    // SFX is panned hard left and music hard right, so each channel shows one group.
    struct Case {
        float master, sfx, music, left, right;
    } cases[] = {{1, 1, 1, 0.4f, 0.2f},      {1, 0.5f, 1, 0.2f, 0.2f},   {0.5f, 1, 1, 0.2f, 0.1f},
                 {1, 1, 0, 0.4f, 0.0f},      {0.5f, 0.5f, 0.5f, 0.1f, 0.05f}, {0, 1, 1, 0.0f, 0.0f}};
    // Both voices keep looping through all the cases. Left is 0.4 * master * sfx and right is 0.4
    // * 0.5 * master * music, so all three at 0.5 give 0.1 and 0.05.
    PlayWith(Constant(0.4f, 1.0f), 1.0f, true, AudioGroup::SFX, -1.0f);
    PlayWith(Constant(0.4f, 1.0f), 0.5f, true, AudioGroup::Music, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "master " << c.master << " sfx " << c.sfx << " music " << c.music);
        AudioMixer::SetGroupVolume(AudioGroup::Master, c.master);
        AudioMixer::SetGroupVolume(AudioGroup::SFX, c.sfx);
        AudioMixer::SetGroupVolume(AudioGroup::Music, c.music);
        const auto out = Pull(9600);  // the gains glide; 200 ms is long settled
        EXPECT_NEAR(out[out.size() - 2], c.left, 1e-3f);
        EXPECT_NEAR(out[out.size() - 1], c.right, 1e-3f);
    }
    EXPECT_FLOAT_EQ(AudioMixer::GetGroupVolume(AudioGroup::Master), 0.0f);
}

TEST_F(MixerTest, LimiterKeepsAPileOfLoudVoicesInsideRange) {
    // Different frequencies keep the voices from simply adding up to one louder tone.
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) PlayWith(audiotest::Tone(220.0f + 30.0f * i, 1.0f, 0.9f), 1.0f, true);
    const auto out = Pull(24000);
    float top = 0.0f;
    for (float s : out) {
        // Finiteness is checked first because std::max(top, NaN) returns top, so a bad sample
        // would go unnoticed.
        ASSERT_TRUE(std::isfinite(s));
        top = std::max(top, std::fabs(s));
    }
    EXPECT_LE(top, 1.0f);
    EXPECT_GT(top, 0.7f);  // limited, not crushed

    AudioMixer::StopAll();
    Pull(48000);  // the limiter lets go over a few hundred milliseconds
    PlayWith(Constant(0.5f, 1.0f), 1.0f, true);  // a single quiet voice passes untouched
    const auto clean = Pull(4800);
    // The last frame is back at exactly the clip's value, which also shows that a centred voice
    // reaches each channel at full gain.
    EXPECT_NEAR(clean[clean.size() - 2], 0.5f, 1e-4f);
}

TEST_F(MixerTest, StopFadesOutInsteadOfClicking) {
    const AudioVoiceHandle h = PlayWith(Constant(0.5f, 1.0f), 1.0f, true);
    Pull(2400);
    AudioMixer::Stop(h);
    const auto out = Pull(480);
    EXPECT_NEAR(out[0], 0.5f, 0.01f);
    // Only the left channel is compared, and each frame may not rise above the one before: the
    // fade has to be steady.
    for (size_t i = 2; i < out.size(); i += 2) EXPECT_LE(out[i], out[i - 2] + 1e-6f);
    // Index 478 is frame 239, so the fade must be practically over after 240 frames, 5 ms at 48000
    // Hz.
    EXPECT_NEAR(out[2 * 239], 0.0f, 0.01f);
    EXPECT_EQ(out[out.size() - 2], 0.0f);
}

TEST_F(MixerTest, AudioSideRunningBehindPlaysOutAFinishedOneShot) {
    const AudioVoiceHandle h = PlayWith(Constant(0.5f, 0.1f), 1.0f);
    Pull(2400);
    // Half of the 4800 frames have been pulled when the game side moves 0.2 s on and passes the
    // clip's end. Unlike Stop, a natural end must not fade or cut what is left, so about 2400
    // frames still come at full value.
    AudioMixer::Update(0.2f);  // the game side is done with it; half of it is still to be heard
    EXPECT_FALSE(AudioMixer::IsPlaying(h));
    const auto out = Pull(4800);
    int full = 0;
    for (size_t i = 0; i < out.size(); i += 2) full += std::fabs(out[i] - 0.5f) < 1e-4f ? 1 : 0;
    EXPECT_NEAR(full, 2400, 2);
    EXPECT_EQ(out[out.size() - 2], 0.0f);
}

TEST_F(MixerTest, ClipLivesUntilTheAudioSideLetsGo) {
    auto clip = Constant(0.5f, 1.0f);
    std::weak_ptr<const AudioClip> watch = clip;
    // Moving the clip hands over the test's only strong reference, so from here the weak pointer
    // shows what the mixer holds.
    const AudioVoiceHandle h = PlayWith(std::move(clip), 1.0f, true);
    Pull(480);
    AudioMixer::Stop(h);
    // Updating by zero seconds moves no voice forward but gives the mixer a chance to drop clips
    // it has finished with.
    AudioMixer::Update(0.0f);
    EXPECT_FALSE(watch.expired());  // the stop is still queued
    // 64 frames are enough to take the stop from the queue but not to finish the fade; the later
    // 480 are.
    Pull(64);
    AudioMixer::Update(0.0f);
    EXPECT_FALSE(watch.expired());  // still fading out
    Pull(480);
    AudioMixer::Update(0.0f);
    EXPECT_TRUE(watch.expired());
}

TEST_F(MixerTest, CommandBacklogLargerThanTheQueueKeepsItsOrder) {
    const AudioVoiceHandle h = PlayWith(Constant(0.8f, 1.0f), 1.0f, true);
    AudioVoiceParams p;
    for (int i = 0; i < 5000; ++i) {
        p.volume = (i % 2) ? 0.25f : 0.75f;
        AudioMixer::SetParams(h, p);
    }
    p.volume = 0.5f;
    AudioMixer::SetParams(h, p);
    const auto out = Pull(4800);
    // 0.8 * 0.5 = 0.4. Had the final change been lost, the last one in the loop (0.25) would leave
    // 0.2.
    EXPECT_NEAR(out[out.size() - 2], 0.4f, 1e-4f);
}

TEST_F(MixerTest, StolenAndFinishedVoicesReleaseTheirClipsEvenWithoutPulling) {
    // Nobody pulls the output: thousands of short sounds must neither leak nor block new ones.
    auto clip = Constant(0.1f, 0.05f);
    std::weak_ptr<const AudioClip> watch = clip;
    // No time passes between plays, so none ends by itself; once the mixer is full, each new sound
    // has to take over a voice.
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(PlayWith(clip, 0.5f).valid());
    clip.reset();
    AudioMixer::StopAll();
    // Lets the audio side work through the queued stops; the following Update can then release the
    // clip.
    Pull(1024);
    AudioMixer::Update(0.0f);
    EXPECT_TRUE(watch.expired());
}

TEST_F(MixerTest, DeferredClipIsMadeOnceForARealOutputAndNeverForTheNullDevice) {
    int made = 0;
    // The inner lambda copies value, since that parameter is gone by the time the clip is made,
    // but shares the counter by reference.
    auto deferred = [&made](float value) {
        return AudioClip::CreateDeferred("deferred", 1, 48000, 4800, [&made, value] {
            ++made;
            return Constant(value, 0.1f);
        });
    };
    AudioClipPtr clip = deferred(0.5f);
    ASSERT_NE(clip, nullptr);
    // The length comes from the declared 4800 frames at 48000 Hz, so asking for it makes no
    // samples.
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_EQ(made, 0);
    PlayWith(clip, 1.0f);
    EXPECT_EQ(made, 1);
    // Index 1200 is the left sample of frame 600, 12.5 ms in.
    EXPECT_GT(Pull(1024)[1200], 0.1f);  // heard: the samples were there for the audio side
    PlayWith(clip, 1.0f);
    EXPECT_EQ(made, 1);

    // The null device times the voice by the declared length alone.
    AudioDevice::Init(true);
    AudioClipPtr unheard = deferred(0.5f);
    const AudioVoiceHandle h = PlayWith(unheard, 1.0f);
    StepSeconds(0.05f);
    EXPECT_TRUE(AudioMixer::IsPlaying(h));
    StepSeconds(0.1f);
    EXPECT_FALSE(AudioMixer::IsPlaying(h));
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(unheard->hasSamples());
}

TEST(AudioClipTest, DeferredClipKeepsItsDeclaredShapeWhateverIsMade) {
    LogCapture log;
    EXPECT_EQ(AudioClip::CreateDeferred("bad", 3, 48000, 10, [] { return Constant(0.1f, 0.1f); }), nullptr);
    EXPECT_EQ(AudioClip::CreateDeferred("bad", 1, 48000, 0, [] { return Constant(0.1f, 0.1f); }), nullptr);
    EXPECT_EQ(AudioClip::CreateDeferred("bad", 1, 48000, 10, nullptr), nullptr);
    // One error for each refused request: three channels, zero frames and no function to make the
    // samples.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);

    // Too short, too long, or nothing at all: the mixer must still find exactly frames() frames.
    struct Case {
        // 0.0005 s is 24 frames, so the rest of the 240 is silence and the last sample is 0. 0.01
        // s is 480 frames, cut to 240, so the last is 0.25. A negative value stands for a maker
        // that returns nothing, which gives silence throughout.
        float madeSeconds;
        float expectLast;
    } cases[] = {{0.0005f, 0.0f}, {0.01f, 0.25f}, {-1.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.madeSeconds);
        LogCapture misfit;
        auto clip = AudioClip::CreateDeferred("misfit", 1, 48000, 240, [c]() -> AudioClipPtr {
            return c.madeSeconds > 0.0f ? Constant(0.25f, c.madeSeconds) : nullptr;
        });
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->samples(), 240);
        EXPECT_FLOAT_EQ(clip->data()[0], c.madeSeconds > 0.0f ? 0.25f : 0.0f);
        EXPECT_FLOAT_EQ(clip->data()[239], c.expectLast);
        EXPECT_TRUE(misfit.Contains("misfit", LogLevel::Error));
    }
}

TEST(AudioClipTest, CreateRejectsBadShapesAndRepairsBadSamples) {
    LogCapture log;
    // The rows cover channel counts of 0 and 3, rates too low and too high, 7 samples that do not
    // split into stereo frames, and no samples. Twelve samples would divide evenly by three
    // channels, so that row can fail only on the channel count.
    struct Case {
        int channels, rate;
        size_t samples;
    } bad[] = {{0, 48000, 10}, {3, 48000, 12}, {1, 100, 10}, {1, 500000, 10}, {2, 48000, 7}, {1, 48000, 0}};
    for (const Case& c : bad) {
        EXPECT_EQ(AudioClip::Create("bad", c.channels, c.rate, std::vector<float>(c.samples, 0.1f)), nullptr);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(std::size(bad)));

    auto clip = AudioClip::Create("wild", 2, 44100, {0.5f, 2.0f, -3.0f, std::nanf("")});
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_FLOAT_EQ(clip->length(), 2.0f / 44100.0f);
    // Values outside -1 to 1 are clamped and NaN becomes 0. The comparison would catch a NaN left
    // in place, because NaN is not equal to anything.
    EXPECT_EQ(std::vector<float>(clip->data(), clip->data() + 4), (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f}));
    EXPECT_TRUE(log.Contains("wild", LogLevel::Warning));
}

}  // namespace
