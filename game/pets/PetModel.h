// PetModel: one pet, either a kind the designers made (its template, name, numbers) or an instance at
// work in the world (its own object and controller, the numbers copied from its kind). Kinds and
// instances are passed around as std::shared_ptr<PetModel>.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/progress/PetTier.h"

namespace game {

class BasePetController;

struct PetModel {
    // Kind: its position in its tier's list (its saved identity). Instance: copied from its kind.
    int32_t petIndex = 0;
    // Instance: its number within the kind's or the tier's spawned list. Never used to look a pet up.
    int32_t runtimePetID = 0;
    std::string petName;
    PetTier petTier = PetTier::Common;
    // Kind: the template every instance of it is copied from.
    std::shared_ptr<const engine::Prefab> prefab;
    // Instance: its own object, and the controller on it.
    engine::Ref<engine::GameObject> obj;
    engine::Ref<BasePetController> basePetController;
    // Designer flag on kinds (nothing reads it); true on every instance.
    bool isUnlocked = false;
    float petHatchedScaleMultiplier = 1.0f;  // scale in the reveal, 0.01..2
    float fireRate = 1.0f;                   // seconds standing between strikes, 0.01..5
    int32_t baseDamagePower = 10;            // one strike before the upgrade; also its earnings figure
    engine::ui::SpritePtr petIcon;           // the storage screen's picture of the kind
};

}  // namespace game
