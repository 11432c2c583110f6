/*
 * Supplies the distance functions and shadings that SpritePainter samples at pixel centres. The Sd
 * functions compute a signed distance for one point, while Implicit and the combining functions
 * return closures that call the shapes they wrap. Closures hold copies of their arguments, so they
 * can be nested freely and outlive the code that built them.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::ui::paint {

namespace {
float Len(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// e0 and e1 must differ. Smooth(-4, 4, 0) has t = 0.5 and returns 0.5.
float Smooth(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

float SdCircle(Vector2 p, Vector2 c, float r) { return Len(p - c) - r; }

// Measures against the box shrunk by r, then takes r off again to round the corners. With half
// size 10 and r 4, a point 12 right of centre has q.x = 6, giving 6 - 4 = 2.
float SdRoundBox(Vector2 p, Vector2 c, Vector2 half, float r) {
    Vector2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
    Vector2 mq{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Len(mq) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Rounded box whose top and bottom corners have their own radius.
float SdRoundBox2(Vector2 p, Vector2 c, Vector2 half, float rTop, float rBottom) {
    float r = p.y > c.y ? rTop : rBottom;
    return SdRoundBox(p, c, half, r);
}

float SdSegment(Vector2 p, Vector2 a, Vector2 b, float r) {
    Vector2 pa = p - a, ba = b - a;
    // The floor on the divisor covers a equal to b, where the shape becomes a circle.
    float h = Clamp01(Vector2::Dot(pa, ba) / std::max(1e-6f, Vector2::Dot(ba, ba)));
    return Len(pa - ba * h) - r;
}

// Needs at least one vertex. d keeps the smallest squared edge distance, and s flips at each edge
// crossing, so an odd number of crossings means inside.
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
    // Within the aperture the ring is the nearest part; beyond it, the distance is to a round cap
    // at the closer end.
    if (std::fabs(ang) <= aperture) return std::fabs(Len(q) - r) - halfWidth;
    float e = ang > 0 ? dirRad + aperture : dirRad - aperture;
    Vector2 end{c.x + std::cos(e) * r, c.y + std::sin(e) * r};
    return Len(p - end) - halfWidth;
}

// Distance of an implicit shape f <= 0 estimated from its gradient (good near the edge).
Sdf Implicit(std::function<float(Vector2)> f) {
    return [f](Vector2 p) {
        const float h = 0.5f;
        float v = f(p);
        float gx = (f({p.x + h, p.y}) - f({p.x - h, p.y})) / (2 * h);
        float gy = (f({p.x, p.y + h}) - f({p.x, p.y - h})) / (2 * h);
        float g = std::sqrt(gx * gx + gy * gy);
        // For x² + y² - 100 at (11, 0), 21 / 22 gives about 0.95 against a true distance of 1. A
        // flat gradient returns the raw value.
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
// y0 and y1 must differ, as their difference is the divisor.
Shade VGradient(float y0, Color bottom, float y1, Color top) {
    return [=](Vector2 p) { return Color::Lerp(bottom, top, (p.y - y0) / (y1 - y0)); };
}

}  // namespace engine::ui::paint
