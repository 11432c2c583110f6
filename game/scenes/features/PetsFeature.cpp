// Pets: the roster (PetManager) with every pet kind of content/pets.json and their templates, and the
// first-run and fusing tutorials it runs (content/tutorials.json); the pets at work, the discovered
// kinds, the earnings per second and the first-run tutorial's progress in the dump.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/characters/BasePetController.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/characters/PlayerGuidanceController.h"
#include "game/content/ContentDefs.h"
#include "game/content/ContentNode.h"
#include "game/core/EnumNames.h"
#include "engine/ui/WorldText.h"
#include "game/pets/FirstRunTutorial.h"
#include "game/pets/FusePetsTutorial.h"
#include "game/pets/PetBuilder.h"
#include "game/pets/PetContent.h"
#include "game/pets/PetManager.h"
#include "game/pets/PetUnlockedSceneController.h"
#include "game/pets/TutorialContent.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"

namespace game {

namespace {
// The first-run tutorial of the scene built last (the dump reads its progress).
std::weak_ptr<FirstRunTutorial>& CurrentFirstRun() {
    static std::weak_ptr<FirstRunTutorial> current;
    return current;
}

void Load(const ContentNode& pets, ContentDefs& out) { out.Set(PetContent::Read(pets)); }

void LoadTutorials(const ContentOpener& open, ContentDefs& out) { out.Set(TutorialContent::Read(open.Open("tutorials"))); }

void Build(SceneContext& ctx) {
    PetManager* pets = PetBuilder::BuildManager(ctx.worldRoot, ctx.content->Get<PetsDef>());
    if (!pets) return;
    pets->setPetsUnlockedCountLabel(ctx.hud.petsUnlockedLabel);

    const TutorialsDef& tutorials = ctx.content->Get<TutorialsDef>();
    auto firstRun = std::make_shared<FirstRunTutorial>(tutorials.firstRun);
    CurrentFirstRun() = firstRun;
    pets->firstRunSequence = [firstRun](PetManager& p) { return firstRun->Sequence(p); };
    pets->firstRunResume = [firstRun](PetManager& p) { return firstRun->Resume(p); };
    auto fuse = std::make_shared<FusePetsTutorial>(tutorials.fuseSteps, tutorials.selectPet, tutorials.fusePets,
                                                   [firstRun] { return firstRun->isRunning(); });
    pets->fusePetsTutorial = [fuse](PetManager& p) { return fuse->Run(p); };
}

// The reveal may be built by a later feature.
void Connect(SceneContext&) {
    auto* pets = engine::SceneManager::FindObjectOfType<PetManager>();
    if (!pets) return;
    std::vector<PetUnlockedSceneController*> reveals;  // its root is hidden while closed
    engine::SceneManager::FindObjectsOfType(reveals, true);
    if (!reveals.empty()) pets->setPetUnlockedSceneController(reveals.front());
}

void Dump(nlohmann::json& out) {
    auto* pets = engine::SceneManager::FindObjectOfType<PetManager>();
    nlohmann::json active = nlohmann::json::array();
    if (pets) {
        for (const auto& [tier, list] : pets->currentSpawnedPetModels())
            for (const auto& pet : list) {
                const engine::GameObject* o = pet->obj.get();
                if (!o || !o->activeSelf()) continue;
                const engine::Vector3 p = o->transform()->position();
                const BasePetController* controller = pet->basePetController.get();
                active.push_back({{"tier", std::string(EnumNames<PetTier>::Name(tier))},
                                  {"index", pet->petIndex},
                                  {"name", pet->petName},
                                  {"x", p.x},
                                  {"z", p.z},
                                  {"state", controller ? controller->stateName() : "Idle"},
                                  {"section", controller ? controller->sectionID() : -1}});
            }
    }
    out["activePets"] = std::move(active);
    out["petsUnlocked"] = pets ? pets->TotalPetUnlockedCount() : 0;
    out["earningsPerSecond"] = pets ? pets->earningsPerSecond() : 0.0f;

    // The first-run tutorial: the stage kept for a restart, the step on screen, and the hint over the
    // player while it shows.
    const std::shared_ptr<FirstRunTutorial> firstRun = CurrentFirstRun().lock();
    std::string hint;
    if (const auto* player = engine::SceneManager::FindObjectOfType<PlayerCharacterController>())
        if (const PlayerGuidanceController* bubble = player->playerGuidanceController(); bubble && bubble->isShowing())
            if (const engine::ui::WorldText* label = bubble->guidanceTMP()) hint = label->text();
    out["firstRun"] = {{"stage", static_cast<int32_t>(FirstRunTutorial::StoredStage())},
                       {"step", FirstRunTutorial::StepName(firstRun ? firstRun->step() : FirstRunTutorial::Step::Idle)},
                       {"running", firstRun && firstRun->isRunning()},
                       {"hint", hint}};
}
}  // namespace

const Feature& PetsFeature() {
    static const Feature f{
        .name = "pets", .contentFile = "pets", .load = &Load, .loadMore = &LoadTutorials, .build = &Build, .connect = &Connect, .dump = &Dump};
    return f;
}

}  // namespace game
