// SpritePainter: paints a picture for the interface in code, into a premultiplied float buffer
// (y up, pixel centres at +0.5), from signed distance functions: negative inside, in pixels, so
// coverage = clamp(0.5 - d). The paint:: helpers build and combine such shapes and shadings.
//
// Index
//   Shapes     SdCircle, SdRoundBox, SdRoundBox2, SdSegment, SdPolygon, SdArc, Implicit (from any f <= 0)
//   Combining  Union, Subtract, Intersect, Grow (outwards by r), Offset, Stroke (an outline of width 2h)
//   Shading    Solid, VGradient; colour helpers Mul, Mix, WithA; the house shadow and outline colours
//   Painting   SpritePainter::Fill, Shadow (soft, blurred), FillClipped, Blend (one pixel)
//   Result     SpriteCell: a painted picture with its 9-slice border, padding and pixels per unit,
//              ready for a SpriteAtlas
#pragma once
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

namespace paint {

using Sdf = std::function<float(Vector2)>;
using Shade = std::function<Color(Vector2)>;

float Clamp01(float v);
// Hermite step from 0 at e0 to 1 at e1.
float Smooth(float e0, float e1, float x);

float SdCircle(Vector2 p, Vector2 c, float r);
float SdRoundBox(Vector2 p, Vector2 c, Vector2 half, float r);
// Rounded box whose top and bottom corners have their own radius.
float SdRoundBox2(Vector2 p, Vector2 c, Vector2 half, float rTop, float rBottom);
float SdSegment(Vector2 p, Vector2 a, Vector2 b, float r);
float SdPolygon(Vector2 p, const std::vector<Vector2>& v);
// An arc of a ring: centre, radius, stroke half-width, direction (radians) and half aperture.
float SdArc(Vector2 p, Vector2 c, float r, float halfWidth, float dirRad, float aperture);
// Distance of an implicit shape f <= 0 estimated from its gradient (good near the edge).
Sdf Implicit(std::function<float(Vector2)> f);

Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Grow(Sdf a, float r);
Sdf Offset(Sdf a, Vector2 o);
Sdf Stroke(Sdf a, float halfWidth);

Shade Solid(Color c);
Shade VGradient(float y0, Color bottom, float y1, Color top);

inline Color Mul(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
inline Color WithA(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Drop shadows and outlines of every picture share these, so the set reads as one style.
inline const Color kShadow{0.05f, 0.06f, 0.16f, 1.0f};
inline const Color kOutline = Color::Hex(0x2B2140);

}  // namespace paint

class SpritePainter {
public:
    int w, h;
    std::vector<float> px;  // premultiplied RGBA
    SpritePainter(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_ * 4, 0.0f) {}

    void Blend(int x, int y, Color c, float cover) {
        float a = c.a * cover;
        if (a <= 0) return;
        float* d = &px[(static_cast<size_t>(y) * w + x) * 4];
        d[0] = c.r * a + d[0] * (1 - a);
        d[1] = c.g * a + d[1] * (1 - a);
        d[2] = c.b * a + d[2] * (1 - a);
        d[3] = a + d[3] * (1 - a);
    }
    void Fill(const paint::Sdf& sdf, const paint::Shade& shade) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Vector2 p{x + 0.5f, y + 0.5f};
                float cover = paint::Clamp01(0.5f - sdf(p));
                if (cover > 0) Blend(x, y, shade(p), cover);
            }
    }
    void Fill(const paint::Sdf& sdf, Color c) { Fill(sdf, paint::Solid(c)); }
    // Soft shadow of a shape: full strength deep inside, fading over `blur` pixels around the edge.
    void Shadow(const paint::Sdf& sdf, Vector2 offset, float blur, Color c) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Vector2 p{x + 0.5f - offset.x, y + 0.5f - offset.y};
                float cover = 1.0f - paint::Smooth(-blur, blur, sdf(p));
                if (cover > 0) Blend(x, y, c, cover);
            }
    }
    // Paints inside `clip` only (patterns on an egg, highlights on a face).
    void FillClipped(const paint::Sdf& sdf, const paint::Sdf& clip, const paint::Shade& shade) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Vector2 p{x + 0.5f, y + 0.5f};
                float cover = paint::Clamp01(0.5f - sdf(p)) * paint::Clamp01(0.5f - clip(p));
                if (cover > 0) Blend(x, y, shade(p), cover);
            }
    }
};

// A painted picture and how the interface stretches it (see Sprite for border, padding and ppu).
// `inset` shrinks the sprite's rectangle inside the painted cell on every side (a plain fill keeps
// its outer pixels out of the sampled area).
struct SpriteCell {
    SpritePainter painter;
    Vector4 border;
    Vector4 padding;
    float ppu = 1.0f;
    int inset = 0;
};

}  // namespace engine::ui
