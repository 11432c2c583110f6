// OffscreenMarkerUI: one canvas marker element — an icon pinned to the inner border of the canvas on
// the side where its target lies, and an arrow pivot turned towards the target. Pooled and reused by
// OffscreenMarkersUIManager; free while it marks nothing.
//
// Units: placement works in canvas units throughout. The target's projected screen point is turned
// into canvas units through the canvas rectangle's own pixel size, so the marker sits on the same
// border at every window size (540x960 and 1080x1920 are both 1080x1920 units; 1080x2400 is 1080x2400).
//
// Wiring: setIconImage, setArrowImage (the arrow's parent is the pivot that turns), setMainRect
// (anchored at the canvas centre). Unset rectangles are taken from the element itself when it wakes.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace game {

class OffscreenMarkerUI : public engine::Component {
public:
    // Fixed extra margin kept from the canvas border, in canvas units.
    static constexpr float iconOffset = 50.0f;

    void setIconImage(engine::ui::Image* image);
    void setArrowImage(engine::ui::Image* image);
    void setMainRect(engine::ui::RectTransform* rect);

    // Gives the icon image the sprite; the image shows only with a sprite.
    void SetIcon(engine::ui::SpritePtr icon);
    // Likewise for the arrow, tinted `color`.
    void SetArrow(engine::ui::SpritePtr arrow, engine::Color color);

    // Places the element on the inner border towards `worldPosition` as `cam` sees it, and turns the
    // arrow pivot so an arrow drawn pointing up points at it. A point behind the camera is mirrored
    // through the screen centre first (the projection shows it on the opposite side). Returns false,
    // and places nothing, when there is no direction to show: the target projects exactly onto the
    // canvas centre (straight ahead or straight behind); the caller hides the element then.
    bool UpdatePositionAndRotation(const engine::Camera& cam, const engine::ui::RectTransform& canvasRect,
                                   engine::Vector3 worldPosition);

    bool IsMarking() const;
    void SetCurrentTarget(engine::Transform* target);
    engine::Transform* currentMarkedTarget() const;

    // ---- reading (tests, dump) -------------------------------------------------------------------
    engine::ui::Image* iconImage() const;
    engine::ui::Image* arrowImage() const;
    engine::ui::RectTransform* mainRect() const;
    engine::ui::RectTransform* arrowRect() const;
    float iconWidth() const { return iconWidth_; }
    float iconHeight() const { return iconHeight_; }
    engine::Vector2 screenCenter() const { return screenCenter_; }
    // Half the size of the inner rectangle whose border the element's centre keeps to (centred on
    // the canvas rectangle; as of the last placement).
    engine::Vector2 borderHalfSize() const { return {screenCenter_.x - iconWidth_, screenCenter_.y - iconHeight_}; }
    // The room one element needs along the border so that two side by side do not overlap.
    float spreadSize() const;

protected:
    void Awake() override;

private:
    void TakeMissingRects();

    engine::Ref<engine::ui::Image> iconImage_, arrowImage_;
    engine::Ref<engine::ui::RectTransform> mainRect_, iconRect_, arrowRect_;
    engine::Ref<engine::Transform> currentMarkedTarget_;
    float iconWidth_ = iconOffset, iconHeight_ = 2.0f * iconOffset;
    float screenWidth_ = 0.0f, screenHeight_ = 0.0f;
    engine::Vector2 screenCenter_{};
    engine::Color arrowColor_ = engine::Color::white();
};

}  // namespace game
