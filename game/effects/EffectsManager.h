// EffectsManager: the one pool of world effects (hit sparks, coin bursts, floating numbers, smoke).
// A request names an EffectType, a world position and rotation and, for some types, a text, an
// amount, a colour or a target; the pool switches on a free copy of that type's template, placed and
// primed. Copies are made when the manager is created (`effectPerType` per template); a request
// that finds every copy of its type busy makes one more. Nothing is destroyed during play.
//
// A copy is busy while it is active in the scene (it and all its parents on) and gives itself back by
// switching its own object off when it is done.
//
// The creation step builds the pools; the shared singleton registration does not run, so the
// manager registers on the first `instance()` read and is never kept across scene loads. Set
// `effectPerType` and `effectModels` before the object wakes (build it switched off).
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/core/MonoSingleton.h"
#include "game/effects/EffectModel.h"

namespace game {

class EffectsManager : public MonoSingleton<EffectsManager> {
public:
    static constexpr const char* kClassName = "EffectsManager";

    // The general form, used by every caller. `rot` is world Euler angles in degrees; `parent`, when
    // given, becomes the copy's parent for good (world pose kept). Text effects (SpendMoneyOnItem,
    // CoinsEarnedText, DamageText) get a non-empty `textValue` and `targetToMove`; coin effects (Coin,
    // HitCoin) get a `value` above 0. A type without a template does nothing. Pass `rot` as a
    // Vector3 (a bare {} would also read as the coloured form's colour).
    void RequestEffect(EffectType type, engine::Vector3 atPos, engine::Vector3 rot, engine::Transform* parent = nullptr,
                       std::string_view textValue = {}, float value = -1.0f, engine::Transform* targetToMove = nullptr);
    // The equipped-item form: EquipedItem copies get `mergeableType`.
    void RequestEffect(EffectType type, engine::Vector3 atPos, engine::Vector3 rot, int32_t mergeableType,
                       engine::Transform* parent = nullptr);
    // The coloured form: position only, no rotation or parent; GrassCut copies get the colour.
    void RequestEffect(EffectType type, engine::Vector3 atPos, engine::Color color);

    // Builds the pools from `effectModels` (runs in the creation step).
    void InitEffects();

    int32_t effectPerType = 3;
    std::vector<EffectModel> effectModels;

    // --- Reading (tests, state dump) --------------------------------------------------------------
    // The copies of a type in the order made; null when the type has no pool.
    const std::vector<EffectModel>* pool(EffectType type) const;
    int activeCount(EffectType type) const;

protected:
    void Awake() override;

private:
    struct Pool {
        bool present = false;
        std::vector<EffectModel> copies;
    };
    EffectModel* TakeCopy(EffectType type);
    EffectModel MakeCopy(const EffectModel& from);
    const EffectModel* FindTemplate(EffectType type) const;
    void Place(EffectModel& copy, engine::Vector3 atPos, engine::Vector3 rot, engine::Transform* parent);

    std::array<Pool, kEffectTypeCount> spawnedEffects_{};
};

}  // namespace game
