// FirstRunTutorial: the script that walks a new player through the first minutes — a welcome pop-up
// hands over a free Common pet, the guide points at the pets button, the first pet cell and the back
// button, the camera shows the new pet at work, and the path line leads to the first gold, the reward
// egg platform and a scattered egg, with a hint over the player for each goal.
//
// PetManager runs it: Sequence when the saved roster is empty (a new player), Resume once a saved
// roster has been read (a player who closed the game part-way goes on from where they were).
//
// Progress
//   The stage reached is kept in the preferences (TextResources::KEY_FIRST_RUN_STAGE); the save file
//   is untouched. Only an empty roster hands out the free pet, so it is never given twice: a grant
//   that never reached the save is given again, one that did is never repeated. The stage is written
//   Equip just before the grant, so a roster read with that stage goes on with the storage steps.
//   Absent with a roster: a player from before this tutorial (nothing runs). Done: nothing runs.
// Goals
//   Each goal is sent at the player's height (gold is caught mid-flight, an egg floats over its
//   platform; the line's arrival is measured in three dimensions). A goal ends on arrival, or when
//   what it leads to is taken: gold collected, the reward egg or the scattered egg picked up.
//   A goal with nothing to lead to (no pet at work for gold, no platform, no egg left) is passed by.
// The gold
//   The hint goes up when the camera comes back from the new pet; only gold collected after that
//   ends the step (gold taken earlier, even if still flying to the player, does not). The line
//   leads to the nearest pickup lying still on the ground (a falling one once it has landed), and
//   moves to the next nearest when it is gone; with none there the line waits, hint up, for a drop.
//
// Wiring: the pets feature hands the texts to the constructor and fills PetManager's hooks with a
// shared instance. The managers it talks to are looked up when it starts; any that is missing makes
// its steps pass by, so the script always reaches its end.
#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "game/pets/TutorialContent.h"

namespace game {

class LootableController;
class PetManager;

class FirstRunTutorial {
public:
    // What is left to do, in order. Stored as its number: the values must not change.
    enum class Stage : int32_t { NotStarted = 0, Equip = 1, Gold = 2, RewardEgg = 3, ScatteredEgg = 4, Done = 5 };
    // The step being shown (state dump and tests).
    enum class Step {
        Idle, Welcome, Reveal, OpenStorage, AssignPet, HeadBack, WatchPet, WaitForGold, Gold, RewardEgg,
        ScatteredEgg, Finishing, Done
    };

    explicit FirstRunTutorial(FirstRunTexts texts = {}) : texts_(std::move(texts)) {}

    // The whole script for a player without pets (PetManager::firstRunSequence).
    engine::Routine Sequence(PetManager& pets);
    // Goes on from the stored stage after the saved roster was read (PetManager::firstRunResume).
    engine::Routine Resume(PetManager& pets);

    // The stored stage; NotStarted when absent or unreadable.
    static Stage StoredStage();
    // Where a run with a saved roster goes on: the stored stage when the tutorial is under way,
    // Done when there is nothing to do (finished, never begun, or the stored value is damaged).
    static Stage ResumeStage();
    // A goal sent to the path line: the spot at the player's height.
    static engine::Vector3 GoalAt(engine::Vector3 spot, float playerHeight);
    // The scattered egg to lead to: the first egg still there in the section around the world's
    // origin (the first section when the origin lies on a boundary); null when none is left.
    static LootableController* ScatteredEggToFind();

    // Running (a first run or a resume) — another tutorial waits for it.
    bool isRunning() const { return running_; }
    Step step() const { return step_; }
    static const char* StepName(Step step);
    const FirstRunTexts& texts() const { return texts_; }

private:
    // The steps from `from` on; ends with the last hint and the stage Done.
    engine::Routine Guide(PetManager& pets, Stage from);
    engine::Routine EquipSteps(PetManager& pets);
    engine::Routine GoldStep(PetManager& pets);
    engine::Routine RewardEggStep(PetManager& pets);
    engine::Routine ScatteredEggStep(PetManager& pets);
    // Shows the hint over the player and starts the path line to the spot at the player's height;
    // false (and nothing waits) when there is no line to follow.
    bool LeadTo(PetManager& pets, const std::string& hint, engine::Vector3 spot);
    static void SetStage(Stage stage);

    FirstRunTexts texts_;
    bool running_ = false;
    Step step_ = Step::Idle;
};

}  // namespace game
