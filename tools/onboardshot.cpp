// onboardshot: renders the game with a tutorial guide on screen, for looking at the guides' layouts
// at any window size. Runs the game like `shardpaws` (same options), starts one guide once the game
// scene is up, lets it settle and writes the screenshot.
//
//   onboardshot --case pets|world|sequence|stepbystep --window 1080x2400 --data-dir DIR --screenshot FILE
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/Options.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/platform/FileUtil.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/content/ContentFile.h"
#include "game/content/ContentProblems.h"
#include "game/onboarding/OnboardingManager.h"
#include "game/onboarding/OnboardingStepByStepManager.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/Scenes.h"

namespace {

// Looks the object up by name at the moment of the call, so it has to be in the scene by then; a
// missing one gives null, which the callers pass on unchecked.
engine::Transform* Named(const char* name) {
    engine::GameObject* go = engine::SceneManager::Find(name);
    return go ? go->transform() : nullptr;
}

// The control is resolved here, while the step list is being built, not when its step comes up.
game::OnboardingFocusPoint Screen(const char* control, const char* message) {
    game::OnboardingFocusPoint p;
    p.isOnUIElement = true;
    p.focusTr.reset(Named(control));
    p.message = message;
    return p;
}

// Starts the case's guide; false for an unknown case.
bool StartCase(const std::string& which) {
    game::OnboardingManager* guide = game::OnboardingManager::instance();
    if (which == "pets") {
        guide->ToggleOnboarding(Named("PetControlButton"), "OPEN PET STORAGE");
    } else if (which == "world") {
        // The origin stands in when there is no player. With the player at (1, 0, 2) the guide
        // points at (3.5, 0, 7).
        engine::Vector3 at{0, 0, 0};
        if (auto* player = game::PlayerCharacterController::instance()) at = player->transform()->position();
        guide->ToggleOnboarding(at + engine::Vector3{2.5f, 0.0f, 5.0f}, "FOLLOW THE LINE TO THE GOLD");
    } else if (which == "sequence") {
        // Both controls are looked up before the first step shows, which is why main taps
        // PetControlButton and runs some frames before it starts this case.
        guide->SetTutorialSteps({Screen("FuseTab", "OPEN THE FUSE VIEW"), Screen("StorageBackButton", "Head Back")});
    } else if (which == "stepbystep") {
        game::ContentProblems problems;
        const game::ContentFile file = game::ContentFile::Load(SHARDPAWS_CONTENT_DIR, "stepbystep", problems);
        auto steps = std::make_shared<const game::OnboardingScriptableObject>(game::OnboardingScriptableObject::Read(file.root()));
        if (auto* tutorial = game::OnboardingStepByStepManager::instance()) tutorial->SetOnboardingState(true, steps);
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Exit codes: 0 for success, 1 for a failed screenshot, 2 for bad options, a host that does not
// start or an unknown case, 3 for content problems.
int main(int argc, char** argv) {
    std::string which = "pets";
    std::vector<char*> rest;
    // Takes --case and its value out and leaves the rest, program name included, for ParseOptions.
    // If --case is repeated the last one wins; as the final argument, with no value, it goes to
    // the parser.
    for (int i = 0; i < argc; ++i) {
        if (i + 1 < argc && std::strcmp(argv[i], "--case") == 0) {
            which = argv[++i];
            continue;
        }
        rest.push_back(argv[i]);
    }
    std::string error;
    auto parsed = app::ParseOptions(static_cast<int>(rest.size()), rest.data(), error);
    if (!parsed) {
        std::fprintf(stderr, "onboardshot: %s\n", error.c_str());
        return 2;
    }
    const app::Options opt = *parsed;
    // Has to come before the cache folder is set, since that path is built from the persistent
    // data path.
    if (!opt.dataDir.empty()) engine::Application::SetPersistentDataPath(opt.dataDir);
    engine::ui::SpriteAtlas::SetCacheFolder(engine::FileUtil::Join(engine::Application::persistentDataPath(), "cache"));
    engine::Application::SetContentPath(SHARDPAWS_CONTENT_DIR);
    if (!game::GameContent::Load(SHARDPAWS_CONTENT_DIR).empty()) {
        std::fprintf(stderr, "onboardshot: the content has problems (shardpaws --check-content lists them)\n");
        return 3;
    }
    app::Host host(opt);
    if (!host.Start(error)) {
        std::fprintf(stderr, "onboardshot: %s\n", error.c_str());
        return 2;
    }
    game::Scenes::RegisterAll();
    engine::SceneManager::LoadScene(game::Scenes::kStartup);
    // Every step advances the game by a fixed 1/60 s whatever the real frame time, so 150 frames
    // are 2.5 s of game time. It ends early once PumpEvents returns false.
    auto run = [&](int frames) {
        for (int i = 0; i < frames && host.PumpEvents(); ++i) {
            host.BeginFrame(1.0f / 60.0f);
            engine::FrameLoop::Step(1.0f / 60.0f);
            host.EndFrame();
        }
    };
    // The game scene must be up before a guide can find its controls; --frames replaces this wait.
    run(opt.frames ? static_cast<int>(*opt.frames) : 150);
    if (which == "sequence") {
        std::string why;
        engine::ui::EventSystem::Tap("PetControlButton", why);
        run(40);
    }
    if (!StartCase(which)) {
        std::fprintf(stderr, "onboardshot: unknown case '%s'\n", which.c_str());
        return 2;
    }
    run(50);
    // Kept in a variable so that a failed screenshot still goes through the shutdown below.
    int code = 0;
    if (!opt.screenshotPath.empty()) {
        std::string why;
        if (!host.Screenshot(opt.screenshotPath, why)) {
            std::fprintf(stderr, "onboardshot: %s\n", why.c_str());
            code = 1;
        }
    }
    engine::Application::NotifyQuit();
    host.Stop();
    engine::FrameLoop::ResetWorld();
    return code;
}
