/*
 * Builds the pet manager and its catalogue of kinds from the pet definitions. BuildManager walks
 * the tiers and calls BuildKind for each definition; BuildKind copies the values into a PetModel
 * and attaches the prefab from BuildPrefab. The prefab holds a name and a build function, so a
 * pet's model, agent and controller are made only when that function runs on a root object.
 */
#include "game/pets/PetBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/art/AnimalKit.h"
#include "game/art/GameSprites.h"
#include "game/characters/BasePetController.h"
#include "game/characters/CharacterAnimationController.h"
#include "game/core/TextResources.h"
#include "game/pets/PetManager.h"

namespace game {

using namespace engine;

namespace {
void SetLayerDeep(Transform* t, int32_t layer) {
    t->gameObject()->setLayer(layer);
    for (int i = 0; i < t->childCount(); ++i) SetLayerDeep(t->GetChild(i), layer);
}

}  // namespace

std::shared_ptr<const Prefab> PetBuilder::BuildPrefab(const PetKindDef& kind) {
    auto prefab = std::make_shared<Prefab>();
    prefab->name = "Pet " + kind.name;
    // The look is captured by value, so the function can still run after kind is gone.
    prefab->build = [look = kind.look](GameObject& root) {
        GameObject* model = AnimalKit::Build(look, root.transform(), "Model");
        auto* driver = model->AddComponent<CharacterAnimationController>();
        driver->animationConfigs = {{AnimationParameter::Moving, AnimatorParameterType::Bool},
                                    {AnimationParameter::Speed, AnimatorParameterType::Float},
                                    {AnimationParameter::Attack, AnimatorParameterType::Trigger}};
        auto* agent = root.AddComponent<NavMeshAgent>();
        agent->setSpeed(kWalkSpeed);
        agent->setAngularSpeed(kTurnSpeed);
        root.AddComponent<BasePetController>();
        // Comes last, so that the model's objects already hang under the root and get the layer
        // too.
        SetLayerDeep(root.transform(), TextResources::LAYER_PET);
    };
    return prefab;
}

std::shared_ptr<PetModel> PetBuilder::BuildKind(const PetKindDef& kind) {
    auto model = std::make_shared<PetModel>();
    model->petName = kind.name;
    model->petTier = kind.tier;
    model->fireRate = kind.fireRate;
    model->baseDamagePower = kind.baseDamagePower;
    model->petHatchedScaleMultiplier = kind.petHatchedScaleMultiplier;
    model->prefab = BuildPrefab(kind);
    return model;
}

PetManager* PetBuilder::BuildManager(Transform* parent, const PetsDef& def) {
    GameObject* go = GameObject::Create("PetManager", parent);
    // The object stays inactive until the kinds, egg sprites and prices are set, so the manager is
    // never active half filled.
    go->SetActive(false);
    auto* manager = go->AddComponent<PetManager>();
    std::vector<ui::SpritePtr> eggs;
    std::vector<float> prices;
    // The loop index is also the PetTier value, and eggs and prices grow in the same order, so
    // index t means the same tier in all three.
    for (int t = 0; t < PetsDef::kTierCount; ++t) {
        PetManager::PetList kinds;
        for (const PetKindDef& kind : def.tiers[t]) kinds.push_back(BuildKind(kind));
        manager->setBasePetModels(static_cast<PetTier>(t), std::move(kinds));
        eggs.push_back(GameSprites::Egg(t));
        prices.push_back(def.purchaseEggPrices[t]);
    }
    manager->setEggImageTypes(std::move(eggs));
    manager->setPurchaseEggPrices(std::move(prices));
    go->SetActive(true);
    return manager;
}

}  // namespace game
