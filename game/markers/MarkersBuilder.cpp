/*
 * Builds the two halves of the marker system. BuildCanvas makes the manager, its drawing area and
 * its pool of marker elements; MarkWorld then finds the objects worth marking and gives each a
 * tracer, which registers with that manager when enabled, so the canvas comes first. Shops and
 * pads keep their tracers on, while those of doors and platforms are handed to a
 * GuideMarkersController that switches them as the game goes on.
 */
#include "game/markers/MarkersBuilder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/GameSprites.h"
#include "game/markers/GuideMarkersController.h"
#include "game/markers/MarkersContent.h"
#include "game/markers/OffscreenMarkerGOTracer.h"
#include "game/markers/OffscreenMarkerUI.h"
#include "game/markers/OffscreenMarkersUIManager.h"
#include "game/ui/PurchaseEggZoneInteractableController.h"
#include "game/ui/UpgradeZoneInteractableController.h"
#include "game/ui/widgets/LayoutBuilder.h"
#include "game/world/EggPlatformController.h"
#include "game/world/SectionDoorController.h"

namespace game {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectTransform;

namespace {
// Tests the node itself, then its children depth first, stopping at the first match, so an element
// counts at whatever depth it sits.
bool HasElement(const LayoutNode& node, std::string_view name) {
    if (node.name == name) return true;
    for (const LayoutNode& child : node.children)
        if (HasElement(child, name)) return true;
    return false;
}
}  // namespace

engine::Prefab MarkersBuilder::MarkerTemplate(const LayoutFile& layout) {
    engine::Prefab prefab;
    prefab.name = "OffscreenMarker";
    const LayoutNode* part = layout.Part("marker");
    // Without the part, the prefab goes back with a name but no build function, so the caller gets
    // a value rather than a failure.
    if (!part) {
        engine::Debug::LogWarning("ui/markers.json: parts.marker is missing; no offscreen markers");
        return prefab;
    }
    for (const char* name : {"Icon", "Arrow"})
        if (!HasElement(*part, name))
            engine::Debug::LogWarning(std::string("ui/markers.json: parts.marker has no ") + name + "; markers show none");
    // The build function runs long after this call, once per element, so it shares a copy of the
    // node instead of pointing into the caller's layout.
    auto node = std::make_shared<const LayoutNode>(*part);
    prefab.makeTransform = [] { return std::make_unique<RectTransform>(); };
    prefab.build = [node](GameObject& root) {
        if (RectTransform* rect = engine::ui::RectOf(&root)) rect->Place({0.5f, 0.5f}, {0.0f, 0.0f});
        const BuiltLayout built(LayoutBuilder::BuildNode(*node, root.transform()), nullptr);
        auto* ui = root.AddComponent<OffscreenMarkerUI>();
        // The setters look up the matching rectangles themselves, so the images can be bound after
        // the component is added. A missing element leaves its image unset.
        if (GameObject* icon = built.Find("Icon")) ui->setIconImage(icon->GetComponent<Image>());
        if (GameObject* arrow = built.Find("ArrowPivot/Arrow")) ui->setArrowImage(arrow->GetComponent<Image>());
    };
    return prefab;
}

OffscreenMarkersUIManager* MarkersBuilder::BuildCanvas(const MarkersDef& def, const LayoutFile& layout) {
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas("OffscreenMarkersCanvas", kCanvasSortingOrder);
    // The manager stands beside its canvas, not on it: hiding the canvas must not stop the manager.
    auto* manager = GameObject::Create("OffscreenMarkersUIManager")->AddComponent<OffscreenMarkersUIManager>();
    manager->maxMarkers = def.maxMarkers;
    manager->setCanvas(canvas);
    // Markers keep to the layout's area: the HUD's bars along the top and bottom stay uncovered.
    const BuiltLayout area = LayoutBuilder::Build(layout, canvas->transform());
    if (GameObject* root = area.root()) manager->setCanvasRect(engine::ui::RectOf(root));
    manager->setMarkerTemplate(MarkerTemplate(layout));
    // Prewarm comes last because the elements it makes need the template set just above.
    manager->Prewarm(def.poolSize);
    return manager;
}

namespace {
// The tier counts only for the TierEgg name; any other name is looked up as an ordinary sprite.
engine::ui::SpritePtr Sprite(const std::string& name, int tier) {
    if (name == MarkersDef::kTierEgg) return GameSprites::Egg(tier);
    return LayoutReader::FindSprite(name);
}

// Doors and pads pass tier 0, which has no effect as long as their kind uses neither TierEgg nor
// tierColour.
OffscreenMarkerGOTracer* Trace(GameObject* target, const MarkerKindDef& kind, int tier) {
    auto* tracer = target->AddComponent<OffscreenMarkerGOTracer>();
    tracer->_iconSprite = Sprite(kind.icon, tier);
    tracer->_arrowSprite = Sprite(kind.arrow, tier);
    tracer->_arrowColor = kind.tierColour ? GameSprites::TierColor(tier) : kind.arrowColour;
    return tracer;
}
}  // namespace

// Needs the shops, pads, doors and platforms to exist already, as it searches the scene just once.
// Each call adds fresh tracers and another controller, so a second call would mark everything
// twice.
void MarkersBuilder::MarkWorld(const MarkersDef& def) {
    std::vector<PurchaseEggZoneInteractableController*> eggShops;
    engine::SceneManager::FindObjectsOfType(eggShops, true);
    for (PurchaseEggZoneInteractableController* shop : eggShops)
        Trace(shop->gameObject(), def.eggShop, static_cast<int>(shop->eggZoneTier));

    std::vector<UpgradeZoneInteractableController*> pads;
    engine::SceneManager::FindObjectsOfType(pads, true);
    for (UpgradeZoneInteractableController* pad : pads)
        Trace(pad->gameObject(), pad->upgradeType == UpgradeType::Magnet ? def.upgradeMagnet : def.upgradeDamage, 0);

    auto* guide = GameObject::Create("GuideMarkers")->AddComponent<GuideMarkersController>();
    std::vector<SectionDoorController*> doors;
    engine::SceneManager::FindObjectsOfType(doors, true);
    // Sections follow one another along z, so their doors do too.
    std::sort(doors.begin(), doors.end(), [](const SectionDoorController* a, const SectionDoorController* b) {
        return a->transform()->position().z < b->transform()->position().z;
    });
    // The controller looks for the first closed door in the order of these calls, so the sort must
    // come before them: doors found at z 40, 10 and 25 are added as 10, 25, 40.
    for (SectionDoorController* door : doors) guide->AddDoor(door, Trace(door->gameObject(), def.door, 0));

    std::vector<EggPlatformController*> platforms;
    engine::SceneManager::FindObjectsOfType(platforms, true);
    for (EggPlatformController* platform : platforms) {
        const int tier = static_cast<int>(platform->platformType);
        // The last argument is true only for TierEgg, so a fixed sprite chosen by the designers is
        // not replaced by an egg when the platform becomes ready.
        guide->AddPlatform(platform, Trace(platform->gameObject(), def.rewardPlatform, tier),
                           def.rewardPlatform.icon == MarkersDef::kTierEgg);
    }
}

}  // namespace game
