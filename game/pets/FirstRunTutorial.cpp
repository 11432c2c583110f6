#include "game/pets/FirstRunTutorial.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/WorldText.h"
#include "game/characters/CameraController.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/characters/PlayerGuidanceController.h"
#include "game/characters/PlayerNavMeshPathController.h"
#include "game/core/TextResources.h"
#include "game/onboarding/OnboardingManager.h"
#include "game/pets/PetManager.h"
#include "game/pets/PetUnlockedSceneController.h"
#include "game/progress/DataManager.h"
#include "game/session/SessionManager.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PetCanvasController.h"
#include "game/ui/PopUpPanelController.h"
#include "game/world/EggPlatformController.h"
#include "game/world/DroppedGoldController.h"
#include "game/world/GoldManager.h"
#include "game/world/LootableController.h"
#include "game/world/SectionController.h"
#include "game/world/SectionsManager.h"

namespace game {

using engine::Vector3;

namespace {
constexpr float kRevealLabelDelay = 0.75f;  // seconds after the grant before the kinds label counts it
constexpr float kPetFocusTime = 3.0f;       // the camera shows the new pet this long...
constexpr float kPetWatchTime = 5.0f;       // ...and the script goes on after this long
constexpr float kGoldHintTime = 600.0f;    // the gold hint is held up this long at a time
constexpr float kRetargetDistSq = 0.25f;   // the line follows a pickup that moved farther than 0.5 from its goal
constexpr float kStillDistSq = 1e-6f;      // a pickup that moved less than this in a frame lies still

template <class T>
T* Find() {
    return engine::SceneManager::FindObjectOfType<T>();
}

bool RevealShowing(const PetManager& pets) {
    const PetUnlockedSceneController* reveal = pets.petUnlockedSceneController();
    return reveal && reveal->isActive();
}

// The first Common pet at work in the world, or null.
engine::GameObject* CommonPetAtWork(PetManager& pets) {
    for (const std::shared_ptr<PetModel>& pet : pets.GetSpawnedPetModels(PetTier::Common))
        if (engine::GameObject* o = pet ? pet->obj.get() : nullptr; o && o->activeSelf()) return o;
    return nullptr;
}

// Waits until the section has placed its crystals and eggs (a restart may come here that early).
engine::Routine WaitForSection(engine::Ref<SectionController> section) {
    co_await engine::WaitUntil([&section] { return !section || section->spawningDone(); });
}

SectionController* FirstSection() {
    SectionsManager* sections = Find<SectionsManager>();
    if (!sections || sections->sectionModels().empty() || !sections->sectionModels().front()) return nullptr;
    return sections->sectionModels().front()->sectionController.get();
}

// Clears the goal flag when the player reaches the path line's target, for as long as the script
// holds it; a script that is cut short takes its listener away with it.
class ArrivalListener {
public:
    ArrivalListener(PetManager& pets, PlayerNavMeshPathController* line) : line_(line) {
        if (line) line->onArrivedAtTarget.Add(this, [&pets] { pets.isWaitingForFirstGoldCollect = false; });
    }
    ~ArrivalListener() { Release(); }
    ArrivalListener(const ArrivalListener&) = delete;
    ArrivalListener& operator=(const ArrivalListener&) = delete;
    void Release() {
        if (PlayerNavMeshPathController* line = line_.get()) line->onArrivedAtTarget.Remove(this);
        line_ = {};
    }

private:
    engine::Ref<PlayerNavMeshPathController> line_;
};

PlayerNavMeshPathController* PathLine() {
    OnboardingManager* guide = Find<OnboardingManager>();
    PlayerNavMeshPathController* line = guide ? guide->GetPlayerNavMeshPathController() : nullptr;
    return line ? line : Find<PlayerNavMeshPathController>();
}

float HorizontalDistanceSq(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// The pickup to lead to: the nearest one lying in the world (not flying to a collector), measured
// over the ground from `from`; null when none is.
DroppedGoldController* NearestLyingGold(const GoldManager& gold, Vector3 from) {
    DroppedGoldController* best = nullptr;
    float bestSq = 0.0f;
    for (const auto& [type, list] : gold.spawnedGoldModels())
        for (const GoldModel& m : list) {
            DroppedGoldController* c = m.droppedGoldController.get();
            if (!c || !c->gameObject()->activeSelf() || !c->canCollect()) continue;
            const float d = HorizontalDistanceSq(c->transform()->position(), from);
            if (!best || d < bestSq) best = c, bestSq = d;
        }
    return best;
}

// Whether the player has collected gold since it was made: pickups already flying to a collector
// at that moment land without counting, every other collection counts.
class GoldAnswer {
public:
    explicit GoldAnswer(const GoldManager& gold) : before_(gold.collectedCount()) {
        for (const auto& [type, list] : gold.spawnedGoldModels())
            for (const GoldModel& m : list)
                if (DroppedGoldController* c = m.droppedGoldController.get();
                    c && c->gameObject()->activeSelf() && !c->canCollect())
                    takenBefore_.emplace_back(c);
    }
    bool Given(const GoldManager& gold) {
        // A pickup taken earlier has landed once it is back in its pool or out again, collectable.
        for (size_t i = 0; i < takenBefore_.size();) {
            DroppedGoldController* c = takenBefore_[i].get();
            if (c && c->gameObject()->activeSelf() && !c->canCollect()) {
                ++i;
                continue;
            }
            ++landedBefore_;
            takenBefore_[i] = takenBefore_.back();
            takenBefore_.pop_back();
        }
        return gold.collectedCount() - before_ > landedBefore_;
    }

private:
    int32_t before_;
    int32_t landedBefore_ = 0;
    std::vector<engine::Ref<DroppedGoldController>> takenBefore_;
};
}  // namespace

// ---- progress ------------------------------------------------------------------------------------

FirstRunTutorial::Stage FirstRunTutorial::StoredStage() {
    int32_t v = 0;
    if (engine::PlayerPrefs::TryGetInt(TextResources::KEY_FIRST_RUN_STAGE, v) != engine::PlayerPrefs::KeyState::Present)
        return Stage::NotStarted;
    if (v < static_cast<int32_t>(Stage::NotStarted) || v > static_cast<int32_t>(Stage::Done)) return Stage::NotStarted;
    return static_cast<Stage>(v);
}

FirstRunTutorial::Stage FirstRunTutorial::ResumeStage() {
    int32_t v = 0;
    // A roster without a stage is a player from before the tutorial; a damaged value cannot tell
    // where they were, and repeating guidance they did not need is worse than missing the rest.
    if (engine::PlayerPrefs::TryGetInt(TextResources::KEY_FIRST_RUN_STAGE, v) != engine::PlayerPrefs::KeyState::Present)
        return Stage::Done;
    if (v <= static_cast<int32_t>(Stage::NotStarted) || v >= static_cast<int32_t>(Stage::Done)) return Stage::Done;
    return static_cast<Stage>(v);
}

void FirstRunTutorial::SetStage(Stage stage) {
    engine::PlayerPrefs::SetInt(TextResources::KEY_FIRST_RUN_STAGE, static_cast<int32_t>(stage));
}

LootableController* FirstRunTutorial::ScatteredEggToFind() {
    // An origin on a boundary lies in no section: the first one is the one a new player is in.
    SectionsManager* sections = Find<SectionsManager>();
    SectionController* section = sections ? sections->GetCurrentSectionByPosition(Vector3::zero()) : nullptr;
    if (!section) section = FirstSection();
    return section ? section->GetFirstLootableEgg() : nullptr;
}

Vector3 FirstRunTutorial::GoalAt(Vector3 spot, float playerHeight) { return {spot.x, playerHeight, spot.z}; }

const char* FirstRunTutorial::StepName(Step step) {
    switch (step) {
        case Step::Idle: return "Idle";
        case Step::Welcome: return "Welcome";
        case Step::Reveal: return "Reveal";
        case Step::OpenStorage: return "OpenStorage";
        case Step::AssignPet: return "AssignPet";
        case Step::HeadBack: return "HeadBack";
        case Step::WatchPet: return "WatchPet";
        case Step::WaitForGold: return "WaitForGold";
        case Step::Gold: return "Gold";
        case Step::RewardEgg: return "RewardEgg";
        case Step::ScatteredEgg: return "ScatteredEgg";
        case Step::Finishing: return "Finishing";
        case Step::Done: return "Done";
    }
    return "Idle";
}

// ---- the script ------------------------------------------------------------------------------------

engine::Routine FirstRunTutorial::Sequence(PetManager& pets) {
    running_ = true;
    step_ = Step::Welcome;
    const std::shared_ptr<PetModel> first =
        pets.basePetModels(PetTier::Common).empty() ? nullptr : pets.basePetModels(PetTier::Common).front();
    if (!first) {
        engine::Debug::LogWarning("[FirstRunTutorial] There is no Common pet to give; no tutorial.");
        running_ = false;
        step_ = Step::Idle;
        co_return;
    }
    const engine::ui::SpritePtr egg = pets.GetEggTierIcon(PetTier::Common);
    MenuManager* menu = MenuManager::instance();
    engine::Ref<PopUpPanelController> popUp(
        menu ? menu->TogglePopUp(texts_.welcomeTitle, texts_.welcomeDescription, texts_.welcomeButton, egg) : nullptr);
    // Its one button hatches the first egg: the player reads and taps it, a stray tap beside the card
    // does nothing.
    if (popUp) popUp->setDismissible(false);
    // The first section's start is reported once per device: a first run closed at its welcome
    // and started again does not report it a second time.
    if (engine::PlayerPrefs::GetInt(TextResources::KEY_BIOME_START_ID, -1) < 0) {
        if (SessionManager* session = Find<SessionManager>()) session->LogBiomeStarted(0);
        engine::PlayerPrefs::SetInt(TextResources::KEY_BIOME_START_ID, 0);
    }
    co_await engine::WaitWhile([&popUp] { return popUp && popUp->IsPopUpActive(); });

    // The stage goes first: should the game close before the roster reaches the file, the roster is
    // read back empty and the pet is offered again; once it has, the storage steps come next.
    SetStage(Stage::Equip);
    step_ = Step::Reveal;
    auto record = std::make_shared<StoredPetData>();
    record->petIndex = first->petIndex;
    record->petTier = PetTier::Common;
    record->isUnlocked = true;
    record->petAmount = 1;
    record->farmingAmount = 0;
    DataManager::instance()->GetPetData()->push_back(std::move(record));
    if (PetUnlockedSceneController* reveal = pets.petUnlockedSceneController())
        reveal->PetUnlocked(first, egg, true, false);
    pets.PopulateInitialPetData();

    co_await engine::NextFrame();
    DataManager::instance()->Save();
    co_await engine::WaitForSeconds(kRevealLabelDelay);
    pets.UpdateTotalPetsUnlocked();
    co_await engine::WaitWhile([&pets] { return RevealShowing(pets); });
    co_await engine::WaitForRoutine(pets.StartCoroutine(Guide(pets, Stage::Equip)));
}

engine::Routine FirstRunTutorial::Resume(PetManager& pets) {
    const Stage from = ResumeStage();
    if (from == Stage::Done) co_return;
    running_ = true;
    engine::Debug::Log("[FirstRunTutorial] Going on from stage " + std::to_string(static_cast<int32_t>(from)) + ".");
    co_await engine::WaitForRoutine(pets.StartCoroutine(Guide(pets, from)));
}

engine::Routine FirstRunTutorial::Guide(PetManager& pets, Stage from) {
    running_ = true;
    ArrivalListener arrival(pets, PathLine());
    if (from <= Stage::Equip) {
        co_await engine::WaitForRoutine(pets.StartCoroutine(EquipSteps(pets)));
        SetStage(Stage::Gold);
    }
    if (from <= Stage::Gold) {
        co_await engine::WaitForRoutine(pets.StartCoroutine(GoldStep(pets)));
        SetStage(Stage::RewardEgg);
    }
    if (from <= Stage::RewardEgg) {
        co_await engine::WaitForRoutine(pets.StartCoroutine(RewardEggStep(pets)));
        SetStage(Stage::ScatteredEgg);
    }
    co_await engine::WaitForRoutine(pets.StartCoroutine(ScatteredEggStep(pets)));
    arrival.Release();

    step_ = Step::Finishing;
    engine::Ref<PetCanvasController> canvas(Find<PetCanvasController>());
    co_await engine::WaitWhile([&canvas] { return canvas && canvas->IsUIActive(); });
    co_await engine::WaitWhile([&pets] { return RevealShowing(pets); });
    co_await engine::WaitForSeconds(1.0f);
    if (PlayerCharacterController* player = Find<PlayerCharacterController>()) player->SetNextAction(texts_.lastGuidance);
    pets.UpdateTotalPetsUnlocked();
    pets.UpdateEarningsPerSecond();
    SetStage(Stage::Done);
    step_ = Step::Done;
    running_ = false;
}

engine::Routine FirstRunTutorial::EquipSteps(PetManager& pets) {
    // A pet already at work (equipped before a restart, or by a quick player) needs no showing how.
    if (CommonPetAtWork(pets)) co_return;
    engine::Ref<OnboardingManager> guide(Find<OnboardingManager>());
    engine::Ref<PetCanvasController> canvas(Find<PetCanvasController>());
    MenuManager* menu = MenuManager::instance();
    engine::Ref<engine::Transform> button(menu ? menu->GetPetControlButtonTr() : nullptr);
    if (!guide || !canvas || !button) {
        engine::Debug::LogWarning("[FirstRunTutorial] No guide, storage screen or pets button; the storage steps are passed by.");
        co_return;
    }
    const auto guiding = [&guide] { return guide && guide->IsOnboardingActive(); };

    // The pets button until the screen is open (a screen that is open already is not pointed at).
    // A quick player may open the screen, put the pet to work and close it again within the pause
    // between two pointers: then there is nothing left to show.
    step_ = Step::OpenStorage;
    while (guide && canvas && button && !canvas->IsUIActive()) {
        if (CommonPetAtWork(pets)) co_return;
        guide->ToggleOnboarding(button.get(), texts_.openStorage);
        co_await engine::WaitWhile(guiding);
        co_await engine::WaitForSeconds(0.5f);
    }
    if (!guide || !canvas) co_return;

    // At work already with the screen still open: only the way back is left to point at.
    if (!CommonPetAtWork(pets)) {
        step_ = Step::AssignPet;
        if (engine::Transform* cell = canvas->GetFirstPetCellTr()) guide->ToggleOnboarding(cell, texts_.assignFirstPet);
        co_await engine::WaitWhile([&canvas] { return canvas && canvas->isWaitingForFirstPetAssign; });
    }

    // The back button only while there is a screen to close.
    step_ = Step::HeadBack;
    co_await engine::WaitWhile(guiding);
    co_await engine::WaitForSeconds(0.5f);
    engine::Ref<engine::Transform> back(canvas ? canvas->GetBackButtonTr() : nullptr);
    if (guide && canvas && back && canvas->IsUIActive()) guide->ToggleOnboarding(back.get(), texts_.headBack);
    co_await engine::WaitWhile([&canvas] { return canvas && canvas->IsUIActive(); });
    // Closed some other way than by the back button: the pointer at it has nothing left to wait for.
    if (guide && guide->IsOnboardingActive() && back && guide->currentFocus().focusTr.get() == back.get())
        guide->DidPerformStep();
    co_await engine::WaitForSeconds(1.0f);
}

engine::Routine FirstRunTutorial::GoldStep(PetManager& pets) {
    engine::Ref<engine::GameObject> pet(CommonPetAtWork(pets));
    engine::Ref<GoldManager> gold(Find<GoldManager>());
    if (!pet || !gold) {
        co_await engine::WaitForSeconds(1.0f);
        co_return;
    }
    step_ = Step::WatchPet;
    if (CameraController* camera = Find<CameraController>()) camera->ChangeCameraFocus(pet->transform(), kPetFocusTime);
    co_await engine::WaitForSeconds(kPetWatchTime);

    // The hint goes up with the camera back on the player: from now on the player has been asked.
    // Gold taken before that (collected, or already flying to the magnet) is not the answer to the
    // hint, so it does not end the step: a hint that vanished as it appeared would teach nothing,
    // and there is always more gold coming while a pet works.
    step_ = Step::WaitForGold;
    PlayerCharacterController* player = Find<PlayerCharacterController>();
    engine::Ref<PlayerGuidanceController> bubble(player ? player->playerGuidanceController() : nullptr);
    const std::string shown = PlayerGuidanceController::FormatGuidanceText(texts_.collectGold);
    GoldAnswer answer(*gold);
    engine::Ref<DroppedGoldController> target, candidate;
    Vector3 sent{}, candidateAt{};
    pets.isWaitingForFirstGoldCollect = false;
    while (gold && !answer.Given(*gold)) {
        // The player reached the gold the line led to (the arrival listener clears the flag).
        if (target && !pets.isWaitingForFirstGoldCollect) break;
        // The hint stays up until the step is done (and comes back after any other hint).
        if (bubble && !bubble->isShowing()) bubble->SetGuidance(texts_.collectGold, kGoldHintTime);
        DroppedGoldController* t = target.get();
        // A target flying to the player is being collected: its arrival ends the step. One that
        // moved away from where the line ends is looked for again.
        const bool keep = t && t->gameObject()->activeSelf() &&
                          (!t->canCollect() || HorizontalDistanceSq(t->transform()->position(), sent) < kRetargetDistSq);
        if (!keep) {
            PlayerNavMeshPathController* line = PathLine();
            player = Find<PlayerCharacterController>();
            const Vector3 from = player ? player->transform()->position() : Vector3::zero();
            DroppedGoldController* next = (line && player) ? NearestLyingGold(*gold, from) : nullptr;
            const Vector3 at = next ? next->transform()->position() : Vector3::zero();
            // A pickup still falling is led to once it lies still, where the player can take it.
            const bool still = next && next == candidate.get() && HorizontalDistanceSq(at, candidateAt) < kStillDistSq;
            candidate.reset(next);
            candidateAt = at;
            target.reset(still ? next : nullptr);
            if (still) {
                step_ = Step::Gold;
                sent = at;
                pets.isWaitingForFirstGoldCollect = true;
                line->SetPathTarget(GoalAt(sent, from.y));
            } else {
                // Nothing on the ground (yet): the hint stays up for the next drop, without a line
                // to nowhere. Gold drops only while a pet works; with none left at work there is
                // none to wait for.
                step_ = Step::WaitForGold;
                pets.isWaitingForFirstGoldCollect = false;
                if (line && line->isGuiding()) line->StopPathTarget();
                if (!next && !CommonPetAtWork(pets)) break;
            }
        }
        co_await engine::NextFrame();
    }
    pets.isWaitingForFirstGoldCollect = false;
    if (PlayerNavMeshPathController* line = PathLine()) line->StopPathTarget();
    if (PlayerGuidanceController* b = bubble.get(); b && b->isShowing() && b->guidanceTMP() && b->guidanceTMP()->text() == shown)
        b->HideGuidance();
    co_await engine::WaitForSeconds(1.0f);
}

engine::Routine FirstRunTutorial::RewardEggStep(PetManager& pets) {
    step_ = Step::RewardEgg;
    engine::Ref<SectionController> section(FirstSection());
    co_await engine::WaitForRoutine(pets.StartCoroutine(WaitForSection(section)));
    engine::Ref<EggPlatformController> platform(section ? section->eggPlatformController() : nullptr);
    if (platform) {
        // Picked up before the player arrives (the line ends at the platform's edge): reached too.
        const bool offered = platform->canCollect();
        if (LeadTo(pets, texts_.rewardEgg, platform->transform()->position()))
            co_await engine::WaitWhile([&pets, &platform, offered] {
                return pets.isWaitingForFirstGoldCollect && !(offered && platform && !platform->canCollect());
            });
        pets.isWaitingForFirstGoldCollect = false;
        if (PlayerNavMeshPathController* line = PathLine()) line->StopPathTarget();
    }
    co_await engine::WaitForSeconds(1.0f);
    co_await engine::WaitWhile([&pets] { return RevealShowing(pets); });
}

engine::Routine FirstRunTutorial::ScatteredEggStep(PetManager& pets) {
    step_ = Step::ScatteredEgg;
    engine::Ref<SectionsManager> sections(Find<SectionsManager>());
    co_await engine::WaitUntil([&sections] { return !sections || sections->sectionsReady(); });
    engine::Ref<SectionController> section(sections ? sections->GetCurrentSectionByPosition(Vector3::zero()) : nullptr);
    if (!section) section.reset(FirstSection());
    co_await engine::WaitForRoutine(pets.StartCoroutine(WaitForSection(section)));
    engine::Ref<LootableController> egg(ScatteredEggToFind());
    if (!egg) co_return;  // every egg there is picked up already
    if (LeadTo(pets, texts_.scatteredEggs, egg->transform()->position()))
        co_await engine::WaitWhile([&pets, &egg] {
            return pets.isWaitingForFirstGoldCollect && egg && egg->gameObject()->activeSelf();
        });
    pets.isWaitingForFirstGoldCollect = false;
    if (PlayerNavMeshPathController* line = PathLine()) line->StopPathTarget();
}

bool FirstRunTutorial::LeadTo(PetManager& pets, const std::string& hint, Vector3 spot) {
    PlayerCharacterController* player = Find<PlayerCharacterController>();
    if (player) player->SetNextAction(hint);
    PlayerNavMeshPathController* line = PathLine();
    if (!line || !player) return false;
    pets.isWaitingForFirstGoldCollect = true;
    line->SetPathTarget(GoalAt(spot, player->transform()->position().y));
    return true;
}

}  // namespace game
