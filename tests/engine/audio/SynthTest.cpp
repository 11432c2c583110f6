/*
 * Draws sounds into float tracks and checks the samples directly, or the clip that FinishMono
 * makes from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSynth.h"

using namespace engine;
using namespace engine::synth;

TEST(SynthTest, FinishMonoTrimsTheSilentEndAndScalesThePeak) {
    Track t(1.0f, false);
    AddBell(t, 0.0f, 81.0f, 0.3f, 0.05f);  // dies away long before the track ends
    AudioClipPtr clip = FinishMono("bell", t, 0.8f);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "bell");
    EXPECT_EQ(clip->frequency(), kSampleRate);
    EXPECT_NEAR(clip->Peak(), 0.8f, 1e-3f);
    // The track is 1 s long, so a shorter clip proves the quiet tail was cut.
    EXPECT_LT(clip->length(), 0.9f);
    EXPECT_LT(std::fabs(clip->data()[clip->samples() - 1]), 1e-3f);  // faded, no click at the end

    Track silent(0.1f, false);
    // An all-zero track has no peak to scale, so the result is null and callers must check for it.
    EXPECT_EQ(FinishMono("nothing", silent, 0.8f), nullptr);
}

TEST(SynthTest, StereoToneFollowsItsPanAndStaysInsideTheTrack) {
    Track t(0.2f, true);
    AddTone(t, -0.05f, 440.0f, 0.5f, {{1, 1, 0.05f}}, {0.002f, 0.5f, 0.01f}, 1.0f);  // starts before and runs past
    float left = 0.0f, right = 0.0f;
    for (int i = 0; i < t.frames(); ++i) {
        left = std::max(left, std::fabs(t.l[static_cast<size_t>(i)]));
        right = std::max(right, std::fabs(t.r[static_cast<size_t>(i)]));
    }
    // Compared exactly: a hard pan must leak nothing to the other side.
    EXPECT_EQ(left, 0.0f);  // panned hard right
    EXPECT_GT(right, 0.1f);
}
