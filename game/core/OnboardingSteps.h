// OnboardingSteps: what the screens ask of the on-screen tutorial guide — "the player did what the
// current step asked" and "stop the running sequence". The guide registers itself in the slot when it
// exists; while the slot is empty the screens skip these calls.
#pragma once

namespace game {

struct OnboardingSteps {
    // The player did what the current step asked.
    virtual void DidPerformStep() = 0;
    // Ends a running sequence of steps at once (its goal was reached some other way).
    virtual void EndTutorialSteps() = 0;

    // The registered guide, or null. The guide clears the slot before it goes away.
    static OnboardingSteps* current() { return slot_; }
    static void Register(OnboardingSteps* guide) { slot_ = guide; }
    static void Unregister(OnboardingSteps* guide) {
        if (slot_ == guide) slot_ = nullptr;
    }

    // The calls made through the slot; nothing when no guide is registered.
    static void ReportStep() {
        if (slot_) slot_->DidPerformStep();
    }
    static void EndSequence() {
        if (slot_) slot_->EndTutorialSteps();
    }

protected:
    ~OnboardingSteps() = default;

private:
    static inline OnboardingSteps* slot_ = nullptr;
};

}  // namespace game
