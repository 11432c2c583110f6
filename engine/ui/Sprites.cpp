#include "engine/ui/Sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace engine::ui {

namespace {

// ---- Painting ---------------------------------------------------------------------------------
// Each sprite is painted into its own premultiplied float buffer (y up, pixel centres at +0.5)
// from signed distance functions: negative inside, in pixels, so coverage = clamp(0.5 - d).

using Sdf = std::function<float(Vector2)>;
using Shade = std::function<Color(Vector2)>;

struct V2 {
    static float Len(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
};

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float Smooth(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

float SdCircle(Vector2 p, Vector2 c, float r) { return V2::Len(p - c) - r; }

float SdRoundBox(Vector2 p, Vector2 c, Vector2 half, float r) {
    Vector2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
    Vector2 mq{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return V2::Len(mq) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Rounded box whose top and bottom corners have their own radius.
float SdRoundBox2(Vector2 p, Vector2 c, Vector2 half, float rTop, float rBottom) {
    float r = p.y > c.y ? rTop : rBottom;
    return SdRoundBox(p, c, half, r);
}

float SdSegment(Vector2 p, Vector2 a, Vector2 b, float r) {
    Vector2 pa = p - a, ba = b - a;
    float h = Clamp01(Vector2::Dot(pa, ba) / std::max(1e-6f, Vector2::Dot(ba, ba)));
    return V2::Len(pa - ba * h) - r;
}

float SdPolygon(Vector2 p, const std::vector<Vector2>& v) {
    float d = Vector2::Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vector2 e = v[j] - v[i], w = p - v[i];
        Vector2 b = w - e * Clamp01(Vector2::Dot(w, e) / std::max(1e-6f, Vector2::Dot(e, e)));
        d = std::min(d, Vector2::Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// An arc of a ring: centre, radius, stroke half-width, direction (radians) and half aperture.
float SdArc(Vector2 p, Vector2 c, float r, float halfWidth, float dirRad, float aperture) {
    Vector2 q = p - c;
    float ang = std::atan2(q.y, q.x) - dirRad;
    while (ang > Mathf::PI) ang -= 2 * Mathf::PI;
    while (ang < -Mathf::PI) ang += 2 * Mathf::PI;
    if (std::fabs(ang) <= aperture) return std::fabs(V2::Len(q) - r) - halfWidth;
    float e = ang > 0 ? dirRad + aperture : dirRad - aperture;
    Vector2 end{c.x + std::cos(e) * r, c.y + std::sin(e) * r};
    return V2::Len(p - end) - halfWidth;
}

// Distance of an implicit shape f <= 0 estimated from its gradient (good near the edge).
Sdf Implicit(std::function<float(Vector2)> f) {
    return [f](Vector2 p) {
        const float h = 0.5f;
        float v = f(p);
        float gx = (f({p.x + h, p.y}) - f({p.x - h, p.y})) / (2 * h);
        float gy = (f({p.x, p.y + h}) - f({p.x, p.y - h})) / (2 * h);
        float g = std::sqrt(gx * gx + gy * gy);
        return g > 1e-6f ? v / g : v;
    };
}

Sdf Union(Sdf a, Sdf b) { return [a, b](Vector2 p) { return std::min(a(p), b(p)); }; }
Sdf Subtract(Sdf a, Sdf b) { return [a, b](Vector2 p) { return std::max(a(p), -b(p)); }; }
Sdf Intersect(Sdf a, Sdf b) { return [a, b](Vector2 p) { return std::max(a(p), b(p)); }; }
Sdf Grow(Sdf a, float r) { return [a, r](Vector2 p) { return a(p) - r; }; }
Sdf Offset(Sdf a, Vector2 o) { return [a, o](Vector2 p) { return a(p - o); }; }
Sdf Stroke(Sdf a, float halfWidth) { return [a, halfWidth](Vector2 p) { return std::fabs(a(p)) - halfWidth; }; }

Shade Solid(Color c) { return [c](Vector2) { return c; }; }
Shade VGradient(float y0, Color bottom, float y1, Color top) {
    return [=](Vector2 p) { return Color::Lerp(bottom, top, (p.y - y0) / (y1 - y0)); };
}

struct Painter {
    int w, h;
    std::vector<float> px;  // premultiplied RGBA
    Painter(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_ * 4, 0.0f) {}

    void Blend(int x, int y, Color c, float cover) {
        float a = c.a * cover;
        if (a <= 0) return;
        float* d = &px[(static_cast<size_t>(y) * w + x) * 4];
        d[0] = c.r * a + d[0] * (1 - a);
        d[1] = c.g * a + d[1] * (1 - a);
        d[2] = c.b * a + d[2] * (1 - a);
        d[3] = a + d[3] * (1 - a);
    }
    void Fill(const Sdf& sdf, const Shade& shade) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Vector2 p{x + 0.5f, y + 0.5f};
                float cover = Clamp01(0.5f - sdf(p));
                if (cover > 0) Blend(x, y, shade(p), cover);
            }
    }
    void Fill(const Sdf& sdf, Color c) { Fill(sdf, Solid(c)); }
    // Soft shadow of a shape: full strength deep inside, fading over `blur` pixels around the edge.
    void Shadow(const Sdf& sdf, Vector2 offset, float blur, Color c) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Vector2 p{x + 0.5f - offset.x, y + 0.5f - offset.y};
                float cover = 1.0f - Smooth(-blur, blur, sdf(p));
                if (cover > 0) Blend(x, y, c, cover);
            }
    }
    // Paints inside `clip` only (patterns on an egg, highlights on a face).
    void FillClipped(const Sdf& sdf, const Sdf& clip, const Shade& shade) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Vector2 p{x + 0.5f, y + 0.5f};
                float cover = Clamp01(0.5f - sdf(p)) * Clamp01(0.5f - clip(p));
                if (cover > 0) Blend(x, y, shade(p), cover);
            }
    }
};

// ---- The sprites ------------------------------------------------------------------------------

struct Made {
    Painter painter;
    Vector4 border;
    Vector4 padding;
    float ppu = 1.0f;
};

const Color kShadow{0.05f, 0.06f, 0.16f, 1.0f};
const Color kOutline = Color::Hex(0x2B2140);

Color Mul(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
Color WithA(Color c, float a) { return {c.r, c.g, c.b, a}; }

Made MakeWhite() {
    Made m{Painter(4, 4), {}, {}};
    m.painter.Fill([](Vector2) { return -10.0f; }, Color::white());
    return m;
}

// Panels: a white face with a faint top-to-bottom gradient and a rim, over a soft drop shadow.
Made MakePanel(bool shadow) {
    // Content just larger than the two borders: the stretched centre stays a few pixels, so it is
    // never minified (the GPU would blur it with mipmaps).
    const int content = shadow ? 100 : 72, pad = shadow ? 28 : 2;
    const float radius = shadow ? 40.0f : 28.0f;
    Made m{Painter(content + 2 * pad, content + 2 * pad), {}, {}};
    Painter& P = m.painter;
    Vector2 c{P.w * 0.5f, P.h * 0.5f};
    Vector2 half{content * 0.5f, content * 0.5f};
    Sdf body = [=](Vector2 p) { return SdRoundBox(p, c, half, radius); };
    if (shadow) P.Shadow(Grow(body, -4), {0, -8}, 16, WithA(kShadow, 0.32f));
    P.Fill(body, VGradient(c.y - half.y, Color(0.90f, 0.91f, 0.94f), c.y + half.y, Color::white()));
    // A thin darker rim defines the edge against light backgrounds.
    P.Fill(Stroke(Grow(body, 1.0f), 1.2f), Color(0.70f, 0.72f, 0.80f, 0.45f));
    float b = radius + 6;
    m.border = {b, b, b, b};
    m.padding = {static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad)};
    return m;
}

// Candy button: a raised face over a darker lip, gloss on the upper half, soft shadow.
Made MakeButton() {
    const int cw = 96, ch = 108, pad = 20;
    Made m{Painter(cw + 2 * pad, ch + 2 * pad), {}, {}};
    Painter& P = m.painter;
    Vector2 c{P.w * 0.5f, P.h * 0.5f};
    const float r = 38.0f, lip = 12.0f;
    Sdf base = [=](Vector2 p) { return SdRoundBox(p, c, {cw * 0.5f, ch * 0.5f}, r); };
    Vector2 fc{c.x, c.y + lip * 0.5f};
    Vector2 fh{cw * 0.5f, ch * 0.5f - lip * 0.5f};
    Sdf face = [=](Vector2 p) { return SdRoundBox(p, fc, fh, r); };
    P.Shadow(Grow(base, -4), {0, -7}, 11, WithA(kShadow, 0.35f));
    P.Fill(base, Color(0.62f, 0.64f, 0.70f));
    P.Fill(face, VGradient(fc.y - fh.y, Color(0.86f, 0.87f, 0.90f), fc.y + fh.y, Color::white()));
    // Gloss: a soft light band under the top edge.
    Sdf gloss = [=](Vector2 p) { return SdRoundBox(p, {fc.x, fc.y + fh.y - 26}, {fh.x - 14, 12}, 12); };
    P.FillClipped(gloss, face, [=](Vector2 p) {
        float t = Clamp01((p.y - (fc.y + fh.y - 38)) / 24.0f);
        return Color(1, 1, 1, 0.35f * t);
    });
    P.Fill(Stroke(Grow(base, 0.8f), 1.2f), Color(0.25f, 0.25f, 0.35f, 0.35f));
    m.border = {r + 6, r + lip + 6, r + 6, r + 6};
    m.padding = {static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad)};
    return m;
}

Made MakeFrame() {
    const int s = 80, pad = 2;
    Made m{Painter(s + 2 * pad, s + 2 * pad), {}, {}};
    Painter& P = m.painter;
    Vector2 c{P.w * 0.5f, P.h * 0.5f};
    Sdf outer = [=](Vector2 p) { return SdRoundBox(p, c, {s * 0.5f, s * 0.5f}, 28); };
    Sdf ring = Intersect(outer, [=](Vector2 p) { return -SdRoundBox(p, c, {s * 0.5f - 9, s * 0.5f - 9}, 20); });
    P.Fill(ring, VGradient(c.y - s * 0.5f, Color(0.88f, 0.89f, 0.92f), c.y + s * 0.5f, Color::white()));
    m.border = {36, 36, 36, 36};
    m.padding = {2, 2, 2, 2};
    return m;
}

Made MakeTab() {
    const int cw = 84, ch = 52, pad = 2;
    Made m{Painter(cw + 2 * pad, ch + 2 * pad), {}, {}};
    Painter& P = m.painter;
    Vector2 c{P.w * 0.5f, P.h * 0.5f};
    Sdf body = [=](Vector2 p) { return SdRoundBox2(p, c, {cw * 0.5f, ch * 0.5f}, 32, 0.01f); };
    P.Fill(body, VGradient(c.y - ch * 0.5f, Color(0.88f, 0.89f, 0.93f), c.y + ch * 0.5f, Color::white()));
    P.Fill(Intersect(Stroke(Grow(body, 1.0f), 1.2f), [=](Vector2 p) { return (c.y - ch * 0.5f + 2) - p.y; }),
           Color(0.70f, 0.72f, 0.80f, 0.45f));
    m.border = {38, 6, 38, 38};
    m.padding = {2, 2, 2, 2};
    return m;
}

Made MakePill() {
    const int cw = 56, ch = 48, pad = 2;
    Made m{Painter(cw + 2 * pad, ch + 2 * pad), {}, {}};
    Painter& P = m.painter;
    Vector2 c{P.w * 0.5f, P.h * 0.5f};
    Sdf body = [=](Vector2 p) { return SdRoundBox(p, c, {cw * 0.5f, ch * 0.5f}, ch * 0.5f); };
    P.Fill(body, VGradient(c.y - ch * 0.5f, Color(0.86f, 0.87f, 0.90f), c.y + ch * 0.5f, Color::white()));
    m.border = {24, 23, 24, 23};
    m.padding = {2, 2, 2, 2};
    return m;
}

Made MakeCircle(bool ring) {
    const int s = 128, pad = 2;
    Made m{Painter(s + 2 * pad, s + 2 * pad), {}, {}};
    Painter& P = m.painter;
    Vector2 c{P.w * 0.5f, P.h * 0.5f};
    Sdf disc = [=](Vector2 p) { return SdCircle(p, c, s * 0.5f); };
    // The stroke lies inside the disc's edge: a ring reaching past it would be cut square by the cell.
    if (ring) P.Fill(Stroke(Grow(disc, -4), 4), Color::white());
    else P.Fill(disc, VGradient(c.y - s * 0.5f, Color(0.90f, 0.91f, 0.94f), c.y + s * 0.5f, Color::white()));
    m.padding = {2, 2, 2, 2};
    return m;
}

Made MakeGlow(bool shadow) {
    const int s = shadow ? 128 : 256;
    Made m{Painter(s, s), {}, {}};
    Painter& P = m.painter;
    Vector2 c{s * 0.5f, s * 0.5f};
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            float d = V2::Len(Vector2{x + 0.5f, y + 0.5f} - c) / (s * 0.5f);
            float a = shadow ? 1.0f - Smooth(0.2f, 1.0f, d) : std::pow(Clamp01(1.0f - d), 2.2f);
            P.Blend(x, y, shadow ? Color(0, 0, 0, 1) : Color::white(), a);
        }
    return m;
}

// Gold coin: outlined rim, bevelled face, embossed star, glint.
Made MakeCoin() {
    const int s = 160, pad = 10;
    Made m{Painter(s + 2 * pad, s + 2 * pad), {}, {}};
    Painter& P = m.painter;
    Vector2 c{P.w * 0.5f, P.h * 0.5f};
    const float R = s * 0.5f;
    Sdf disc = [=](Vector2 p) { return SdCircle(p, c, R); };
    P.Shadow(Grow(disc, -6), {0, -5}, 6, WithA(kShadow, 0.30f));
    P.Fill(disc, Color::Hex(0x8A4B00));
    P.Fill(Grow(disc, -5), VGradient(c.y - R, Color::Hex(0xE08A00), c.y + R, Color::Hex(0xFFC83A)));
    Sdf face = [=](Vector2 p) { return SdCircle(p, c, R - 16); };
    P.Fill(face, VGradient(c.y - R, Color::Hex(0xFFB000), c.y + R, Color::Hex(0xFFE27A)));
    P.Fill(Stroke(face, 1.6f), Color(0.62f, 0.32f, 0.0f, 0.55f));
    // Star emboss: a darker copy below, the light star on top.
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        float a = Mathf::PI * 0.5f + i * Mathf::PI / 5.0f;
        float rr = (i % 2 == 0) ? R * 0.48f : R * 0.21f;
        star.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr - 2});
    }
    Sdf starSdf = Grow([star](Vector2 p) { return SdPolygon(p, star); }, -2.5f);
    P.Fill(Offset(Grow(starSdf, 2.0f), {0, -3}), Color(0.72f, 0.40f, 0.0f, 0.75f));
    P.Fill(Grow(starSdf, 2.0f), VGradient(c.y - R * 0.5f, Color::Hex(0xFFD23F), c.y + R * 0.5f, Color::Hex(0xFFF6C8)));
    // Glint on the upper left of the rim.
    Sdf glint = [=](Vector2 p) { return SdArc(p, c, R - 9, 3.0f, Mathf::PI * 0.72f, 0.35f); };
    P.Fill(glint, Color(1, 1, 1, 0.85f));
    m.padding = {static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad)};
    return m;
}

// Eggs: a shaded egg in the tier's colour with a pattern per tier, highlight and outline.
Made MakeEgg(int tier) {
    const int cw = 150, ch = 190, pad = 12;
    Made m{Painter(cw + 2 * pad, ch + 2 * pad), {}, {}};
    Painter& P = m.painter;
    Vector2 c{P.w * 0.5f, pad + ch * 0.42f};
    const float rx = cw * 0.5f - 4, ryTop = ch * 0.58f - 4, ryBottom = ch * 0.42f - 4;
    auto eggF = [=](Vector2 p) {
        float dy = p.y - c.y;
        float ry = dy > 0 ? ryTop : ryBottom;
        // Narrower towards the top.
        float k = dy > 0 ? 1.0f - 0.18f * (dy / ryTop) : 1.0f;
        float ex = (p.x - c.x) / (rx * k), ey = dy / ry;
        return std::sqrt(ex * ex + ey * ey) - 1.0f;
    };
    Sdf egg = Implicit(eggF);
    Color base = Sprites::TierColor(tier);
    Color light = Mix(base, Color::white(), 0.45f), dark = Mul(base, 0.62f);
    Color pattern = Mix(base, Color::white(), 0.7f);
    P.Shadow(Grow(egg, -6), {0, -5}, 7, WithA(kShadow, 0.32f));
    P.Fill(Grow(egg, 4), Mul(base, 0.38f));  // outline
    const float top = c.y + ryTop, bottom = c.y - ryBottom;
    P.Fill(egg, [=](Vector2 p) {
        // Light from the upper left, with a rounded falloff towards the lower right.
        float tx = (p.x - (c.x - rx * 0.35f)) / (rx * 1.6f);
        float ty = (p.y - (top - ryTop * 0.45f)) / ((top - bottom) * 0.9f);
        float d = std::sqrt(tx * tx + ty * ty);
        return d < 0.5f ? Mix(light, base, d / 0.5f) : Mix(base, dark, Clamp01((d - 0.5f) / 0.6f));
    });
    // Patterns by tier.
    if (tier == 0 || tier == 2) {
        const Vector2 spots[] = {{-0.42f, 0.28f}, {0.38f, 0.52f}, {0.05f, -0.18f}, {0.45f, -0.35f}, {-0.30f, -0.55f}, {-0.05f, 0.78f}};
        const float sizes[] = {0.16f, 0.12f, 0.18f, 0.11f, 0.13f, 0.09f};
        for (int i = 0; i < 6; ++i) {
            Vector2 sc{c.x + spots[i].x * rx, c.y + spots[i].y * (spots[i].y > 0 ? ryTop : ryBottom)};
            float r = sizes[i] * rx;
            P.FillClipped([=](Vector2 p) { return SdCircle(p, sc, r); }, egg, Solid(WithA(pattern, 0.9f)));
        }
    }
    if (tier >= 1) {
        // A zigzag band around the middle.
        float y0 = c.y + (tier == 2 ? 0.10f : 0.0f) * ryTop;
        auto zig = [=](float x) {
            float t = std::fmod(std::fabs(x - c.x) / 22.0f, 1.0f);
            return (t < 0.5f ? t : 1.0f - t) * 22.0f;
        };
        Sdf band = [=](Vector2 p) {
            float z = zig(p.x);
            float lo = y0 - 14 + z, hi = y0 + 14 + z;
            return std::max(lo - p.y, p.y - hi);
        };
        P.FillClipped(Grow(band, 3), egg, Solid(WithA(dark, 0.6f)));
        P.FillClipped(band, egg, Solid(tier == 3 ? Color::Hex(0xFFF3B0) : pattern));
    }
    // Highlight.
    Sdf hl = Implicit([=](Vector2 p) {
        float ex = (p.x - (c.x - rx * 0.42f)) / (rx * 0.16f), ey = (p.y - (c.y + ryTop * 0.45f)) / (ryTop * 0.26f);
        return std::sqrt(ex * ex + ey * ey) - 1.0f;
    });
    P.FillClipped(hl, egg, Solid(Color(1, 1, 1, 0.65f)));
    if (tier == 3) {
        // Sparkles on the legendary egg.
        const Vector2 sp[] = {{0.48f, 0.62f}, {-0.55f, -0.30f}, {0.30f, -0.62f}};
        const float ss[] = {16, 11, 9};
        for (int i = 0; i < 3; ++i) {
            Vector2 sc{c.x + sp[i].x * rx, c.y + sp[i].y * (sp[i].y > 0 ? ryTop : ryBottom)};
            float r = ss[i];
            Sdf spark = Implicit([=](Vector2 p) {
                float dx = std::fabs(p.x - sc.x) / r, dy = std::fabs(p.y - sc.y) / r;
                return std::sqrt(dx) + std::sqrt(dy) - 1.0f;
            });
            P.Fill(spark, Color(1, 1, 0.92f, 0.95f));
        }
    }
    m.padding = {static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad)};
    return m;
}

// A white icon drawn by `shape` on a 128-pixel cell, with a soft shadow below.
Made MakeIcon(const Sdf& shape) {
    const int s = 128, pad = 8;
    Made m{Painter(s + 2 * pad, s + 2 * pad), {}, {}};
    Painter& P = m.painter;
    Sdf moved = Offset(shape, {static_cast<float>(pad), static_cast<float>(pad)});
    P.Shadow(moved, {0, -4}, 3.5f, WithA(kShadow, 0.40f));
    P.Fill(moved, VGradient(pad, Color(0.92f, 0.93f, 0.96f), pad + s, Color::white()));
    m.padding = {static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad)};
    return m;
}

// Colour icon: an outline around `shape`, then `shade` inside.
Made MakeColourIcon(const Sdf& shape, const Shade& shade, float outline, int w = 128, int h = 128) {
    const int pad = 10;
    Made m{Painter(w + 2 * pad, h + 2 * pad), {}, {}};
    Painter& P = m.painter;
    Vector2 o{static_cast<float>(pad), static_cast<float>(pad)};
    Sdf moved = Offset(shape, o);
    Shade sh = [shade, o](Vector2 p) { return shade(p - o); };
    P.Shadow(Grow(moved, outline), {0, -4}, 4, WithA(kShadow, 0.35f));
    if (outline > 0) P.Fill(Grow(moved, outline), kOutline);
    P.Fill(moved, sh);
    m.padding = {static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad)};
    return m;
}

Sdf Speaker() {
    std::vector<Vector2> cone = {{20, 48}, {44, 48}, {72, 24}, {72, 104}, {44, 80}, {20, 80}};
    return Grow([cone](Vector2 p) { return SdPolygon(p, cone); }, -0.01f);
}

Sdf Slash() {
    return Union([](Vector2 p) { return SdSegment(p, {22, 22}, {106, 106}, 7); },
                 [](Vector2) { return 1e9f; });
}

Sdf Note() {
    Sdf head1 = Implicit([](Vector2 p) {
        Vector2 q{p.x - 36, p.y - 30};
        float cs = std::cos(0.45f), sn = std::sin(0.45f);
        Vector2 r{q.x * cs + q.y * sn, -q.x * sn + q.y * cs};
        return std::sqrt((r.x / 17) * (r.x / 17) + (r.y / 12) * (r.y / 12)) - 1.0f;
    });
    Sdf head2 = Offset(head1, {52, 12});
    Sdf stem1 = [](Vector2 p) { return SdSegment(p, {50, 34}, {50, 100}, 5); };
    Sdf stem2 = [](Vector2 p) { return SdSegment(p, {102, 46}, {102, 112}, 5); };
    std::vector<Vector2> beam = {{45, 92}, {107, 104}, {107, 120}, {45, 108}};
    Sdf beamSdf = [beam](Vector2 p) { return SdPolygon(p, beam); };
    return Union(Union(Union(head1, head2), Union(stem1, stem2)), beamSdf);
}

Sdf Phone() {
    Sdf outer = [](Vector2 p) { return SdRoundBox(p, {64, 64}, {24, 44}, 9); };
    Sdf screen = [](Vector2 p) { return SdRoundBox(p, {64, 68}, {15, 30}, 3); };
    return Subtract(outer, screen);
}

Sdf Buzz() {
    auto zig = [](float x0, float dir) {
        return Sdf([=](Vector2 p) {
            float d = 1e9f;
            const float ys[] = {38, 52, 66, 80, 94};
            for (int i = 0; i + 1 < 5; ++i) {
                float xa = x0 + ((i % 2) ? 8 * dir : 0), xb = x0 + ((i % 2) ? 0 : 8 * dir);
                d = std::min(d, SdSegment(p, {xa, ys[i]}, {xb, ys[i + 1]}, 3.5f));
            }
            return d;
        });
    };
    return Union(zig(24, -1), zig(104, 1));
}

Sdf GearShape() {
    Vector2 c{64, 64};
    Sdf body = [c](Vector2 p) { return SdCircle(p, c, 38); };
    Sdf teeth = [c](Vector2 p) {
        Vector2 q = p - c;
        float a = std::atan2(q.y, q.x);
        float step = 2 * Mathf::PI / 8;
        float k = std::round(a / step);
        float ang = k * step;
        float cs = std::cos(-ang), sn = std::sin(-ang);
        Vector2 r{q.x * cs - q.y * sn, q.x * sn + q.y * cs};
        return SdRoundBox(r, {44, 0}, {12, 11}, 4);
    };
    Sdf hole = [c](Vector2 p) { return SdCircle(p, c, 16); };
    return Subtract(Union(body, teeth), hole);
}

Sdf LockShape() {
    Sdf body = [](Vector2 p) { return SdRoundBox(p, {64, 46}, {42, 34}, 12); };
    Sdf shackle = [](Vector2 p) { return SdArc(p, {64, 80}, 26, 8, Mathf::PI * 0.5f, Mathf::PI * 0.5f); };
    Sdf legs = Union([](Vector2 p) { return SdSegment(p, {38, 80}, {38, 66}, 8); },
                     [](Vector2 p) { return SdSegment(p, {90, 80}, {90, 66}, 8); });
    return Union(body, Union(shackle, legs));
}

Made MakeLock() {
    Sdf shape = LockShape();
    Sdf body = [](Vector2 p) { return SdRoundBox(p, {64, 46}, {42, 34}, 12); };
    Sdf keyhole = Union([](Vector2 p) { return SdCircle(p, {64, 52}, 9); },
                        [](Vector2 p) { return SdSegment(p, {64, 50}, {64, 30}, 4.5f); });
    Made m = MakeColourIcon(shape, [=](Vector2 p) {
        if (body(p) < 0.5f) return Color::Lerp(Color::Hex(0xF29100), Color::Hex(0xFFD04A), (p.y - 12) / 68.0f);
        return Color::Lerp(Color::Hex(0x8F9AAE), Color::Hex(0xE3E8F0), (p.y - 60) / 50.0f);
    }, 4.0f);
    Painter& P = m.painter;
    float pad = m.padding.x;
    P.Fill(Offset(keyhole, {pad, pad}), kOutline);
    // Shine on the body.
    P.Fill(Offset([](Vector2 p) { return SdSegment(p, {36, 66}, {58, 66}, 3.0f); }, {pad, pad}), Color(1, 1, 1, 0.55f));
    return m;
}

Made MakeHand() {
    // A white glove pointing up; the fingertip is at the top centre of the content.
    Sdf finger = [](Vector2 p) { return SdSegment(p, {70, 150}, {70, 88}, 17); };
    Sdf palm = [](Vector2 p) { return SdRoundBox(p, {82, 62}, {40, 38}, 22); };
    Sdf knuckles = Union(Union([](Vector2 p) { return SdSegment(p, {96, 96}, {96, 84}, 14); },
                               [](Vector2 p) { return SdSegment(p, {120, 88}, {120, 76}, 12); }),
                         [](Vector2 p) { return SdSegment(p, {138, 76}, {136, 60}, 10); });
    Sdf thumb = [](Vector2 p) { return SdSegment(p, {44, 62}, {24, 92}, 13); };
    Sdf cuff = [](Vector2 p) { return SdRoundBox(p, {84, 16}, {34, 14}, 6); };
    Sdf hand = Union(Union(Union(finger, palm), Union(knuckles, thumb)), cuff);
    Made m = MakeColourIcon(hand, [](Vector2 p) {
        return Color::Lerp(Color(0.86f, 0.88f, 0.94f), Color::white(), (p.y - 10) / 140.0f);
    }, 5.0f, 160, 170);
    Painter& P = m.painter;
    float pad = m.padding.x;
    // Creases between the folded fingers and above the cuff.
    P.Fill(Offset([](Vector2 p) { return SdSegment(p, {108, 92}, {108, 70}, 2.2f); }, {pad, pad}), WithA(kOutline, 0.6f));
    P.Fill(Offset([](Vector2 p) { return SdSegment(p, {128, 82}, {128, 64}, 2.2f); }, {pad, pad}), WithA(kOutline, 0.6f));
    P.Fill(Offset([](Vector2 p) { return SdSegment(p, {54, 30}, {114, 30}, 2.4f); }, {pad, pad}), WithA(kOutline, 0.6f));
    return m;
}

Made MakeStar(bool sparkle) {
    if (sparkle) {
        Sdf s = Implicit([](Vector2 p) {
            float dx = std::fabs(p.x - 64) / 56, dy = std::fabs(p.y - 64) / 56;
            return std::pow(dx, 0.55f) + std::pow(dy, 0.55f) - 1.0f;
        });
        const int size = 128;
        Made m{Painter(size, size), {}, {}};
        m.painter.Fill(s, Color::white());
        return m;
    }
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        float a = Mathf::PI * 0.5f + i * Mathf::PI / 5.0f;
        float rr = (i % 2 == 0) ? 60.0f : 26.0f;
        star.push_back({64 + std::cos(a) * rr, 60 + std::sin(a) * rr});
    }
    Sdf s = Grow([star](Vector2 p) { return SdPolygon(p, star); }, -4.0f);
    Sdf rounded = Grow(s, 3.0f);
    Made m = MakeColourIcon(rounded, [](Vector2 p) {
        return Color::Lerp(Color::Hex(0xFF9D00), Color::Hex(0xFFE45C), (p.y - 10) / 100.0f);
    }, 4.0f);
    float pad = m.padding.x;
    Sdf shine = Grow(Offset(s, {0, 2}), -14.0f);
    m.painter.FillClipped(Offset(shine, {pad - 6, pad + 6}), Offset(rounded, {pad, pad}), Solid(Color(1, 1, 1, 0.45f)));
    return m;
}

Made Build(SpriteId id) {
    switch (id) {
        case SpriteId::White: return MakeWhite();
        case SpriteId::Panel: return MakePanel(true);
        case SpriteId::PanelFlat: return MakePanel(false);
        case SpriteId::Button: return MakeButton();
        case SpriteId::Frame: return MakeFrame();
        case SpriteId::Tab: return MakeTab();
        case SpriteId::Pill: return MakePill();
        case SpriteId::Circle: return MakeCircle(false);
        case SpriteId::Ring: return MakeCircle(true);
        case SpriteId::Glow: return MakeGlow(false);
        case SpriteId::Shadow: return MakeGlow(true);
        case SpriteId::Coin: return MakeCoin();
        case SpriteId::EggCommon: return MakeEgg(0);
        case SpriteId::EggRare: return MakeEgg(1);
        case SpriteId::EggEpic: return MakeEgg(2);
        case SpriteId::EggLegendary: return MakeEgg(3);
        case SpriteId::Lock: return MakeLock();
        case SpriteId::Hand: return MakeHand();
        case SpriteId::Arrow: {
            std::vector<Vector2> head = {{64, 120}, {112, 66}, {80, 66}, {80, 10}, {48, 10}, {48, 66}, {16, 66}};
            return MakeIcon(Grow([head](Vector2 p) { return SdPolygon(p, head); }, 0.0f));
        }
        case SpriteId::Gear: return MakeIcon(GearShape());
        case SpriteId::SoundOn: {
            Sdf waves = Union([](Vector2 p) { return SdArc(p, {66, 64}, 22, 5.5f, 0, 0.8f); },
                              [](Vector2 p) { return SdArc(p, {66, 64}, 40, 5.5f, 0, 0.8f); });
            return MakeIcon(Union(Speaker(), waves));
        }
        case SpriteId::SoundOff: {
            Sdf cross = Union([](Vector2 p) { return SdSegment(p, {84, 46}, {114, 82}, 6); },
                              [](Vector2 p) { return SdSegment(p, {84, 82}, {114, 46}, 6); });
            return MakeIcon(Union(Speaker(), cross));
        }
        case SpriteId::MusicOn: return MakeIcon(Note());
        case SpriteId::MusicOff: return MakeIcon(Union(Subtract(Note(), Grow(Slash(), 6)), Slash()));
        case SpriteId::VibrationOn: return MakeIcon(Union(Phone(), Buzz()));
        case SpriteId::VibrationOff: return MakeIcon(Union(Subtract(Phone(), Grow(Slash(), 6)), Slash()));
        case SpriteId::Check:
            return MakeIcon(Union([](Vector2 p) { return SdSegment(p, {20, 66}, {50, 34}, 11); },
                                  [](Vector2 p) { return SdSegment(p, {50, 34}, {108, 98}, 11); }));
        case SpriteId::Close:
            return MakeIcon(Union([](Vector2 p) { return SdSegment(p, {30, 30}, {98, 98}, 11); },
                                  [](Vector2 p) { return SdSegment(p, {30, 98}, {98, 30}, 11); }));
        case SpriteId::Star: return MakeStar(false);
        case SpriteId::Sparkle: return MakeStar(true);
        case SpriteId::Plus:
            return MakeIcon(Union([](Vector2 p) { return SdSegment(p, {64, 22}, {64, 106}, 12); },
                                  [](Vector2 p) { return SdSegment(p, {22, 64}, {106, 64}, 12); }));
        case SpriteId::Count: break;
    }
    return MakeWhite();
}

const char* Name(SpriteId id) {
    static const char* names[] = {"White", "Panel", "PanelFlat", "Button", "Frame", "Tab", "Pill", "Circle", "Ring",
                                  "Glow", "Shadow", "Coin", "EggCommon", "EggRare", "EggEpic", "EggLegendary",
                                  "Lock", "Hand", "Arrow", "Gear", "SoundOn", "SoundOff", "MusicOn", "MusicOff",
                                  "VibrationOn", "VibrationOff", "Check", "Close", "Star", "Sparkle", "Plus"};
    int i = static_cast<int>(id);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "?";
}

// ---- Atlas ------------------------------------------------------------------------------------

struct Atlas {
    TexturePtr texture;
    std::array<SpritePtr, static_cast<size_t>(SpriteId::Count)> sprites;
    std::array<TexturePtr, static_cast<size_t>(SpriteId::Count)> standalone;
};
std::unique_ptr<Atlas> g_atlas;

// Converts premultiplied floats to straight-alpha bytes; fully transparent pixels take the colour
// of an opaque neighbour so linear filtering never pulls in black fringes.
void WriteCell(std::vector<uint8_t>& dst, int dstW, int ox, int oy, const Painter& P) {
    std::vector<float> rgb(static_cast<size_t>(P.w) * P.h * 3, -1.0f);
    for (int i = 0; i < P.w * P.h; ++i) {
        float a = P.px[i * 4 + 3];
        if (a > 1e-4f)
            for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = std::min(1.0f, P.px[i * 4 + k] / a);
    }
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<float> next = rgb;
        for (int y = 0; y < P.h; ++y)
            for (int x = 0; x < P.w; ++x) {
                int i = y * P.w + x;
                if (rgb[i * 3] >= 0) continue;
                float sum[3] = {0, 0, 0};
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= P.w || ny >= P.h) continue;
                        int j = ny * P.w + nx;
                        if (rgb[j * 3] < 0) continue;
                        for (int k = 0; k < 3; ++k) sum[k] += rgb[j * 3 + k];
                        ++n;
                    }
                if (n)
                    for (int k = 0; k < 3; ++k) next[i * 3 + k] = sum[k] / n;
            }
        rgb.swap(next);
    }
    for (int y = 0; y < P.h; ++y)
        for (int x = 0; x < P.w; ++x) {
            int i = y * P.w + x;
            uint8_t* d = &dst[(static_cast<size_t>(oy + y) * dstW + ox + x) * 4];
            for (int k = 0; k < 3; ++k) {
                float v = rgb[i * 3 + k] < 0 ? 1.0f : rgb[i * 3 + k];
                d[k] = static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
            d[3] = static_cast<uint8_t>(std::clamp(P.px[i * 4 + 3], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
}

Atlas& GetAtlas() {
    if (g_atlas) return *g_atlas;
    g_atlas = std::make_unique<Atlas>();
    const int n = static_cast<int>(SpriteId::Count);
    std::vector<Made> made;
    made.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) made.push_back(Build(static_cast<SpriteId>(i)));
    // Shelf packing, tallest first.
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return made[a].painter.h > made[b].painter.h; });
    // A wide gutter keeps neighbours apart in the GPU's smaller mip levels too.
    const int W = 1024, gutter = 6;
    std::vector<std::array<int, 2>> pos(static_cast<size_t>(n));
    int x = gutter, y = gutter, shelf = 0;
    for (int i : order) {
        const Painter& P = made[i].painter;
        if (x + P.w + gutter > W) {
            x = gutter;
            y += shelf + gutter;
            shelf = 0;
        }
        pos[i] = {x, y};
        x += P.w + gutter;
        shelf = std::max(shelf, P.h);
    }
    int H = 64;
    while (H < y + shelf + gutter) H *= 2;
    std::vector<uint8_t> px(static_cast<size_t>(W) * H * 4, 0);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
    for (int i = 0; i < n; ++i) WriteCell(px, W, pos[i][0], pos[i][1], made[i].painter);
    g_atlas->texture = std::make_shared<Texture>(W, H, std::move(px), TextureFilter::Linear);
    g_atlas->texture->name = "ui-sprites";
    for (int i = 0; i < n; ++i) {
        auto s = std::make_shared<Sprite>();
        s->texture = g_atlas->texture;
        const Painter& P = made[i].painter;
        s->rect = {static_cast<float>(pos[i][0]), static_cast<float>(pos[i][1]), static_cast<float>(P.w),
                   static_cast<float>(P.h)};
        if (i == static_cast<int>(SpriteId::White)) s->rect = {pos[i][0] + 1.0f, pos[i][1] + 1.0f, 2.0f, 2.0f};
        s->border = made[i].border;
        s->padding = made[i].padding;
        s->pixelsPerUnit = made[i].ppu;
        s->name = Name(static_cast<SpriteId>(i));
        g_atlas->sprites[i] = std::move(s);
    }
    return *g_atlas;
}

}  // namespace

SpritePtr Sprites::Get(SpriteId id) {
    int i = static_cast<int>(id);
    if (i < 0 || i >= static_cast<int>(SpriteId::Count)) return nullptr;
    return GetAtlas().sprites[i];
}

SpritePtr Sprites::Egg(int tier) {
    tier = std::clamp(tier, 0, 3);
    return Get(static_cast<SpriteId>(static_cast<int>(SpriteId::EggCommon) + tier));
}

Color Sprites::TierColor(int tier) {
    static const uint32_t colours[] = {0x6CC644, 0x2E9BF0, 0xA35BEA, 0xFFB21E};
    return Color::Hex(colours[std::clamp(tier, 0, 3)]);
}

TexturePtr Sprites::Atlas() { return GetAtlas().texture; }

TexturePtr Sprites::StandaloneTexture(SpriteId id) {
    int i = static_cast<int>(id);
    if (i < 0 || i >= static_cast<int>(SpriteId::Count)) return nullptr;
    auto& a = GetAtlas();
    if (a.standalone[i]) return a.standalone[i];
    const Sprite& s = *a.sprites[i];
    int w = static_cast<int>(s.rect.width), h = static_cast<int>(s.rect.height);
    int x0 = static_cast<int>(s.rect.x), y0 = static_cast<int>(s.rect.y);
    const auto& src = a.texture->pixels();
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        std::copy_n(&src[(static_cast<size_t>(y0 + y) * a.texture->width() + x0) * 4], static_cast<size_t>(w) * 4,
                    &px[static_cast<size_t>(y) * w * 4]);
    a.standalone[i] = std::make_shared<Texture>(w, h, std::move(px), TextureFilter::Linear);
    a.standalone[i]->name = std::string("ui-") + Name(id);
    return a.standalone[i];
}

void Sprites::Reset() { g_atlas.reset(); }

}  // namespace engine::ui
