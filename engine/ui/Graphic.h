// Graphic: the base of everything a canvas draws (Image, Text, the joystick). A graphic draws its
// element's rectangle into the interface draw list and is a raycast target unless told otherwise.
//
// Drawing happens during the render phase, parent before children, in sibling order. The canvas
// passes a DrawContext carrying what ancestors add: CanvasGroup alpha, a pressed button's scale and
// tint, and the clip of enclosing masks.
//
// Kept quads: a graphic whose drawing depends only on its own settings, its rectangle, its world
// matrix and the context (Image, Text: keepsQuads) keeps the quads it made and hands the same ones
// to the next frame until one of those changes, so a still interface costs a copy, not a re-shape.
// Such a graphic calls QuadsChanged from every setter that changes its look.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Canvas;

// A 2D affine map (screen pixels to screen pixels): p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Scale about a point, applied after this map.
    Affine2D ThenScaleAbout(Vector2 pivot, float s) const {
        Affine2D r;
        r.a = a * s; r.b = b * s; r.c = c * s; r.d = d * s;
        r.tx = (tx - pivot.x) * s + pivot.x;
        r.ty = (ty - pivot.y) * s + pivot.y;
        return r;
    }
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

struct DrawContext {
    float alpha = 1.0f;        // product of CanvasGroup alphas
    float brightness = 1.0f;   // pressed and disabled looks darken the subtree
    float saturation = 1.0f;   // disabled controls fade towards grey
    Affine2D post;             // extra screen transform (a pressed button shrinks its subtree)
    float scaleFactor = 1.0f;  // screen pixels per canvas unit
    // A panel transition's pop: when the walk reaches `popTarget`, its subtree is scaled by
    // `popScale` about its centre.
    const RectTransform* popTarget = nullptr;
    float popScale = 1.0f;
    // Drawing a closed panel on its way out: activity is read from the objects' own flags.
    bool ghost = false;
    // Applies the context's alpha, brightness and saturation to a colour.
    Color Tint(Color c) const;
    Vector2 ToScreen(const Matrix4x4& world, Vector2 local) const {
        Vector3 w = world.MultiplyPoint3x4(Vector3{local.x, local.y, 0.0f});
        return post.Apply({w.x, w.y});
    }
};

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; QuadsChanged(); }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; QuadsChanged(); }
    // Raycast targets receive pointer presses and block them from what is below (and from the joystick).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool v) { raycastTarget_ = v; }

    RectTransform* rectTransform() const { return RectOf(gameObject()); }
    // The root canvas this graphic belongs to (null when not under a canvas).
    Canvas* canvas() const;

    // Adds this graphic's triangles.
    virtual void Populate(DrawList2D& list, const DrawContext& ctx) = 0;
    // What the canvas calls: Populate, or the kept quads while they are still right. `rect` is the
    // element's rectangle (RectTransform::rect) as the canvas walk computed it.
    void Draw(DrawList2D& list, const DrawContext& ctx, const Rect& rect);
    // Whether a screen point hits this graphic (default: inside its rectangle).
    virtual bool Raycast(Vector2 screenPoint) const;

    // Drops every graphic's kept quads (the fonts or the shared sprite table were replaced).
    static void InvalidateAllQuads();
    // Moves on with each InvalidateAllQuads: other kept glyph quads compare it too.
    static uint32_t quadEpoch();

protected:
    virtual bool keepsQuads() const { return false; }
    void QuadsChanged() { ++quadsVersion_; }

    Color color_ = Color::white();
    bool raycastTarget_ = true;

private:
    // Everything besides the graphic's own settings that its quads depend on. Only 4-byte members,
    // so two keys compare as bytes.
    struct QuadKey {
        Matrix4x4 world;
        Rect rect;
        float alpha, brightness, saturation;
        Affine2D post;
        float scaleFactor;
        uint32_t version, epoch, countOnly;
    };
    DrawList2D quads_;
    QuadKey quadKey_{};
    bool quadsKept_ = false;
    uint32_t quadsVersion_ = 0;
};

}  // namespace engine::ui
