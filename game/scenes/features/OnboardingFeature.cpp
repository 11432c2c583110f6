// Onboarding: the on-screen guide of the tutorials (OnboardingManager, its canvas from
// content/ui/onboarding.json) with the scene's path guide line, registered where the screens report the player's steps; the guide in the dump.
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/characters/PlayerNavMeshPathController.h"
#include "game/content/ContentDefs.h"
#include "game/content/ContentNode.h"
#include "game/onboarding/OnboardingBuilder.h"
#include "game/onboarding/OnboardingManager.h"
#include "game/ui/widgets/LayoutReader.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"

namespace game {

namespace {

const char* ModeName(OnboardingManager::Mode m) {
    switch (m) {
        case OnboardingManager::Mode::Single: return "Single";
        case OnboardingManager::Mode::Sequence: return "Sequence";
        case OnboardingManager::Mode::None: break;
    }
    return "None";
}

void LoadLayout(const ContentOpener& open, ContentDefs& out) {
    LayoutReader::Check(open.Open("ui/onboarding"), out.Get<LayoutStyles>(), OnboardingBuilder::Needs());
}

void Build(SceneContext& ctx) {
    // The characters feature built the scene's one path line; the guide holds it.
    OnboardingBuilder::Build(ctx.content->Get<LayoutStyles>(), engine::SceneManager::FindObjectOfType<PlayerNavMeshPathController>());
}

void Dump(nlohmann::json& out) {
    const OnboardingManager* guide = engine::SceneManager::FindObjectOfType<OnboardingManager>();
    if (!guide) {
        out["onboarding"] = nullptr;
        return;
    }
    engine::Vector2 at;
    const bool hasFocus = guide->focusScreenPosition(at);
    out["onboarding"] = {{"active", guide->IsOnboardingActive()},
                         {"mode", ModeName(guide->mode())},
                         {"step", guide->stepIndex()},
                         {"focusName", guide->focusName()},
                         {"focusX", hasFocus ? at.x : 0.0f},
                         {"focusY", hasFocus ? at.y : 0.0f},
                         {"message", guide->mode() == OnboardingManager::Mode::None ? std::string() : guide->currentFocus().message},
                         {"waitingFor", guide->isWaitingForStep()}};
}

}  // namespace

const Feature& OnboardingFeature() {
    static const Feature f{.name = "onboarding", .loadMore = &LoadLayout, .build = &Build, .dump = &Dump};
    return f;
}

}  // namespace game
