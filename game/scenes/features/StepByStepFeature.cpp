// StepByStep: the step-by-step tutorial's manager and its canvas (content/ui/stepbystep.json), with
// its steps read and checked from content/stepbystep.json. The game does not start it; its entry
// point is OnboardingStepByStepManager::SetOnboardingState. `stepByStep` in the dump.
#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "game/content/ContentDefs.h"
#include "game/content/ContentNode.h"
#include "game/onboarding/OnboardingBuilder.h"
#include "game/onboarding/OnboardingScriptableObject.h"
#include "game/onboarding/OnboardingStepByStepManager.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/ui/widgets/LayoutReader.h"

namespace game {

namespace {

void Load(const ContentNode& file, ContentDefs& out) { out.Set(OnboardingScriptableObject::Read(file)); }

void LoadLayout(const ContentOpener& open, ContentDefs& out) {
    LayoutReader::Check(open.Open("ui/stepbystep"), out.Get<LayoutStyles>(), OnboardingBuilder::StepByStepNeeds());
}

void Build(SceneContext& ctx) { OnboardingBuilder::BuildStepByStep(ctx.content->Get<LayoutStyles>()); }

void Dump(nlohmann::json& out) {
    // Read without making a manager: once it is gone the tutorial simply reads inactive.
    const OnboardingStepByStepManager* m = engine::SceneManager::FindObjectOfType<OnboardingStepByStepManager>();
    out["stepByStep"] = {{"active", m && m->isActive()}, {"stepID", m ? m->stepID() : -1}, {"text", m ? m->text() : std::string()}};
}

}  // namespace

const Feature& StepByStepFeature() {
    static const Feature f{
        .name = "stepByStep", .contentFile = "stepbystep", .load = &Load, .loadMore = &LoadLayout, .build = &Build, .dump = &Dump};
    return f;
}

}  // namespace game
