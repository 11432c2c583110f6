/*
 * Checks how game events become vibration pulses and sounds, and how the settings, the sound table
 * and the vibration device shape the result. Most tests store preferences or choose a device, call
 * Build to make the settings panel and the haptics manager, send requests, and then look at the
 * pulse count and at the channel that is playing. A sound holds its channel until its clip ends,
 * so tests that play several in turn drain the channels in between. Stored preferences have to be
 * in place before Build if the test is to start from them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/art/GameSounds.h"
#include "game/content/ContentFile.h"
#include "game/ui/SettingsContent.h"
#include "game/ui/AudioSourceVolumeController.h"
#include "tests/game/ui/SettingsTestSupport.h"

using namespace engine;
using game::HapticsManager;
using game::HapticType;
using game::SoundsDef;
using game::SettingsPanelController;
using game::SettingType;

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class HapticsTest : public game::testing::SettingsTest {};

// One event with the pulse it must give and the name of the clip it must play when sound is asked
// for.
struct HapticCase {
    HapticType type;
    VibrationPulse pulse;
    const char* clip;
};

// Every event: its pulse, and its sound (the default designer clips) when asked for.
TEST_F(HapticsTest, EachEventPulsesAndSoundsItsOwnWay) {
    const HapticCase cases[] = {
        {HapticType::CloseMenu, VibrationPulse::Pop, "close_menu"},
        {HapticType::EnableVibration, VibrationPulse::Peek, "pop"},
        {HapticType::MoneyCollect, VibrationPulse::Pop, "money_collect_0"},
        {HapticType::Stacking, VibrationPulse::Pop, "coin"},
        {HapticType::Upgrade, VibrationPulse::Pop, "upgrade"},
        {HapticType::BuildingDestroyed, VibrationPulse::Pop, "error"},
        {HapticType::WaveCompleted, VibrationPulse::Pop, "fuse"},
        {HapticType::LevelCompleted, VibrationPulse::Peek, "hatch"},
        {HapticType::ClockTicking, VibrationPulse::Pop, "click"},
    };
    Build();
    HapticsManager* haptics = HapticsManager::instance();
    ASSERT_EQ(haptics, Haptics());
    // Running total for the whole table. Each request raises it by exactly one, with or without
    // sound, so the nine events end at 18.
    int pulses = 0;
    for (const HapticCase& c : cases) {
        SCOPED_TRACE(game::ToString(c.type));
        // With false the event pulses only, and every channel stays free.
        haptics->RequestHaptic(c.type, false);
        EXPECT_EQ(Vibration().pulseCount(), ++pulses);
        EXPECT_EQ(Vibration().lastPulse(), c.pulse);
        EXPECT_EQ(BusyChannel(), nullptr);

        haptics->RequestHaptic(c.type);
        EXPECT_EQ(Vibration().pulseCount(), ++pulses);
        AudioSource* channel = BusyChannel();
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->clip()->name(), c.clip);
        EXPECT_TRUE(channel->isPlaying());
        // 0.3 is the volume at the full SFX setting; the setting scales it down from there.
        EXPECT_FLOAT_EQ(channel->volume(), 0.3f);
        // Frees the channel. Otherwise the next event's check for silence would find this clip
        // still playing.
        Drain();
        EXPECT_EQ(BusyChannel(), nullptr);
    }
    haptics->RequestHaptic(static_cast<HapticType>(9));  // outside the table: no pulse, no sound
    EXPECT_EQ(Vibration().pulseCount(), pulses);
    EXPECT_EQ(BusyChannel(), nullptr);
}

TEST_F(HapticsTest, VibrationOffSilencesHapticsButNotPlainSounds) {
    // Stored before Build, so the manager starts with vibration already off.
    PlayerPrefs::SetFloat("Vibration", 0.0f);
    Build();
    HapticsManager* haptics = HapticsManager::instance();
    // Sound is asked for, but it belongs to the haptic and is dropped along with the pulse.
    haptics->RequestHaptic(HapticType::CloseMenu, true);
    EXPECT_EQ(Vibration().pulseCount(), 0);
    EXPECT_EQ(BusyChannel(), nullptr);
    // A plain sound request does not look at the vibration setting.
    haptics->RequestSoundFX(HapticType::CloseMenu);
    ASSERT_NE(BusyChannel(), nullptr);
    EXPECT_EQ(BusyChannel()->clip()->name(), "close_menu");
}

TEST_F(HapticsTest, NoVibratorMeansNoPulseAndNoSound) {
    VibrationService::SetDevice(std::make_unique<LocalVibrationDevice>(false));
    Build();
    HapticsManager::instance()->RequestHaptic(HapticType::Upgrade, true);
    // Read through the service and not the local device, because local() is null once the null
    // device is in place.
    EXPECT_EQ(VibrationService::pulseCount(), 0);
    EXPECT_EQ(BusyChannel(), nullptr);
    VibrationService::SetDevice(std::make_unique<NullVibrationDevice>());
    HapticsManager::instance()->RequestHaptic(HapticType::Upgrade, true);
    EXPECT_EQ(VibrationService::pulseCount(), 0);
}

TEST_F(HapticsTest, SoundVolumeFollowsTheSfxSettingAndZeroSilences) {
    SettingsPanelController* panel = Build();
    HapticsManager* haptics = HapticsManager::instance();
    panel->SettingValueChanged(SettingType::SFX, 0.5f);
    haptics->RequestSoundFX(HapticType::Upgrade);
    ASSERT_NE(BusyChannel(), nullptr);
    // Half the setting gives half of the full volume: 0.3 * 0.5 = 0.15.
    EXPECT_FLOAT_EQ(BusyChannel()->volume(), 0.15f);
    Drain();

    panel->SettingValueChanged(SettingType::SFX, 0.0f);
    // The two settings act separately: the pulse still goes out while its sound is held back by
    // the SFX value of zero.
    haptics->RequestHaptic(HapticType::Upgrade, true);
    EXPECT_EQ(Vibration().pulseCount(), 1);  // vibration still on
    EXPECT_EQ(BusyChannel(), nullptr);
    haptics->RequestSoundFX(HapticType::Upgrade);
    EXPECT_EQ(BusyChannel(), nullptr);
}

TEST_F(HapticsTest, VibrationSwitchedOnGreetsWithPeekAndSoundOffGivesNothing) {
    // Starts switched off, so the first press below turns vibration on and the second turns it
    // off.
    PlayerPrefs::SetFloat("Vibration", 0.0f);
    SettingsPanelController* panel = Build();
    Press("SettingsButton");
    Press("VibrationSwitch");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Vibration", -1.0f), 1.0f);
    EXPECT_EQ(Vibration().pulseCount(), 1);
    // The only pulse is the greeting's peek, and the clip that goes with it is "pop", not the
    // "click" of an ordinary tap.
    EXPECT_EQ(Vibration().peekCount(), 1);
    ASSERT_NE(BusyChannel(), nullptr);
    EXPECT_EQ(BusyChannel()->clip()->name(), "pop");
    Drain();

    Press("VibrationSwitch");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Vibration", -1.0f), 0.0f);
    // Still the one pulse from before: switching off gives none.
    EXPECT_EQ(Vibration().pulseCount(), 1);
    EXPECT_EQ(BusyChannel(), nullptr);

    // The setting comes from 0 again, so only the value being short of full on can hold the
    // greeting back.
    panel->SettingValueChanged(SettingType::Vibration, 0.98f);  // not quite on: no greeting
    EXPECT_EQ(Vibration().pulseCount(), 1);
}

TEST_F(HapticsTest, BusyChannelsDropFurtherSoundsUntilAClipEnds) {
    SoundsDef def;
    // Two channels are filled by two requests, which makes the third the first one without a
    // place.
    def.channels = 2;
    Build(def);
    HapticsManager* haptics = HapticsManager::instance();
    ASSERT_EQ(haptics->audioSource().size(), 2u);
    haptics->RequestSoundFX(HapticType::Upgrade);
    haptics->RequestSoundFX(HapticType::Stacking);
    EXPECT_EQ(haptics->busyChannelCount(), 2);
    haptics->RequestSoundFX(HapticType::Upgrade);  // dropped, not queued
    EXPECT_EQ(haptics->soundsPlayed(), 2);
    // Both clips have to end, so the wait follows the longer one. The cast cuts off part of a
    // frame and the three extra frames make up for it: a clip of 0.25 s would wait 15 + 3 = 18
    // frames.
    const float longest = std::max(game::GameSounds::FindByName("upgrade")->length(), game::GameSounds::FindByName("coin")->length());
    Frames(static_cast<int>(longest * 60.0f) + 3);
    EXPECT_EQ(haptics->busyChannelCount(), 0);
    // The count is unchanged although both channels are free again, so the dropped sound did not
    // play late.
    EXPECT_EQ(haptics->soundsPlayed(), 2);
    // A freed channel takes new sounds again.
    haptics->RequestSoundFX(HapticType::Upgrade);
    EXPECT_EQ(haptics->busyChannelCount(), 1);
}

// A tap sounds through the channels and the SFX gate and is counted; a tap whose own action sounds
// (closing the panel plays its close sound) gives that one sound only.
TEST_F(HapticsTest, ButtonTapsSoundOnTheChannelsAndClosingThePanelSoundsOnce) {
    Build();
    HapticsManager* haptics = HapticsManager::instance();
    Press("SettingsButton");
    // The tap's own sound is looked for after a frame has passed, here and after the later
    // presses.
    Frames(1);
    EXPECT_EQ(haptics->soundsPlayed(), 1);
    ASSERT_NE(BusyChannel(), nullptr);
    EXPECT_EQ(BusyChannel()->clip()->name(), "click");
    EXPECT_FLOAT_EQ(BusyChannel()->volume(), 0.3f);
    Drain();

    Press("SettingsCloseButton");
    Frames(1);
    // Goes from 1 to 2 and not to 3: the close sound takes the place of the tap's click.
    EXPECT_EQ(haptics->soundsPlayed(), 2);
    EXPECT_EQ(haptics->busyChannelCount(), 1);
    EXPECT_EQ(BusyChannel()->clip()->name(), "close_menu");
    Drain();

    // Sound effects off: taps are as silent as every other sound.
    SettingsPanelController::instance()->SettingValueChanged(SettingType::SFX, 0.0f);
    Press("SettingsButton");
    Frames(1);
    // The press opened the panel again, yet the total stays at 2, because a silenced sound is not
    // counted.
    EXPECT_EQ(haptics->soundsPlayed(), 2);
    EXPECT_EQ(BusyChannel(), nullptr);
    nlohmann::json dump;
    game::DumpSettings(dump);
    EXPECT_EQ(dump["settings"]["soundsPlayed"], 2);
}

// The sound table is content: the shipped file reads cleanly, and each mistake in it is reported
// with its key while the rest of the table still serves.
TEST_F(HapticsTest, SoundTableFromContentReportsEachMistake) {
    // Reads one table from text. Parse is given the problem list, and the later steps add to it
    // without being handed it again, so the list has to outlive the file.
    auto read = [](const char* text, game::ContentProblems& problems) {
        const game::ContentFile file = game::ContentFile::Parse("sounds", text, problems);
        game::SoundsDef def = game::SettingsContent::Read(file.root());
        file.ReportUnknownKeys();
        return def;
    };
    {
        game::ContentProblems problems;
        const game::ContentFile file = game::ContentFile::Load(SHARDPAWS_CONTENT_DIR, "sounds", problems);
        const SoundsDef shipped = game::SettingsContent::Read(file.root());
        file.ReportUnknownKeys();
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.lines()[0]);
        // Eight differs from the default of four, so the number came from the shipped file.
        EXPECT_EQ(shipped.channels, 8);
        EXPECT_EQ(shipped.click, "click");
    }
    // Each pair is a table with one mistake and the start of the one message it must give. They
    // cover values out of range, a fraction where a whole number is needed, unknown sound names
    // and misspelt keys; a mistake inside a list is named with its place, as in clips[0].
    const std::pair<const char*, const char*> cases[] = {
        {R"({"channels": 100})", "content/sounds.json: channels: "},
        {R"({"channels": 2.5})", "content/sounds.json: channels: "},
        {R"({"maxSFXVolume": 3})", "content/sounds.json: maxSFXVolume: "},
        {R"({"effects": {"Upgrade": "kazoo"}})", "content/sounds.json: effects.Upgrade: unknown sound \"kazoo\""},
        {R"({"effects": {"Upgrdae": "coin"}})", "content/sounds.json: effects.Upgrdae: unknown haptic type"},
        {R"({"click": "clack"})", "content/sounds.json: click: unknown sound \"clack\""},
        {R"({"music": {"clip": "music_loop", "volume": 0.5, "loop": true}})", "content/sounds.json: music.loop: "},
        {R"({"chanels": 2})", "content/sounds.json: chanels: "},
        {R"({"events": {"Strikes": {"clips": ["strike"]}}})", "content/sounds.json: events.Strikes: unknown sound event"},
        {R"({"events": {"Strike": {"clips": ["thud"]}}})", "content/sounds.json: events.Strike.clips[0]: unknown sound"},
        {R"({"events": {"Strike": {"clips": ["strike"], "volume": 2}}})", "content/sounds.json: events.Strike.volume: "},
        {R"({"events": {"Gold": {"clips": ["coin"], "gap": 1}}})", "content/sounds.json: events.Gold.gap: "},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        game::ContentProblems problems;
        const SoundsDef def = read(text, problems);
        // Exactly one problem: a mistake must not set off further messages. Stopping here also
        // keeps the next line from reading an empty list.
        ASSERT_EQ(problems.size(), 1u);
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix and leaves the rest of the wording open.
        EXPECT_EQ(problems.lines()[0].rfind(message, 0), 0u) << problems.lines()[0];
        // 100 and 2.5 are refused outright, not cut to a limit or rounded. The other tables give
        // no count and keep the default as well.
        EXPECT_EQ(def.channels, 4);  // a bad count keeps the default
    }
    // A good count from content is the number of channels the manager gets.
    game::ContentProblems problems;
    Build(read(R"({"channels": 2})", problems));
    EXPECT_EQ(HapticsManager::instance()->audioSource().size(), 2u);
}

// The game's moments sound through the same channels and switch as the rest: each its own clip at
// its own volume from the shipped table, and nothing at all with sound effects off.
TEST_F(HapticsTest, GameMomentsSoundAtTheirVolumesAndTheSoundSwitchSilencesThem) {
    game::ContentProblems problems;
    const game::ContentFile file = game::ContentFile::Load(SHARDPAWS_CONTENT_DIR, "sounds", problems);
    const SoundsDef shipped = game::SettingsContent::Read(file.root());
    ASSERT_TRUE(problems.empty());
    struct Case {
        game::SoundEvent event;
        const char* clip;
    };
    const Case cases[] = {{game::SoundEvent::Strike, "strike"},   {game::SoundEvent::Break, "break"},
                          {game::SoundEvent::Gold, "money_collect_0"}, {game::SoundEvent::Purchase, "purchase"},
                          {game::SoundEvent::Hatch, "hatch"},     {game::SoundEvent::Fuse, "fuse"}};
    SettingsPanelController* panel = Build(shipped);
    HapticsManager* haptics = HapticsManager::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(game::ToString(c.event));
        // Stays at -1 if the shipped table has no entry for the event, and the check after the
        // loop then stops the test.
        float volume = -1.0f;
        for (const auto& e : shipped.events)
            if (e.event == c.event) volume = e.volume;
        ASSERT_GT(volume, 0.0f);
        EXPECT_TRUE(HapticsManager::PlayEvent(c.event));
        AudioSource* channel = BusyChannel();
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->clip()->name(), c.clip);
        // The entry's volume is a share of the full 0.3: an entry of 0.5 would play at 0.15.
        EXPECT_FLOAT_EQ(channel->volume(), 0.3f * volume);
        EXPECT_EQ(Vibration().pulseCount(), 0);  // sound only
        Drain();
    }
    // Off by the settings switch: every moment is silent, and none counts as played.
    Press("SettingsButton");
    Press("SoundSwitch");
    ASSERT_LT(panel->GetSettingValue(SettingType::SFX), 0.01f);
    // Taken after the presses, because the sounds played above are already in the total.
    const int32_t before = haptics->soundsPlayed();
    for (const Case& c : cases) EXPECT_FALSE(HapticsManager::PlayEvent(c.event)) << game::ToString(c.event);
    EXPECT_EQ(haptics->soundsPlayed(), before);
    Frames(1);  // the switch's own tap sound is dropped too
    EXPECT_EQ(BusyChannel(), nullptr);
}

// Strikes come fast: one closer than its gap to the last is dropped. Gold tinks climb through their
// clips while they come close together, hold at the top, and start low again after a pause.
TEST_F(HapticsTest, RepeatedMomentsKeepTheirGapAndGoldClimbs) {
    SoundsDef def;
    // Enough channels for every sound of this test at once, so a refusal can only come from the
    // event's own rules and not from a lack of channels.
    def.channels = 16;
    // After the clips come the volume, the shortest time in seconds between two plays, and the
    // longest pause that still carries a climb on. Strike has only the gap of 0.07 s, Gold only
    // the climb with its 0.5 s.
    def.events = {{game::SoundEvent::Strike, {"strike"}, 0.5f, 0.07f, 0.0f},
                  {game::SoundEvent::Gold, {"money_collect_0", "money_collect_1", "money_collect_2"}, 0.6f, 0.0f, 0.5f}};
    Build(def);
    HapticsManager* haptics = HapticsManager::instance();
    EXPECT_TRUE(haptics->RequestEventSound(game::SoundEvent::Strike));
    Frames(2);  // 33 ms
    EXPECT_FALSE(haptics->RequestEventSound(game::SoundEvent::Strike));
    Frames(3);  // 83 ms since the first
    // The gap is measured from the last strike that sounded. The dropped one was only 50 ms ago,
    // less than the 70 ms gap, and does not hold this one back.
    EXPECT_TRUE(haptics->RequestEventSound(game::SoundEvent::Strike));
    EXPECT_EQ(haptics->eventSoundsPlayed(game::SoundEvent::Strike), 2);

    std::vector<std::string> heard;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(haptics->RequestEventSound(game::SoundEvent::Gold));
        heard.push_back(haptics->lastClip()->name());
        // 100 ms, well inside the 0.5 s that keeps the climb going. Five plays over three clips
        // give 0, 1, 2, 2, 2.
        Frames(6);
    }
    // With the six frames of the last round this makes 46 frames, about 0.77 s since the last gold
    // sound.
    Frames(40);  // a pause longer than the run's gap
    ASSERT_TRUE(haptics->RequestEventSound(game::SoundEvent::Gold));
    heard.push_back(haptics->lastClip()->name());
    EXPECT_EQ(heard, (std::vector<std::string>{"money_collect_0", "money_collect_1", "money_collect_2", "money_collect_2",
                                               "money_collect_2", "money_collect_0"}));
    // A moment without a table entry plays nothing and says so.
    EXPECT_FALSE(haptics->RequestEventSound(game::SoundEvent::Fuse));
}

TEST_F(HapticsTest, EventsWithoutAClipAreSkippedSilently) {
    SoundsDef def;
    // Replaces the whole table of default clips, so every other event is left without a sound.
    def.effects = {{HapticType::Upgrade, "upgrade"}};
    Build(def);
    LogCapture cap;
    HapticsManager::instance()->RequestHaptic(HapticType::Stacking, true);
    // The missing clip takes away only the sound; the pulse still goes out.
    EXPECT_EQ(Vibration().pulseCount(), 1);
    EXPECT_EQ(BusyChannel(), nullptr);
    // Leaving an event without a clip is a valid choice in the table, so nothing is reported.
    EXPECT_EQ(cap.Count(LogLevel::Warning) + cap.Count(LogLevel::Error), 0);
}

TEST_F(HapticsTest, HapticsManagerSurvivesASceneLoadAndIsReused) {
    Build();
    HapticsManager* haptics = HapticsManager::instance();
    GameObject* survivor = haptics->gameObject();
    // The scene builds nothing, so a manager found after the load must have come over from before
    // it.
    SceneManager::RegisterScene(7, "Again", [](Scene&) {});
    SceneManager::LoadScene(7);
    Frames(2);
    ASSERT_EQ(Haptics(), haptics);
    LogCapture cap;
    // The new scene has no interface, so a canvas is made for the second building of the settings.
    canvas = ui::CreateCanvas("Interface");
    BuildSettings(canvas->transform(), nullptr, SoundsDef{});
    Frames(1);
    // A second manager trying to register would log this error. Its absence shows that the
    // building took up the one already there.
    EXPECT_FALSE(cap.Contains("Another instance", LogLevel::Error));
    EXPECT_EQ(HapticsManager::instance()->gameObject(), survivor);
    // The manager's channels have come through the load with it and still play.
    HapticsManager::instance()->RequestSoundFX(HapticType::Upgrade);
    EXPECT_NE(BusyChannel(), nullptr);
}

// Background music: started at once on the Music group, muted and unmuted by the Music switch.
TEST_F(HapticsTest, MusicLoopsAndFollowsTheMusicSwitch) {
    SoundsDef def;
    def.musicVolume = 0.6f;
    Build(def);
    GameObject* musicObj = SceneManager::Find("BackgroundMusic");
    ASSERT_NE(musicObj, nullptr);
    auto* music = musicObj->GetComponent<AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    EXPECT_EQ(music->group(), AudioGroup::Music);
    EXPECT_EQ(music->clip()->name(), "music_loop");
    EXPECT_FALSE(music->mute());
    // Music plays at the table's own volume while its setting is full; the 0.3 of the sound
    // effects has no part in it.
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);

    Press("SettingsButton");
    Press("MusicSwitch");
    EXPECT_TRUE(music->mute());
    // The switch mutes and does not stop: the loop runs on silently, so unmuting needs no new
    // start.
    EXPECT_TRUE(music->isPlaying());
    nlohmann::json dump;
    game::DumpSettings(dump);
    EXPECT_EQ(dump["settings"]["musicMuted"], true);
    EXPECT_EQ(dump["settings"]["Music"], 0.0f);
    Press("MusicSwitch");
    EXPECT_FALSE(music->mute());
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
}

TEST_F(HapticsTest, MusicStoredOffStartsMuted) {
    // Stored before Build, so the music must start out muted. It plays all the same, which leaves
    // the switch nothing to do but unmute it.
    PlayerPrefs::SetFloat("Music", 0.0f);
    Build();
    auto* music = SceneManager::Find("BackgroundMusic")->GetComponent<AudioSource>();
    EXPECT_TRUE(music->mute());
    EXPECT_TRUE(music->isPlaying());
}

// The volume controller applies its setting on the second switching-on only, unless told otherwise.
TEST_F(HapticsTest, VolumeControllerWithSingleUpdateAppliesOnTheSecondEnableOnly) {
    SettingsPanelController* panel = Build(SoundsDef{});
    panel->SettingValueChanged(SettingType::SFX, 0.5f);
    GameObject* go = GameObject::Create("Ambient");
    // Kept inactive while the source's volume and the setting's type are filled in, because the
    // first enabling takes the source's volume as the controller's maximum.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->setVolume(0.8f);
    auto* ctl = go->AddComponent<game::AudioSourceVolumeController>();
    ctl->setSettingType(SettingType::SFX);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(ctl->defaultMaxVolume(), 0.8f);
    // The first enabling only takes note of the 0.8; the setting of 0.5 is not applied yet.
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    go->SetActive(false);
    go->SetActive(true);
    // The second enabling applies the setting to the noted maximum: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    panel->SettingValueChanged(SettingType::SFX, 1.0f);
    go->SetActive(false);
    go->SetActive(true);
    // Applying the new setting of 1 would bring back 0.8. The volume stays at 0.4, so the third
    // enabling changed nothing.
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    // Counts all three enablings, although only the second one changed the volume.
    EXPECT_EQ(ctl->didUpdate(), 3);
}

TEST_F(HapticsTest, DumpReportsValuesPulsesAndMusic) {
    Build();
    HapticsManager::instance()->RequestHaptic(HapticType::Upgrade, true);
    nlohmann::json dump;
    game::DumpSettings(dump);
    const nlohmann::json& s = dump["settings"];
    // Nothing was stored beforehand, so the three settings show their default of full on.
    EXPECT_EQ(s["SFX"], 1.0f);
    EXPECT_EQ(s["Music"], 1.0f);
    EXPECT_EQ(s["Vibration"], 1.0f);
    EXPECT_EQ(s["panelOpen"], false);
    EXPECT_EQ(s["hasVibrator"], true);
    EXPECT_EQ(s["vibrationPulses"], 1);
    EXPECT_EQ(s["soundsPlayed"], 1);
    EXPECT_EQ(s["musicPlaying"], true);
    EXPECT_EQ(s["musicMuted"], false);

    // With the world and the singletons gone, the dump must still write its keys: -1 for a setting
    // that cannot be read, which keeps it apart from 0 for off, and false for the music.
    FrameLoop::ResetWorld();
    ResetSettingsSingletons();
    nlohmann::json empty;
    game::DumpSettings(empty);
    EXPECT_EQ(empty["settings"]["SFX"], -1.0f);
    EXPECT_EQ(empty["settings"]["musicPlaying"], false);
}

// Runs without the fixture, so it sets the device itself and resets the service at the end to
// leave no device behind for later tests.
TEST(VibrationServiceTest, LocalDeviceRecordsAndLogsPulsesNullDeviceIgnoresThem) {
    VibrationService::SetDevice(std::make_unique<LocalVibrationDevice>(true));
    LogCapture cap;
    VibrationService::Init();
    // A repeated Init is allowed and leaves the service initialized.
    VibrationService::Init();
    EXPECT_TRUE(VibrationService::isInitialized());
    VibrationService::VibratePop();
    VibrationService::VibratePeek();
    EXPECT_TRUE(cap.Contains("Vibration: pop", LogLevel::Info));
    EXPECT_TRUE(cap.Contains("Vibration: peek", LogLevel::Info));
    ASSERT_NE(VibrationService::local(), nullptr);
    EXPECT_EQ(VibrationService::local()->popCount(), 1);
    EXPECT_EQ(VibrationService::local()->peekCount(), 1);
    EXPECT_EQ(VibrationService::local()->lastPulse(), VibrationPulse::Peek);

    VibrationService::SetDevice(std::make_unique<NullVibrationDevice>());
    // The pop logged above would otherwise make the last check for this message fail.
    cap.Clear();
    VibrationService::VibratePop();
    EXPECT_FALSE(VibrationService::HasVibrator());
    // The count belongs to the device: the two pulses recorded before went away with the local
    // one.
    EXPECT_EQ(VibrationService::pulseCount(), 0);
    EXPECT_EQ(VibrationService::local(), nullptr);
    EXPECT_FALSE(cap.Contains("Vibration: pop"));

    VibrationService::Reset();  // the desktop default: no vibrator
    EXPECT_FALSE(VibrationService::HasVibrator());
    EXPECT_FALSE(VibrationService::isInitialized());
}

}  // namespace
