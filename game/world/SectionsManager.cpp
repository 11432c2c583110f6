/*
 * Holds the ordered list of section models and sets them up after the start step. AddSection only
 * records data; InitSections then links each model to the SectionController on its root, decides
 * whether it is open and hands the shared model over. The position queries read the same list, in
 * which a section's index is its ID.
 */
#include "game/world/SectionsManager.h"

#include "engine/core/Transform.h"
#include "game/progress/DataManager.h"
#include "game/world/SectionController.h"

namespace game {

using engine::Vector3;

std::shared_ptr<SectionModel> SectionsManager::AddSection(engine::GameObject* obj, float sectionLength,
                                                          int32_t petUnlockTarget) {
    auto model = std::make_shared<SectionModel>();
    model->sectionID = static_cast<int32_t>(sectionModels_.size());
    model->obj = obj;
    model->sectionLength = sectionLength;
    model->petUnlockTarget = petUnlockTarget;
    sectionModels_.push_back(model);
    return model;
}

void SectionsManager::Start() { StartCoroutine(InitSections()); }

engine::Routine SectionsManager::InitSections() {
    sectionsReady_ = false;
    // Counted once: kinds discovered later open their doors through the doors' own handler.
    int32_t unlockedCount = 0;
    if (DataManager* data = DataManager::instance())
        if (const auto pets = data->GetPetData())
            for (const auto& record : *pets)
                if (record && record->isUnlocked) ++unlockedCount;
    co_await engine::NextFrame();
    for (size_t i = 0; i < sectionModels_.size(); ++i) {
        const std::shared_ptr<SectionModel>& model = sectionModels_[i];
        if (!model) continue;
        model->sectionID = static_cast<int32_t>(i);
        engine::GameObject* obj = model->obj.get();
        model->sectionController = obj ? obj->GetComponent<SectionController>() : nullptr;
        // Must be settled before InitSection, because the door reads it there to choose between
        // barrier and passage. With 3 pets unlocked, targets of 0 and 3 give open sections and a
        // target of 5 a closed one.
        model->isUnlocked = unlockedCount >= model->petUnlockTarget;
        if (SectionController* controller = model->sectionController.get()) controller->InitSection(model);
        co_await engine::NextFrame();
    }
    sectionsReady_ = true;
}

int32_t SectionsManager::SectionIndexAt(Vector3 position) const {
    for (size_t i = 0; i < sectionModels_.size(); ++i) {
        const SectionModel* model = sectionModels_[i].get();
        const engine::GameObject* obj = model ? model->obj.get() : nullptr;
        if (!obj) continue;
        const float centre = obj->transform()->position().z;
        const float half = model->sectionLength * 0.5f;
        // A section of length 60 centred at z = 30 holds 0 < z < 60. At exactly 60 neither it nor
        // a neighbour centred at 90 matches, and the result is -1.
        if (position.z > centre - half && position.z < centre + half) return static_cast<int32_t>(i);
    }
    return -1;
}

SectionController* SectionsManager::GetCurrentSectionByPosition(Vector3 position) const {
    // An index of 0 or more comes only from a model that exists, so it is used below without
    // another null test.
    const int32_t i = SectionIndexAt(position);
    // Null while the section is not set up yet: callers ask again later.
    return i < 0 ? nullptr : sectionModels_[static_cast<size_t>(i)]->sectionController.get();
}

Vector3 SectionsManager::GetRewardedTimedEggPosition() const {
    // The result is also zero until InitSections has linked the first section to its controller.
    if (sectionModels_.empty() || !sectionModels_.front()) return Vector3::zero();
    const SectionController* first = sectionModels_.front()->sectionController.get();
    return first ? first->GetRewardedTimedEggPosition() : Vector3::zero();
}

}  // namespace game
