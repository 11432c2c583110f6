#include "game/scenes/GameSceneBuilder.h"

#include <charconv>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllers.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSynth.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "game/characters/CameraController.h"
#include "game/characters/CharacterFactory.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/content/ContentReader.h"
#include "game/core/GameManager.h"
#include "game/effects/EffectsFactory.h"
#include "game/progress/MoneyManager.h"
#include "game/progress/ProgressScene.h"
#include "game/scenes/InterfaceBuilder.h"
#include "game/ui/MenuManager.h"
#include "game/ui/RarityUIConfig.h"
#include "game/ui/SettingsFactory.h"
#include "game/ui/SettingsPanelController.h"
#include "game/world/WorldBuilder.h"

namespace game {

using namespace engine;

namespace {
// The layer collision matrix (content/physics.json): pairs of layer names that never touch.
void LoadCollisionMatrix() {
    ContentReader physics("physics");
    Physics::ResetCollisionMatrix();
    std::map<std::string, int32_t> byName;
    if (const nlohmann::json* layers = physics.Node("layers"); layers && layers->is_object()) {
        for (auto it = layers->begin(); it != layers->end(); ++it) {
            int32_t index = -1;
            const std::string& key = it.key();
            auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
            if (ec != std::errc() || end != key.data() + key.size() || index < 0 || index > 31 || !it.value().is_string()) {
                physics.Report("layers." + it.key(), "expected a layer number 0..31 naming a string");
                continue;
            }
            byName[it.value().get<std::string>()] = index;
        }
    }
    const nlohmann::json* pairs = physics.Node("ignore");
    if (!pairs || !pairs->is_array()) return;
    for (size_t i = 0; i < pairs->size(); ++i) {
        const auto& p = (*pairs)[i];
        if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string() ||
            !byName.count(p[0].get<std::string>()) || !byName.count(p[1].get<std::string>())) {
            physics.Report("ignore." + std::to_string(i), "expected a pair of known layer names");
            continue;
        }
        Physics::IgnoreLayerCollision(byName[p[0].get<std::string>()], byName[p[1].get<std::string>()], true);
    }
}

void BakeNavMesh(const ContentReader& settings) {
    NavMeshBuildInput input;
    input.settings.agentRadius = settings.Float("navigation.agentRadius", 0.4f);
    input.settings.agentHeight = settings.Float("navigation.agentHeight", 1.6f);
    input.settings.cellSize = settings.Float("navigation.cellSize", 0.2f);
    NavMeshBuildResult r = NavMesh::Bake(input);
    // A failed bake reports itself and keeps the previous navmesh.
    if (r.success)
        Debug::Log("Navmesh baked in " + std::to_string(r.milliseconds) + " ms (" + std::to_string(r.polygonCount) +
                   " polygons)");
}

// Every button click gives a soft tap sound at the player's sound setting.
void InstallClickSound() {
    engine::ui::Button::SetGlobalClickHandler([] {
        auto* settings = SceneManager::FindObjectOfType<SettingsPanelController>();
        float sfx = settings ? settings->GetSettingValue(SettingType::SFX) : 1.0f;
        if (sfx > 0.0f) AudioMixer::PlayOneShot(AudioSynth::Get(SynthSound::Click), 0.3f * sfx);
    });
}

// The tier colour table (content/colours.json "rarity"); rows with an unknown tier are reported.
std::vector<RarityUIConfig> LoadRarityColours() {
    ContentReader colours("colours");
    std::vector<RarityUIConfig> rows;
    const nlohmann::json* list = colours.Node("rarity");
    if (!list || !list->is_array()) {
        colours.Report("rarity", "expected a list of {petTier, textColor}");
        return rows;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        ContentReader row("colours", (*list)[i]);
        std::string tier = row.String("petTier", "");
        RarityUIConfig c;
        bool known = false;
        for (int t = 0; t <= 3; ++t)
            if (tier == ToString(static_cast<PetTier>(t))) {
                c.petTier = static_cast<PetTier>(t);
                known = true;
            }
        if (!known) {
            colours.Report("rarity." + std::to_string(i) + ".petTier", "unknown tier '" + tier + "'; row skipped");
            continue;
        }
        c.textColor = row.Colour("textColor", engine::Color::white());
        rows.push_back(c);
    }
    return rows;
}
}  // namespace

void GameSceneBuilder::Build(Scene&) {
    ContentReader settings("settings");
    LoadCollisionMatrix();

    GameObject* managers = GameObject::Create("Managers");
    GameManager* gm = managers->AddComponent<GameManager>();
    gm->setFinishUIDelay(settings.Float("game.finishUIDelay", GameManager::kDefaultUIDelay));
    gm->setGameOverUIDelay(settings.Float("game.gameOverUIDelay", GameManager::kDefaultUIDelay));
    gm->setMainSceneId(settings.Int("game.mainSceneId", 1));
    gm->setDeleteData(settings.Bool("game.deleteData", false));
    MenuManager* menu = managers->AddComponent<MenuManager>();
    menu->setRarityUIConfigs(LoadRarityColours());

    InterfaceHandles ui = InterfaceBuilder::Build();
    BuildSettings(ui.canvas->transform(), ui.gamePlayPanel->transform());
    InstallClickSound();
    // Until the pet storage screen exists, the pets button explains where pets come from.
    if (auto* pets = ui.petControlButton ? ui.petControlButton->GetComponent<engine::ui::Button>() : nullptr) {
        pets->onClick.Add(menu, [] {
            MenuManager::instance()->TogglePopUp("Your Pets", "Pets you hatch from eggs live here. Equip them and they hunt crystals for you!",
                                                 "OK", engine::ui::Sprites::Egg(1));
        });
    }
    BuildEffects(nullptr);
    ProgressScene::Managers progress = ProgressScene::Build();
    progress.money->setMoneyLabel(ui.moneyLabel);
    progress.money->setEarningsPerSecondLabel(ui.earningsLabel);

    GameObject* world = GameObject::Create("World");
    WorldBuilder::Build(world->transform());
    BakeNavMesh(settings);

    PlayerCharacterController* player = CharacterFactory::BuildPlayer(world->transform(), settings);
    CameraController* rig = CharacterFactory::BuildCameraRig(nullptr, settings, player->transform(), ui.countDownText);
    CharacterFactory::BuildPathLine(world->transform(), settings);

    // The coin on the money pill pulses when money comes in, and collected gold flies to a point in
    // front of the camera under it (a child of the camera, so it moves with the view).
    if (Transform* coin = ui.gamePlayPanel->transform()->Find("MoneyPill/CoinIcon")) {
        coin->gameObject()->AddComponent<Animator>(AnimatorControllers::CashIcon());
        progress.money->setMoneyIcon(coin->gameObject()->GetComponent<ui::Image>());
    }
    if (Transform* cam = rig ? rig->GetCameraTransform() : nullptr) {
        GameObject* target = GameObject::Create("CoinCollectTarget", cam);
        progress.money->setCoinCollectTarget(target->transform());
    }
}

}  // namespace game
