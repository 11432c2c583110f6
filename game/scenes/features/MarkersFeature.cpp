// Markers: the canvas markers that point at off-screen shops, upgrade pads, the ready reward platform
// and the next closed door (content/markers.json; the element's look in content/ui/markers.json).
// `markers` in the dump: one entry per tracked target {target, x, y, visible}, x and y the marker's
// centre in screen pixels of the current window (origin bottom-left, y up).
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ContentDefs.h"
#include "game/content/ContentNode.h"
#include "game/markers/MarkersBuilder.h"
#include "game/markers/MarkersContent.h"
#include "game/markers/OffscreenMarkerUI.h"
#include "game/markers/OffscreenMarkersUIManager.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/ui/widgets/LayoutReader.h"

namespace game {

namespace {

engine::Ref<OffscreenMarkersUIManager> g_markers;

// What MarkerTemplate binds to; keep the two in step.
constexpr LayoutNeed kMarkerNeeds[] = {
    {"MarkerArea", UiPart::Any, "the area the markers keep to"},
};

void Load(const ContentNode& file, ContentDefs& out) { out.Set(MarkersContent::Read(file)); }

void LoadLayout(const ContentOpener& open, ContentDefs& out) {
    LayoutReader::Check(open.Open("ui/markers"), out.Get<LayoutStyles>(), {kMarkerNeeds, {}});
}

void Build(SceneContext& ctx) {
    const LayoutFile layout = LayoutReader::Read("markers", ctx.content->Get<LayoutStyles>());
    g_markers.reset(MarkersBuilder::BuildCanvas(ctx.content->Get<MarkersDef>(), layout));
}

void Connect(SceneContext& ctx) { MarkersBuilder::MarkWorld(ctx.content->Get<MarkersDef>()); }

void Dump(nlohmann::json& out) {
    nlohmann::json list = nlohmann::json::array();
    if (const OffscreenMarkersUIManager* m = g_markers.get())
        for (const auto& tracked : m->trackedMarkers()) {
            const engine::Transform* target = tracked.target.get();
            const OffscreenMarkerUI* marker = tracked.marker.get();
            const engine::ui::RectTransform* rect = marker ? marker->mainRect() : nullptr;
            const engine::Vector2 at = rect ? rect->screenRect().center() : engine::Vector2{};
            list.push_back({{"target", target ? target->gameObject()->name() : std::string()},
                            {"x", at.x},
                            {"y", at.y},
                            {"visible", marker && marker->gameObject()->activeInHierarchy()}});
        }
    out["markers"] = std::move(list);
}

}  // namespace

const Feature& MarkersFeature() {
    static const Feature f{.name = "markers", .contentFile = "markers", .load = &Load, .loadMore = &LoadLayout,
                           .build = &Build, .connect = &Connect, .dump = &Dump};
    return f;
}

}  // namespace game
