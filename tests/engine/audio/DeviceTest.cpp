/*
 * Opens the audio output in its different modes and checks what happens to the mix in each. SDL's
 * environment variables choose the driver: an unknown one forces the fallback to the null device,
 * the dummy one pulls the mix without sound and the disk one writes it to a file. A real device
 * pulls on its own schedule, so those tests wait for rendered frames in real time, while game-side
 * voice timing is advanced by the test itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "AudioTestUtil.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {

// Sets an environment variable for the test's duration and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may become invalid
        // once the variable is changed. had_ keeps a variable that was set but empty apart from
        // one that was not set.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        if (had_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool had_ = false;
};

// SetUp opens no device: each test sets its environment first and then calls Init, since the
// driver is chosen at that moment.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetWorld();
        AudioMixer::Reset();
    }
    void TearDown() override {
        FrameLoop::ResetWorld();
        AudioDevice::Shutdown();
        AudioMixer::Reset();
    }
    // Waits (real time) until the device has mixed `frames`, at most ten seconds (a loaded CI machine).
    static bool WaitForFrames(int64_t frames) {
        for (int i = 0; i < 1000 && AudioDevice::framesRendered() < frames; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The counter is read again after the loop, so a timeout returns false and the caller
        // decides whether to go on.
        return AudioDevice::framesRendered() >= frames;
    }
};

TEST_F(DeviceTest, HeadlessAndFailedOpeningsUseTheNullDeviceWithOneLine) {
    {
        LogCapture log;
        AudioDevice::Init(true);
        EXPECT_EQ(AudioDevice::mode(), AudioOutputMode::Null);
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_TRUE(log.Contains("null device (headless run)", LogLevel::Info));
    }
    {
        // Declared inside the block so that the variable is restored before the next case runs.
        EnvVar driver("SDL_AUDIODRIVER", "no_such_driver");
        LogCapture log;
        AudioDevice::Init(false);
        EXPECT_EQ(AudioDevice::mode(), AudioOutputMode::Null);
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_TRUE(log.Contains("using the null device", LogLevel::Warning));
    }
    // A machine without sound is ordinary: an info line, not a warning.
    if (!std::filesystem::exists("/dev/snd")) {
        // Without a sound card a sound server could still be found through these variables, so
        // they are cleared or pointed at a missing directory.
        EnvVar driver("SDL_AUDIODRIVER", nullptr), pulse("PULSE_SERVER", nullptr), run("XDG_RUNTIME_DIR", "/nonexistent");
        LogCapture log;
        AudioDevice::Init(false);
        EXPECT_EQ(AudioDevice::mode(), AudioOutputMode::Null);
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_TRUE(log.Contains("no sound card", LogLevel::Info)) << log.entries()[0].message;
    }
    // The null device keeps time like any other.
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>(audiotest::Constant(0.1f, 0.1f));
    s->Play();
    // The clip lasts 0.1 s, which is six frames. Five frames (0.083 s) are still inside it and
    // seven (0.117 s) are past it; the sixth is not tested because rounding could decide it either
    // way.
    for (int i = 0; i < 5; ++i) FrameLoop::Step(1.0f / 60.0f);
    EXPECT_TRUE(s->isPlaying());
    for (int i = 0; i < 2; ++i) FrameLoop::Step(1.0f / 60.0f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(DeviceTest, DummyDriverOpensAndPullsTheMix) {
    EnvVar driver("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    AudioDevice::Init(false);
    ASSERT_EQ(AudioDevice::mode(), AudioOutputMode::Device);
    EXPECT_EQ(AudioDevice::driverName(), "dummy");
    EXPECT_TRUE(log.Contains("Audio: SDL device (driver dummy), 48000 Hz stereo", LogLevel::Verbose));
    AudioMixer::PlayOneShot(audiotest::Tone(440.0f, 0.2f));
    // 4800 frames are 0.1 s of output, half of the 0.2 s tone.
    EXPECT_TRUE(WaitForFrames(4800));
    // Game-side timing does not depend on the device's pace.
    const AudioVoiceHandle h = AudioMixer::PlayOneShot(audiotest::Constant(0.1f, 0.1f));
    for (int i = 0; i < 7; ++i) FrameLoop::Step(1.0f / 60.0f);
    EXPECT_FALSE(AudioMixer::IsPlaying(h));
    AudioDevice::Shutdown();
    EXPECT_EQ(AudioDevice::mode(), AudioOutputMode::None);
}

TEST_F(DeviceTest, GameThreadChurnWhileTheDeviceMixes) {
    // Fresh clips, dropped at once, stolen and stopped while the audio thread mixes them: the mixer
    // must keep each alive exactly as long as the audio side reads it (the sanitizers watch).
    EnvVar driver("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    AudioDevice::Init(false);
    ASSERT_EQ(AudioDevice::mode(), AudioOutputMode::Device);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    int n = 0;
    // The different moduli make the operations overlap in changing combinations; every 35th pass,
    // for instance, stops a voice and then pauses the same handle. Pitch runs from 0.5 to 2.4 and
    // clip length from 0.02 to 0.059 s.
    while (std::chrono::steady_clock::now() < until) {
        AudioPlayRequest r;
        r.clip = audiotest::Tone(200.0f + static_cast<float>(n % 50) * 10.0f, 0.02f + 0.001f * static_cast<float>(n % 40));
        r.loop = n % 3 == 0;
        r.params.pitch = 0.5f + 0.1f * static_cast<float>(n % 20);
        const AudioVoiceHandle h = AudioMixer::Play(r);
        if (n % 5 == 0) AudioMixer::Stop(h);
        if (n % 7 == 0) AudioMixer::Pause(h, true);
        AudioMixer::SetGroupVolume(AudioGroup::SFX, static_cast<float>(n % 10) / 10.0f);
        // Game time advances on every fourth pass only, so plays and stops pile up between
        // updates.
        if (n % 4 == 0) AudioMixer::Update(0.005f);
        ++n;
    }
    EXPECT_GT(AudioDevice::framesRendered(), 0);
    AudioDevice::Shutdown();
    EXPECT_EQ(AudioMixer::activeVoiceCount(), 0);
}

TEST_F(DeviceTest, DiskDriverReceivesTheMixedSamples) {
    // The process id keeps test runs going on at the same time from writing to one file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("shardpaws_audio_" + std::to_string(getpid()) + ".raw");
    std::filesystem::remove(file);
    EnvVar driver("SDL_AUDIODRIVER", "disk");
    EnvVar out("SDL_DISKAUDIOFILE", file.c_str());
    LogCapture log;
    AudioDevice::Init(false);
    ASSERT_EQ(AudioDevice::mode(), AudioOutputMode::Device);
    AudioPlayRequest r;
    r.clip = audiotest::Constant(0.25f, 1.0f);
    r.loop = true;
    r.params.pan = -1.0f;  // left only
    AudioMixer::Play(r);
    ASSERT_TRUE(WaitForFrames(9600));
    // The device is closed before the file is read, so that nothing is still being written to it.
    AudioDevice::Shutdown();

    std::ifstream in(file, std::ios::binary);
    std::vector<float> pcm;
    float v = 0.0f;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) pcm.push_back(v);
    std::filesystem::remove(file);
    ASSERT_GE(pcm.size(), 2u * 4800u);
    // Past the start ramp, every frame is the clip's value on the left and silence on the right.
    int good = 0, frames = 0;
    // Samples are interleaved, so index 2048 is frame 1024 and each step of 2 is one frame. At
    // least 4800 frames leave 3776 or more to check, and over nine tenths of them must match.
    for (size_t i = 2 * 1024; i + 1 < pcm.size(); i += 2, ++frames) good += (std::fabs(pcm[i] - 0.25f) < 1e-4f && pcm[i + 1] == 0.0f) ? 1 : 0;
    EXPECT_GT(good, frames * 9 / 10);
}

}  // namespace
