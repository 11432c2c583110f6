// Image: draws a sprite (or a plain colour when it has none) in its element's rectangle — stretched,
// 9-sliced, or partly filled for timers and progress bars.
#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left/Right; Vertical: Bottom/Top; Radial360: where the sweep starts (clockwise).
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

class Image : public Graphic {
public:
    const SpritePtr& sprite() const { return sprite_; }
    // A sprite with a 9-slice border switches the type to Sliced (set the type afterwards to override).
    void setSprite(SpritePtr s);
    ImageType type() const { return type_; }
    void setType(ImageType t) { type_ = t; QuadsChanged(); }

    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; QuadsChanged(); }
    // Horizontal/Vertical: 0 starts at the left/bottom, 1 at the right/top. Radial360: 0 bottom,
    // 1 right, 2 top (the default), 3 left.
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int o) { fillOrigin_ = o; QuadsChanged(); }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool v) { fillClockwise_ = v; QuadsChanged(); }
    // 0..1 of the image shown (Filled type). Setting it on another type makes the image Filled.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f);

    // Simple type: keeps the sprite's aspect, centred in the rectangle.
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool v) { preserveAspect_ = v; QuadsChanged(); }
    // Sliced type: more pixels per unit make the border smaller (2 halves the corners).
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void setPixelsPerUnitMultiplier(float m) {
        ppuMultiplier_ = m > 0.01f ? m : 0.01f;
        QuadsChanged();
    }
    // Sizes the element to the sprite's content at its pixels-per-unit.
    void SetNativeSize();

    void Populate(DrawList2D& list, const DrawContext& ctx) override;

protected:
    bool keepsQuads() const override { return true; }

private:
    void DrawSimple(DrawList2D& list, const DrawContext& ctx, const Matrix4x4& m, Rect r, Color c);
    void DrawSliced(DrawList2D& list, const DrawContext& ctx, const Matrix4x4& m, Rect r, Color c);
    void DrawFilled(DrawList2D& list, const DrawContext& ctx, const Matrix4x4& m, Rect r, Color c);

    SpritePtr sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 2;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
    float ppuMultiplier_ = 1.0f;
};

}  // namespace engine::ui
