#include "game/markers/OffscreenMarkersCameraScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/GUI.h"
#include "game/markers/OffscreenMarker.h"
#include "game/ui/MenuManager.h"

namespace game {

using engine::Matrix4x4;
using engine::Vector2;
using engine::Vector3;
using engine::ui::GUI;

OffscreenMarkersCameraScript::Placement OffscreenMarkersCameraScript::Place(float width, float height, Vector2 target) {
    Placement p;
    const float c = height / 28.0f;
    const float d = c * 0.25f;
    p.iconSize = c;
    p.arrowSize = d;
    const float edge = c * 0.5f + d;
    // A view too small for the margins pins the icon at its centre line rather than flipping the range.
    const float o = std::clamp(target.x, std::min(edge, width * 0.5f), std::max(width - edge, width * 0.5f));
    const float l = std::clamp(target.y, std::min(edge, height * 0.5f), std::max(height - edge, height * 0.5f));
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
    if (!showGUI_) return;
    const engine::Camera* cam = GetComponent<engine::Camera>();
    if (!cam) cam = engine::Camera::main();
    if (!cam) return;
    const engine::Rect px = cam->pixelRect();
    const float width = px.width, height = px.height;
    const Vector3 camPos = cam->transform()->position();
    const Vector3 forward = cam->transform()->forward();
    const int savedDepth = GUI::depth;
    GUI::depth = -10;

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
        if (om->iconTex) GUI::DrawTexture(place.icon, om->iconTex.get());
        if (place.hasArrow && om->arrowTex) {
            const Matrix4x4 previous = GUI::matrix();
            GUI::setMatrix(place.arrow);
            GUI::DrawTexture({0.0f, 0.0f, place.arrowSize, place.arrowSize}, om->arrowTex.get(), om->arrowColor);
            GUI::setMatrix(previous);
        }
        ++drawnCount_;
    }
    GUI::depth = savedDepth;
}

}  // namespace game
