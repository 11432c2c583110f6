// Shared pieces of the pet tests: a kind definition with just its name and tier, the rest default,
// and a progress fixture that also resets the pet, money and menu managers between tests.
#pragma once
#include "game/pets/PetContent.h"
#include "game/pets/PetManager.h"
#include "game/progress/MoneyManager.h"
#include "game/ui/MenuManager.h"
#include "tests/game/progress/ProgressTestBase.h"

namespace game::testing {

inline PetKindDef Kind(const char* name, PetTier tier) {
    PetKindDef k;
    k.name = name;
    k.tier = tier;
    return k;
}

class PetProgressTestBase : public ProgressTestBase {
protected:
    void ResetSingletons() override {
        ProgressTestBase::ResetSingletons();
        PetManager::ResetSingletonForTests();
        MoneyManager::ResetSingletonForTests();
        MenuManager::ResetSingletonForTests();
    }
};

}  // namespace game::testing
