/*
 * Runs the gold pickups from pool to payout. The start routine copies each base prefab into a pool
 * by kind; a drop then draws a kind, finds a switched-off copy and hands it to its controller to
 * spawn, and a collected pickup comes back as a payment. Whether a copy is free is read from its
 * object's active state alone, so no separate list of used pickups has to be kept in step.
 */
#include "game/world/GoldManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "game/effects/EffectsManager.h"
#include "game/progress/MoneyManager.h"
#include "game/ui/HapticsManager.h"
#include "game/world/DroppedGoldController.h"

namespace game {

using engine::Vector3;

void GoldManager::Init() {
    persistOnSceneLoad = false;
    MonoSingleton::Init();
}

void GoldManager::Start() { StartCoroutine(InitiateModels()); }

engine::Routine GoldManager::InitiateModels() {
    spawnedGoldModels_.clear();
    for (size_t b = 0; b < baseGoldModels.size(); ++b) {
        // Copied out before the routine first yields, so nothing here refers into baseGoldModels
        // across frames, and the shared pointer keeps the template alive.
        const GoldType type = baseGoldModels[b].goldType;
        const float value = baseGoldModels[b].goldValue;
        const std::shared_ptr<const engine::Prefab> prefab = baseGoldModels[b].prefab;
        if (!prefab) continue;
        std::vector<GoldModel> list;
        list.reserve(kPoolPerKind);
        for (int32_t j = 0; j < kPoolPerKind; ++j) {
            engine::GameObject* copy = engine::Instantiate(*prefab, transform());
            auto* controller = copy ? copy->GetComponent<DroppedGoldController>() : nullptr;
            if (controller) {
                GoldModel model;
                model.goldID = GetNextGoldID();
                model.goldType = type;
                model.goldValue = value;
                model.obj = copy;
                model.droppedGoldController = controller;
                controller->InitItem(model);
                list.push_back(model);
            }
            // Yields after copies 0, 2, 4, 6 and 8. The first frame makes one copy, later ones
            // two; copy 9 shares its frame with copy 0 of the next kind.
            if (j % 2 == 0) co_await engine::NextFrame();
        }
        // Stored only once complete, so a drop during start-up draws among the finished kinds and
        // never meets a half-filled pool.
        spawnedGoldModels_[type] = std::move(list);
    }
    poolsReady_ = true;
}

void GoldManager::DropGold(Vector3 position, int32_t amount) {
    if (amount <= 0) return;
    StartCoroutine(DropGoldAmount(position, amount));
}

void GoldManager::DropGold(Vector3 position) { DropOne(position); }

bool GoldManager::DropOne(Vector3 position) {
    // Only kinds that have a pool: a kind the designers left out must not end every drop that draws it.
    GoldType pooled[kGoldTypeCount];
    // Map keys are unique, so n cannot pass the number of kinds and overrun the array.
    int32_t n = 0;
    for (const auto& [type, list] : spawnedGoldModels_)
        if (!list.empty()) pooled[n++] = type;
    if (n == 0) return false;
    // The kind is drawn first, without regard to free copies: if Coin comes up while all ten coins
    // are out, the drop fails even though bags are free.
    GoldModel* model = GetGoldModel(pooled[engine::Random::Range(0, n)]);
    if (!model) return false;
    if (auto* fx = EffectsManager::instance()) fx->RequestEffect(EffectType::HitCoin, position, Vector3::zero());
    if (DroppedGoldController* c = model->droppedGoldController.get()) c->SpawnItem(position);
    return true;
}

engine::Routine GoldManager::DropGoldAmount(Vector3 position, int32_t amount) {
    for (int32_t i = 0; i < amount; ++i) {
        // One failed draw ends the whole drop; pickups already spawned stay out.
        if (!DropOne(position)) co_return;
        co_await engine::NextFrame();
    }
}

// Does not reserve the pickup: until it is switched on, a second call returns the same one. The
// pointer leads into the pool's vector, so it is void once InitiateModels clears the pools.
GoldModel* GoldManager::GetGoldModel(GoldType _goldType) {
    auto it = spawnedGoldModels_.find(_goldType);
    if (it == spawnedGoldModels_.end()) return nullptr;
    for (GoldModel& m : it->second)
        if (engine::GameObject* o = m.obj.get(); o && !o->activeSelf()) return &m;
    return nullptr;
}

void GoldManager::DidCollectDroppedItem(const GoldModel& _goldModel) {
    ++collectedCount_;
    collectedValue_ += _goldModel.goldValue;
    // The totals above count the pickup even when there is no money manager to pay.
    if (auto* money = MoneyManager::instance()) money->AddMoney(_goldModel.goldValue);
    if (auto* haptics = HapticsManager::instance()) haptics->RequestHaptic(HapticType::MoneyCollect, false);
    HapticsManager::PlayEvent(SoundEvent::Gold);
}

float GoldManager::GetGoldValue(GoldType _goldType) const {
    // Reads the base definitions, so it works before the pools are filled; an unlisted kind counts
    // as 1.
    for (const GoldModel& m : baseGoldModels)
        if (m.goldType == _goldType) return m.goldValue;
    return 1.0f;
}

Vector3 GoldManager::GetGoldDroppedPos() const {
    // Goes in GoldType order, then pool order, so an active coin is found before any bag, however
    // near or recent either is.
    for (const auto& [type, list] : spawnedGoldModels_)
        for (const GoldModel& m : list)
            if (engine::GameObject* o = m.obj.get(); o && o->activeSelf()) return o->transform()->position();
    return Vector3::zero();
}

engine::Transform* GoldManager::GetResourceCollectTarget(GoldType) const {
    return collectableUIItemModels.empty() ? nullptr : collectableUIItemModels.front().itemHolder.get();
}

Vector3 GoldManager::GetResourceCollectTargetPos(GoldType resourceType) const {
    engine::Transform* target = GetResourceCollectTarget(resourceType);
    engine::Camera* cam = engine::Camera::main();
    // The zero vector also stands for no target or camera, so callers cannot tell that from a real
    // point at the origin.
    if (!target || !cam) return Vector3::zero();
    const Vector3 screen = target->position();
    return cam->ScreenToWorldPoint({std::fabs(screen.x), screen.y, 9.0f});
}

int32_t GoldManager::outCount() const {
    int32_t n = 0;
    for (const auto& [type, list] : spawnedGoldModels_)
        for (const GoldModel& m : list)
            if (engine::GameObject* o = m.obj.get(); o && o->activeSelf()) ++n;
    return n;
}

}  // namespace game
