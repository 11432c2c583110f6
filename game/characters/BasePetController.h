// BasePetController: one pet's life in the world. It hunts crystals in the section the pet leader
// (the player's PetWhispererController) reports, walks to one on the navmesh, turns to face it and
// strikes it every fireRate seconds (plus a 0.4 s wind-up) until it breaks; every strike's damage is
// also paid into the balance. When the player changes section the pet drops its crystal and hunts
// in the new one.
//
// Life: the roster makes the object, calls InitPet once and Spawnpet each time the pet is put to
// work. The behaviour is a routine owned by the pet, so switching the object off ends it (and
// clears the mark on the crystal it was striking); Spawnpet starts it afresh.
// States, as stateName() reads them: Idle (not hunting) -> Searching (one pass a frame) -> Walking
// -> Turning (the slow-down ramp, facing the crystal) -> Striking -> Resting (0.5 s after its crystal
// is gone) -> Searching. A section change cuts Walking short and skips Striking and Resting.
//
// Wiring: the pet object carries a NavMeshAgent; a CharacterAnimationController on itself or a
// child drives Speed (float), Moving (bool) and Attack (trigger); without one, the animator calls
// are skipped. Crystals are found on the layers of collectableLM (sphere modes) or through the
// section's own list.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "game/characters/CharacterAnimationController.h"
#include "game/core/TextResources.h"

namespace engine {
class Collider;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

struct PetModel;
struct CollectableModel;
struct UpgradeModel;
class SectionController;
class PetWhispererController;

class BasePetController : public engine::Component {
public:
    enum class State : uint8_t { Idle, Searching, Walking, Turning, Striking, Resting };

    static constexpr int kResultCapacity = 5;      // hits of one sphere query ever looked at
    static constexpr int kMaxSearchQueries = 9;    // radii 5, 5, 10, ... 640, then no target
    static constexpr float kWalkStartDelay = 0.15f;
    static constexpr float kWindUp = 0.4f;         // from the Attack trigger to the damage
    static constexpr float kRestTime = 0.5f;       // after a crystal is gone
    // The agent counts itself arrived this close to its stopping point; the arrival wait allows the same.
    static constexpr float kArrivalTolerance = 1e-3f;

    // ---- designer fields (the pet's template) ------------------------------------------------
    float accelerationSpeed = 1.5f;  // 0.1..5: the walking-speed ramp takes 1 / accelerationSpeed s
    int32_t collectableLM = 1 << TextResources::LAYER_COLLECTABLE;  // crystal layers of the sphere query
    float collectableStopDist = 0.5f;  // 0.5..10: the agent's stopping distance and the arrival distance
    bool findNearestCollectables = false;  // sphere modes around the pet instead of the section's list
    const float collectableCheckRadius = 5.0f;  // first radius of the sphere query

    // ---- operations --------------------------------------------------------------------------
    // Keeps the instance's model; takes the animator driver (once) and the navigation agent.
    virtual void InitPet(std::shared_ptr<PetModel> _petModel);
    // Follows `_petWhisperer` (leaving the previous leader) and starts hunting.
    virtual void Spawnpet(PetWhispererController* _petWhisperer);
    // Forwards to the animator driver; nothing without one.
    void SetAnimationState(AnimationParameter animState, AnimValue v);

    // ---- searches (each returns a crystal of the pet's section or none) ------------------------
    struct SphereSearchResult {
        int hits = 0;         // colliders written to the result buffer (at most kResultCapacity)
        float radius = 0.0f;  // the radius value left: 5 when the first query hit, else twice the hit's
        int queries = 0;
    };
    // Queries the crystal layers around the pet into the five-entry buffer, widening from 5 units
    // (5, 5, 10, 20, ...) until something is hit or kMaxSearchQueries queries found nothing.
    SphereSearchResult SphereSearch();
    std::shared_ptr<CollectableModel> FindNearestCollectable();
    std::shared_ptr<CollectableModel> FindRandomNearbyCollectable();
    std::shared_ptr<CollectableModel> FindNonTargetedCollectable();
    // The nearest-search rule over a hit list in its given order: a hit nearer than the best so far
    // (starting at radius + 1) lowers the bar, whether or not it is a crystal of `sectionID`; the
    // answer is the last crystal of that section that lowered it.
    static std::shared_ptr<CollectableModel> NearestInBuffer(engine::Collider* const* hits, int count, float radius,
                                                             engine::Vector3 from, int32_t sectionID);
    // The crystal of `sectionID` that a hit carries, or none.
    static std::shared_ptr<CollectableModel> CrystalOfSection(const engine::Collider* hit, int32_t sectionID);

    // Handler of the leader's onSectionChanged: none and the same section are ignored.
    void CurrentPetWhisperer_OnSectionChanged(SectionController* controller);

    // ---- reading (state dump, tests) ---------------------------------------------------------
    State state() const { return state_; }
    const char* stateName() const;
    static const char* StateName(State s);
    // The section the pet hunts in, -1 without one.
    int32_t sectionID() const;
    SectionController* currentSectionController() const;
    PetWhispererController* currentPetWhisperer() const { return currentPetWhisperer_.get(); }
    const std::shared_ptr<PetModel>& petModel() const { return petModel_; }
    CharacterAnimationController* petAnimationController() const { return petAnimationController_.get(); }
    engine::NavMeshAgent* navMeshAgent() const { return navMeshAgent_.get(); }
    bool didChangeSection() const { return didChangeSection_; }
    // The crystal of the running strike routine, none between them.
    const std::shared_ptr<CollectableModel>& currentTarget() const { return currentTarget_; }
    // Damage of one strike now: trunc(S / 100 x B + B) in single precision, S the Damage upgrade's
    // value (0 while the save has no Damage track; looked up again on every strike until found).
    int32_t StrikeDamage();

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine PetBehavior();
    engine::Routine HandleCollecatbleProcess(std::shared_ptr<CollectableModel> _targetCollectable);
    engine::Routine AnimateWalkingSpeed(float targetSpeed);
    engine::Routine AnimateWalkingSpeed(float targetSpeed, engine::Ref<engine::Transform> lookAtTr);
    // Starts a ramp, ending the one still running, so two ramps never fight over Speed.
    engine::RoutineHandle StartRamp(engine::Routine ramp);
    void ToggleMoving(bool _isMoving);
    std::shared_ptr<CollectableModel> ChooseTarget();
    void SetSection(SectionController* section);
    void ReleaseTarget();
    void LeaveWhisperer();
    static bool IsStanding(const CollectableModel& target);

    std::shared_ptr<PetModel> petModel_;
    engine::Ref<CharacterAnimationController> petAnimationController_;
    engine::Ref<PetWhispererController> currentPetWhisperer_;
    // The raw pointer is read only while the weak reference says the section still exists.
    SectionController* currentSectionController_ = nullptr;
    engine::Ref<engine::Component> currentSectionRef_;
    engine::Collider* collResults_[kResultCapacity] = {};
    engine::Ref<engine::NavMeshAgent> navMeshAgent_;
    bool didChangeSection_ = false;
    std::shared_ptr<UpgradeModel> currentDamageUpgradeModel_;

    State state_ = State::Idle;
    std::shared_ptr<CollectableModel> currentTarget_;
    engine::RoutineHandle behaviourHandle_;
    engine::RoutineHandle strikeHandle_;
    engine::RoutineHandle rampHandle_;
};

}  // namespace game
