// PetStorageScreen: what the pet roster asks of the pet storage screen (turn its alert badge on when a
// new kind is found, open or close it). The screen registers itself in the slot when it exists; while
// the slot is empty the roster skips these calls.
#pragma once

namespace game {

struct PetStorageScreen {
    virtual void ToggleAlertState(bool on) = 0;
    virtual void ToggleUI(bool show) = 0;

    // The registered screen, or null. The screen clears the slot before it goes away.
    static PetStorageScreen* current() { return slot_; }
    static void Register(PetStorageScreen* screen) { slot_ = screen; }
    static void Unregister(PetStorageScreen* screen) {
        if (slot_ == screen) slot_ = nullptr;
    }

protected:
    ~PetStorageScreen() = default;

private:
    static inline PetStorageScreen* slot_ = nullptr;
};

}  // namespace game
