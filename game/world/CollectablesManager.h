// CollectablesManager: the designers' crystal kinds, one base definition (with its template) per
// kind; sections copy a kind's template for each spawn point. Does not survive scene loads.
#pragma once
#include <vector>

#include "game/core/MonoSingleton.h"
#include "game/world/CollectableModel.h"

namespace game {

class CollectablesManager : public MonoSingleton<CollectablesManager> {
public:
    static constexpr const char* kClassName = "CollectablesManager";

    void Init() override {
        persistOnSceneLoad = false;
        MonoSingleton::Init();
    }

    std::vector<CollectableModel> baseCollectableModels;  // designer-set

    // The first base definition of that kind, in list order; null when there is none.
    const CollectableModel* GetBaseCollectableModel(CollectableType _collectableType) const {
        for (const CollectableModel& m : baseCollectableModels)
            if (m.collectableType == _collectableType) return &m;
        return nullptr;
    }
};

}  // namespace game
