/*
 * Paints the stock pictures from distance functions into SpriteCells and hands the cells to two
 * atlases made on first use. Build maps a SpriteId to the routine that sizes a canvas, paints its
 * layers from back to front and records the border and padding. Coordinates are pixels with y
 * pointing up, and a distance is negative inside a shape. Shared keeps each picture at its id's
 * own index, while StartupSet keeps a short list at list positions, so the two need different
 * lookups. Reset clears both atlases and moves the generation on.
 */
#include "engine/ui/Sprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/ui/SpriteAtlas.h"

// The build passes a hash of the painting code, so a cached atlas of older code is never used.
#ifndef SHARDPAWS_ART_HASH
#define SHARDPAWS_ART_HASH 0
#endif

namespace engine::ui {

namespace {

// ---- The sprites ------------------------------------------------------------------------------

using namespace paint;
using Painter = SpritePainter;
using Made = SpriteCell;

Made MakeWhite() {
    Made m{Painter(4, 4), {}, {}};
    // The constant distance of -10 puts every pixel well inside the shape, so no edge pixel comes
    // out partly transparent.
    m.painter.Fill([](Vector2) { return -10.0f; }, Color::white());
    m.inset = 1;
    return m;
}

// Panels: a white face with a faint top-to-bottom gradient and a rim, over a soft drop shadow.
Made MakePanel(bool shadow) {
    // Content just larger than the two borders: the stretched centre stays a few pixels, so it is
    // never minified (the GPU would blur it with mipmaps).
    const int content = shadow ? 100 : 72, pad = shadow ? 28 : 2;
    const float radius = shadow ? 40.0f : 28.0f;
    // The canvas is the content plus padding on both sides, 156 pixels with the shadow and 76
    // without, and everything is placed from its centre.
    Made m{Painter(content + 2 * pad, content + 2 * pad), {}, {}};
    Painter& P = m.painter;
    Vector2 c{P.w * 0.5f, P.h * 0.5f};
    Vector2 half{content * 0.5f, content * 0.5f};
    Sdf body = [=](Vector2 p) { return SdRoundBox(p, c, half, radius); };
    // The shadow goes first so that the body covers it. It starts 4 pixels inside the body and
    // moves 8 down, and the wide padding gives its blur room to fade before the cell ends.
    if (shadow) P.Shadow(Grow(body, -4), {0, -8}, 16, WithA(kShadow, 0.32f));
    P.Fill(body, VGradient(c.y - half.y, Color(0.90f, 0.91f, 0.94f), c.y + half.y, Color::white()));
    // A thin darker rim defines the edge against light backgrounds.
    P.Fill(Stroke(Grow(body, 1.0f), 1.2f), Color(0.70f, 0.72f, 0.80f, 0.45f));
    // The border must exceed the corner radius, or the curve would be stretched. It is measured on
    // the content: with the shadow 2 * 46 of 100 pixels leaves 8 to stretch, without it 2 * 34 of
    // 72 leaves 4.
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
    // The face is shorter than the base by the lip and sits half a lip higher, so their top edges
    // coincide and the whole difference shows below. From the centre the base spans -54 to 54 and
    // the face -42 to 54, which leaves 12 pixels of lip.
    Vector2 fc{c.x, c.y + lip * 0.5f};
    Vector2 fh{cw * 0.5f, ch * 0.5f - lip * 0.5f};
    Sdf face = [=](Vector2 p) { return SdRoundBox(p, fc, fh, r); };
    P.Shadow(Grow(base, -4), {0, -7}, 11, WithA(kShadow, 0.35f));
    P.Fill(base, Color(0.62f, 0.64f, 0.70f));
    P.Fill(face, VGradient(fc.y - fh.y, Color(0.86f, 0.87f, 0.90f), fc.y + fh.y, Color::white()));
    // Gloss: a soft light band under the top edge.
    Sdf gloss = [=](Vector2 p) { return SdRoundBox(p, {fc.x, fc.y + fh.y - 26}, {fh.x - 14, 12}, 12); };
    // The opacity climbs from 0 at 38 pixels below the face's top to 0.35 at 14 below, which is
    // exactly the height of the gloss box. Clipping to the face keeps the band off the rounded
    // corners' outside.
    P.FillClipped(gloss, face, [=](Vector2 p) {
        float t = Clamp01((p.y - (fc.y + fh.y - 38)) / 24.0f);
        return Color(1, 1, 1, 0.35f * t);
    });
    P.Fill(Stroke(Grow(base, 0.8f), 1.2f), Color(0.25f, 0.25f, 0.35f, 0.35f));
    // The order is left, bottom, right, top. The bottom also has to hold the lip, so it is 56
    // against 44 elsewhere; both directions then keep 8 pixels to stretch (96 - 88 and 108 - 100).
    m.border = {r + 6, r + lip + 6, r + 6, r + 6};
    m.padding = {static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad)};
    return m;
}

// A hollow rounded square: negating the inner box's distance turns it inside out, and intersecting
// that with the outer box leaves a band 9 pixels wide. The 36-pixel borders contain the corners of
// radius 28 and leave 8 of the 80 pixels to stretch.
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
    // Only the top corners get the radius of 32; the bottom ones are practically square, which is
    // why the bottom border can be as small as 6.
    Sdf body = [=](Vector2 p) { return SdRoundBox2(p, c, {cw * 0.5f, ch * 0.5f}, 32, 0.01f); };
    P.Fill(body, VGradient(c.y - ch * 0.5f, Color(0.88f, 0.89f, 0.93f), c.y + ch * 0.5f, Color::white()));
    // The second shape is negative only higher than 2 pixels above the bottom edge, so the rim
    // follows the sides and the top but leaves the bottom open.
    P.Fill(Intersect(Stroke(Grow(body, 1.0f), 1.2f), [=](Vector2 p) { return (c.y - ch * 0.5f + 2) - p.y; }),
           Color(0.70f, 0.72f, 0.80f, 0.45f));
    m.border = {38, 6, 38, 38};
    m.padding = {2, 2, 2, 2};
    return m;
}

// The radius is half the height, so each end is a half circle. The side borders of 24 hold those
// ends exactly and leave 8 columns to stretch; the upper and lower ones are 23 rather than 24 so
// that two rows remain between them.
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
    // No border is set, so the picture scales as a whole; slicing would distort a circle.
    m.padding = {2, 2, 2, 2};
    return m;
}

// Writes the pixels directly, as the fade itself is the picture. The distance d is 0 in the centre
// and 1 on the circle touching the cell's sides, and both curves reach zero there, so the corners
// stay empty and no padding is needed.
Made MakeGlow(bool shadow) {
    const int s = shadow ? 128 : 256;
    Made m{Painter(s, s), {}, {}};
    Painter& P = m.painter;
    Vector2 c{s * 0.5f, s * 0.5f};
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            float d = (Vector2{x + 0.5f, y + 0.5f} - c).magnitude() / (s * 0.5f);
            // The clamp matters: in the corners 1 - d is negative, and a negative base with a
            // fractional exponent gives NaN. The glow falls off quickly, to about 0.22 at half the
            // radius, while the shadow stays full up to a fifth of it.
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
    // Each layer leaves a ring of the one below: 5 pixels of dark outline, then 11 of rim, then
    // the face with a radius of 64.
    P.Fill(Grow(disc, -5), VGradient(c.y - R, Color::Hex(0xE08A00), c.y + R, Color::Hex(0xFFC83A)));
    Sdf face = [=](Vector2 p) { return SdCircle(p, c, R - 16); };
    P.Fill(face, VGradient(c.y - R, Color::Hex(0xFFB000), c.y + R, Color::Hex(0xFFE27A)));
    P.Fill(Stroke(face, 1.6f), Color(0.62f, 0.32f, 0.0f, 0.55f));
    // Star emboss: a darker copy below, the light star on top.
    std::vector<Vector2> star;
    // Ten corners, 36 degrees apart and starting straight up, alternate between the outer radius
    // of 38.4 and the inner one of 16.8. The order around the centre must be kept, since the
    // polygon joins neighbours in the list.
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
    // The arc is centred on about 130 degrees and its radius of 71 lies within the rim, which runs
    // from 64 to 75.
    P.Fill(glint, Color(1, 1, 1, 0.85f));
    m.padding = {static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad)};
    return m;
}

// A white icon drawn by `shape` on a 128-pixel cell, with a soft shadow below.
Made MakeIcon(const Sdf& shape) {
    const int s = 128, pad = 8;
    Made m{Painter(s + 2 * pad, s + 2 * pad), {}, {}};
    Painter& P = m.painter;
    // Icon shapes are written in 0 to 128 coordinates without padding; this shift moves them into
    // the padded canvas, so no shape has to know the padding.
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
    // The shape moves forward by the padding, so the shade must be asked at the point moved back
    // by it; otherwise the colours would slide against the shape.
    Shade sh = [shade, o](Vector2 p) { return shade(p - o); };
    // The shadow is cast by the outlined silhouette, as the bare shape's would be mostly hidden
    // under the outline.
    P.Shadow(Grow(moved, outline), {0, -4}, 4, WithA(kShadow, 0.35f));
    if (outline > 0) P.Fill(Grow(moved, outline), kOutline);
    P.Fill(moved, sh);
    m.padding = {static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad)};
    return m;
}

// The cone ends at x = 72, which leaves the right part of the cell to the sound waves or the cross
// that Build adds.
Sdf Speaker() {
    std::vector<Vector2> cone = {{20, 48}, {44, 48}, {72, 24}, {72, 104}, {44, 80}, {20, 80}};
    return Grow([cone](Vector2 p) { return SdPolygon(p, cone); }, -0.01f);
}

Sdf Slash() {
    // The second operand is so far away that it never wins the union, so the result is just the
    // diagonal bar.
    return Union([](Vector2 p) { return SdSegment(p, {22, 22}, {106, 106}, 7); },
                 [](Vector2) { return 1e9f; });
}

Sdf Note() {
    // The ellipse equation is zero on the edge but does not measure pixels, so it goes through
    // Implicit instead of serving as a distance directly. The point is turned by -0.45 radians,
    // which tilts the head up to the right.
    Sdf head1 = Implicit([](Vector2 p) {
        Vector2 q{p.x - 36, p.y - 30};
        float cs = std::cos(0.45f), sn = std::sin(0.45f);
        Vector2 r{q.x * cs + q.y * sn, -q.x * sn + q.y * cs};
        return std::sqrt((r.x / 17) * (r.x / 17) + (r.y / 12) * (r.y / 12)) - 1.0f;
    });
    // The second stem is shifted from the first by the same 52 and 12, so both heads meet their
    // stems alike.
    Sdf head2 = Offset(head1, {52, 12});
    Sdf stem1 = [](Vector2 p) { return SdSegment(p, {50, 34}, {50, 100}, 5); };
    Sdf stem2 = [](Vector2 p) { return SdSegment(p, {102, 46}, {102, 112}, 5); };
    std::vector<Vector2> beam = {{45, 92}, {107, 104}, {107, 120}, {45, 108}};
    Sdf beamSdf = [beam](Vector2 p) { return SdPolygon(p, beam); };
    return Union(Union(Union(head1, head2), Union(stem1, stem2)), beamSdf);
}

Sdf Phone() {
    Sdf outer = [](Vector2 p) { return SdRoundBox(p, {64, 64}, {24, 44}, 9); };
    // The screen sits 4 pixels above the phone's centre, which leaves a bezel of 18 below it and
    // 10 above.
    Sdf screen = [](Vector2 p) { return SdRoundBox(p, {64, 68}, {15, 30}, 3); };
    return Subtract(outer, screen);
}

// Two zigzags beside the phone, each the nearest of four thick segments. The x position alternates
// between x0 and 8 pixels outward, so each segment starts where the last one ended; the left one
// runs between 24 and 16, the right one between 104 and 112.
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

// The eight teeth are one box: a point is turned to the tooth nearest to its angle and tested
// against that tooth alone. The box starts 32 pixels from the centre, inside the body's radius of
// 38, so no gap opens at the root. The hole is cut last, after body and teeth are joined.
Sdf GearShape() {
    Vector2 c{64, 64};
    Sdf body = [c](Vector2 p) { return SdCircle(p, c, 38); };
    Sdf teeth = [c](Vector2 p) {
        Vector2 q = p - c;
        float a = std::atan2(q.y, q.x);
        float step = 2 * Mathf::PI / 8;
        // For a point at 100 degrees, 100 / 45 rounds to 2, so it is turned back by 90 degrees and
        // tested at 10 degrees against the tooth on the x axis.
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
    // The legs continue the arc's two ends at x = 64 - 26 and 64 + 26 and reach 14 pixels into the
    // body, so the parts join without a seam.
    Sdf legs = Union([](Vector2 p) { return SdSegment(p, {38, 80}, {38, 66}, 8); },
                     [](Vector2 p) { return SdSegment(p, {90, 80}, {90, 66}, 8); });
    return Union(body, Union(shackle, legs));
}

Made MakeLock() {
    Sdf shape = LockShape();
    // Repeats the body box of LockShape, because the shade has to tell the body from the shackle.
    // The two must be changed together, or the colours no longer meet at the joint.
    Sdf body = [](Vector2 p) { return SdRoundBox(p, {64, 46}, {42, 34}, 12); };
    Sdf keyhole = Union([](Vector2 p) { return SdCircle(p, {64, 52}, 9); },
                        [](Vector2 p) { return SdSegment(p, {64, 50}, {64, 30}, 4.5f); });
    Made m = MakeColourIcon(shape, [=](Vector2 p) {
        // The half pixel of tolerance gives the body's soft edge pixels the gold colour too.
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
    // The three folded fingers step down to the right, their tops at 110, 100 and 86.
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
        // An exponent below 1 bends the sides inward into a four-pointed star. The tips lie 56
        // pixels from the centre, while on a diagonal the edge is only about 16 away along each
        // axis. The absolute values mirror one quarter to all four and keep the base of pow from
        // going negative.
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
    // The highlight is a smaller star moved up and to the left, and the clip cuts off what would
    // stick out of the star's body.
    Sdf shine = Grow(Offset(s, {0, 2}), -14.0f);
    m.painter.FillClipped(Offset(shine, {pad - 6, pad + 6}), Offset(rounded, {pad, pad}), Solid(Color(1, 1, 1, 0.45f)));
    return m;
}

// There is no default label, so a compiler can warn about an id without a case. Count and values
// outside the enum end in the plain white cell.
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
        // The bar is first cut out 6 pixels wider and then drawn into the gap, so a clear strip
        // separates it from the note; both are white and would otherwise merge.
        case SpriteId::MusicOff: return MakeIcon(Union(Subtract(Note(), Grow(Slash(), 6)), Slash()));
        case SpriteId::VibrationOn: return MakeIcon(Union(Phone(), Buzz()));
        case SpriteId::VibrationOff: return MakeIcon(Union(Subtract(Phone(), Grow(Slash(), 6)), Slash()));
        case SpriteId::Check:
            // Both strokes share the point (50, 34), where their round ends form the corner.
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

// Must follow the order of SpriteId, since an id's value is the index here.
constexpr const char* kNames[] = {"White", "Panel", "PanelFlat", "Button", "Frame", "Tab", "Pill", "Circle",
                                  "Ring", "Glow", "Shadow", "Coin", "Lock", "Hand", "Arrow", "Gear", "SoundOn",
                                  "SoundOff", "MusicOn", "MusicOff", "VibrationOn", "VibrationOff", "Check", "Close",
                                  "Star", "Sparkle", "Plus"};
// Catches a missing or surplus name, but not two names in the wrong order.
static_assert(std::size(kNames) == static_cast<size_t>(SpriteId::Count));

// Built on the first call and kept until the program ends. Painters are registered in enum order,
// so a cell's index equals the id's value, which Get and StandaloneTexture depend on.
SpriteAtlas& Shared() {
    static SpriteAtlas atlas = [] {
        std::vector<SpriteAtlas::CellDef> cells;
        for (int i = 0; i < static_cast<int>(SpriteId::Count); ++i)
            cells.push_back({kNames[i], [i] { return Build(static_cast<SpriteId>(i)); }});
        return SpriteAtlas("ui-sprites", std::move(cells), SHARDPAWS_ART_HASH);
    }();
    return atlas;
}

// The few pictures a loading screen shows, in an atlas of their own: a first start paints (and every
// start uploads) a small texture before its first frame instead of the whole set.
constexpr SpriteId kStartupIds[] = {SpriteId::White, SpriteId::Pill, SpriteId::Glow};

// Cells are numbered by their place in kStartupIds, not by id: Glow is cell 2 here but 9 in the
// shared atlas. The atlas has its own name, distinct from the shared one's.
SpriteAtlas& StartupSet() {
    static SpriteAtlas atlas = [] {
        std::vector<SpriteAtlas::CellDef> cells;
        for (SpriteId id : kStartupIds) cells.push_back({kNames[static_cast<int>(id)], [id] { return Build(id); }});
        return SpriteAtlas("ui-sprites-startup", std::move(cells), SHARDPAWS_ART_HASH);
    }();
    return atlas;
}

}  // namespace

SpritePtr Sprites::Get(SpriteId id) { return Shared().Get(static_cast<int>(id)); }

SpritePtr Sprites::GetStartup(SpriteId id) {
    // The place in the list is the cell index, so Pill gives 1. An id that is not listed goes to
    // the shared atlas.
    const auto* at = std::find(std::begin(kStartupIds), std::end(kStartupIds), id);
    if (at == std::end(kStartupIds)) return Get(id);
    return StartupSet().Get(static_cast<int>(at - std::begin(kStartupIds)));
}

TexturePtr Sprites::Atlas() { return Shared().texture(); }

SpriteAtlas& Sprites::SharedAtlas() { return Shared(); }

TexturePtr Sprites::StandaloneTexture(SpriteId id) { return Shared().StandaloneTexture(static_cast<int>(id)); }

namespace {
unsigned g_generation = 0;
}

// The atlas objects themselves live on, so references from SharedAtlas stay valid. The counter
// tells holders such as Text's built-in sprite table to fetch their sprites again.
void Sprites::Reset() {
    Shared().Reset();
    StartupSet().Reset();
    ++g_generation;
}

unsigned Sprites::generation() { return g_generation; }

}  // namespace engine::ui
