/*
 * Answers geometric questions about one box, sphere or capsule in world space: its bounds, its
 * nearest point, overlap with a sphere and where a ray enters. Each function switches on the
 * shape's type, so the type and the fields belonging to it must be filled in first. Box rays and
 * nearest points are solved in the box's own frame, where its faces line up with the axes; a
 * capsule is treated as a core segment with a radius around it. No state is kept between calls,
 * and only ComputeAabb writes to the shape.
 */
#include "engine/physics/detail/WorldShape.h"

#include <cmath>
#include <utility>

namespace engine::detail {

namespace {
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Projects p on the line through a and b, then clamps to the ends: for a = (0,0,0), b = (4,0,0), p
// = (6,1,0), t is 24/16, clamped to 1, which gives b.
Vector3 SegmentClosest(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float den = Vector3::Dot(ab, ab);
    // The ends nearly coincide, so either one serves and the division by den is avoided.
    if (den < 1e-12f) return a;
    float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / den);
    return a + ab * t;
}

// Entry distance of a ray into a sphere; false when it misses or starts inside.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
    Vector3 oc = o - c;
    float b = Vector3::Dot(oc, d);
    float cc = Vector3::Dot(oc, oc) - r * r;
    // An origin exactly on the surface gives cc = 0 and goes on: heading inward it hits at 0,
    // heading outward t is negative and it misses.
    if (cc < 0.0f) return false;
    // Reduced quadratic, valid because d has unit length. From (0,0,-5) along +z at a unit sphere
    // in the origin: b = -5, cc = 24, h = 1, so t = 4.
    float h = b * b - cc;
    if (h < 0.0f) return false;
    t = -b - std::sqrt(h);
    return t >= 0.0f;
}
}  // namespace

void ComputeAabb(WorldShape& s) {
    Vector3 e;
    switch (s.type) {
        case WorldShape::Type::Box: {
            // Adding the absolute rotated half axes reaches the farthest corner along each world
            // axis: a unit half-extent cube turned 45 degrees about y gets 0.707 + 0.707 = 1.414
            // in x.
            Vector3 ax = Abs(s.rotation * Vector3{s.halfExtents.x, 0, 0});
            Vector3 ay = Abs(s.rotation * Vector3{0, s.halfExtents.y, 0});
            Vector3 az = Abs(s.rotation * Vector3{0, 0, s.halfExtents.z});
            e = ax + ay + az;
            break;
        }
        case WorldShape::Type::Sphere: e = {s.radius, s.radius, s.radius}; break;
        case WorldShape::Type::Capsule:
            e = Abs(s.axisWorld * s.halfSegment) + Vector3{s.radius, s.radius, s.radius};
            break;
    }
    s.aabbMin = s.center - e;
    s.aabbMax = s.center + e;
}

Vector3 ClosestPointOnShape(const WorldShape& s, Vector3 p) {
    switch (s.type) {
        case WorldShape::Type::Box: {
            Vector3 local = Quaternion::Inverse(s.rotation) * (p - s.center);
            Vector3 h = s.halfExtents;
            Vector3 c{Mathf::Clamp(local.x, -h.x, h.x), Mathf::Clamp(local.y, -h.y, h.y), Mathf::Clamp(local.z, -h.z, h.z)};
            return s.center + s.rotation * c;
        }
        case WorldShape::Type::Sphere: {
            Vector3 d = p - s.center;
            float m = d.magnitude();
            // Points inside come back unchanged, which also keeps m = 0 away from the division.
            return m <= s.radius ? p : s.center + d * (s.radius / m);
        }
        case WorldShape::Type::Capsule: {
            Vector3 a = s.center - s.axisWorld * s.halfSegment, b = s.center + s.axisWorld * s.halfSegment;
            Vector3 q = SegmentClosest(a, b, p);
            Vector3 d = p - q;
            float m = d.magnitude();
            return m <= s.radius ? p : q + d * (s.radius / m);
        }
    }
    return p;
}

bool SphereOverlaps(const WorldShape& s, Vector3 center, float radius) {
    switch (s.type) {
        case WorldShape::Type::Sphere: {
            float r = s.radius + radius;
            return (center - s.center).sqrMagnitude() <= r * r;
        }
        case WorldShape::Type::Box: {
            Vector3 q = ClosestPointOnShape(s, center);
            // A centre inside the box is its own nearest point, so the distance is zero and it
            // overlaps.
            return (center - q).sqrMagnitude() <= radius * radius;
        }
        case WorldShape::Type::Capsule: {
            Vector3 a = s.center - s.axisWorld * s.halfSegment, b = s.center + s.axisWorld * s.halfSegment;
            float r = s.radius + radius;
            return (center - SegmentClosest(a, b, center)).sqrMagnitude() <= r * r;
        }
    }
    return false;
}

// distance and normal are written only on a hit; a miss leaves the caller's values alone.
bool RaycastShape(const WorldShape& s, Vector3 o, Vector3 d, float maxDistance, float& distance, Vector3& normal) {
    switch (s.type) {
        case WorldShape::Type::Sphere: {
            float t;
            if (!RaySphere(o, d, s.center, s.radius, t) || t > maxDistance) return false;
            distance = t;
            normal = (o + d * t - s.center).normalized();
            return true;
        }
        case WorldShape::Type::Box: {
            Quaternion inv = Quaternion::Inverse(s.rotation);
            Vector3 lo = inv * (o - s.center), ld = inv * d;
            Vector3 h = s.halfExtents;
            // Strict comparisons let a ray that starts on a face go on, so it can hit at distance
            // 0.
            if (std::fabs(lo.x) < h.x && std::fabs(lo.y) < h.y && std::fabs(lo.z) < h.z) return false;
            float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
            int enterAxis = -1;
            float enterSign = 0.0f;
            for (int i = 0; i < 3; ++i) {
                // A ray parallel to this pair of faces never crosses them, so it only has to lie
                // between them; dividing would blow up.
                if (std::fabs(ld[i]) < 1e-9f) {
                    if (lo[i] < -h[i] || lo[i] > h[i]) return false;
                    continue;
                }
                // Distances to the two faces of this axis: with h = 1, lo = -3 and ld = 1 they are
                // 2 and 4, entering through the negative face.
                float t1 = (-h[i] - lo[i]) / ld[i], t2 = (h[i] - lo[i]) / ld[i];
                float sign = -1.0f;  // entering through the face on the negative side
                if (t1 > t2) {
                    std::swap(t1, t2);
                    sign = 1.0f;
                }
                // The ray is inside the box only once it has entered all three slabs, so the
                // latest entry sets the distance and the normal's axis.
                if (t1 > tmin) {
                    tmin = t1;
                    enterAxis = i;
                    enterSign = sign;
                }
                if (t2 < tmax) tmax = t2;
                if (tmin > tmax) return false;
            }
            if (tmin < 0.0f || tmin > maxDistance) return false;
            if (enterAxis < 0) return false;
            Vector3 n;
            n[enterAxis] = enterSign;
            distance = tmin;
            normal = s.rotation * n;
            return true;
        }
        case WorldShape::Type::Capsule: {
            Vector3 a = s.center - s.axisWorld * s.halfSegment, b = s.center + s.axisWorld * s.halfSegment;
            float r = s.radius;
            if ((o - SegmentClosest(a, b, o)).sqrMagnitude() < r * r) return false;
            float best = maxDistance + 1.0f;
            Vector3 bestN;
            // Cylindrical body.
            Vector3 ba = b - a, oa = o - a;
            float baba = Vector3::Dot(ba, ba);
            if (baba > 1e-12f) {
                float bard = Vector3::Dot(ba, d), baoa = Vector3::Dot(ba, oa);
                // Near zero when the ray runs along the axis; it can then enter only through a
                // cap.
                float qa = baba - bard * bard;
                if (qa > 1e-9f) {
                    float qb = baba * Vector3::Dot(d, oa) - baoa * bard;
                    float qc = baba * Vector3::Dot(oa, oa) - baoa * baoa - r * r * baba;
                    float hh = qb * qb - qa * qc;
                    if (hh >= 0.0f) {
                        // For a = (0,-1,0), b = (0,1,0), r = 0.5 and a ray from (-3,0,0) along +x:
                        // qa = 4, qb = -12, qc = 35, hh = 4, so t = 2.5.
                        float t = (-qb - std::sqrt(hh)) / qa;
                        // Position along the axis scaled by baba: 0 at a, baba at b. Hits beyond
                        // either end lie on the infinite cylinder, not the capsule, and are left
                        // to the caps.
                        float y = baoa + t * bard;
                        if (t >= 0.0f && y > 0.0f && y < baba) {
                            best = t;
                            Vector3 p = o + d * t;
                            bestN = (p - (a + ba * (y / baba))).normalized();
                        }
                    }
                }
            }
            // End caps.
            for (Vector3 c : {a, b}) {
                float t;
                // Each cap is tested as a whole sphere; its half buried in the body cannot win,
                // because the ray meets the outer surface sooner.
                if (RaySphere(o, d, c, r, t) && t < best) {
                    best = t;
                    bestN = (o + d * t - c).normalized();
                }
            }
            if (best > maxDistance) return false;
            distance = best;
            normal = bestN;
            return true;
        }
    }
    return false;
}

}  // namespace engine::detail
