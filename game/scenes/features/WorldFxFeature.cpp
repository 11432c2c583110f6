// World effects: the health bars over struck crystals (content/worldfx.json, bars laid out in
// content/ui/healthbar.json), billboards on every 3D label, and eggs and shop emblems that spin and
// bob. Its connect step runs after every build, so it finds every label, egg and zone in place.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldAnchor.h"
#include "game/content/ContentDefs.h"
#include "game/content/ContentNode.h"
#include "game/effects/HealthBarController.h"
#include "game/effects/HealthBarPool.h"
#include "game/effects/WorldFxBuilder.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/ui/BaseInteractableController.h"
#include "game/world/EggPlatformController.h"
#include "game/world/LootableController.h"

namespace game {

namespace {

void Load(const ContentNode& file, ContentDefs& out) { out.Set(WorldFxContent::Read(file)); }

// Takes the styles from `out`, so they have to be stored there before the health bar layout is
// checked.
void LoadLayout(const ContentOpener& open, ContentDefs& out) {
    LayoutReader::Check(open.Open("ui/healthbar"), out.Get<LayoutStyles>(), WorldFxBuilder::Needs());
}

// Reads the layout once and hands it over as a shared constant, so the builder's side can keep it
// after this function returns.
void Build(SceneContext& ctx) {
    auto layout = std::make_shared<const LayoutFile>(LayoutReader::Read("healthbar", ctx.content->Get<LayoutStyles>()));
    WorldFxBuilder::BuildHealthBars(ctx.content->Get<WorldFxDef>(), std::move(layout));
}

// Works by searching the scene rather than by lists handed over from the builds, so an object
// created after this step gets no billboard or spin from it.
void Connect(SceneContext& ctx) {
    const WorldFxDef& def = ctx.content->Get<WorldFxDef>();
    WorldFxBuilder::AddBillboards();

    // First gathers the eggs that platforms hold, because the search below returns platform eggs
    // and scattered eggs alike. A platform without an egg adds nothing.
    std::vector<EggPlatformController*> platforms;
    engine::SceneManager::FindObjectsOfType(platforms, true);
    std::vector<const LootableController*> onPlatform;
    for (const EggPlatformController* p : platforms)
        if (const LootableController* egg = p->lootableController.get()) onPlatform.push_back(egg);
    std::vector<LootableController*> eggs;
    engine::SceneManager::FindObjectsOfType(eggs, true);
    for (const LootableController* egg : eggs) {
        // Only the platform's egg bobs: a scattered egg is moved to its spot after the build.
        const bool bob = std::find(onPlatform.begin(), onPlatform.end(), egg) != onPlatform.end();
        // Each tier's model gets its own spin, so the egg turns whichever of them is shown. The
        // bob flag is the same for all models of one egg.
        for (const engine::Ref<engine::GameObject>& model : egg->eggTierObjects) WorldFxBuilder::AddSpinBob(model.get(), def.eggs, bob);
    }

    // Both emblem paths are tried on each zone, and a path that is not found is skipped. Shop
    // emblems always bob, as the zones are not moved to a spot later the way scattered eggs are.
    std::vector<BaseInteractableController*> zones;
    engine::SceneManager::FindObjectsOfType(zones, true);
    for (const BaseInteractableController* z : zones)
        for (const char* emblem : {"Content/Egg", "Content/Gem"})
            if (engine::Transform* t = z->transform()->Find(emblem)) WorldFxBuilder::AddSpinBob(t->gameObject(), def.shopEmblems, true);
}

void Dump(nlohmann::json& out) {
    // Without a pool `healthBars` is null; with an idle pool it is an object whose `shown` list is
    // empty.
    const HealthBarPool* pool = engine::SceneManager::FindObjectOfType<HealthBarPool>();
    if (!pool) {
        out["healthBars"] = nullptr;
        return;
    }
    nlohmann::json shown = nlohmann::json::array();
    for (const HealthBarPool::Bar& b : pool->bars()) {
        const engine::ui::Slider* slider = b.slider.get();
        const HealthBarController* user = b.user.get();
        // A bar is listed only while it has a slider, a user and an active object. With eight bars
        // and two in use, `pool` reads 8 and `shown` has two entries.
        if (!slider || !user || !slider->gameObject()->activeInHierarchy()) continue;
        const engine::ui::WorldAnchor* anchor = b.anchor.get();
        // A bar without an anchor gets a default point and `onScreen` false, so x and y mean
        // something only when an anchor exists.
        const engine::Vector2 at = anchor ? anchor->screenPosition() : engine::Vector2{};
        // The target is the name of the object that carries the HealthBarController, not the bar's
        // own name.
        shown.push_back({{"target", user->gameObject()->name()},
                         {"value", slider->value()},
                         {"level", b.level ? b.level->text() : std::string()},
                         {"onScreen", anchor && anchor->onScreen()},
                         {"x", at.x},
                         {"y", at.y}});
    }
    out["healthBars"] = {{"pool", pool->bars().size()}, {"shown", std::move(shown)}};
}

}  // namespace

const Feature& WorldFxFeature() {
    static const Feature f{.name = "worldfx",
                           .contentFile = "worldfx",
                           .load = &Load,
                           .loadMore = &LoadLayout,
                           .build = &Build,
                           .connect = &Connect,
                           .dump = &Dump};
    return f;
}

}  // namespace game
