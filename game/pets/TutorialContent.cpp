/*
 * Turns the tutorial content node into a TutorialsDef that starts out with the built-in texts.
 * Texts found in the node replace those defaults one at a time through ReadText, so a missing
 * section or key leaves its default in place. Fuse steps have no such defaults: a step is kept if
 * it supplies both of its needed texts, and otherwise dropped while the loop goes on.
 */
#include "game/pets/TutorialContent.h"

#include "game/content/ContentNode.h"

namespace game {

namespace {
constexpr size_t kMaxNameLength = 64;

// A text the player reads: present texts must say something.
void ReadText(const ContentNode& node, std::string_view key, std::string& out) {
    // The current value is passed as the fallback, so an absent key gives out its own value back.
    const std::string read = node.String(key, out, TutorialsDef::kMaxTextLength);
    // A text that is present but empty is reported and out stays as it was: the default for a
    // tutorial text, an empty string for a new step.
    if (node[key].present() && read.empty()) {
        node.Report(key, "must not be empty");
        return;
    }
    out = read;
}
}  // namespace

TutorialsDef TutorialContent::Read(const ContentNode& tutorials) {
    TutorialsDef def;
    if (const ContentNode f = tutorials["firstRun"]; f.present() && f.ExpectObject()) {
        FirstRunTexts& t = def.firstRun;
        ReadText(f, "welcomeTitle", t.welcomeTitle);
        ReadText(f, "welcomeDescription", t.welcomeDescription);
        ReadText(f, "welcomeButton", t.welcomeButton);
        ReadText(f, "openStorage", t.openStorage);
        ReadText(f, "assignFirstPet", t.assignFirstPet);
        ReadText(f, "headBack", t.headBack);
        ReadText(f, "collectGold", t.collectGold);
        ReadText(f, "rewardEgg", t.rewardEgg);
        ReadText(f, "scatteredEggs", t.scatteredEggs);
        ReadText(f, "lastGuidance", t.lastGuidance);
    }
    if (const ContentNode f = tutorials["fuse"]; f.present() && f.ExpectObject()) {
        ReadText(f, "selectPet", def.selectPet);
        ReadText(f, "fusePets", def.fusePets);
    }
    const size_t n = tutorials.List("fuseSteps", TutorialsDef::kMaxFuseSteps);
    for (size_t i = 0; i < n; ++i) {
        const ContentNode s = tutorials["fuseSteps"][i];
        if (!s.ExpectObject()) continue;
        // Both are checked, so a step missing both reports both.
        const bool hasMessage = s.Require("message");
        const bool hasFocus = s.Require("focus");
        const bool complete = hasMessage && hasFocus;
        FuseStepDef step;
        ReadText(s, "message", step.message);
        ReadText(s, "focus", step.focus);
        step.targetToActivate = s.String("targetToActivate", "", kMaxNameLength);
        // Emptiness is tested as well as presence, because ReadText leaves step.message empty when
        // the content holds an empty message.
        if (complete && !step.message.empty() && !step.focus.empty()) def.fuseSteps.push_back(std::move(step));
    }
    return def;
}

}  // namespace game
