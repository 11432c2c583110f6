// ScrollRect: a viewport that shows part of a larger content rectangle, moved by dragging (with
// inertia after release and an elastic pull back at the ends) and by the mouse wheel. The viewport
// clips what it draws and what can be pressed (it gets a RectMask2D).
#pragma once
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Elastic, Clamped, Unrestricted };

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* c) { content_ = c; }
    // The clipping rectangle (default: the ScrollRect's own object).
    RectTransform* viewport() const;
    void setViewport(RectTransform* v);
    bool horizontal() const { return horizontal_; }
    bool vertical() const { return vertical_; }
    void setAxes(bool horizontal, bool vertical) { horizontal_ = horizontal; vertical_ = vertical; }
    MovementType movementType() const { return movement_; }
    void setMovementType(MovementType m) { movement_ = m; }
    bool inertia() const { return inertia_; }
    void setInertia(bool v) { inertia_ = v; }
    // Fraction of the velocity kept after one second.
    float decelerationRate() const { return deceleration_; }
    void setDecelerationRate(float r) { deceleration_ = r; }
    // Canvas units moved per wheel step.
    float scrollSensitivity() const { return sensitivity_; }
    void setScrollSensitivity(float s) { sensitivity_ = s; }

    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    // 0..1 along each axis: (0, 1) shows the content's top-left, (0, 0) its bottom.
    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }

    void Awake() override;
    void LateUpdate() override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

private:
    // How far the content lies past the viewport's edges (canvas units, zero when inside).
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 p);

    Ref<RectTransform> content_, viewport_;
    bool horizontal_ = false, vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    float elasticity_ = 0.1f;
    float sensitivity_ = 60.0f;
    bool dragging_ = false;
    Vector2 velocity_{};
    Vector2 dragStartPointer_{}, dragStartContent_{};
    Vector2 prevContentPos_{};
};

}  // namespace engine::ui
