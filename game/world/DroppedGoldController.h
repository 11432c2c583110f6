// DroppedGoldController: one gold pickup. Dropped from its pool, it arcs out to a spot near where it
// fell and lies there; the player's body or magnet sphere touching it sends it flying to them, and on
// arrival GoldManager pays its value. With GoldManager's auto-collect set, a landed pickup flies to
// the on-screen gold indicator by itself (and spins and shrinks on the way).
//
// Lifecycle: off (in its pool) -> SpawnItem: dropping -> lying -> flying to a collector -> off. The
// money is added once per flight, at arrival. Routines are owned by the pickup, so switching it off
// ends them.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "game/progress/MoneyManager.h"
#include "game/world/GoldModel.h"

namespace game {

class DroppedGoldController : public engine::Component {
public:
    // Designer-set (content/gold.json "pickup").
    float dropAnimSpeed = 1.0f;             // arc progress per second
    float dropRadius = 5.0f;                // farthest landing spot from the drop point
    float dropCurveHeight = 3.0f;           // height of the arc
    float autoCollectAnimationSpeed = 10.0f;  // flight speed towards a collector, units per second
    engine::Vector3 rotationDir;            // spin axis while self-collecting
    float rotationSpeed = 10.0f;            // degrees per frame while self-collecting
    static constexpr float distToCollect = 0.5f;

    // Keeps the record, makes the "+value" text once and switches the pickup off.
    void InitItem(const GoldModel& itemModel);
    // Out of the pool: on, at its full size, collectable, and dropping from `position`.
    void SpawnItem(engine::Vector3 position);
    void DropCollectable(engine::Vector3 dropPos);
    void DropCollectable();
    void EnableCollection();

    engine::Routine DropCollectableItem(engine::Vector3 initPos, float radiusMultiplier, bool spawnOnEdge);
    engine::Routine GoToCollector(engine::Ref<engine::Transform> targetTr);

    const GoldModel& currentItemModel() const { return currentItemModel_; }
    bool canCollect() const { return canCollect_; }
    bool didDrop() const { return didDrop_; }
    const std::string& formattedStringValue() const { return formattedStringValue_; }

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // One step of the flight towards `target`; the step never overshoots.
    void StepTowards(engine::Vector3 target, float speed);
    // "+" and the value in the current money notation.
    void FormatValue();

    GoldModel currentItemModel_;
    bool hasModel_ = false;
    bool didDrop_ = false;
    bool canCollect_ = false;
    std::string formattedStringValue_;
    MoneyNotation formattedNotation_ = MoneyNotation::Short;  // the notation formattedStringValue_ is in
    engine::RoutineHandle droppingCorHandle_;
    // The size the pickup is made at: self-collecting shrinks it in flight, so each spawn restores it.
    engine::Vector3 initScale_ = engine::Vector3::one();
};

}  // namespace game
