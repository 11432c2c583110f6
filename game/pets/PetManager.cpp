/*
 * Runs the player's pets from the saved roster to the objects walking in the world. Kinds, saved
 * records and spawned instances are separate lists joined by the pair (petTier, petIndex), so the
 * kinds must be wired before LoadPetData matches records against them. Hatching raises a record's
 * petAmount; equipping and unequipping switch instances on and off and move its farmingAmount.
 * Earnings are then recomputed from the switched-on instances. Loading and hatching are coroutines
 * spread over frames, so other calls can change the roster between their steps, and isHatchingEgg_
 * lets one hatch run at a time.
 */
#include "game/pets/PetManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/art/PetIconRenderer.h"
#include "game/characters/BasePetController.h"
#include "game/characters/PetWhispererController.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/core/TextResources.h"
#include "game/pets/PetScreens.h"
#include "game/pets/PetUnlockedSceneController.h"
#include "game/progress/DataManager.h"
#include "game/progress/MoneyManager.h"
#include "game/ui/MenuManager.h"

namespace game {

using engine::Vector3;

namespace {
// Maps a tier to a valid index of the per-tier arrays; a value outside 0..3 becomes 0, the Common
// slot.
int TierSlot(PetTier tier) {
    const auto v = static_cast<int32_t>(tier);
    return v >= 0 && v < PetManager::kTierCount ? v : 0;
}

// The entry of a per-tier list at the tier's value; entry 0 for any value outside it.
template <class T>
const T* TierEntry(const std::vector<T>& list, PetTier tier) {
    // The list is wired from outside and may be shorter than the number of tiers: with three
    // entries, a tier of value 3 gets entry 0. Callers must handle null for an empty list.
    if (list.empty()) return nullptr;
    const auto v = static_cast<int64_t>(static_cast<int32_t>(tier));
    return &list[v >= 0 && v < static_cast<int64_t>(list.size()) ? static_cast<size_t>(v) : 0];
}
}  // namespace

void PetManager::Init() {
    persistOnSceneLoad = false;
    MonoSingleton::Init();
}

void PetManager::Start() {
    // The key reads as 0 until the fusing tutorial has been started once, so a new player begins
    // with the check on.
    checkFoFirstPetFuse_ = engine::PlayerPrefs::GetInt(TextResources::KEY_ONBOARDING_STEP_FIRST_FUSE, 0) == 0;
    StartCoroutine(LoadPetData());
}

void PetManager::setBasePetModels(PetTier tier, PetList kinds) {
    basePetModels_[TierSlot(tier)] = std::move(kinds);
    UpdatePetIDs();
}

const PetManager::PetList& PetManager::basePetModels(PetTier tier) const { return basePetModels_[TierSlot(tier)]; }

void PetManager::setPetsUnlockedCountLabel(engine::ui::Text* label) { petsUnlockedCountTMP_.reset(label); }

// Position is identity: saved records name a kind by its index within the tier, so inserting or
// reordering kinds would hand a player's copies to another kind. A null entry gets no index but
// still takes up its position, so the kinds after it keep theirs.
void PetManager::UpdatePetIDs() {
    for (PetList& kinds : basePetModels_)
        for (size_t i = 0; i < kinds.size(); ++i)
            if (kinds[i]) kinds[i]->petIndex = static_cast<int32_t>(i);
}

engine::Routine PetManager::LoadPetData() {
    currentSpawnedPetModels_.clear();
    UpdatePetIDs();
    co_await engine::WaitForSeconds(kLoadDelay);

    storedPetDatas_ = DataManager::instance()->GetPetData();
    // On a first run nothing is spawned and firstRunResume is not started; loaded_ is set before
    // the sequence begins, so the sequence already sees the manager as loaded.
    if (storedPetDatas_->empty()) {
        loaded_ = true;
        if (firstRunSequence) StartCoroutine(firstRunSequence(*this));
        co_return;
    }
    // The list may grow while the pets appear (a hatch in those frames): walk it by position.
    for (size_t r = 0; r < storedPetDatas_->size(); ++r) {
        // Holds the record by shared pointer, not by reference into the list: the list can
        // reallocate while this coroutine is suspended below.
        const std::shared_ptr<StoredPetData> record = (*storedPetDatas_)[r];
        if (!record || record->farmingAmount < 1) continue;
        const std::shared_ptr<PetModel> kind = GetBasePetModel(record->petTier, record->petIndex);
        if (!kind) continue;  // kept as saved, in case the kind comes back
        // A record says how many of its kind are at work: no more than are really out. A copy that
        // is not owned or not discovered is not put to work, so it does not count.
        const int32_t saved = record->farmingAmount;
        // Saved counts are not taken at face value: a record with petAmount 0 and farmingAmount 2
        // spawns nothing, and its count drops to 0 below.
        const int32_t want = record->isUnlocked && record->petAmount >= 1 ? saved : 0;
        int32_t spawned = 0;
        for (int32_t j = 0; j < want; ++j) {
            if (std::shared_ptr<PetModel> pet = MakeInstance(*kind, j)) {
                // Around the player, as an equipped pet lands, not all in one heap at the origin.
                pet->obj->transform()->setPosition(EquipPosition());
                SpawnInstance(*pet);
                ++spawned;
            }
            // Waits a frame after each copy, made or not, which spreads the cost of instantiating
            // a large roster.
            co_await engine::NextFrame();
        }
        // Equips and unequips made during these frames have counted themselves already.
        record->farmingAmount = std::max(0, record->farmingAmount - (saved - spawned));
    }
    // Set only after the last pet is out, so loaded() stays false while the roster is still
    // spawning.
    loaded_ = true;
    UpdateTotalPetsUnlocked();
    UpdateEarningsPerSecond();
    if (firstRunResume) StartCoroutine(firstRunResume(*this));
}

void PetManager::PopulateInitialPetData() {
    if (!storedPetDatas_) storedPetDatas_ = DataManager::instance()->GetPetData();
    for (int t = 0; t < kTierCount; ++t) {
        const PetList& kinds = basePetModels_[t];
        // The first Common kind is left out, so with 3, 2, 2 and 1 kinds per tier this appends 2 +
        // 2 + 2 + 1 = 7 records. Existing records are not looked for, so call it only on a roster
        // that does not hold these kinds yet.
        for (size_t i = t == 0 ? 1 : 0; i < kinds.size(); ++i) {
            auto record = std::make_shared<StoredPetData>();
            record->petIndex = kinds[i] ? kinds[i]->petIndex : static_cast<int32_t>(i);
            record->petTier = static_cast<PetTier>(t);
            storedPetDatas_->push_back(std::move(record));
        }
    }
}

// Instances are listed under the tier value as given, without the fallback to Common that the kind
// lists use. Adding a tier to the map does not invalidate references to the other tiers' lists,
// but adding a pet can invalidate iterators into its own.
PetManager::PetList& PetManager::GetSpawnedPetModels(PetTier tier) { return currentSpawnedPetModels_[tier]; }

std::shared_ptr<StoredPetData> PetManager::GetStoredPetData(const PetModel& model) {
    if (!storedPetDatas_) storedPetDatas_ = DataManager::instance()->GetPetData();
    // The first matching record wins, so every caller reads and changes the same one for a kind.
    // Null entries are passed over.
    for (const std::shared_ptr<StoredPetData>& record : *storedPetDatas_)
        if (record && record->petTier == model.petTier && record->petIndex == model.petIndex) return record;
    return nullptr;
}

// Unlike basePetModels, a tier outside the range finds nothing instead of falling back to Common;
// otherwise a saved record with an unknown tier would spawn as some Common pet.
std::shared_ptr<PetModel> PetManager::GetBasePetModel(PetTier petTier, int32_t _petIndex) const {
    const auto v = static_cast<int32_t>(petTier);
    if (v < 0 || v >= kTierCount) return nullptr;
    for (const std::shared_ptr<PetModel>& kind : basePetModels_[v])
        if (kind && kind->petIndex == _petIndex) return kind;
    return nullptr;
}

std::shared_ptr<PetModel> PetManager::GetRandomPetModelByType(PetTier petTier) const {
    const PetList& kinds = basePetModels_[TierSlot(petTier)];
    if (kinds.empty()) return nullptr;
    // The size is the upper bound of the draw, so this relies on Range leaving that bound out for
    // integers.
    return kinds[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(kinds.size())))];
}

engine::ui::SpritePtr PetManager::GetEggTierIcon(PetTier tier) const {
    // The egg drawn from its model where there is a GPU; the designers' picture otherwise.
    if (PetIconRenderer* icons = PetIconRenderer::Current())
        if (engine::ui::SpritePtr drawn = icons->EggPicture(tier)) return drawn;
    const engine::ui::SpritePtr* e = TierEntry(eggImageTypes_, tier);
    return e ? *e : nullptr;
}

float PetManager::GetEggPrice(PetTier tier) const {
    const float* e = TierEntry(purchaseEggPrices_, tier);
    return e ? *e : 0.0f;
}

PetTier PetManager::GetNextPetTier(PetTier currentTier) {
    switch (currentTier) {
        case PetTier::Common: return PetTier::Rare;
        case PetTier::Rare: return PetTier::Epic;
        case PetTier::Epic: return PetTier::Legendary;
        // Because Legendary maps to itself, fusing five Legendary pets gives one random Legendary
        // pet.
        default: return currentTier;
    }
}

// Each instance gets a PetModel of its own, carrying the kind's petTier and petIndex so that
// equip, unequip and the roster can trace it back to its kind. The caller places it and then calls
// SpawnInstance. Null means nothing was made or listed.
std::shared_ptr<PetModel> PetManager::MakeInstance(const PetModel& kind, int32_t runtimePetID) {
    if (!kind.prefab) {
        engine::Debug::LogWarning("[PetManager] Pet kind \"" + kind.petName + "\" has no template.");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*kind.prefab, transform());
    if (!copy) return nullptr;
    auto pet = std::make_shared<PetModel>();
    pet->petIndex = kind.petIndex;
    pet->runtimePetID = runtimePetID;
    pet->petTier = kind.petTier;
    pet->fireRate = kind.fireRate;
    pet->baseDamagePower = kind.baseDamagePower;
    pet->petName = kind.petName;
    pet->petIcon = kind.petIcon;
    // UpdateEarningsPerSecond skips instances without this flag, so a pet at work would otherwise
    // earn nothing.
    pet->isUnlocked = true;
    pet->obj.reset(copy);
    // The model's object and controller are both set before InitPet hands the model over, so the
    // controller receives it complete.
    if (BasePetController* controller = copy->GetComponent<BasePetController>()) {
        pet->basePetController.reset(controller);
        controller->InitPet(pet);
    }
    GetSpawnedPetModels(kind.petTier).push_back(pet);
    return pet;
}

// A pet with a controller is started through it and given the player's whisperer, or null when
// there is no player; a pet without one is simply switched on.
void PetManager::SpawnInstance(const PetModel& instance) {
    if (BasePetController* controller = instance.basePetController.get()) {
        PlayerCharacterController* player = PlayerCharacterController::instance();
        controller->Spawnpet(player ? player->GetPlayerPetWhisperer() : nullptr);
    } else if (engine::GameObject* o = instance.obj.get()) {
        o->SetActive(true);
    }
}

Vector3 PetManager::EquipPosition() const {
    PlayerCharacterController* player = PlayerCharacterController::instance();
    const Vector3 origin = player ? player->transform()->position() : Vector3{};
    // Spread around the player on the ground, never above or under it.
    const float radius = engine::Random::Range(kEquipMinRadius, kEquipMaxRadius);
    const float angle = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
    // Only x and z are offset: with the player at (10, 0, 5), radius 4 and an angle of 90 degrees,
    // the spot is (10, 0, 9). If no navmesh lies within kEquipNavMeshSearch of it, the player's
    // own position is used, or the world origin without a player.
    const Vector3 spot{origin.x + std::cos(angle) * radius, origin.y, origin.z + std::sin(angle) * radius};
    engine::NavMeshHit hit;
    if (engine::NavMesh::isBaked() && engine::NavMesh::SamplePosition(spot, hit, kEquipNavMeshSearch) && hit.hit)
        return hit.position;
    return origin;
}

// Call it after the instance has been switched on, since the earnings are summed from active
// objects and not from farmingAmount.
void PetManager::CountEquip(const PetModel& kind) {
    const std::shared_ptr<StoredPetData> record = GetStoredPetData(kind);
    engine::Debug::Log("[Equip pet]: " + std::to_string(kind.petIndex) +
                       " ; Stored data exists: " + (record ? "True" : "False") +
                       "; Farming Amount: " + std::to_string(record ? record->farmingAmount : -1));
    if (record) record->farmingAmount += 1;
    UpdateEarningsPerSecond();
}

void PetManager::EquipPet(const std::shared_ptr<PetModel>& _petModel) {
    if (!_petModel) return;
    const PetModel kindKey = *_petModel;  // the argument may be one of the lists' own entries
    for (const std::shared_ptr<PetModel>& pet : GetSpawnedPetModels(kindKey.petTier)) {
        engine::GameObject* o = pet->obj.get();
        // Looks for a switched-off instance of the same kind to reuse; instances whose object is
        // gone are passed over.
        if (pet->petIndex != kindKey.petIndex || !o || o->activeSelf()) continue;
        SpawnInstance(*pet);
        CountEquip(kindKey);
        return;
    }
    const std::shared_ptr<PetModel> kind = GetBasePetModel(kindKey.petTier, kindKey.petIndex);
    // The kind on offer is preferred as the source; a model whose kind is no longer listed is
    // copied from itself.
    const PetModel& from = kind ? *kind : kindKey;
    // The id is the list's length before MakeInstance appends to it, so with four instances of the
    // tier already made the new pet gets 4.
    const auto id = static_cast<int32_t>(GetSpawnedPetModels(kindKey.petTier).size());
    if (std::shared_ptr<PetModel> pet = MakeInstance(from, id)) {
        engine::Transform* t = pet->obj->transform();
        // The pet is placed before SpawnInstance starts it, so its behaviour begins beside the
        // player and not where the template stood.
        t->setPosition(EquipPosition());
        t->setRotation(engine::Quaternion::identity());
        SpawnInstance(*pet);
    }
    CountEquip(kindKey);
    DataManager::instance()->Save();
}

void PetManager::UnEquipPet(const std::shared_ptr<PetModel>& _petModel) {
    if (!_petModel) return;
    const PetModel kindKey = *_petModel;
    for (const std::shared_ptr<PetModel>& pet : GetSpawnedPetModels(kindKey.petTier)) {
        engine::GameObject* o = pet->obj.get();
        if (pet->petIndex != kindKey.petIndex || !o || !o->activeSelf()) continue;
        // The object is switched off and stays listed, which lets a later EquipPet wake it instead
        // of instantiating again. When no instance of the kind is on, the loop ends with the
        // roster unchanged.
        o->SetActive(false);
        if (const std::shared_ptr<StoredPetData> record = GetStoredPetData(kindKey); record && record->farmingAmount > 0)
            record->farmingAmount -= 1;
        UpdateEarningsPerSecond();
        return;
    }
}

int32_t PetManager::TotalPetUnlockedCount() const {
    if (!storedPetDatas_) return 0;
    int32_t n = 0;
    for (const auto& r : *storedPetDatas_) n += r && r->isUnlocked ? 1 : 0;
    return n;
}

int32_t PetManager::TotalActivePetsCount() const {
    if (!storedPetDatas_) return 0;
    int32_t n = 0;
    // Counts kinds, not copies: three Bunnies and one other pet at work give 2.
    for (const auto& r : *storedPetDatas_) n += r && r->isUnlocked && r->farmingAmount > 0 ? 1 : 0;
    return n;
}

int32_t PetManager::CurrentPetsTotalAmount() const {
    if (!storedPetDatas_) return 0;
    int32_t n = 0;
    for (const auto& r : *storedPetDatas_)
        if (r && r->isUnlocked && r->petAmount > 0) n += r->petAmount;
    return n;
}

void PetManager::UpdateTotalPetsUnlocked() {
    if (engine::ui::Text* label = petsUnlockedCountTMP_.get()) label->setText(std::to_string(TotalPetUnlockedCount()));
}

// Summed afresh each time, so it cannot drift from what is in the world. Two active pets of damage
// 9 and a switched-off one of 20 give 18; fireRate plays no part.
float PetManager::UpdateEarningsPerSecond() {
    float sum = 0.0f;
    for (const auto& [tier, pets] : currentSpawnedPetModels_)
        for (const std::shared_ptr<PetModel>& pet : pets) {
            const engine::GameObject* o = pet->obj.get();
            if (pet->isUnlocked && o && o->activeSelf()) sum += static_cast<float>(pet->baseDamagePower);
        }
    earningsPerSecond_ = sum;
    MoneyManager::instance()->UpdateEarningsPerSecondUI(sum);
    return sum;
}

void PetManager::HatchPurchasedEgg(PetTier _petTier, bool continuePurchasing) {
    if (isHatchingEgg_) {
        // The egg is already paid for or used up: hatch it once the running one is done.
        hatchQueue_.push_back({_petTier, continuePurchasing});
        return;
    }
    // Set before the coroutine starts, so a request made from one of Discover's callbacks is
    // queued and does not run inside this hatch.
    isHatchingEgg_ = true;
    StartCoroutine(HatchPurchasedEggProcess(_petTier, continuePurchasing));
}

// Must be called after isHatchingEgg_ is cleared, or it returns at once. The request is copied and
// removed before it is run, and requests are served in the order they came.
void PetManager::StartNextHatch() {
    if (hatchQueue_.empty() || isHatchingEgg_) return;
    const HatchRequest next = hatchQueue_.front();
    hatchQueue_.pop_front();
    HatchPurchasedEgg(next.tier, next.continuePurchasing);
}

void PetManager::Discover(StoredPetData& record, const PetModel& kind) {
    // The flag is set before counting, so listeners get a total that includes this kind: the
    // fourth discovery reports 4. The record must already be in the roster for the same reason.
    record.isUnlocked = true;
    onNewPetModelUnlocked.Invoke(kind);
    const int32_t count = TotalPetUnlockedCount();
    engine::Debug::Log("Total unlocked: " + std::to_string(count));
    onNewPetUnlocked.Invoke(count);
    if (PetStorageScreen* screen = PetStorageScreen::current()) screen->ToggleAlertState(true);
}

engine::Routine PetManager::HatchPurchasedEggProcess(PetTier _petTier, bool continuePurchasing) {
    const std::shared_ptr<PetModel> kind = GetRandomPetModelByType(_petTier);
    if (!kind) {
        engine::Debug::LogWarning("[PetManager] No pet kinds to hatch.");
        // This early exit also has to release the flag and start the next request, or every later
        // egg would wait in the queue for good.
        isHatchingEgg_ = false;
        StartNextHatch();
        co_return;
    }
    bool isNew = false;
    if (const std::shared_ptr<StoredPetData> record = GetStoredPetData(*kind)) {
        if (!record->isUnlocked) {
            Discover(*record, *kind);
            isNew = true;
        }
        record->petAmount += 1;
        // Checked after petAmount has been raised, so the hatch that brings a tier from four
        // copies to five is the one that counts. The key is stored before the tutorial starts,
        // which keeps it from being started again in a later session.
        if (checkFoFirstPetFuse_ &&
            engine::PlayerPrefs::GetInt(TextResources::KEY_ONBOARDING_STEP_FIRST_FUSE, 0) == 0 &&
            FusableTier().has_value()) {
            checkFoFirstPetFuse_ = false;
            engine::PlayerPrefs::SetInt(TextResources::KEY_ONBOARDING_STEP_FIRST_FUSE, 1);
            if (fusePetsTutorial) StartCoroutine(fusePetsTutorial(*this));
        }
    } else {
        // A kind newer than the save: it is as new to the player as any other, so the doors hear it.
        auto added = std::make_shared<StoredPetData>();
        added->petIndex = kind->petIndex;
        added->petTier = kind->petTier;
        added->petAmount = 1;
        // Copies equipped before the kind had a record are at work too.
        for (const std::shared_ptr<PetModel>& pet : GetSpawnedPetModels(kind->petTier))
            if (pet->petIndex == kind->petIndex && pet->obj && pet->obj->activeSelf()) added->farmingAmount += 1;
        // Added to the roster before Discover, whose count is taken over the roster's records.
        storedPetDatas_->push_back(added);
        Discover(*added, *kind);
        isNew = true;
    }

    if (PetUnlockedSceneController* reveal = petUnlockedSceneController_.get())
        reveal->PetUnlocked(kind, GetEggTierIcon(_petTier), isNew, false);

    co_await engine::NextFrame();
    DataManager::instance()->Save();
    UpdateTotalPetsUnlocked();
    co_await engine::NextFrame();

    // The next queued hatch may start here, while this coroutine goes on to wait for the reveal to
    // close.
    isHatchingEgg_ = false;
    StartNextHatch();
    if (!continuePurchasing) co_return;

    // With no reveal wired, the condition is false and the wait ends at once.
    co_await engine::WaitWhile([this] {
        const PetUnlockedSceneController* reveal = petUnlockedSceneController_.get();
        return reveal && reveal->isActive();
    });

    MenuManager* menu = MenuManager::instance();
    // Checked only after the reveal has closed, because the player may have left the zone or spent
    // the money meanwhile.
    if (menu && menu->IsStillInteractingWithZone() && MoneyManager::instance()->HasBalance(GetEggPrice(_petTier)))
        menu->ContinuePurchasingNewEgg(_petTier);
}

}  // namespace game
