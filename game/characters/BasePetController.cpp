/*
 * Runs a pet's hunt as nested routines. PetBehavior picks a target once per pass, starts
 * HandleCollecatbleProcess for it and waits until that routine ends; the strike routine in turn
 * starts the speed ramps and waits for the turning one. The leader's section event reaches them
 * only through didChangeSection_, which the strike routine polls and PetBehavior clears
 * afterwards. The crystal's isTargeted mark is set when a strike routine begins and must be
 * cleared on every way out, including when the routine is stopped from outside. InitPet has to
 * come before Spawnpet, since the model and the agent are taken there.
 */
#include "game/characters/BasePetController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/characters/PetWhispererController.h"
#include "game/core/MathUtilities.h"
#include "game/pets/PetModel.h"
#include "game/progress/MoneyManager.h"
#include "game/progress/UpgradeModel.h"
#include "game/progress/UpgradesManager.h"
#include "game/world/CollectableController.h"
#include "game/world/CollectableModel.h"
#include "game/world/SectionController.h"

namespace game {

using engine::Collider;
using engine::NextFrame;
using engine::Quaternion;
using engine::Ref;
using engine::Routine;
using engine::Transform;
using engine::Vector3;
using engine::WaitForRoutine;
using engine::WaitForSeconds;

// ---- set-up ----------------------------------------------------------------------------------

void BasePetController::InitPet(std::shared_ptr<PetModel> _petModel) {
    petModel_ = std::move(_petModel);
    // Searched for only while there is no driver, so a repeated call keeps the one already found;
    // the agent below is fetched anew each time.
    if (!petAnimationController_)
        petAnimationController_.reset(GetComponentInChildren<CharacterAnimationController>(true));
    navMeshAgent_.reset(GetComponent<engine::NavMeshAgent>());
}

void BasePetController::Spawnpet(PetWhispererController* _petWhisperer) {
    LeaveWhisperer();
    currentPetWhisperer_.reset(_petWhisperer);
    // Activated before the routine is started, because PetBehavior loops only while the component
    // is active and enabled.
    gameObject()->SetActive(true);
    if (_petWhisperer)
        _petWhisperer->onSectionChanged.Add(this, [this](SectionController* s) { CurrentPetWhisperer_OnSectionChanged(s); });
    // A pet spawned again while still at work keeps one behaviour, not two.
    StopCoroutine(strikeHandle_);
    StopCoroutine(behaviourHandle_);
    // The stopped strike routine never reaches its own unmarking, so the mark is cleared here,
    // before the new behaviour can choose a target.
    ReleaseTarget();
    behaviourHandle_ = StartCoroutine(PetBehavior());
}

void BasePetController::LeaveWhisperer() {
    // Listeners are registered under `this`, so this one call takes the pet off the old leader's
    // event. Without it a pet that changed leaders would still react to the old one's sections.
    if (PetWhispererController* old = currentPetWhisperer_.get()) old->onSectionChanged.Remove(this);
    currentPetWhisperer_.reset();
}

void BasePetController::OnDisable() {
    // The routines end with the object; the crystal must not stay marked for good.
    ReleaseTarget();
    // Emptied so that a later Spawnpet or StartRamp does not try to stop routines that ended with
    // the object.
    strikeHandle_ = {};
    behaviourHandle_ = {};
    rampHandle_ = {};
    state_ = State::Idle;
}

// A destroyed pet must not stay among the leader's listeners.
void BasePetController::OnDestroy() { LeaveWhisperer(); }

void BasePetController::ReleaseTarget() {
    if (currentTarget_) currentTarget_->isTargeted = false;
    currentTarget_.reset();
}

// ---- section ---------------------------------------------------------------------------------

SectionController* BasePetController::currentSectionController() const {
    return currentSectionRef_ ? currentSectionController_ : nullptr;
}

// Pointer and weak reference are set together, since currentSectionController() trusts the pointer
// only while the reference holds. A null section clears both.
void BasePetController::SetSection(SectionController* section) {
    currentSectionController_ = section;
    currentSectionRef_.reset(section);
}

int32_t BasePetController::sectionID() const {
    const SectionController* s = currentSectionController();
    return s ? s->GetSectionID() : -1;
}

void BasePetController::CurrentPetWhisperer_OnSectionChanged(SectionController* controller) {
    if (!controller) return;
    // Sections are compared by id, not by address. A pet without a section accepts whichever one
    // is reported.
    const SectionController* mine = currentSectionController();
    if (mine && mine->GetSectionID() == controller->GetSectionID()) return;
    SetSection(controller);
    // Raised after the new section is stored, so the pass that follows the interrupted strike
    // already searches there.
    didChangeSection_ = true;
}

// ---- animation -------------------------------------------------------------------------------

void BasePetController::SetAnimationState(AnimationParameter animState, AnimValue v) {
    if (CharacterAnimationController* driver = petAnimationController_.get()) driver->SetAnimationState(animState, v);
}

void BasePetController::ToggleMoving(bool _isMoving) { SetAnimationState(AnimationParameter::Moving, _isMoving); }

engine::RoutineHandle BasePetController::StartRamp(Routine ramp) {
    StopCoroutine(rampHandle_);
    rampHandle_ = StartCoroutine(std::move(ramp));
    return rampHandle_;
}

Routine BasePetController::AnimateWalkingSpeed(float targetSpeed) {
    // The ramp starts from the opposite end, not from the current Speed: towards 1 it begins at 0,
    // towards 0 it begins at 1. With accelerationSpeed 1.5 and frames of 1/60 s, t grows by 0.025
    // a frame and the ramp takes about 40 frames.
    const float start = targetSpeed > 0.0f ? 0.0f : 1.0f;
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime() * accelerationSpeed;
        SetAnimationState(AnimationParameter::Speed, engine::Mathf::Clamp01(start + (targetSpeed - start) * t));
        co_await NextFrame();
    }
    SetAnimationState(AnimationParameter::Speed, targetSpeed);
}

Routine BasePetController::AnimateWalkingSpeed(float targetSpeed, Ref<Transform> lookAtTr) {
    const float start = targetSpeed > 0.0f ? 0.0f : 1.0f;
    float t = 0.0f;
    Transform* self = transform();
    // The start rotation is fixed here and blended by the same t as the speed, so the turn ends
    // exactly when the pet has slowed to a stop. With no target the goal stays equal to it and the
    // pet keeps its heading.
    const Quaternion from = self->rotation();
    Quaternion goal = from;
    if (Transform* target = lookAtTr.get()) {
        const Vector3 p = self->position();
        const Vector3 aim = target->position();
        // Level: seen from the pet's spot at the crystal's height.
        goal = MathUtilities::GetLookAtRotation({p.x, aim.y, p.z}, aim);
    }
    while (t < 1.0f) {
        t += engine::Time::deltaTime() * accelerationSpeed;
        SetAnimationState(AnimationParameter::Speed, engine::Mathf::Clamp01(start + (targetSpeed - start) * t));
        // The last step can carry t past 1; the clamp keeps the turn from overshooting the goal.
        self->setRotation(Quaternion::Lerp(from, goal, engine::Mathf::Clamp01(t)));
        co_await NextFrame();
    }
    SetAnimationState(AnimationParameter::Speed, targetSpeed);
}

// ---- searches --------------------------------------------------------------------------------

BasePetController::SphereSearchResult BasePetController::SphereSearch() {
    SphereSearchResult r;
    const Vector3 centre = transform()->position();
    r.radius = collectableCheckRadius;
    r.hits = engine::Physics::OverlapSphereNonAlloc(centre, r.radius, collResults_, kResultCapacity, collectableLM);
    r.queries = 1;
    // (The capacity is spelled out: an array followed by a mask alone would bind to the pointer form
    // with the mask as its capacity.)
    // The second query repeats the first radius; each miss then doubles it.
    while (r.hits == 0 && r.queries < kMaxSearchQueries) {
        r.hits = engine::Physics::OverlapSphereNonAlloc(centre, r.radius, collResults_, kResultCapacity, collectableLM);
        ++r.queries;
        // Doubled even when this query hit. Misses at 5 and 5 and a hit at 10 leave 20 in the
        // result; nine misses end with 1280 after a last query at 640.
        r.radius *= 2.0f;
    }
    return r;
}

std::shared_ptr<CollectableModel> BasePetController::CrystalOfSection(const Collider* hit, int32_t sectionID) {
    if (!hit) return nullptr;
    const CollectableController* c = hit->GetComponent<CollectableController>();
    if (!c || !c->IsInSameSection(sectionID)) return nullptr;
    return c->GetCollectableModel();
}

std::shared_ptr<CollectableModel> BasePetController::NearestInBuffer(Collider* const* hits, int count, float radius,
                                                                     Vector3 from, int32_t sectionID) {
    // Worked through with radius 5: the bar starts at 6. A hit of another section at 4 lowers it
    // to 4 with no answer, one of ours at 5 is then passed over, and one of ours at 3 becomes the
    // answer.
    float best = radius + 1.0f;
    std::shared_ptr<CollectableModel> result;
    for (int i = 0; i < count; ++i) {
        if (!hits[i]) continue;
        const float d = MathUtilities::GetDistanceOptimised(hits[i]->transform()->position(), from);
        if (d < best) {
            if (auto m = CrystalOfSection(hits[i], sectionID)) result = std::move(m);
            best = d;
        }
    }
    return result;
}

std::shared_ptr<CollectableModel> BasePetController::FindNearestCollectable() {
    const SphereSearchResult r = SphereSearch();
    return NearestInBuffer(collResults_, r.hits, r.radius, transform()->position(), sectionID());
}

std::shared_ptr<CollectableModel> BasePetController::FindRandomNearbyCollectable() {
    const SphereSearchResult r = SphereSearch();
    if (r.hits == 0) return nullptr;
    // Only one hit is drawn, and it is not drawn again if it belongs to another section;
    // ChooseTarget deals with the empty answer. The upper bound is exclusive, so the index stays
    // within the hits.
    return CrystalOfSection(collResults_[engine::Random::Range(0, r.hits)], sectionID());
}

std::shared_ptr<CollectableModel> BasePetController::FindNonTargetedCollectable() {
    SectionController* s = currentSectionController();
    return s ? s->GetNonTargetedCollectable() : nullptr;
}

std::shared_ptr<CollectableModel> BasePetController::ChooseTarget() {
    if (!findNearestCollectables) return FindNonTargetedCollectable();
    // A draw of 0 or 1 takes the nearest search, any higher number the random one. Both fill
    // collResults_, which the check below reads again.
    std::shared_ptr<CollectableModel> found =
        engine::Random::Range(0, 10) > 1 ? FindRandomNearbyCollectable() : FindNearestCollectable();
    if (found) return found;
    // Right after the player changed section the pet may stand among the old section's crystals
    // only: then it takes one of the new section's own, instead of searching in place for ever.
    const int32_t id = sectionID();
    for (const Collider* hit : collResults_)
        if (CrystalOfSection(hit, id)) return nullptr;  // one of ours is near: the next pass finds it
    return FindNonTargetedCollectable();
}

// ---- behaviour -------------------------------------------------------------------------------

Routine BasePetController::PetBehavior() {
    state_ = State::Searching;
    SetAnimationState(AnimationParameter::Speed, 0.0f);
    ToggleMoving(false);  // a pet put away mid-walk comes back standing
    co_await NextFrame();
    while (isActiveAndEnabled()) {
        // Asked on every pass that has none: on a returning player's first frames the sections are
        // not set up yet.
        if (!currentSectionController())
            if (PetWhispererController* leader = currentPetWhisperer_.get()) SetSection(leader->GetCurrentSection());
        state_ = State::Searching;
        // A query fills only as many entries as it hits, while ChooseTarget scans the whole
        // buffer. Clearing it keeps pointers from an earlier pass, whose colliders may be gone,
        // out of that scan.
        for (Collider*& c : collResults_) c = nullptr;
        std::shared_ptr<CollectableModel> target = currentSectionController() ? ChooseTarget() : nullptr;
        if (target) {
            // The handle is kept in a member so that Spawnpet can stop the strike, which runs as a
            // routine of its own beside this one.
            strikeHandle_ = StartCoroutine(HandleCollecatbleProcess(std::move(target)));
            co_await WaitForRoutine(strikeHandle_);
            strikeHandle_ = {};
        }
        // Cleared only after the strike routine has seen it; left set, it would end the next
        // strike before its first step.
        didChangeSection_ = false;
        state_ = State::Searching;
        // A pass that finds no target waits nowhere else, so without this the loop would never
        // give the frame back.
        co_await NextFrame();
    }
}

bool BasePetController::IsStanding(const CollectableModel& target) {
    // A crystal whose controller has been destroyed counts as broken, which ends the strike loop
    // just as a dead one does.
    const CollectableController* c = target.collectableController.get();
    return c && c->IsAlive();
}

int32_t BasePetController::StrikeDamage() {
    if (!currentDamageUpgradeModel_)
        if (UpgradesManager* upgrades = UpgradesManager::instance())
            currentDamageUpgradeModel_ = upgrades->GetUpgradeData(UpgradeType::Damage);
    // An older save may have no Damage track: no bonus then.
    const float bonus = currentDamageUpgradeModel_ ? currentDamageUpgradeModel_->GetCurrentSpeed() : 0.0f;
    const float base = petModel_ ? static_cast<float>(petModel_->baseDamagePower) : 0.0f;
    // The fraction is dropped, not rounded: a bonus of 25 on a base of 10 gives 12.5 and strikes
    // for 12. Without a pet model the damage is 0.
    return static_cast<int32_t>(std::trunc(bonus / 100.0f * base + base));
}

Routine BasePetController::HandleCollecatbleProcess(std::shared_ptr<CollectableModel> _targetCollectable) {
    // The reference stays valid across the waits because the routine's own by-value parameter
    // shares ownership of the model.
    CollectableModel& target = *_targetCollectable;
    currentTarget_ = _targetCollectable;
    target.isTargeted = true;
    float hitTimer = 0.0f;
    bool walking = true;
    engine::NavMeshAgent* agent = navMeshAgent_.get();
    if (agent) agent->setStoppingDistance(collectableStopDist);
    // Held weakly, since the manager may be destroyed during one of the waits below.
    Ref<MoneyManager> money(MoneyManager::instance());

    while (!didChangeSection_ && IsStanding(target)) {
        // True only for the first round: the pet walks up once per crystal, and every later round
        // of the loop only counts towards the next strike.
        if (walking) {
            state_ = State::Walking;
            if (agent) agent->setIsStopped(false);
            ToggleMoving(true);
            StartRamp(AnimateWalkingSpeed(1.0f));
            co_await WaitForSeconds(kWalkStartDelay);

            // Read again because the agent may have gone during the wait. A crystal without an
            // object makes the pet's own position the goal.
            agent = navMeshAgent_.get();
            const engine::GameObject* crystal = target.obj.get();
            const Vector3 goal = crystal ? crystal->transform()->position() : transform()->position();
            // A refusal is asked once more; the second answer is not needed (the wait below reads
            // whatever distance the agent then reports).
            if (agent && !agent->SetDestination(goal)) agent->SetDestination(goal);
            while (navMeshAgent_ && navMeshAgent_->pathPending()) co_await NextFrame();
            // Polled only once the path is ready, as the remaining distance has no meaning before
            // that. With the default stopping distance the wait ends at 0.501 units or less, or at
            // once on a section change.
            while (!didChangeSection_ && navMeshAgent_ &&
                   navMeshAgent_->remainingDistance() > collectableStopDist + kArrivalTolerance)
                co_await NextFrame();

            state_ = State::Turning;
            const engine::GameObject* crystalNow = target.obj.get();  // read again after the waits
            Ref<Transform> lookAt(crystalNow ? crystalNow->transform() : nullptr);
            const engine::RoutineHandle turn = StartRamp(AnimateWalkingSpeed(0.0f, lookAt));
            // Striking must not begin before the pet faces the crystal, so this ramp is waited
            // for, unlike the one that starts the walk.
            co_await WaitForRoutine(turn);
            rampHandle_ = {};

            agent = navMeshAgent_.get();
            if (agent) {
                // Stopped and stripped of its path, so the agent does not push the pet on while it
                // strikes.
                agent->setIsStopped(true);
                agent->ResetPath();
            }
            ToggleMoving(false);
            walking = false;
            if (!didChangeSection_) state_ = State::Striking;
        }

        if (!didChangeSection_) {
            // Counting begins after the turn and stands still during the wind-up. With a fireRate
            // of 1 the first Attack comes about 1 s after the turn, and later ones about 1.4 s
            // apart.
            hitTimer += engine::Time::deltaTime();
            const float fireRate = petModel_ ? petModel_->fireRate : 1.0f;
            if (hitTimer >= fireRate) {
                hitTimer = 0.0f;
                SetAnimationState(AnimationParameter::Attack, {});
                co_await WaitForSeconds(kWindUp);
                const int32_t damage = StrikeDamage();
                // Crystal and balance are both looked up after the wind-up, because either may
                // have gone meanwhile. A section change during the wind-up does not cancel this
                // strike; the loop condition sees it only afterwards.
                if (CollectableController* c = target.collectableController.get()) c->DoDamage(damage);
                if (MoneyManager* m = money.get()) m->AddMoney(static_cast<float>(damage));
            }
        }
        co_await NextFrame();
    }

    // Unmarked before the rest, so the crystal is not held while the pet merely waits.
    target.isTargeted = false;
    currentTarget_.reset();
    // After a section change the pet goes straight back to searching, without the rest.
    if (didChangeSection_) co_return;
    state_ = State::Resting;
    co_await WaitForSeconds(kRestTime);
}

// ---- reading ---------------------------------------------------------------------------------

const char* BasePetController::StateName(State s) {
    switch (s) {
        case State::Idle: return "Idle";
        case State::Searching: return "Searching";
        case State::Walking: return "Walking";
        case State::Turning: return "Turning";
        case State::Striking: return "Striking";
        case State::Resting: return "Resting";
    }
    // Reached only by a number outside the enumeration, so the caller still gets a valid string.
    return "Idle";
}

const char* BasePetController::stateName() const { return StateName(state_); }

}  // namespace game
