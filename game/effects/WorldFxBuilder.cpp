/*
 * Turns designer values into live components. Health bars are built from a shared layout and
 * stored in a pool on their own canvas; the pool keeps the bar-making callback, so later bars come
 * out like the first ones. Billboards, spinning and bobbing are added to objects that already
 * exist, and one that has the component keeps it unchanged, so repeated calls add no duplicates.
 */
#include "game/effects/WorldFxBuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldAnchor.h"
#include "engine/ui/WorldText.h"
#include "game/effects/Billboard.h"
#include "game/effects/HealthBarPool.h"
#include "game/effects/SpinObj.h"
#include "game/effects/WaterBob.h"
#include "game/ui/widgets/LayoutBuilder.h"

namespace game {

namespace {

constexpr LayoutNeed kBarNeeds[] = {
    {"HealthBar", UiPart::Slider, "the health bar"},
    {"LevelLabel", UiPart::Text, "the health bar's level caption"},
};

// One bar from the layout under `parent`: it never catches a press (the stick starts anywhere over it).
bool MakeBar(const LayoutFile& layout, engine::Transform* parent, HealthBarPool::Bar& out) {
    if (!layout.root || !parent) return false;
    engine::GameObject* root = LayoutBuilder::BuildNode(*layout.root, parent);
    if (!root) return false;
    BuiltLayout built(root, &layout.file);
    out.slider = built.Require<engine::ui::Slider>("HealthBar", "the health bar");
    // The slider kind makes its "Fill" child itself.
    if (engine::ui::Slider* s = out.slider.get(); s && s->fillRect()) out.fill = s->fillRect()->gameObject()->GetComponent<engine::ui::Image>();
    out.level = built.Require<engine::ui::Text>("LevelLabel", "the health bar's level caption");
    std::vector<engine::ui::Graphic*> graphics;
    root->GetComponentsInChildren(graphics, true);
    for (engine::ui::Graphic* g : graphics) g->setRaycastTarget(false);
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    group->setBlocksRaycasts(false);
    out.anchor = root->AddComponent<engine::ui::WorldAnchor>();
    // The slider alone decides success: an accepted bar may still have an empty fill or level.
    return static_cast<bool>(out.slider);
}

}  // namespace

LayoutNeeds WorldFxBuilder::Needs() { return {kBarNeeds, {}}; }

HealthBarPool* WorldFxBuilder::BuildHealthBars(const WorldFxDef& def, std::shared_ptr<const LayoutFile> layout) {
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas("WorldBars", kBarsSortingOrder);
    auto* pool = canvas->gameObject()->AddComponent<HealthBarPool>();
    pool->gradient = def.healthBarGradient;
    pool->levelFormat = def.levelText;
    pool->worldOffset = {0.0f, def.healthBarHeight, 0.0f};
    engine::Transform* parent = canvas->transform();
    // The callback outlives this call, so it shares ownership of the layout. The parent is a plain
    // pointer, valid only as long as the canvas lives.
    pool->makeBar = [layout, parent](HealthBarPool::Bar& out) { return layout && MakeBar(*layout, parent, out); };
    for (int32_t i = 0; i < def.healthBarPool; ++i) {
        HealthBarPool::Bar bar;
        // Each bar comes from the same layout, so a failure would repeat: stop at the first one.
        // The pool is returned even when it is empty.
        if (!pool->makeBar(bar)) break;
        pool->Add(std::move(bar));
    }
    return pool;
}

void WorldFxBuilder::AddBillboards() {
    std::vector<engine::ui::WorldText*> labels;
    engine::SceneManager::FindObjectsOfType(labels, true);
    for (engine::ui::WorldText* label : labels)
        if (!label->GetComponent<Billboard>()) label->gameObject()->AddComponent<Billboard>();
}

void WorldFxBuilder::AddSpinBob(engine::GameObject* go, const SpinBobDef& def, bool bob) {
    if (!go) return;
    if (def.spinSpeed > 0.0f && !go->GetComponent<SpinObj>()) {
        auto* spin = go->AddComponent<SpinObj>();
        spin->direction = engine::Vector3::up();
        spin->spinSpeed = def.spinSpeed;
    }
    // WaterBob subtracts its direction, so with down a positive sine lifts the object: height 0.2
    // at sine 1 puts it 0.2 above its start. Configure can follow AddComponent because OnEnable
    // reads none of these values.
    if (bob && def.bobHeight > 0.0f && !go->GetComponent<WaterBob>())
        go->AddComponent<WaterBob>()->Configure(def.bobHeight, engine::Vector3::down(), def.bobPeriod);
}

}  // namespace game
