#include "game/markers/OffscreenMarkersCameraScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/GUI.h"
#include "game/markers/MarkerSpread.h"
#include "game/markers/OffscreenMarker.h"
#include "game/ui/MenuManager.h"

namespace game {

using engine::Matrix4x4;
using engine::Vector2;
using engine::Vector3;
using engine::ui::GUI;

namespace {
struct Sizes {
    float icon, arrow, edge;
};
Sizes SizesFor(float height) {
    const float c = height / 28.0f;
    const float d = c * 0.25f;
    return {c, d, c * 0.5f + d};
}
// The icon centre's range on a W x H view. A view too small for the margins pins it at its centre
// line rather than flipping the range.
void Range(float width, float height, float edge, Vector2& min, Vector2& max) {
    min = {std::min(edge, width * 0.5f), std::min(edge, height * 0.5f)};
    max = {std::max(width - edge, width * 0.5f), std::max(height - edge, height * 0.5f)};
}
}  // namespace

OffscreenMarkersCameraScript::Placement OffscreenMarkersCameraScript::Place(float width, float height, Vector2 target) {
    const Sizes z = SizesFor(height);
    Vector2 min, max;
    Range(width, height, z.edge, min, max);
    return PlaceAt(width, height, target, {std::clamp(target.x, min.x, max.x), std::clamp(target.y, min.y, max.y)});
}

OffscreenMarkersCameraScript::Placement OffscreenMarkersCameraScript::PlaceAt(float, float height, Vector2 target,
                                                                              Vector2 iconCentre) {
    Placement p;
    const Sizes z = SizesFor(height);
    const float c = z.icon, d = z.arrow;
    p.iconSize = c;
    p.arrowSize = d;
    const float o = iconCentre.x, l = iconCentre.y;
    p.icon = {o - c * 0.5f, l - c * 0.5f, c, c};

    const float dx = target.x - o, dy = target.y - l;
    if (dx * dx + dy * dy <= 0.001f) return p;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float ux = length > 0.00001f ? dx / length : 0.0f;
    const float uy = length > 0.00001f ? dy / length : 0.0f;
    const float t = c * 0.5f + d * 0.5f;
    // The arrow's up (towards GUI -y) turns onto (ux, uy); its centre sits t from the icon's centre.
    Matrix4x4 r;
    r.m[0] = uy, r.m[1] = -ux, r.m[2] = 0, r.m[3] = 0;
    r.m[4] = -ux, r.m[5] = -uy, r.m[6] = 0, r.m[7] = 0;
    r.m[8] = 0, r.m[9] = 0, r.m[10] = 1, r.m[11] = 0;
    r.m[12] = o + t * ux, r.m[13] = l + t * uy, r.m[14] = 0, r.m[15] = 1;
    p.arrow = r * Matrix4x4::Translate({-d * 0.5f, -d * 0.5f, 0.0f});
    p.hasArrow = true;
    return p;
}

OffscreenMarkersCameraScript* OffscreenMarkersCameraScript::Instance() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        engine::Debug::LogWarning("OffscreenMarkersCameraScript: Couldn't find main camera.");
        return nullptr;
    }
    if (auto* script = cam->gameObject()->GetComponent<OffscreenMarkersCameraScript>()) return script;
    return cam->gameObject()->AddComponent<OffscreenMarkersCameraScript>();
}

void OffscreenMarkersCameraScript::Register(OffscreenMarker* om) {
    if (!om) return;
    for (const auto& listed : _trackedObjects)
        if (listed.get() == om) {
            engine::Debug::LogWarning("Pinward: The tracked objects list already contains " + om->ToString());
            return;
        }
    _trackedObjects.emplace_back(om);
}

void OffscreenMarkersCameraScript::Start() {
    if (subscribed_) return;
    subscribed_ = true;
    const size_t room = static_cast<size_t>(std::max<int32_t>(0, maxMarkersActive));
    placements_.reserve(room);
    drawnMarkers_.reserve(room);
    targets_.reserve(room);
    centres_.reserve(room);
    // Drawn again only once no full-screen interface is open (they overlap).
    MenuManager::onFullScreenUIStateChanged.Add(this, [this](bool) { showGUI_ = !MenuManager::IsFullScreenUIOpen(); });
    showGUI_ = !MenuManager::IsFullScreenUIOpen();
}

void OffscreenMarkersCameraScript::OnDestroy() {
    MenuManager::onFullScreenUIStateChanged.Remove(this);
    subscribed_ = false;
}

bool OffscreenMarkersCameraScript::InView(const OffscreenMarker& om, const engine::Camera& cam) {
    renderers_.clear();
    om.gameObject()->GetComponentsInChildren(renderers_);
    const engine::Frustum view = cam.frustum();
    for (const engine::Renderer* r : renderers_)
        if (r->enabled() && view.Intersects(r->bounds())) return true;
    return false;
}

void OffscreenMarkersCameraScript::OnGUI() {
    drawnCount_ = 0;
    placements_.clear();
    drawnMarkers_.clear();
    targets_.clear();
    centres_.clear();
    if (!showGUI_) return;
    const engine::Camera* cam = GetComponent<engine::Camera>();
    if (!cam) cam = engine::Camera::main();
    if (!cam) return;
    const engine::Rect px = cam->pixelRect();
    const float width = px.width, height = px.height;
    const Vector3 camPos = cam->transform()->position();
    const Vector3 forward = cam->transform()->forward();

    for (size_t i = _trackedObjects.size(); i-- > 0;) {
        OffscreenMarker* om = _trackedObjects[i].get();
        // Gone or switched off: dropped for good.
        if (!om || !om->gameObject()->activeInHierarchy()) {
            _trackedObjects.erase(_trackedObjects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (drawnCount_ >= maxMarkersActive || InView(*om, *cam)) continue;

        Vector3 pos = om->transform()->position();
        const float along = Vector3::Dot(pos - camPos, forward);
        if (along < 0.0f)
            pos = pos - forward * (2.0f * along);
        else if (along == 0.0f)
            pos = pos + forward * 0.00001f;
        const Vector3 s = cam->WorldToScreenPoint(pos);
        const Placement place = Place(width, height, {s.x, height - s.y});
        drawnMarkers_.push_back(om);
        targets_.push_back({s.x, height - s.y});
        centres_.push_back({place.icon.x + place.icon.width * 0.5f, place.icon.y + place.icon.height * 0.5f});
        ++drawnCount_;
    }
    if (drawnMarkers_.empty()) return;

    // Icons too close along the border make room for each other (a little air between them).
    const Sizes z = SizesFor(height);
    Vector2 min, max;
    Range(width, height, z.edge, min, max);
    MarkerSpread::Spread(centres_.data(), static_cast<int>(centres_.size()), min, max, z.icon * 1.15f);

    const int savedDepth = GUI::depth;
    GUI::depth = -10;
    for (size_t k = 0; k < drawnMarkers_.size(); ++k) {
        const OffscreenMarker* om = drawnMarkers_[k];
        const Placement& place = placements_.emplace_back(PlaceAt(width, height, targets_[k], centres_[k]));
        if (om->iconTex) GUI::DrawTexture(place.icon, om->iconTex.get());
        if (place.hasArrow && om->arrowTex) {
            const Matrix4x4 previous = GUI::matrix();
            GUI::setMatrix(place.arrow);
            GUI::DrawTexture({0.0f, 0.0f, place.arrowSize, place.arrowSize}, om->arrowTex.get(), om->arrowColor);
            GUI::setMatrix(previous);
        }
    }
    GUI::depth = savedDepth;
}

}  // namespace game
