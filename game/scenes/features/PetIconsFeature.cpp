// Pet pictures: the PetIconRenderer that draws the kinds' icons and the tiers' egg pictures from
// their models when first shown (nothing at start, nothing at all without a GPU); its counts in the
// dump.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/art/PetIconRenderer.h"
#include "game/content/ContentDefs.h"
#include "game/pets/PetContent.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/world/EggBuilder.h"

namespace game {

namespace {

void Build(SceneContext& ctx) {
    auto* icons = engine::GameObject::Create("PetIconRenderer")->AddComponent<PetIconRenderer>();
    const PetsDef& pets = ctx.content->Get<PetsDef>();
    for (int t = 0; t < PetsDef::kTierCount; ++t) {
        std::vector<AnimalLookDef> looks;
        for (const PetKindDef& kind : pets.tiers[static_cast<size_t>(t)]) looks.push_back(kind.look);
        icons->SetKinds(static_cast<PetTier>(t), std::move(looks));
    }
    icons->setEggModelBuilder(
        [](PetTier tier, engine::Transform* parent) { return EggBuilder::BuildEggModel(parent, tier, 1.0f); });
}

void Dump(nlohmann::json& out) {
    const PetIconRenderer* icons = PetIconRenderer::Current();
    out["petIcons"] = {{"drawn", icons ? icons->drawn() : 0}, {"pending", icons ? icons->pending() : 0}};
}

}  // namespace

const Feature& PetIconsFeature() {
    static const Feature f{.name = "petIcons", .build = &Build, .dump = &Dump};
    return f;
}

}  // namespace game
