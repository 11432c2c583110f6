// PetWhispererController: the pet leader on the player character. It tracks which section the
// player stands in and tells the pets: every check raises onSectionChanged with what it found (the
// same section again, or none between sections); the pets decide whether it is news.
//
// A check runs 0.5 s after the player's body touches a passage on the section-door layer (each
// contact schedules its own), and once more at once when the player leaves it, so a player who
// stops inside the passage and then walks on is still followed. The first GetCurrentSection asks
// the sections directly and keeps the answer while it is none.
#pragma once
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class SectionController;

class PetWhispererController : public engine::Component {
public:
    static constexpr float kSectionCheckDelay = 0.5f;  // seconds from a door contact to the check

    // Raised after every section check, with the section found (possibly none, possibly unchanged).
    engine::Action<SectionController*> onSectionChanged;

    // The last section found; while none is known, asks the sections for the leader's position.
    SectionController* GetCurrentSection();
    // Looks the leader's section up by position, keeps it and raises onSectionChanged with it.
    void CheckForSectionChange();

    SectionController* currentSectionController() const;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Keep(SectionController* section);

    // The raw pointer is read only while the weak reference says the section still exists.
    SectionController* currentSectionController_ = nullptr;
    engine::Ref<engine::Component> currentSectionRef_;
};

}  // namespace game
