/*
 * Writes a snapshot of the effect pools and the typewriter into the dump, using null for whichever
 * of the two is not in the scene. The totals are summed while the per-type entries are filled in.
 */
#include "game/effects/EffectsDump.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/TextWritingEffect.h"

namespace game {

void DumpEffects(nlohmann::json& out) {
    auto* fx = engine::SceneManager::FindObjectOfType<EffectsManager>();
    if (!fx) {
        out["effects"] = nullptr;
    } else {
        // Starts as an empty object so that a manager without pools still gives {} and not null.
        nlohmann::json types = nlohmann::json::object();
        int pooled = 0, active = 0;
        for (int32_t i = 0; i < kEffectTypeCount; ++i) {
            const auto type = static_cast<EffectType>(i);
            const std::vector<EffectModel>* copies = fx->pool(type);
            // A type without a pool is left out, not listed with zeros.
            if (!copies) continue;
            const int n = static_cast<int>(copies->size());
            const int on = fx->activeCount(type);
            pooled += n;
            active += on;
            types[std::string(EffectTypeName(type))] = {{"pooled", n}, {"active", on}};
        }
        out["effects"] = {{"pooled", pooled}, {"active", active}, {"types", std::move(types)}};
    }
    auto* writer = engine::SceneManager::FindObjectOfType<TextWritingEffect>();
    if (!writer)
        out["typewriter"] = nullptr;
    else
        out["typewriter"] = {{"writing", writer->isWriting()}};
}

}  // namespace game
