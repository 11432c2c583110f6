#include "game/ui/SettingsFactory.h"

#include <algorithm>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllers.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Mathf.h"
#include "engine/platform/VibrationService.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/art/GameSounds.h"
#include "game/ui/InterfaceStyle.h"
#include "game/content/ContentReader.h"
#include "game/scenes/InterfaceBuilder.h"
#include "game/ui/AudioSourceVolumeController.h"
#include "game/ui/SettingsPanelController.h"
#include "game/ui/SwitchButtonController.h"

namespace game {

using namespace engine;
using namespace engine::ui;

namespace {
using namespace game::style;
const Color kRowBack = Color::Hex(0xf3e9da);
const Color kSwitchOff = Color::Hex(0xc9c0d6);

// Geometry in canvas units (1080 x 1920 reference).
constexpr float kRowHeight = 170.0f;
constexpr float kRowGap = 26.0f;
constexpr float kRowInset = 40.0f;
constexpr float kTrackWidth = 200.0f;
constexpr float kTrackHeight = 104.0f;
constexpr float kKnobSize = 84.0f;
constexpr float kKnobTravel = kTrackWidth - kKnobSize - 2.0f * 10.0f;
constexpr float kGearSize = 140.0f;
// Icons of switch rows read as off below this (as slider rows do).
constexpr float kIconOffBelow = 0.03f;



// A pill sliced so that its ends are full half-circles at this height.
Image* RoundEnds(Image* img, float height) {
    if (const SpritePtr& s = img->sprite(); s && s->border.y > 0) img->setPixelsPerUnitMultiplier(s->border.y / (height * 0.5f));
    return img;
}

// Tints a switch's track from its animator's "On", easing like the knob slides.
class SwitchTrackTint : public Component {
public:
    void Bind(Animator* animator, Image* track, SwitchButtonController* row) {
        animator_.reset(animator);
        track_.reset(track);
        row_.reset(row);
        hashOn_ = Animator::StringToHash("On");
    }
    // Opening the panel starts the animator over in "Off": jump to the state the row's setting
    // shows instead of sliding every switch in again. Added after the animator, so this runs after
    // its own enable step (and before the panel sets "On" again from the setting).
    void OnEnable() override {
        Animator* a = animator_.get();
        SwitchButtonController* row = row_.get();
        if (!a || !row) return;
        const bool on = row->currentSettingModel() ? row->isOn() : a->GetBool(hashOn_);
        a->SetBool(hashOn_, on);
        a->Play(on ? "On" : "Off");
        t_ = on ? 1.0f : 0.0f;
        Apply();
    }
    void LateUpdate() override {
        Animator* a = animator_.get();
        if (!a) return;
        const float target = a->GetBool(hashOn_) ? 1.0f : 0.0f;
        if (t_ == target) return;
        const float step = Time::unscaledDeltaTime() / 0.12f;
        t_ = t_ < target ? std::min(target, t_ + step) : std::max(target, t_ - step);
        Apply();
    }

private:
    void Apply() {
        if (Image* track = track_.get()) track->setColor(Color::Lerp(kSwitchOff, kGreen, t_));
    }
    Ref<Animator> animator_;
    Ref<Image> track_;
    Ref<SwitchButtonController> row_;
    int32_t hashOn_ = 0;
    float t_ = -1.0f;
};

// Shows a row's icon lit or crossed out from its setting's live value.
class SettingRowIcon : public Component {
public:
    void Bind(std::shared_ptr<SettingModel> model, Image* icon, SpritePtr on, SpritePtr off) {
        model_ = std::move(model);
        icon_.reset(icon);
        on_ = std::move(on);
        off_ = std::move(off);
        shown_ = -1;
        LateUpdate();
    }
    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override {
        Image* icon = icon_.get();
        if (!icon || !model_) return;
        const int lit = model_->currentValue < kIconOffBelow ? 0 : 1;
        if (lit == shown_) return;
        shown_ = lit;
        icon->setSprite(lit ? on_ : off_);
    }

private:
    std::shared_ptr<SettingModel> model_;
    Ref<Image> icon_;
    SpritePtr on_, off_;
    int shown_ = -1;
};

// Keeps the background music in step with the Music setting while the game runs: muted when off,
// at its own volume times the setting otherwise. (The volume controller applies it at start.)
class MusicSettingFollower : public Component {
public:
    void OnEnable() override {
        SettingsPanelController* settings = SettingsPanelController::instance();
        if (!settings) return;
        panel_.reset(settings);
        settings->onSettingChanged.Add(this, [this](SettingType type, float value) {
            if (type == SettingType::Music) Apply(value);
        });
        Apply(settings->GetSettingValue(SettingType::Music));
    }
    void OnDisable() override {
        if (SettingsPanelController* settings = panel_.get()) settings->onSettingChanged.Remove(this);
        panel_.reset();
    }

private:
    void Apply(float value) {
        AudioSource* source = GetComponent<AudioSource>();
        auto* volume = GetComponent<AudioSourceVolumeController>();
        if (!source) return;
        const bool off = value < HapticsManager::kOffBelow;
        source->setMute(off);
        if (!off && volume && volume->defaultMaxVolume() >= 0.0f)
            source->setVolume(volume->defaultMaxVolume() * Mathf::Clamp01(value));
    }
    Ref<SettingsPanelController> panel_;
};

Ref<AudioSource>& MusicSource() {
    static Ref<AudioSource> source;
    return source;
}

struct RowLook {
    SettingType type;
    const char* rowName;
    const char* switchName;
    const char* label;
    SpriteId on, off;
    Color accent;
};

// One row: a rounded strip with a coloured icon badge, the label, and a sliding switch on the right.
void BuildRow(Transform* card, const RowLook& look, float top, const std::shared_ptr<SettingModel>& model) {
    GameObject* row = CreateUIObject(look.rowName, card);
    RectTransform* rt = RectOf(row);
    rt->setAnchors({0, 1}, {1, 1});
    rt->setPivot({0.5f, 1.0f});
    rt->setSizeDelta({-2 * kRowInset, kRowHeight});
    rt->setAnchoredPosition({0, -top});
    AddImage(row, SpriteId::PanelFlat, kRowBack, true, false);

    GameObject* badge = CreateUIObject("IconBadge", row->transform());
    RectOf(badge)->Place({0.0f, 0.5f}, {124, 124}, {24, 0});
    AddImage(badge, SpriteId::Circle, look.accent, false, false);
    GameObject* iconObj = CreateUIObject("Icon", badge->transform());
    RectOf(iconObj)->Stretch(16, 16, 16, 16);
    Image* icon = AddImage(iconObj, look.on, kWhite, false, false);
    icon->setPreserveAspect(true);

    Text* label = InterfaceBuilder::Label(row->transform(), "Label", look.label, 64, kInk, TextAnchor::MiddleLeft);
    RectOf(label)->Stretch(24 + 124 + 32, 10, kTrackWidth + 24 + 24, 10);
    label->setBold(true);

    GameObject* sw = CreateUIObject(look.switchName, row->transform());
    RectOf(sw)->Place({1.0f, 0.5f}, {kTrackWidth, kTrackHeight}, {-24, 0});
    Image* track = RoundEnds(AddImage(sw, SpriteId::Pill, kSwitchOff, true), kTrackHeight);
    auto* button = sw->AddComponent<engine::ui::Button>();
    button->setTargetGraphic(track);
    button->setPressedScale(0.94f);
    button->setPressedBrightness(0.9f);
    GameObject* knobShadow = CreateUIObject("Handle", sw->transform());
    RectOf(knobShadow)->Place({0.5f, 0.5f}, {kKnobSize, kKnobSize}, {0, -4});
    AddImage(knobShadow, SpriteId::Circle, WithAlpha(kNight, 0.18f), false, false);
    GameObject* knob = CreateUIObject("Knob", knobShadow->transform());
    RectOf(knob)->Place({0.5f, 0.5f}, {kKnobSize, kKnobSize}, {0, 4});
    AddImage(knob, SpriteId::Circle, kWhite, false, false);

    auto* animator = sw->AddComponent<Animator>();
    animator->setController(AnimatorControllers::Switch(kKnobTravel));
    auto* tint = sw->AddComponent<SwitchTrackTint>();
    auto* controller = sw->AddComponent<SwitchButtonController>();
    tint->Bind(animator, track, controller);
    button->onClick.Add(controller, [ref = Ref<SwitchButtonController>(controller)] {
        if (SwitchButtonController* c = ref.get()) c->OnSwitchToggled();
    });
    row->AddComponent<SettingRowIcon>()->Bind(model, icon, Sprites::Get(look.on), Sprites::Get(look.off));

    model->obj.reset(row);
    model->settingController.reset(controller);
    model->settingName = look.label;
}

HapticsManager* BuildHaptics(const SettingsDef& def) {
    if (auto* existing = SceneManager::FindObjectOfType<HapticsManager>()) return existing;
    GameObject* go = GameObject::Create("HapticsManager");
    go->SetActive(false);
    auto* haptics = go->AddComponent<HapticsManager>();
    std::vector<SFXModel> models;
    for (const auto& [type, clipName] : def.effects) {
        if (clipName.empty()) continue;
        AudioClipPtr clip = GameSounds::FindByName(clipName);
        if (!clip) {
            Debug::LogWarning("Settings: no sound named '" + clipName + "' for " + ToString(type));
            continue;
        }
        models.push_back({type, std::move(clip)});
    }
    haptics->setSFXModels(std::move(models));
    haptics->setMaxSFXVolume(def.maxSFXVolume);
    for (int32_t i = 0; i < def.channels; ++i) {
        GameObject* ch = GameObject::Create("SFXChannel" + std::to_string(i), go->transform());
        auto* source = ch->AddComponent<AudioSource>();
        source->setGroup(AudioGroup::SFX);
    }
    go->SetActive(true);
    return haptics;
}

void BuildMusic(const SettingsDef& def) {
    AudioClipPtr clip = GameSounds::FindByName(def.musicClip);
    if (!clip) {
        if (!def.musicClip.empty()) Debug::LogWarning("Settings: no music named '" + def.musicClip + "'");
        return;
    }
    GameObject* go = GameObject::Create("BackgroundMusic");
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

// The gear on the HUD: a small candy button in the top-right corner, level with the money pill.
GameObject* BuildGearButton(Transform* hud, SettingsPanelController* panel) {
    GameObject* gear = InterfaceBuilder::Button(hud, "SettingsButton", "", kViolet, {kGearSize, kGearSize});
    RectOf(gear)->Place({1.0f, 1.0f}, {kGearSize, kGearSize}, {-40, -66});
    if (Transform* label = gear->transform()->Find("Label")) label->gameObject()->SetActive(false);
    GameObject* icon = CreateUIObject("Icon", gear->transform());
    RectOf(icon)->Stretch(24, 32, 24, 20);
    AddImage(icon, SpriteId::Gear, kWhite, false, false)->setPreserveAspect(true);
    gear->GetComponent<engine::ui::Button>()->onClick.Add(panel, [ref = Ref<SettingsPanelController>(panel)] {
        if (SettingsPanelController* p = ref.get()) p->ToggleSettingsPanel(true);
    });
    return gear;
}
}  // namespace

SettingsDef ReadSettingsDef(const ContentReader& content) {
    SettingsDef def;
    for (SettingType t : {SettingType::SFX, SettingType::Music, SettingType::Vibration}) {
        float& v = def.defaults[static_cast<size_t>(t)];
        v = Mathf::Clamp01(content.Float(std::string("sound.defaults.") + ToString(t), v));
    }
    def.maxSFXVolume = Mathf::Clamp01(content.Float("sound.maxSFXVolume", def.maxSFXVolume));
    def.channels = Mathf::Clamp(content.Int("sound.channels", def.channels), 0, 16);
    def.musicClip = content.String("sound.musicClip", def.musicClip);
    def.musicVolume = Mathf::Clamp01(content.Float("sound.musicVolume", def.musicVolume));
    if (const nlohmann::json* effects = content.Node("sound.effects")) {
        if (!effects->is_object()) {
            content.Report("sound.effects", "expected {HapticType name: sound name}");
        } else {
            for (auto& [type, name] : def.effects) {
                auto it = effects->find(ToString(type));
                if (it == effects->end()) continue;
                if (it->is_string()) name = it->get<std::string>();
                else content.Report(std::string("sound.effects.") + ToString(type), "expected a sound name");
            }
        }
    }
    return def;
}

SettingsPanelController* BuildSettings(Transform* canvasRoot, Transform* hudPanel) {
    return BuildSettings(canvasRoot, hudPanel, ReadSettingsDef(ContentReader("settings")));
}

SettingsPanelController* BuildSettings(Transform* canvasRoot, Transform* hudPanel, const SettingsDef& def) {
    BuildHaptics(def);

    // The controller sits on an object that stays active (so `instance()` finds it); the panel it
    // shows and hides is its child. Woken up only once everything is wired.
    GameObject* root = CreateUIObject("Settings", canvasRoot);
    RectOf(root)->Stretch();
    root->SetActive(false);
    auto* controller = root->AddComponent<SettingsPanelController>();

    GameObject* panel = CreateUIObject("SettingsPanel", root->transform());
    RectOf(panel)->Stretch();
    GameObject* backdrop = CreateUIObject("Backdrop", panel->transform());
    RectOf(backdrop)->Stretch();
    AddImage(backdrop, SpriteId::White, kDim, false);  // keeps presses off the joystick and the world

    const RowLook rows[] = {
        {SettingType::SFX, "SoundRow", "SoundSwitch", "Sound", SpriteId::SoundOn, SpriteId::SoundOff, kBlue},
        {SettingType::Music, "MusicRow", "MusicSwitch", "Music", SpriteId::MusicOn, SpriteId::MusicOff, kViolet},
        {SettingType::Vibration, "VibrationRow", "VibrationSwitch", "Vibration", SpriteId::VibrationOn,
         SpriteId::VibrationOff, kOrange},
    };
    const float rowsTop = kHeaderInset + kHeaderHeight + 44.0f;
    const float cardHeight = rowsTop + 3 * kRowHeight + 2 * kRowGap + 56.0f;

    GameObject* card = CreateUIObject("Card", panel->transform());
    RectOf(card)->Place({0.5f, 0.5f}, {kCardWidth, cardHeight}, {0, 40});
    AddImage(card, SpriteId::Panel, kCard, true);
    GameObject* band = CreateUIObject("Header", card->transform());
    RectOf(band)->setAnchors({0, 1}, {1, 1});
    RectOf(band)->setPivot({0.5f, 1.0f});
    RectOf(band)->setSizeDelta({-2 * kHeaderInset, kHeaderHeight});
    RectOf(band)->setAnchoredPosition({0, -kHeaderInset});
    AddImage(band, SpriteId::Tab, kViolet, true, false);
    Text* title = InterfaceBuilder::Label(band->transform(), "Title", "Settings", 84, kWhite);
    RectOf(title)->Stretch(150, 18, 150, 14);
    title->setBold(true);
    title->setOutline(4.0f, WithAlpha(Shade(kViolet, 0.55f), 0.9f));
    title->setShadow({0, -5}, WithAlpha(Shade(kViolet, 0.4f), 0.6f));

    std::vector<std::shared_ptr<SettingModel>> models;
    for (int i = 0; i < 3; ++i) {
        auto model = std::make_shared<SettingModel>();
        model->settingType = rows[i].type;
        model->settingsControlType = SettingsControlType::Switch;
        model->defaultValue = def.defaults[static_cast<size_t>(rows[i].type)];
        BuildRow(card->transform(), rows[i], rowsTop + i * (kRowHeight + kRowGap), model);
        models.push_back(std::move(model));
    }

    // Close: a round coral button over the header's right end.
    GameObject* close = InterfaceBuilder::Button(card->transform(), "SettingsCloseButton", "", kCoral, {124, 124});
    RectOf(close)->Place({1.0f, 1.0f}, {124, 124}, {-34, -(kHeaderInset + (kHeaderHeight - 124) * 0.5f)});
    if (Transform* label = close->transform()->Find("Label")) label->gameObject()->SetActive(false);
    GameObject* x = CreateUIObject("Icon", close->transform());
    RectOf(x)->Stretch(30, 36, 30, 24);
    AddImage(x, SpriteId::Close, kWhite, false, false)->setPreserveAspect(true);
    close->GetComponent<engine::ui::Button>()->onClick.Add(controller, [ref = Ref<SettingsPanelController>(controller)] {
        if (SettingsPanelController* p = ref.get()) p->ToggleSettingsPanel(false);
    });

    controller->setUIPanelHolder(panel);
    controller->setSettingModels(std::move(models));
    root->SetActive(true);  // loads the settings, sets the switches, hides the panel

    if (hudPanel) BuildGearButton(hudPanel, controller);
    BuildMusic(def);
    return controller;
}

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
    AudioSource* music = MusicSource().get();
    j["musicPlaying"] = music && music->isPlaying();
    j["musicMuted"] = music && music->mute();
    out["settings"] = std::move(j);
}

}  // namespace game
