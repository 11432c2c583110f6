// SectionsManager: the world's sections in world order. Its start step sets them up one per frame —
// each opens when the discovered pet kinds reach its target — and it answers which section a world
// position lies in. Does not survive scene loads.
//
// Manual
//   AddSection          designer set-up before the start step: the section's root (carrying its
//                       SectionController), length and pet target, in world order.
//   InitSections        the set-up routine (the start step runs it): counts the discovered pet kinds
//                       once, waits a frame, then sets up one section per frame.
//   GetCurrentSectionByPosition  the first section whose z range holds position.z strictly inside
//                       (a point exactly on a boundary belongs to neither side); null outside all.
//                       Null also for a section not set up yet (its model has no controller).
//   GetRewardedTimedEggPosition  the first section's egg platform; the zero vector without one.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "game/core/MonoSingleton.h"
#include "game/world/SectionModel.h"

namespace game {

class SectionController;

class SectionsManager : public MonoSingleton<SectionsManager> {
public:
    static constexpr const char* kClassName = "SectionsManager";

    void Init() override {
        persistOnSceneLoad = false;
        MonoSingleton::Init();
    }

    std::shared_ptr<SectionModel> AddSection(engine::GameObject* obj, float sectionLength, int32_t petUnlockTarget);

    engine::Routine InitSections();
    SectionController* GetCurrentSectionByPosition(engine::Vector3 position) const;
    engine::Vector3 GetRewardedTimedEggPosition() const;

    // --- Reading (tests, state dump) ---------------------------------------------------------
    const std::vector<std::shared_ptr<SectionModel>>& sectionModels() const { return sectionModels_; }
    // The index of the section GetCurrentSectionByPosition would find, by position alone (also before
    // the set-up reaches it); -1 outside every section.
    int32_t SectionIndexAt(engine::Vector3 position) const;
    // True once every section has been handed to its controller.
    bool sectionsReady() const { return sectionsReady_; }

protected:
    void Start() override;

private:
    std::vector<std::shared_ptr<SectionModel>> sectionModels_;
    bool sectionsReady_ = false;
};

}  // namespace game
