/*
 * Waits for a quiet moment, then leads the player through a first fuse by giving the guide a list
 * of focus points. Run is a routine spread over many frames: it sleeps while Busy reports a
 * screen, reveal or guidance, checks that a tier can be fused, has BuildSteps turn control names
 * and cells into steps, and ends when the guide does. The screen and the guide are looked up once
 * before the wait and tested for null after it, so Busy accepts null for both.
 */
#include "game/pets/FusePetsTutorial.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "game/onboarding/OnboardingManager.h"
#include "game/pets/PetManager.h"
#include "game/pets/PetUnlockedSceneController.h"
#include "game/ui/PetCanvasController.h"

namespace game {

namespace {
// The object of that name, switched on or not (the fuse view's controls sit in the closed screen).
engine::GameObject* FindByName(const std::string& name) {
    engine::GameObject* found = nullptr;
    engine::SceneManager::ForEachScene([&](engine::Scene& s) {
        // The first match wins: found is never overwritten, so with a duplicated name the later
        // objects are visited but ignored.
        for (auto& o : s.objects())
            if (!found && o && o->name() == name) found = o.get();
    });
    return found;
}
}  // namespace

bool FusePetsTutorial::Busy(const PetManager& pets, const PetCanvasController* canvas,
                            const OnboardingManager* guide) const {
    const PetUnlockedSceneController* reveal = pets.petUnlockedSceneController();
    // busy_ is tested before the call, since calling an empty std::function throws.
    return (canvas && canvas->IsUIActive()) || (reveal && reveal->isActive()) ||
           (guide && guide->IsOnboardingActive()) || (busy_ && busy_());
}

std::vector<OnboardingFocusPoint> FusePetsTutorial::BuildSteps(const std::vector<engine::Transform*>& cells,
                                                               engine::Transform* fuseButton) const {
    std::vector<OnboardingFocusPoint> steps;
    for (const FuseStepDef& d : designerSteps_) {
        engine::GameObject* focus = FindByName(d.focus);
        if (!focus) {
            engine::Debug::LogWarning("[FusePetsTutorial] No control named \"" + d.focus + "\"; its step is left out.");
            continue;
        }
        OnboardingFocusPoint p;
        p.isOnUIElement = true;
        p.focusTr.reset(focus->transform());
        p.message = d.message;
        // A target that is not found gives null without a warning and the step stays; only a
        // missing focus drops it.
        if (!d.targetToActivate.empty()) p.targetToActivate.reset(FindByName(d.targetToActivate));
        steps.push_back(std::move(p));
    }
    // Seven cells give five steps, three give three. The fuse step below is added whatever the
    // count, so Run checks the number of cells first.
    const size_t n = std::min(cells.size(), static_cast<size_t>(PetCanvasController::FUSING_AMOUNT));
    for (size_t i = 0; i < n; ++i) {
        OnboardingFocusPoint p;
        p.isOnUIElement = true;
        p.focusTr.reset(cells[i]);
        p.message = selectPet_;
        steps.push_back(std::move(p));
    }
    OnboardingFocusPoint fuse;
    fuse.isOnUIElement = true;
    fuse.focusTr.reset(fuseButton);
    fuse.message = fusePets_;
    steps.push_back(std::move(fuse));
    return steps;
}

engine::Routine FusePetsTutorial::Run(PetManager& pets) {
    co_await engine::NextFrame();
    engine::Ref<PetCanvasController> canvas(engine::SceneManager::FindObjectOfType<PetCanvasController>());
    engine::Ref<OnboardingManager> guide(engine::SceneManager::FindObjectOfType<OnboardingManager>());
    // Captures the Refs by reference; they live in the routine's frame, so they stay valid across
    // the waits below.
    const auto busy = [this, &pets, &canvas, &guide] { return Busy(pets, canvas.get(), guide.get()); };
    // Everything the player is busy with first: the storage screen, a reveal, and any guidance (the
    // first-run tutorial included) — all of it gone at once, for a whole second.
    for (;;) {
        co_await engine::WaitWhile(busy);
        co_await engine::WaitForSeconds(1.0f);
        // A reveal opened during that second and still open now sends the loop back to the wait.
        if (!busy()) break;
    }

    // Asked only now because the roster may have changed during the wait.
    const std::optional<PetTier> tier = pets.FusableTier();
    if (!canvas || !guide || !tier) co_return;
    const std::vector<engine::Transform*> cells = canvas->GetAllPetTierCellTransforms(*tier, true);
    // Fewer than five cells can never be fused: a guide that asks for the fuse would hold the
    // player's screen for good.
    if (static_cast<int32_t>(cells.size()) < PetCanvasController::FUSING_AMOUNT || !canvas->GetFusePetsButtonTr()) {
        engine::Debug::LogWarning("[FusePetsTutorial] " + std::to_string(cells.size()) +
                                  " pet cells of the tier to fuse; no fusing tutorial.");
        canvas->isWaitingForFirstPetFuse = false;
        co_return;
    }
    pets.isWaitingForFirstPetFuse = true;
    std::vector<OnboardingFocusPoint> steps = BuildSteps(cells, canvas->GetFusePetsButtonTr());
    // The count is read before the move below gives the steps away.
    engine::Debug::Log(kTotalStepsLog + std::to_string(steps.size()));
    guide->SetTutorialSteps(std::move(steps));
    co_await engine::WaitWhile([&guide] { return guide && guide->IsOnboardingActive(); });
}

}  // namespace game
