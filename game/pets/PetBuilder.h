// PetBuilder: turns the designers' pets (PetsDef) into the scene's PetManager and one template per
// kind. A template is a pet on LAYER_PET: the animal body under "Model" with its animator and
// CharacterAnimationController (Speed, Moving, Attack), a NavMeshAgent on the root and the pet's
// behaviour controller.
//
//   PetManager* pets = PetBuilder::BuildManager(worldRoot, ctx.content->Get<PetsDef>());
#pragma once
#include <memory>

#include "engine/core/Prefab.h"
#include "game/pets/PetContent.h"
#include "game/pets/PetModel.h"

namespace engine {
class Transform;
}

namespace game {

class PetManager;

struct PetBuilder {
    static constexpr float kWalkSpeed = 4.5f;        // units per second on the navmesh
    static constexpr float kTurnSpeed = 540.0f;      // degrees per second

    // The kind's template ("Pet <name>").
    static std::shared_ptr<const engine::Prefab> BuildPrefab(const PetKindDef& kind);
    // The kind as the roster holds it: its numbers and its template.
    static std::shared_ptr<PetModel> BuildKind(const PetKindDef& kind);
    // "PetManager" under `parent` with every kind, the egg pictures and the egg prices.
    static PetManager* BuildManager(engine::Transform* parent, const PetsDef& def);
};

}  // namespace game
