// TutorialContent: reads content/tutorials.json — the texts of the first-run pet tutorial and the
// designer steps that open the fusing tutorial (each points at a control by its object name).
//   {"firstRun": {"welcomeTitle": "...", ...},
//    "fuse": {"selectPet": "...", "fusePets": "..."},
//    "fuseSteps": [{"message": "...", "focus": "PetControlButton", "targetToActivate": "PetStoragePanel"}]}
// Every text is optional (the code keeps the same defaults); a step needs its message and focus.
#pragma once
#include <string>
#include <vector>

namespace game {

class ContentNode;

struct FirstRunTexts {
    std::string welcomeTitle = "Welcome!";
    std::string welcomeDescription = "Collect your first pet by hatching this Common Egg";
    std::string welcomeButton = "Hatch Egg";
    std::string openStorage = "OPEN PET STORAGE";
    std::string assignFirstPet = "TAP TO ASSIGN OUR FIRST PET";
    std::string headBack = "Head Back";
    std::string collectGold = "Let's Collect GOLD!";
    std::string rewardEgg = "Let's Collect a REWARD EGG!";
    std::string scatteredEggs = "Let's look for scattered EGGS";
    std::string lastGuidance = "There must be other eggs I can find!";
};

// One designer step of the fusing tutorial: the control to point at, by object name, and the
// object that, when already switched on, makes the step unnecessary (empty: never skipped).
struct FuseStepDef {
    std::string message;
    std::string focus;
    std::string targetToActivate;
};

struct TutorialsDef {
    static constexpr size_t kMaxFuseSteps = 8;
    static constexpr size_t kMaxTextLength = 64;  // one or two lines of the guidance panel

    FirstRunTexts firstRun;
    std::string selectPet = "SELECT PET";
    std::string fusePets = "FUSE PETS!";
    std::vector<FuseStepDef> fuseSteps;
};

struct TutorialContent {
    static TutorialsDef Read(const ContentNode& tutorials);
};

}  // namespace game
