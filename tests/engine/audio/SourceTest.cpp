/*
 * Drives audio sources through play, pause, stop, one-shots, disabling and destruction, and checks
 * each step by reading the source's state and the mixer's count of active voices. Time moves only
 * when a test steps frames of 1/60 s, so a clip's length converts directly into a frame count. The
 * world, the device and the mixer are static state shared by the tests, so the fixture resets them
 * on both sides of each one.
 */
#include <gtest/gtest.h>

#include "AudioTestUtil.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

using namespace engine;
using audiotest::Constant;

namespace {

// Sources on the null device, as in a headless run.
class SourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetWorld();
        AudioDevice::Init(true);
        AudioMixer::Reset();
    }
    void TearDown() override {
        // The world goes first, so sources a test left playing are torn down while the device is
        // still up.
        FrameLoop::ResetWorld();
        AudioDevice::Shutdown();
        AudioMixer::Reset();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::Step(1.0f / 60.0f);
    }
    // The loop flag is set after the component is attached, which is early enough because these
    // sources stay silent until a test calls Play.
    static AudioSource* MakeSource(AudioClipPtr clip, bool loop = false) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>(std::move(clip));
        s->setLoop(loop);
        return s;
    }
    LogCapture log_;
};

TEST_F(SourceTest, OneShotPlaysForItsLengthInUnscaledTime) {
    AudioSource* s = MakeSource(Constant(0.1f, 0.5f));
    Time::setTimeScale(0.0f);  // a paused game still hears its interface
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // 29 frames are 0.483 s and the two below make 0.517 s, so the checks sit on either side of
    // the 0.5 s end and avoid rounding at exactly 30.
    Frames(29);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 29.0f / 60.0f, 1e-3f);
    Frames(2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(AudioMixer::activeVoiceCount(), 0);
}

TEST_F(SourceTest, LoopKeepsPlayingUntilStopped) {
    AudioSource* s = MakeSource(Constant(0.1f, 0.5f), true);
    s->Play();
    // 120 frames are 2 s, about four passes of the clip, yet time() stays below 0.5 because it
    // wraps with each pass.
    Frames(120);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), 0.5f);
    s->setLoop(false);  // the current pass is the last
    Frames(31);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SourceTest, PauseHoldsAndPlayOrUnPauseResume) {
    AudioSource* s = MakeSource(Constant(0.1f, 1.0f));
    s->Play();
    Frames(30);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // These 60 frames would run past the end of the 1 s clip if the pause did not hold the
    // position at 30/60 = 0.5.
    Frames(60);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
    s->UnPause();
    Frames(6);
    EXPECT_NEAR(s->time(), 0.6f, 1e-3f);
    s->Pause();
    s->Play();  // resumes rather than restarts
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.6f, 1e-3f);
    s->Stop();
    s->Play();  // after a stop it starts over
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(SourceTest, DisablingOrDestroyingSilencesEverythingTheSourcePlays) {
    AudioSource* a = MakeSource(Constant(0.1f, 5.0f), true);
    a->Play();
    a->PlayOneShot(Constant(0.1f, 5.0f));
    // The main sound and the one-shot each take a voice of their own.
    ASSERT_EQ(AudioMixer::activeVoiceCount(), 2);
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(AudioMixer::activeVoiceCount(), 0);

    LogCapture warn;
    a->Play();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(warn.Contains("cannot play while disabled", LogLevel::Warning));

    AudioSource* b = MakeSource(Constant(0.1f, 5.0f));
    b->Play();
    b->PlayOneShot(Constant(0.1f, 5.0f), 0.5f);
    Object::Destroy(b->gameObject());
    // Destroy takes effect at the end of a frame, so one must run before the voices are counted;
    // the 5 s clips cannot have ended by themselves.
    Frames(1);
    EXPECT_EQ(AudioMixer::activeVoiceCount(), 0);
}

TEST_F(SourceTest, PlayOnAwakeStartsOnActivationAndAfterConfiguration) {
    GameObject* parked = GameObject::Create("parked");
    parked->SetActive(false);
    auto* s = parked->AddComponent<AudioSource>(Constant(0.1f, 1.0f), true);
    EXPECT_FALSE(s->isPlaying());
    parked->SetActive(true);
    EXPECT_TRUE(s->isPlaying());

    // Set up straight after AddComponent on a live object: it starts with its first frame.
    auto* late = GameObject::Create("late")->AddComponent<AudioSource>();
    // AddComponent on a live object has already run its awake step with no clip and the flag off,
    // so the start has to wait for the first frame.
    late->setClip(Constant(0.1f, 1.0f));
    late->setPlayOnAwake(true);
    EXPECT_FALSE(late->isPlaying());
    Frames(1);
    EXPECT_TRUE(late->isPlaying());

    // An explicit Stop before the first frame wins over playOnAwake.
    auto* quiet = GameObject::Create("quiet")->AddComponent<AudioSource>();
    quiet->setClip(Constant(0.1f, 1.0f));
    quiet->setPlayOnAwake(true);
    quiet->Stop();
    Frames(1);
    EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(SourceTest, OneShotsLayerOverTheMainSoundAndStopWithIt) {
    AudioSource* s = MakeSource(Constant(0.1f, 2.0f));
    s->PlayOneShot(Constant(0.1f, 0.25f));
    EXPECT_TRUE(s->isPlaying());  // a one-shot alone counts
    EXPECT_EQ(s->time(), 0.0f);
    // 16 frames are 0.267 s, just past the 0.25 s one-shot.
    Frames(16);
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    s->PlayOneShot(Constant(0.1f, 2.0f));
    s->PlayOneShot(Constant(0.1f, 2.0f));
    EXPECT_EQ(AudioMixer::activeVoiceCount(), 3);
    s->setClip(Constant(0.1f, 1.0f));  // a new clip ends the main sound only
    EXPECT_EQ(AudioMixer::activeVoiceCount(), 2);
    s->Stop();
    EXPECT_EQ(AudioMixer::activeVoiceCount(), 0);
}

TEST_F(SourceTest, SettingsAreClampedAndReachWhatPlays) {
    AudioSource* s = MakeSource(Constant(0.1f, 1.0f));
    s->setVolume(3.0f);
    EXPECT_EQ(s->volume(), 1.0f);
    s->setVolume(-1.0f);
    EXPECT_EQ(s->volume(), 0.0f);
    s->setPitch(0.0f);
    EXPECT_EQ(s->pitch(), 0.05f);

    s->setPitch(2.0f);
    s->Play();
    Frames(15);
    // Position is counted in clip time: 15 frames are 0.25 s, which gives 0.5 at pitch 2, and the
    // next 15 add only 0.125 at pitch 0.5.
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
    s->setPitch(0.5f);  // pitch changes speed mid-play
    Frames(15);
    EXPECT_NEAR(s->time(), 0.625f, 1e-3f);
}

}  // namespace
