/*
 * Keeps one list of copies per effect type and serves each request in three steps: TakeCopy finds
 * or makes an inactive copy, the copy is posed and switched on, and its controller then receives
 * the request's text, amount, kind or colour. Awake fills the lists from effectModels, and the
 * same templates are searched again whenever a list has to grow or a destroyed copy has to be
 * replaced. No release call exists: a copy becomes free as soon as its object is inactive in the
 * scene.
 */
#include "game/effects/EffectsManager.h"

#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/WorldText.h"
#include "game/effects/AnimatedTextEffectController.h"
#include "game/effects/EquipedItemFXController.h"
#include "game/effects/FXCoinController.h"
#include "game/effects/GrassCutFXController.h"

namespace game {

namespace {
// The engine's own parts of an effect (particles, renderers, labels) are not game scripts.
bool IsEngineComponent(const engine::Component* c) {
    // A null pointer fails all four casts and so counts as a script; FirstScript therefore tests
    // for null first.
    return dynamic_cast<const engine::ParticleSystem*>(c) || dynamic_cast<const engine::Renderer*>(c) ||
           dynamic_cast<const engine::ui::WorldText*>(c) || dynamic_cast<const engine::ui::Graphic*>(c);
}

// Component order matters: a template whose lifetime script sits ahead of its coin script would
// yield the lifetime script, and the cast in RequestEffect would then skip the amount.
engine::Component* FirstScript(const engine::GameObject& go) {
    for (const auto& c : go.components())
        if (c && !c->isDestroyPending() && !IsEngineComponent(c.get())) return c.get();
    return nullptr;
}

// Guards the indexing of spawnedEffects_; the signed cast lets negative values be rejected too.
bool ValidType(EffectType t) {
    const auto i = static_cast<int32_t>(t);
    return i >= 0 && i < kEffectTypeCount;
}
}  // namespace

void EffectsManager::Awake() { InitEffects(); }

void EffectsManager::InitEffects() {
    for (Pool& p : spawnedEffects_) {
        // A present pool can still be empty: with effectPerType 0 the first request makes the
        // first copy, while a type that is not present never gets one.
        p.present = false;
        p.copies.clear();
    }
    for (const EffectModel& model : effectModels) {
        if (!ValidType(model.effectType)) continue;
        // At most one template per type is expected; a later one of the same type is ignored.
        Pool& pool = spawnedEffects_[static_cast<size_t>(model.effectType)];
        if (pool.present) continue;
        pool.present = true;
        // A negative count would turn into a huge size_t here, so it is raised to 0; the loop
        // below then makes no copies.
        pool.copies.reserve(static_cast<size_t>(effectPerType > 0 ? effectPerType : 0));
        for (int32_t i = 0; i < effectPerType; ++i) pool.copies.push_back(MakeCopy(model));
    }
}

// The result carries only the type, the object and the controller, not the prefab, so further
// copies must be made from the template and not from another copy.
EffectModel EffectsManager::MakeCopy(const EffectModel& from) {
    EffectModel copy;
    copy.effectType = from.effectType;
    engine::Prefab prefab = from.prefab;
    if (prefab.name.empty()) prefab.name = std::string(EffectTypeName(from.effectType));
    // Woken once and then switched off, as a freshly made copy of a scene template would be.
    prefab.active = true;
    engine::GameObject* go = prefab.build ? engine::Instantiate(prefab, transform()) : nullptr;
    if (!go) go = engine::GameObject::Create(prefab.name, transform());  // an empty template: a bare copy
    // Leaves the copy inactive, which is what marks it as free for TakeCopy.
    go->SetActive(false);
    copy.obj.reset(go);
    copy.effectController.reset(FirstScript(*go));
    return copy;
}

// Returns the first match, the same template InitEffects used when a type is listed twice, so late
// copies look like the early ones.
const EffectModel* EffectsManager::FindTemplate(EffectType type) const {
    for (const EffectModel& model : effectModels)
        if (model.effectType == type) return &model;
    return nullptr;
}

// Takes the first free copy in list order. With three copies all active, a fourth request appends
// a fourth, which stays in the pool for later use. The returned pointer is good only until the
// list next grows.
EffectModel* EffectsManager::TakeCopy(EffectType type) {
    if (!ValidType(type)) return nullptr;
    Pool& pool = spawnedEffects_[static_cast<size_t>(type)];
    if (!pool.present) return nullptr;
    for (EffectModel& copy : pool.copies) {
        engine::GameObject* go = copy.obj.get();
        if (!go) {
            // Destroyed with a parent a request gave it: make a fresh copy in its place.
            const EffectModel* model = FindTemplate(type);
            if (!model) continue;
            engine::Debug::LogWarning(std::string("EffectsManager: a ") + std::string(EffectTypeName(type)) +
                                      " copy was destroyed; making a new one");
            copy = MakeCopy(*model);
            return &copy;
        }
        if (!go->activeInHierarchy()) return &copy;
    }
    const EffectModel* model = FindTemplate(type);
    if (!model) return nullptr;
    pool.copies.push_back(MakeCopy(*model));
    return &pool.copies.back();
}

// The pose is set before activation so that enable steps already see the final position. A null
// parent leaves the copy under whatever parent an earlier request gave it.
void EffectsManager::Place(EffectModel& copy, engine::Vector3 atPos, engine::Vector3 rot, engine::Transform* parent) {
    engine::GameObject* go = copy.obj.get();
    engine::Transform* tr = go->transform();
    tr->SetPositionAndRotation(atPos, engine::Quaternion::Euler(rot));
    if (parent) tr->SetParent(parent, true);
    go->SetActive(true);
}

// A value or text that does not suit the type is ignored, yet the effect still plays: DamageText
// with value 12 never reaches SetEarnings. SetEarnings may itself request CoinsEarnedText from
// inside this call.
void EffectsManager::RequestEffect(EffectType type, engine::Vector3 atPos, engine::Vector3 rot, engine::Transform* parent,
                                   std::string_view textValue, float value, engine::Transform* targetToMove) {
    EffectModel* copy = TakeCopy(type);
    if (!copy) return;
    // Read before switching on: an enable step that requests more effects may move the pool's list.
    engine::Component* controller = copy->effectController.get();
    Place(*copy, atPos, rot, parent);
    if (!textValue.empty() && IsTextEffect(type))
        if (auto* text = dynamic_cast<AnimatedTextEffectController*>(controller)) text->InitText(textValue, targetToMove);
    if (value > 0.0f && IsCoinEffect(type))
        if (auto* coins = dynamic_cast<FXCoinController*>(controller)) coins->SetEarnings(value);
}

// A literal 0 as fourth argument selects this form, while nullptr selects the general one.
void EffectsManager::RequestEffect(EffectType type, engine::Vector3 atPos, engine::Vector3 rot, int32_t mergeableType,
                                   engine::Transform* parent) {
    EffectModel* copy = TakeCopy(type);
    if (!copy) return;
    engine::Component* controller = copy->effectController.get();
    Place(*copy, atPos, rot, parent);
    if (type == EffectType::EquipedItem)
        if (auto* fx = dynamic_cast<EquipedItemFXController*>(controller)) fx->InitFX(mergeableType);
}

// Place is not used here, so a reused copy keeps the rotation and parent it had before.
void EffectsManager::RequestEffect(EffectType type, engine::Vector3 atPos, engine::Color color) {
    EffectModel* copy = TakeCopy(type);
    if (!copy) return;
    engine::Component* controller = copy->effectController.get();
    engine::GameObject* go = copy->obj.get();
    go->transform()->setPosition(atPos);
    go->SetActive(true);
    if (type == EffectType::GrassCut)
        if (auto* fx = dynamic_cast<GrassCutFXController*>(controller)) fx->InitFX(color);
}

// The list's address is stable while the manager lives, but its elements can move when a request
// adds a copy.
const std::vector<EffectModel>* EffectsManager::pool(EffectType type) const {
    if (!ValidType(type)) return nullptr;
    const Pool& p = spawnedEffects_[static_cast<size_t>(type)];
    return p.present ? &p.copies : nullptr;
}

// Uses the same activity test as TakeCopy; destroyed copies are not counted.
int EffectsManager::activeCount(EffectType type) const {
    const std::vector<EffectModel>* copies = pool(type);
    int n = 0;
    if (copies)
        for (const EffectModel& c : *copies)
            if (const engine::GameObject* go = c.obj.get(); go && go->activeInHierarchy()) ++n;
    return n;
}

}  // namespace game
