// Pets: the roster (PetManager) with every pet kind of content/pets.json and their templates; the pets
// at work, the discovered kinds and the earnings per second in the dump.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/characters/BasePetController.h"
#include "game/content/ContentDefs.h"
#include "game/content/ContentNode.h"
#include "game/core/EnumNames.h"
#include "game/pets/PetBuilder.h"
#include "game/pets/PetContent.h"
#include "game/pets/PetManager.h"
#include "game/pets/PetUnlockedSceneController.h"
#include "game/pets/TutorialContent.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"

namespace game {

namespace {
void Load(const ContentNode& pets, ContentDefs& out) { out.Set(PetContent::Read(pets)); }

void LoadTutorials(const ContentOpener& open, ContentDefs& out) { out.Set(TutorialContent::Read(open.Open("tutorials"))); }

void Build(SceneContext& ctx) {
    PetManager* pets = PetBuilder::BuildManager(ctx.worldRoot, ctx.content->Get<PetsDef>());
    if (pets) pets->setPetsUnlockedCountLabel(ctx.hud.petsUnlockedLabel);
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
}
}  // namespace

const Feature& PetsFeature() {
    static const Feature f{
        .name = "pets", .contentFile = "pets", .load = &Load, .loadMore = &LoadTutorials, .build = &Build, .connect = &Connect, .dump = &Dump};
    return f;
}

}  // namespace game
