/*
 * Places one marker on the border of an inset rectangle, in the direction of its target, and turns
 * its arrow the same way. The image setters derive the rectangles and insets that
 * UpdatePositionAndRotation relies on, so the images are bound before the marker is placed. Each
 * placement projects the target, takes its direction from the canvas centre and stretches that
 * direction to the border.
 */
#include "game/markers/OffscreenMarkerUI.h"

#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

using engine::Vector2;
using engine::ui::RectTransform;

void OffscreenMarkerUI::Awake() {
    screenWidth_ = static_cast<float>(engine::Screen::width());
    screenHeight_ = static_cast<float>(engine::Screen::height());
    TakeMissingRects();
}

// Fills only the empty references, so a main rectangle set by hand is kept. The image setters
// clear their rectangle first, which makes this derive it again from the new image.
void OffscreenMarkerUI::TakeMissingRects() {
    if (!mainRect_) mainRect_.reset(engine::ui::RectOf(gameObject()));
    if (!iconRect_)
        if (engine::ui::Image* icon = iconImage_.get()) {
            iconRect_.reset(engine::ui::RectOf(icon->gameObject()));
            if (const RectTransform* r = iconRect_.get()) {
                const Vector2 size = r->size();
                // These are insets from the canvas edges: a 64 by 64 icon with an offset of 10
                // gives 74 across and 84 up.
                iconWidth_ = size.x + iconOffset;
                iconHeight_ = size.y + 2.0f * iconOffset;
            }
        }
    if (!arrowRect_)
        if (engine::ui::Image* arrow = arrowImage_.get())
            if (engine::Transform* pivot = arrow->transform()->parent())
                arrowRect_.reset(engine::ui::RectOf(pivot->gameObject()));
}

void OffscreenMarkerUI::setIconImage(engine::ui::Image* image) {
    iconImage_.reset(image);
    iconRect_.reset();
    TakeMissingRects();
}

void OffscreenMarkerUI::setArrowImage(engine::ui::Image* image) {
    arrowImage_.reset(image);
    arrowRect_.reset();
    TakeMissingRects();
}

void OffscreenMarkerUI::setMainRect(RectTransform* rect) { mainRect_.reset(rect); }

void OffscreenMarkerUI::SetIcon(engine::ui::SpritePtr icon) {
    engine::ui::Image* image = iconImage_.get();
    if (!image) return;
    // Tested before the move below, which may leave the pointer empty.
    image->setEnabled(icon != nullptr);
    image->setSprite(std::move(icon));
}

void OffscreenMarkerUI::SetArrow(engine::ui::SpritePtr arrow, engine::Color color) {
    arrowColor_ = color;
    engine::ui::Image* image = arrowImage_.get();
    if (!image) return;
    image->setEnabled(arrow != nullptr);
    image->setSprite(std::move(arrow));
    image->setColor(color);
}

bool OffscreenMarkerUI::UpdatePositionAndRotation(const engine::Camera& cam, const RectTransform& canvasRect,
                                                  engine::Vector3 worldPosition) {
    RectTransform* main = mainRect_.get();
    if (!main) return false;
    const Vector2 size = canvasRect.size();
    screenCenter_ = {size.x * 0.5f, size.y * 0.5f};
    // The canvas covers the screen; its pixel rectangle over its size in units is the scale between
    // the projection's pixels and the placement's units.
    const engine::Rect px = canvasRect.screenRect();
    if (px.width <= 0.0f || px.height <= 0.0f) return false;
    // The width alone sets the scale for both axes: 960 units over 1920 pixels is 0.5, so a target
    // 400 pixels right of the centre is 200 units away.
    const float unitsPerPixel = size.x / px.width;

    const engine::Vector3 s = cam.WorldToScreenPoint(worldPosition);
    const Vector2 centrePx = px.center();
    Vector2 d{(s.x - centrePx.x) * unitsPerPixel, (s.y - centrePx.y) * unitsPerPixel};
    // Behind the camera the projection lands on the opposite side of the centre: mirror it back.
    if (s.z < 0.0f) d = Vector2{-d.x, -d.y};
    const float length = d.magnitude();
    // A target at the very centre has no direction. The negated comparison also turns away NaN,
    // and on false the marker stays where it was.
    if (!(length > 1e-5f) || !std::isfinite(length)) return false;
    const Vector2 u{d.x / length, d.y / length};

    // Distance from the centre to the inner rectangle's border along u; a zero component leaves the
    // other to decide.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float kx = u.x != 0.0f ? (screenCenter_.x - iconWidth_) / std::fabs(u.x) : kInf;
    const float ky = u.y != 0.0f ? (screenCenter_.y - iconHeight_) / std::fabs(u.y) : kInf;
    // The nearer border wins. With a half size of 500 by 300, insets of 50 and u = (0.8, 0.6), kx
    // is 562.5 and ky about 416.7, so the marker lands near (333, 250), on the top border.
    const float k = std::fmin(kx, ky);
    main->setAnchoredPosition({u.x * k, u.y * k});
    // The arrow points up when unturned, hence the 90 degrees taken off: a target to the right has
    // angle 0 and turns it by -90, one straight above leaves it at 0.
    if (RectTransform* pivot = arrowRect_.get())
        pivot->setLocalEulerAngles({0.0f, 0.0f, std::atan2(u.y, u.x) * engine::Mathf::Rad2Deg - 90.0f});
    return true;
}

float OffscreenMarkerUI::spreadSize() const {
    if (const RectTransform* main = mainRect_.get()) {
        const Vector2 size = main->size();
        if (size.x > 0.0f || size.y > 0.0f) return std::fmax(size.x, size.y);
    }
    // Takes the offsets back out to get the bare icon size: from the insets 74 and 84 with an
    // offset of 10, both sides come to 64.
    return std::fmax(iconWidth_ - iconOffset, iconHeight_ - 2.0f * iconOffset);
}

// The target reference is the only record of whether a marker is in use, so setting a null target
// frees it.
bool OffscreenMarkerUI::IsMarking() const { return currentMarkedTarget_.get() != nullptr; }
void OffscreenMarkerUI::SetCurrentTarget(engine::Transform* target) { currentMarkedTarget_.reset(target); }
engine::Transform* OffscreenMarkerUI::currentMarkedTarget() const { return currentMarkedTarget_.get(); }
engine::ui::Image* OffscreenMarkerUI::iconImage() const { return iconImage_.get(); }
engine::ui::Image* OffscreenMarkerUI::arrowImage() const { return arrowImage_.get(); }
RectTransform* OffscreenMarkerUI::mainRect() const { return mainRect_.get(); }
RectTransform* OffscreenMarkerUI::arrowRect() const { return arrowRect_.get(); }

}  // namespace game
