// SectionDoorController: the door into a section. While the section is closed it shows the locked
// barrier with the pet target on it and listens for newly discovered pet kinds; once the count
// reaches the target it opens for good — barrier gone, passage with its section-door trigger shown,
// the doorway walkable on the navmesh — and reports the section as started to analytics (and the one
// started before it as completed).
//
// Manual
//   designer set-up   setLockedHolder (barrier, solid), setUnlockedTriggerHolder (passage, trigger on
//                     the section-door layer), setUnlockTargetTMP (the label), setNavMeshArea (the
//                     navmesh area of the doorway: kept out of every path while closed; 0 for none).
//   InitSectionDoor   keeps the model, shows the barrier or the passage, writes the target and, while
//                     closed, subscribes OnNewPetUnlocked to PetManager::onNewPetUnlocked.
//   OnNewPetUnlocked  handler of that notice (the count of discovered kinds). Analytics: when this
//                     section is past the one stored under "key_biome_start_id", that one is
//                     reported completed (unless none is stored yet), this one stored and reported
//                     started.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/world/SectionModel.h"

namespace engine::ui {
class WorldText;
}

namespace game {

class SectionController;
class PetManager;

class SectionDoorController : public engine::Component {
public:
    // --- Designer set-up -----------------------------------------------------------------------
    void setLockedHolder(engine::GameObject* holder) { lockedHolder_ = holder; }
    void setUnlockedTriggerHolder(engine::GameObject* holder) { unlockedTriggerHolder_ = holder; }
    void setUnlockTargetTMP(engine::ui::WorldText* label);
    void setNavMeshArea(int32_t area) { navMeshArea_ = area; }

    void InitSectionDoor(std::shared_ptr<SectionModel> _sectionModel);
    void OnNewPetUnlocked(int32_t _count);
    SectionController* GetSectionController() const;
    bool IsSectionUnlocked() const { return currentSectionModel_ && currentSectionModel_->isUnlocked; }

    // --- Reading (tests, state dump) ---------------------------------------------------------
    engine::GameObject* lockedHolder() const { return lockedHolder_.get(); }
    engine::GameObject* unlockedTriggerHolder() const { return unlockedTriggerHolder_.get(); }
    engine::ui::WorldText* unlockTargetTMP() const { return unlockTargetTMP_.get(); }
    int32_t navMeshArea() const { return navMeshArea_; }
    const std::shared_ptr<SectionModel>& currentSectionModel() const { return currentSectionModel_; }
    // Whether the handler is subscribed to the pet notice now.
    bool listening() const { return listening_; }

protected:
    void OnDestroy() override;

private:
    void ShowState(bool open);
    void Subscribe();
    void Unsubscribe();

    engine::Ref<engine::GameObject> lockedHolder_;
    engine::Ref<engine::GameObject> unlockedTriggerHolder_;
    engine::Ref<engine::ui::WorldText> unlockTargetTMP_;
    std::shared_ptr<SectionModel> currentSectionModel_;
    int32_t navMeshArea_ = 0;
    engine::Ref<PetManager> petManager_;  // the roster subscribed to
    bool listening_ = false;
};

}  // namespace game
