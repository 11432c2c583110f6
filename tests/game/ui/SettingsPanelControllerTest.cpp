/*
 * Checks how the settings panel loads, shows, announces and stores its values, using real game
 * objects driven through the frame loop. A value comes from PlayerPrefs if its key exists,
 * otherwise from the default given for that setting, and it then sets the state of a switch or
 * slider. A change goes the other way: listeners on onSettingChanged hear it first, then the model
 * and PlayerPrefs take it. Stored values therefore have to be seeded before the panel is built or
 * activated. PlayerPrefs and the panel singleton are static state, so a second build within one
 * test needs the world and singletons reset first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "game/ui/SliderSettingController.h"
#include "game/ui/SwitchButtonController.h"
#include "engine/log/Debug.h"
#include "game/content/ContentReader.h"
#include "tests/game/ui/SettingsTestSupport.h"

using namespace engine;
using game::SettingModel;
using game::SettingsControlType;
using game::SoundsDef;
using game::SettingsPanelController;
using game::SettingType;

namespace {

class SettingsPanelTest : public game::testing::SettingsTest {};

// The defaults are the layout's: each row of the settings screen says its setting's default.
TEST_F(SettingsPanelTest, EmptyStoreTakesDefaultsAndWritesNothing) {
    nlohmann::json doc = game::ContentReader("ui/settings").document();
    // Music gets a default unlike the other two rows, so a panel that used one shared default of 1
    // would fail here.
    doc["params"]["rows"][1]["default"] = 0.0f;  // the Music row
    const game::LayoutFile layout =
        game::LayoutReader::Read(game::ContentReader("ui/settings", doc), game::LayoutStyles::Load());
    SettingsPanelController* panel = Build({}, &layout);
    EXPECT_FLOAT_EQ(panel->GetSettingValue(SettingType::SFX), 1.0f);
    EXPECT_FLOAT_EQ(panel->GetSettingValue(SettingType::Music), 0.0f);
    EXPECT_FLOAT_EQ(panel->GetSettingValue(SettingType::Vibration), 1.0f);
    // Extra frames beyond the one Build runs, so that a write made late in start-up would also be
    // caught by the key checks.
    Frames(3);
    for (const char* key : {"SFX", "Music", "Vibration"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_FALSE(panel->isPanelShown());
    EXPECT_EQ(SettingsPanelController::instance(), panel);
}

TEST_F(SettingsPanelTest, StoredValuesWinAndSwitchPressesAreStoredAtOnce) {
    PlayerPrefs::SetFloat("SFX", 0.0f);
    PlayerPrefs::SetFloat("Music", 0.0f);
    SettingsPanelController* panel = Build();
    EXPECT_FLOAT_EQ(panel->GetSettingValue(SettingType::SFX), 0.0f);
    EXPECT_FLOAT_EQ(panel->GetSettingValue(SettingType::Music), 0.0f);
    EXPECT_FLOAT_EQ(panel->GetSettingValue(SettingType::Vibration), 1.0f);  // nothing stored: the default

    Press("SettingsButton");
    ASSERT_TRUE(panel->isPanelShown());
    Press("MusicSwitch");
    EXPECT_FLOAT_EQ(panel->GetSettingValue(SettingType::Music), 1.0f);
    // The fallback of -1 lies outside the values used for settings, so a missing key can't pass
    // for a stored 0 or 1.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Music", -1.0f), 1.0f);
    Press("SoundSwitch");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFX", -1.0f), 1.0f);

    // A new session reads what the file holds.
    PlayerPrefs::Save();
    // Save has to come first, because Reload replaces the values in memory with those in the file.
    // After ResetWorld the old panel pointer must not be used, hence the new assignment from
    // Build.
    PlayerPrefs::Reload();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Music", -1.0f), 1.0f);
    FrameLoop::ResetWorld();
    ResetSettingsSingletons();
    panel = Build();
    EXPECT_FLOAT_EQ(panel->GetSettingValue(SettingType::Music), 1.0f);
    EXPECT_FLOAT_EQ(panel->GetSettingValue(SettingType::SFX), 1.0f);
}

// The switches show their settings from the first frame the panel is open (no slide on opening).
TEST_F(SettingsPanelTest, OpeningShowsEverySwitchInItsSettingsState) {
    PlayerPrefs::SetFloat("Vibration", 0.0f);
    SettingsPanelController* panel = Build();
    // The second pass covers reopening, where the animators have been through a hide and show
    // since they were last set.
    for (int open = 0; open < 2; ++open) {
        panel->ToggleSettingsPanel(true);
        // One frame only: a switch that slid into place on opening would be caught by the
        // transition check below.
        Frames(1);
        // The first element spells out std::pair so that the type of the list can be deduced; the
        // other braces then convert to it.
        for (auto [name, on] : {std::pair{"SoundSwitch", true}, {"MusicSwitch", true}, {"VibrationSwitch", false}}) {
            SCOPED_TRACE(name);
            auto* animator = SceneManager::Find(name)->GetComponent<Animator>();
            EXPECT_EQ(animator->GetBool("On"), on);
            EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(on ? "On" : "Off"));
            EXPECT_FALSE(animator->IsInTransition(0));
        }
        panel->ToggleSettingsPanel(false);
    }
}

TEST_F(SettingsPanelTest, SwitchFlipsAnyPositiveValueToZeroAndDrivesTheAnimator) {
    // 0.4 separates two readings of the same value: the animator's flag sees 0, while a press sees
    // something above zero and turns it off. The presses therefore take the setting from 0.4 to 0
    // and then to 1, and only the second one changes the flag.
    PlayerPrefs::SetFloat("Music", 0.4f);
    SettingsPanelController* panel = Build();
    Press("SettingsButton");
    GameObject* sw = SceneManager::Find("MusicSwitch");
    auto* animator = sw->GetComponent<Animator>();
    EXPECT_FALSE(animator->GetBool("On"));  // 0.4 cut to a whole number is 0
    Press("MusicSwitch");
    EXPECT_FLOAT_EQ(panel->GetSettingValue(SettingType::Music), 0.0f);
    EXPECT_FALSE(animator->GetBool("On"));
    Press("MusicSwitch");
    EXPECT_FLOAT_EQ(panel->GetSettingValue(SettingType::Music), 1.0f);
    EXPECT_TRUE(animator->GetBool("On"));
    // The flag changes at once but the state follows through a transition, so it needs time to
    // finish before the state is checked.
    Frames(30);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("On"));
}

TEST_F(SettingsPanelTest, OnSettingChangedHearsEveryChangeBeforeItIsStored) {
    SettingsPanelController* panel = Build();
    // A snapshot taken inside the callback, since by the time the checks run the model and the
    // store already hold the new value.
    struct Heard { SettingType type; float value; float modelValue; bool stored; };
    std::vector<Heard> heard;
    int owner = 0;
    // The address of owner is the key for removing the listener. The lambda refers to locals of
    // this test, so it is removed before they go out of scope while the panel lives on until
    // tear-down.
    panel->onSettingChanged.Add(&owner, [&](SettingType t, float v) {
        heard.push_back({t, v, panel->GetSettingValue(t), PlayerPrefs::HasKey(game::ToString(t))});
    });
    Press("SettingsButton");
    Press("SoundSwitch");
    // Calls the panel directly, because a switch press can only produce 0 or 1.
    panel->SettingValueChanged(SettingType::Music, 0.25f);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].type, SettingType::SFX);
    EXPECT_FLOAT_EQ(heard[0].value, 0.0f);
    EXPECT_FALSE(heard[0].stored);
    EXPECT_EQ(heard[1].type, SettingType::Music);
    EXPECT_FLOAT_EQ(heard[1].value, 0.25f);
    EXPECT_FLOAT_EQ(heard[1].modelValue, 1.0f);  // the model still holds the old value
    EXPECT_FALSE(heard[1].stored);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Music", -1.0f), 0.25f);
    panel->onSettingChanged.Remove(&owner);
}

TEST_F(SettingsPanelTest, PanelOpensFromTheGearAndClosingPlaysTheCloseSoundEvenWithVibrationOff) {
    PlayerPrefs::SetFloat("Vibration", 0.0f);
    SettingsPanelController* panel = Build();
    GameObject* holder = panel->uiPanelHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "SettingsPanel");
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_NE(SceneManager::Find("SettingsButton"), nullptr);

    Press("SettingsButton");
    EXPECT_TRUE(holder->activeSelf());
    // No channel is busy after opening, so the one found after the close press must come from
    // closing.
    EXPECT_EQ(BusyChannel(), nullptr);
    Press("SettingsCloseButton");
    EXPECT_FALSE(holder->activeSelf());
    AudioSource* channel = BusyChannel();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->clip()->name(), "close_menu");
    // The test device has a motor, so a count of zero comes from the stored setting and not from
    // absent hardware.
    EXPECT_EQ(Vibration().pulseCount(), 0);
}

TEST_F(SettingsPanelTest, ModelsOfMissingTypesReadMinusOne) {
    GameObject* root = GameObject::Create("Settings");
    // The root stays inactive while it is put together, so the panel doesn't start until its
    // models are set. Activating it below loads them, with no frame needed before the values can
    // be read.
    root->SetActive(false);
    auto* panel = root->AddComponent<SettingsPanelController>();
    auto only = std::make_shared<SettingModel>();
    only->settingType = SettingType::SFX;
    only->settingsControlType = SettingsControlType::Toggle;  // no control at all
    only->defaultValue = 0.7f;
    panel->setSettingModels({only});
    root->SetActive(true);
    EXPECT_FLOAT_EQ(panel->GetSettingValue(SettingType::SFX), 0.7f);
    EXPECT_FLOAT_EQ(panel->GetSettingValue(SettingType::Music), -1.0f);
    EXPECT_FLOAT_EQ(panel->GetSettingValue(SettingType::Vibration), -1.0f);
    panel->ToggleSettingsPanel(true);  // no panel object wired: nothing to show, nothing breaks
    EXPECT_FALSE(panel->isPanelShown());
}

// A slider row: the load moves the slider (which reports and stores the value), and the icon dims
// below 0.03.
TEST_F(SettingsPanelTest, SliderRowReportsItsLoadMoveAndDimsItsIconBelowThreshold) {
    GameObject* root = GameObject::Create("Settings");
    root->SetActive(false);
    auto* panel = root->AddComponent<SettingsPanelController>();
    GameObject* row = GameObject::Create("SfxRow", root->transform());
    auto* slider = row->AddComponent<ui::Slider>();
    auto* rowCtl = row->AddComponent<game::SliderSettingController>();
    GameObject* iconObj = GameObject::Create("Icon", row->transform());
    auto* icon = iconObj->AddComponent<ui::Image>();
    rowCtl->setSettingIcon(icon);
    rowCtl->setEnabledSettingIcon(ui::Sprites::Get(ui::SpriteId::SoundOn));
    rowCtl->setDisabledSettingIcon(ui::Sprites::Get(ui::SpriteId::SoundOff));
    auto model = std::make_shared<SettingModel>();
    model->settingType = SettingType::SFX;
    model->settingsControlType = SettingsControlType::Slider;
    model->settingController.reset(rowCtl);
    model->defaultValue = 0.8f;
    panel->setSettingModels({model});

    // The root is still inactive here, so the call reaches a controller that has not been set up
    // by the panel.
    rowCtl->OnSliderValueChanged(0.5f);  // not initialised yet: ignored
    EXPECT_FALSE(PlayerPrefs::HasKey("SFX"));

    root->SetActive(true);
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
    // Unlike a switch row, which leaves the store empty when it takes its default, a slider row
    // writes the default of 0.8 through its own change report.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFX", -1.0f), 0.8f);  // the slider's move was reported
    EXPECT_EQ(icon->sprite(), ui::Sprites::Get(ui::SpriteId::SoundOn));

    slider->setValue(0.02f);
    EXPECT_FLOAT_EQ(panel->GetSettingValue(SettingType::SFX), 0.02f);
    EXPECT_EQ(icon->sprite(), ui::Sprites::Get(ui::SpriteId::SoundOff));
    // The threshold itself counts as on: 0.02 dims the icon, 0.03 restores it.
    slider->setValue(0.03f);
    EXPECT_EQ(icon->sprite(), ui::Sprites::Get(ui::SpriteId::SoundOn));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFX", -1.0f), 0.03f);
}

}  // namespace

namespace {

// Which control edits a setting is the layout's to say: the Sound row made a slider in the layout
// gets a slider row controller, moves to the stored value and dims its icon below 0.03.
TEST_F(SettingsPanelTest, LayoutCanMakeARowASlider) {
    nlohmann::json doc = game::ContentReader("ui/settings").document();
    // A reference into doc, so the edits below change the document that is read. The path relies
    // on child order, which the name check guards.
    nlohmann::json& sound = doc["root"]["children"][0]["children"][1]["children"][0];  // Card/SoundRow
    ASSERT_EQ(sound["name"], "SoundRow");
    sound["children"][2] = {{"name", "SoundSlider"}, {"kind", "Slider"}, {"anchor", {1.0, 0.5}}, {"size", {260, 60}},
                            {"offset", {-24, 0}}, {"colour", "switchOff"}, {"fillColour", "green"}, {"handleSize", 70}};
    // The control kind and the object name must agree with the child placed above: "SoundSlider"
    // is how the row finds its slider.
    nlohmann::json& row = doc["params"]["rows"][0];
    row.erase("switch");
    row["control"] = "Slider";
    row["slider"] = "SoundSlider";
    PlayerPrefs::SetFloat("SFX", 0.6f);
    // Capturing starts before the layout is read, so errors from both reading and building are
    // counted.
    LogCapture cap;
    const game::LayoutFile layout =
        game::LayoutReader::Read(game::ContentReader("ui/settings", doc), game::LayoutStyles::Load());
    SettingsPanelController* panel = Build({}, &layout);
    EXPECT_EQ(cap.Count(LogLevel::Error), 0) << (cap.entries().empty() ? "" : cap.entries()[0].message);

    panel->ToggleSettingsPanel(true);
    GameObject* sliderObj = SceneManager::Find("SoundSlider");
    ASSERT_NE(sliderObj, nullptr);
    auto* slider = sliderObj->GetComponent<ui::Slider>();
    auto* rowCtl = sliderObj->GetComponent<game::SliderSettingController>();
    ASSERT_NE(rowCtl, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    slider->setValue(0.02f);
    EXPECT_FLOAT_EQ(panel->GetSettingValue(SettingType::SFX), 0.02f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFX", -1.0f), 0.02f);
    EXPECT_EQ(rowCtl->settingIcon()->sprite()->name, "SoundOff");
    slider->setValue(0.5f);
    EXPECT_EQ(rowCtl->settingIcon()->sprite()->name, "SoundOn");
}

}  // namespace
