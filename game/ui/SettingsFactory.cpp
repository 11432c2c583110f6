/*
 * Builds the settings screen and the sound objects it governs. The BuildSettings overloads form a
 * chain: the first loads the sound table, the second reads the layout, and the third does the
 * building. That one creates the haptics manager, binds the layout's rows to shared SettingModel
 * records, hands them to the panel controller and only then wakes the root, with the music last.
 * Problems in the layout's rows are reported and worked around, so one bad row does not stop the
 * screen. CheckSettingsRows examines the same row data without building anything, and DumpSettings
 * writes out the live state.
 */
#include "game/ui/SettingsFactory.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "game/art/GameSounds.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Mathf.h"
#include "engine/platform/VibrationService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/platform/Application.h"
#include "game/content/ContentFile.h"
#include "game/content/ContentNode.h"
#include "game/content/ContentReader.h"
#include "game/ui/SettingsContent.h"
#include "game/ui/AudioSourceVolumeController.h"
#include "game/ui/MusicSettingFollower.h"
#include "game/ui/NotationSettingController.h"
#include "game/ui/SettingRowIcon.h"
#include "game/ui/SettingsPanelController.h"
#include "game/ui/SliderSettingController.h"
#include "game/ui/SwitchButtonController.h"
#include "game/ui/widgets/LayoutBuilder.h"
#include "game/ui/widgets/SwitchTrackTint.h"

namespace game {

using namespace engine;
using namespace engine::ui;

namespace {

// Remembers the music source for DumpSettings. The reference is empty until BuildMusic has found a
// clip and made the object.
Ref<AudioSource>& MusicSource() {
    static Ref<AudioSource> source;
    return source;
}

// Unknown names were reported when the sound table was read; here they just play nothing.
AudioClipPtr Clip(const std::string& name) { return name.empty() ? nullptr : GameSounds::FindByName(name); }

// Returns a manager that already exists as it is, in which case the given sound table is not
// applied to it.
HapticsManager* BuildHaptics(const SoundsDef& def) {
    if (auto* existing = SceneManager::FindObjectOfType<HapticsManager>()) return existing;
    GameObject* go = GameObject::Create("HapticsManager");
    // Kept inactive while the clips and channels are put in place, so the manager becomes active
    // with its whole setup present.
    go->SetActive(false);
    auto* haptics = go->AddComponent<HapticsManager>();
    std::vector<SFXModel> models;
    // An effect whose clip is empty or not found gets no model at all, unlike the events below.
    for (const auto& [type, clipName] : def.effects)
        if (AudioClipPtr clip = Clip(clipName))
            models.push_back({type, std::move(clip)});
    haptics->setSFXModels(std::move(models));
    std::vector<EventSoundModel> events;
    for (const SoundsDef::EventSound& e : def.events) {
        EventSoundModel m;
        m.event = e.event;
        m.volume = e.volume;
        m.minGap = e.minGap;
        m.runGap = e.runGap;
        for (const std::string& name : e.clips)
            if (AudioClipPtr clip = Clip(name)) m.clips.push_back(std::move(clip));
        // Added even when none of its clips was found, so the event keeps its volume and gaps with
        // an empty clip list.
        events.push_back(std::move(m));
    }
    haptics->setEventSounds(std::move(events));
    haptics->setMaxSFXVolume(def.maxSFXVolume);
    haptics->setClickClip(Clip(def.click));
    // The channels are children of the manager's object: a count of 3 makes SFXChannel0 to
    // SFXChannel2, and 0 makes none.
    for (int32_t i = 0; i < def.channels; ++i) {
        GameObject* ch = GameObject::Create("SFXChannel" + std::to_string(i), go->transform());
        auto* source = ch->AddComponent<AudioSource>();
        source->setGroup(AudioGroup::SFX);
    }
    go->SetActive(true);
    return haptics;
}

void BuildMusic(const SoundsDef& def) {
    AudioClipPtr clip = Clip(def.musicClip);
    // With no clip there is no music object, and DumpSettings then reports the music as neither
    // playing nor muted.
    if (!clip) return;
    GameObject* go = GameObject::Create("BackgroundMusic");
    // Inactive until the loop, group, volume and both helper components are set, so the music does
    // not start half configured.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>(clip, true);
    source->setLoop(true);
    source->setGroup(AudioGroup::Music);
    source->setVolume(def.musicVolume);
    auto* volume = go->AddComponent<AudioSourceVolumeController>();
    volume->setSettingType(SettingType::Music);
    volume->setSingleUpdate(false);
    go->AddComponent<MusicSettingFollower>();
    MusicSource().reset(source);
    go->SetActive(true);
}

// Every tap on a button sounds through the haptics manager's channels (and counts as a sound).
void InstallClickSound() {
    Button::SetGlobalClickHandler([] {
        // Looks the manager up at each tap instead of capturing it, so the handler holds no
        // pointer that could outlive the manager. Without one the tap is silent.
        if (auto* haptics = SceneManager::FindObjectOfType<HapticsManager>()) haptics->RequestClickSound();
    });
}

// Reads one settings row of the layout's params; problems are reported at `at` (its key path).
class RowReader {
public:
    // Unknown keys are only reported; the row is still read, so a misspelt optional key leaves its
    // default in force.
    RowReader(const ContentReader& file, const nlohmann::json& row, std::string at) : file_(file), row_(row), at_(std::move(at)) {
        static constexpr const char* kKeys[] = {"setting", "control", "default", "row", "switch", "slider",
                                                "icon", "iconOn", "iconOff"};
        for (auto it = row_.begin(); it != row_.end(); ++it)
            if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys))
                Report(it.key(), "unknown key (setting, control, default, row, switch, slider, icon, iconOn, iconOff)");
    }
    // A missing key gives the default silently, while a value of the wrong type gives it with a
    // report. Float below follows the same rule.
    std::string String(const char* key, const char* def) const {
        auto it = row_.find(key);
        if (it == row_.end()) return def;
        if (it->is_string()) return it->get<std::string>();
        Report(key, "expected a text");
        return def;
    }
    float Float(const char* key, float def) const {
        auto it = row_.find(key);
        if (it == row_.end()) return def;
        if (it->is_number()) return it->get<float>();
        Report(key, "expected a number");
        return def;
    }
    void Report(std::string_view key, std::string_view problem) const {
        // Joins the row's path and the key, so a bad control in the third row is reported at
        // params.rows[2].control.
        file_.Report(at_ + "." + std::string(key), problem);
    }

private:
    // Both are references, so the reader must not outlive the file or the row. BuildSettings makes
    // it as a temporary for a single BindRow call.
    const ContentReader& file_;
    const nlohmann::json& row_;
    std::string at_;
};

// One settings row: its model, and the row's control in the layout wired to it.
std::shared_ptr<SettingModel> BindRow(const RowReader& f, const BuiltLayout& layout) {
    // Only an unknown setting discards the row, by returning null. Other problems are reported and
    // the model is still returned, perhaps without a row object or controller, so users of the
    // model must expect empty references.
    auto model = std::make_shared<SettingModel>();
    const std::string setting = f.String("setting", "");
    if (auto type = EnumNames<SettingType>::Find(setting)) {
        model->settingType = *type;
    } else {
        f.Report("setting", "unknown setting \"" + setting + "\" (" + EnumNames<SettingType>::List() + "); row left out");
        return nullptr;
    }
    const std::string control = f.String("control", "Switch");
    // A failed lookup leaves the model's initial value, which is Switch.
    if (auto type = EnumNames<SettingsControlType>::Find(control)) model->settingsControlType = *type;
    else f.Report("control", "unknown control \"" + control + "\" (" + EnumNames<SettingsControlType>::List() + "); using Switch");
    model->defaultValue = f.Float("default", 1.0f);
    // Written as a negated range test so that NaN, which fails both comparisons, also falls back
    // to 1. The bounds 0 and 1 are accepted.
    if (!(model->defaultValue >= 0.0f && model->defaultValue <= 1.0f)) {
        f.Report("default", "must be 0..1; using 1");
        model->defaultValue = 1.0f;
    }
    const std::string what = "the " + setting + " row";
    GameObject* row = layout.Require(f.String("row", ""), what);
    model->obj.reset(row);
    // The display name is taken from the text of the row's "Label" child, and stays empty if the
    // child or its Text is absent.
    if (row)
        if (Transform* label = row->transform()->Find("Label"))
            if (auto* t = label->gameObject()->GetComponent<Text>()) model->settingName = t->text();

    Image* icon = nullptr;
    // The icon is optional, so the layout is asked for it only when the row names a path.
    if (const std::string path = f.String("icon", ""); !path.empty()) icon = layout.Require<Image>(path, what + "'s icon");
    SpritePtr on, off;
    // Pairs each key with the variable it fills, so both sprites share one lookup. A sprite that
    // is not named or not found stays null.
    for (auto [key, sprite] : {std::pair{"iconOn", &on}, {"iconOff", &off}}) {
        const std::string name = f.String(key, "");
        if (name.empty()) continue;
        *sprite = LayoutReader::FindSprite(name);
        if (!*sprite) f.Report(key, "unknown sprite \"" + name + "\"");
    }

    // A Toggle row matches neither branch, so its model is returned without a controller.
    if (model->settingsControlType == SettingsControlType::Switch) {
        const std::string path = f.String("switch", "");
        GameObject* sw = layout.Require(path, what + "'s switch");
        auto* button = sw ? sw->GetComponent<Button>() : nullptr;
        // A switch without a tint is reported too, but the wiring below needs only the button and
        // still goes ahead.
        if (sw && (!button || !sw->GetComponent<SwitchTrackTint>())) f.Report("switch", "\"" + path + "\" is not a Switch");
        if (button) {
            auto* controller = sw->AddComponent<SwitchButtonController>();
            if (auto* tint = sw->GetComponent<SwitchTrackTint>()) tint->setRow(controller);
            // The handler holds a Ref and tests it, so a tap after the controller is gone does
            // nothing.
            button->onClick.Add(controller, [ref = Ref<SwitchButtonController>(controller)] {
                if (SwitchButtonController* c = ref.get()) c->OnSwitchToggled();
            });
            model->settingController.reset(controller);
        }
        // Needs the row, the image and both sprites, since SettingRowIcon swaps between the two.
        // With one missing, the icon keeps the look the layout gave it.
        if (row && icon && on && off) row->AddComponent<SettingRowIcon>()->Bind(model, icon, on, off);
    } else if (model->settingsControlType == SettingsControlType::Slider) {
        const std::string path = f.String("slider", "");
        GameObject* sl = layout.Require(path, what + "'s slider");
        if (sl && !sl->GetComponent<Slider>()) {
            f.Report("slider", "\"" + path + "\" is not a Slider");
        } else if (sl) {
            auto* controller = sl->AddComponent<SliderSettingController>();
            // The slider's controller is handed the icon and sprites even when they are null, and
            // no SettingRowIcon is added for this kind of row.
            controller->setSettingIcon(icon);
            controller->setEnabledSettingIcon(on);
            controller->setDisabledSettingIcon(off);
            model->settingController.reset(controller);
        }
    }
    return model;
}

}  // namespace

// Checks the rows through ContentNode and returns nothing, as its results are the reports. Its
// keys, its value range and its limit of 16 rows mirror what RowReader, BindRow and BuildSettings
// accept, so a change there has to be made here too.
void CheckSettingsRows(const ContentNode& layout) {
    const ContentNode params = layout["params"];
    if (!params.ExpectObject()) return;
    const size_t n = params.List("rows", 16);
    // A count of 0 can also come from a list that is present but empty, and this message is only
    // for the missing key.
    if (n == 0 && !params["rows"].present()) params.Report("rows", "missing; the settings screen needs its rows");
    for (size_t i = 0; i < n; ++i) {
        const ContentNode row = params["rows"][i];
        if (!row.ExpectObject()) continue;
        row.Require("setting");
        // The value is not needed here; the call is made for its check of the name.
        row.Enum("setting", SettingType::SFX, "setting");
        const auto control = row.Enum("control", SettingsControlType::Switch, "control");
        row.Float("default", 1.0f, 0.0f, 1.0f);
        row.Require("row");
        for (const char* key : {"row", "switch", "slider", "icon"}) row.String(key, "", 128);
        for (const char* key : {"iconOn", "iconOff"})
            if (const std::string name = row.String(key, "", 64); !name.empty() && !LayoutReader::IsSprite(name))
                row[key].Unknown("sprite", name);
        // Toggle is exempt because BindRow wires no control object for it. The other two kinds
        // must name the object they use.
        if (control != SettingsControlType::Toggle)
            row.Require(control == SettingsControlType::Slider ? "slider" : "switch");
    }
}

SettingsPanelController* BuildSettings(Transform* canvasRoot, Transform* hudPanel) {
    ContentProblems problems;
    const ContentFile file = ContentFile::Load(Application::contentPath(), "sounds", problems);
    const SoundsDef sounds = SettingsContent::Read(file.root());
    file.ReportUnknownKeys();
    // The collected problems live only in this call, so they are logged before the build goes on.
    problems.LogAll();
    return BuildSettings(canvasRoot, hudPanel, sounds);
}

SettingsPanelController* BuildSettings(Transform* canvasRoot, Transform* hudPanel, const SoundsDef& sounds) {
    const LayoutFile layout = LayoutReader::Read("settings", LayoutStyles::Load());
    return BuildSettings(canvasRoot, hudPanel, sounds, layout);
}

SettingsPanelController* BuildSettings(Transform* canvasRoot, Transform* hudPanel, const SoundsDef& sounds,
                                       const LayoutFile& file) {
    // Comes before the layout is built, so sounds and clicks are set up even if the layout yields
    // no root.
    BuildHaptics(sounds);
    InstallClickSound();

    // The controller sits on the layout's root, which stays active (so `instance()` finds it); the
    // panel it shows and hides is its child. It wakes up only once everything is wired.
    BuiltLayout layout = LayoutBuilder::Build(file, canvasRoot, true);
    GameObject* root = layout.root();
    // Without a root there is no panel, but the music still starts. Callers have to expect a null
    // controller.
    if (!root) {
        BuildMusic(sounds);
        return nullptr;
    }
    auto* controller = root->AddComponent<SettingsPanelController>();
    GameObject* panel = layout.Require("SettingsPanel", "the settings panel");

    std::vector<std::shared_ptr<SettingModel>> models;
    const ContentReader& f = file.file;
    const nlohmann::json* rows = f.Node("params.rows");
    if (!rows || !rows->is_array()) {
        f.Report("params.rows", "expected a list of settings rows");
    } else {
        // A handful of settings exist; a longer list is a damaged file.
        constexpr size_t kMaxRows = 16;
        if (rows->size() > kMaxRows) f.Report("params.rows", "more than 16 rows; the rest left out");
        // A bad entry is skipped without using up another's place in the file: the limit counts
        // entries, not bound rows, so of 20 entries only the first 16 are looked at.
        for (size_t i = 0; i < rows->size() && i < kMaxRows; ++i) {
            const std::string at = "params.rows[" + std::to_string(i) + "]";
            if (!(*rows)[i].is_object()) {
                f.Report(at, "expected a settings row");
                continue;
            }
            // A null model means the row was left out, so the list holds no null entries.
            if (auto model = BindRow(RowReader(f, (*rows)[i], at), layout)) models.push_back(std::move(model));
        }
    }
    if (auto* close = layout.Require<Button>("SettingsCloseButton", "closing the settings"))
        close->onClick.Add(controller, [ref = Ref<SettingsPanelController>(controller)] {
            if (SettingsPanelController* p = ref.get()) p->ToggleSettingsPanel(false);
        });

    // The money notation's row is the panel's own, not a SettingType: its choice lives under its
    // own preference key.
    NotationSettingController::LoadNotation();
    // The switch is optional. Without it the notation loaded above still applies, and there is
    // just no row to change it.
    if (GameObject* sw = layout.Find("NumbersSwitch"); sw && sw->GetComponent<Button>()) {
        auto* row = sw->AddComponent<SwitchButtonController>();
        if (auto* tint = sw->GetComponent<SwitchTrackTint>()) tint->setRow(row);
        sw->AddComponent<NotationSettingController>()->Bind(row);
    }

    // The panel and the models must be in place before the root is activated below, because that
    // is when the settings are loaded into them.
    controller->setUIPanelHolder(panel);
    controller->setSettingModels(std::move(models));
    root->SetActive(true);  // loads the settings, sets the switches, hides the panel

    // The gear that opens the panel goes on the HUD, outside the settings root. With a null
    // hudPanel none is built, and the caller has to open the panel through the returned
    // controller.
    if (hudPanel) {
        BuiltLayout gear = LayoutBuilder::BuildPart(file, "gear", hudPanel);
        if (auto* b = gear.root() ? gear.root()->GetComponent<Button>() : nullptr)
            b->onClick.Add(controller, [ref = Ref<SettingsPanelController>(controller)] {
                if (SettingsPanelController* p = ref.get()) p->ToggleSettingsPanel(true);
            });
    }
    BuildMusic(sounds);  // after the controller: the music's follower reads the Music setting
    return controller;
}

// Gathers the state from live objects and works without them: a missing settings panel gives -1
// for each value, which lies outside the normal 0..1 range, and a missing haptics manager gives 0
// sounds.
void DumpSettings(nlohmann::json& out) {
    nlohmann::json j;
    auto* settings = SceneManager::FindObjectOfType<SettingsPanelController>();
    for (SettingType t : {SettingType::SFX, SettingType::Music, SettingType::Vibration})
        j[ToString(t)] = settings ? settings->GetSettingValue(t) : -1.0f;
    j["panelOpen"] = settings && settings->isPanelShown();
    j["hasVibrator"] = VibrationService::HasVibrator();
    j["vibrationPulses"] = VibrationService::pulseCount();
    auto* haptics = SceneManager::FindObjectOfType<HapticsManager>();
    j["soundsPlayed"] = haptics ? haptics->soundsPlayed() : 0;
    // The source is read through its Ref, so a destroyed or never built one gives null and both
    // music flags are false.
    AudioSource* music = MusicSource().get();
    j["musicPlaying"] = music && music->isPlaying();
    j["musicMuted"] = music && music->mute();
    j["notation"] = MoneyManager::notation() == MoneyNotation::Full ? "Full" : "Short";
    // Replaces just the "settings" entry, so other parts of the dump in the same object are kept.
    out["settings"] = std::move(j);
}

}  // namespace game
