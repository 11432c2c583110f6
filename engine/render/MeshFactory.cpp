/*
 * Builds ready-made meshes in code, from plain solids to animal parts. Most shapes are made by
 * Sweep, which carries a closed outline through a list of rings, or by AddEllipsoid, which sweeps
 * a unit sphere and stretches it; larger models join such parts with Mesh::Append. The order of
 * the rings decides which way faces point, and separate sweeps give hard edges. Builders return
 * through Finish, which names the mesh and calls MarkModified, because the helpers only push into
 * the arrays. The seeded shapes depend on nothing but their arguments, so one seed gives one
 * shape.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Quaternion.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv, Color c = Color::white()) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    m.colors.push_back(c);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

void AddTri(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.push_back(a);
    m.indices.push_back(b);
    m.indices.push_back(c);
}

// A flat-shaded triangle whose front faces away from `inside` (for convex or star-shaped solids).
void AddFlatTri(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 inside, Color col) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    // The sign compares the face normal with the direction from `inside` to the triangle's middle,
    // so callers may list corners in either order. Swapping two corners reverses the normal as
    // well.
    if (Vector3::Dot(n, (a + b + c) * (1.0f / 3.0f) - inside) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    n = n.normalized();
    // The three vertices are not shared with neighbouring triangles, which keeps the shading flat.
    uint32_t i0 = AddVertex(m, a, n, {0, 0}, col);
    uint32_t i1 = AddVertex(m, b, n, {1, 0}, col);
    uint32_t i2 = AddVertex(m, c, n, {0.5f, 1}, col);
    AddTri(m, i0, i1, i2);
}

// Sweep of a closed outline (around y) through a profile of rings. The outline is a list of
// (centre, outward direction) pairs, traversed from +x towards +z, first point repeated at the end.
// A ring places each outline point at centre * scale + direction * r, height y; its profile normal
// (nr, ny) is along the direction and up. Rings with r = 0 and scale = 0 are poles (fans).
struct OutlinePoint {
    Vector2 centre;
    Vector2 dir;
};
struct ProfileRing {
    float r, y;
    // Moves only the outline's centres and does not touch r. With all centres at the origin it has
    // no effect; with all of them at (0, 1) it becomes a shift along z, which is how curved tubes
    // are bent.
    float scale = 1.0f;
    float nr = 0.0f, ny = 0.0f;  // 0, 0: derived from the neighbouring rings
    float v = -1.0f;             // texture v (-1: by ring index)
};

std::vector<OutlinePoint> CircleOutline(int segments) {
    std::vector<OutlinePoint> o;
    for (int j = 0; j <= segments; ++j) {
        // The modulo makes the last point use angle 0 again, so both ends of the outline are
        // exactly equal and no crack opens. They stay separate points because the texture's u is 0
        // at one and 1 at the other.
        float t = 2.0f * kPi * static_cast<float>(j % segments) / static_cast<float>(segments);
        o.push_back({{0, 0}, {std::cos(t), std::sin(t)}});
    }
    return o;
}

// With one shared centre, r = 0 is enough to shrink a ring to a point. A rounded rectangle has
// four centres, so its scale must be 0 too. The test is exact, so builders must write 0 and not
// rely on a sine that comes out nearly 0.
bool IsPole(const ProfileRing& r, bool circular) { return r.r == 0.0f && (circular || r.scale == 0.0f); }

// Adds one strip (rings joined smoothly); strips meet with hard edges.
void Sweep(Mesh& m, const std::vector<OutlinePoint>& outline, std::vector<ProfileRing> rings, Color col = Color::white(),
           bool circular = true) {
    // `rings` is a copy, because missing normals and v values are filled in below. Fewer than two
    // rings make no surface.
    const int nr = static_cast<int>(rings.size());
    if (nr < 2) return;
    for (int i = 0; i < nr; ++i) {
        ProfileRing& g = rings[i];
        if (g.nr == 0.0f && g.ny == 0.0f) {
            const ProfileRing& a = rings[std::max(0, i - 1)];
            const ProfileRing& b = rings[std::min(nr - 1, i + 1)];
            // The normal is the profile's direction turned a quarter: a rising wall with dr = 0
            // and dy = 1 gets (1, 0), pointing out, and a flat ring running inwards gets (0, 1),
            // pointing up. End rings have one neighbour and use the single step beside them.
            float dr = b.r - a.r, dy = b.y - a.y;
            float len = std::sqrt(dr * dr + dy * dy);
            g.nr = len > 0 ? dy / len : 0.0f;
            g.ny = len > 0 ? -dr / len : 1.0f;
        }
        if (g.v < 0.0f) g.v = static_cast<float>(i) / static_cast<float>(nr - 1);
    }
    const int cols = static_cast<int>(outline.size());
    // Row i, column j of the grid is vertex base + i * cols + j. The base lets several sweeps go
    // into one mesh.
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (int i = 0; i < nr; ++i) {
        const ProfileRing& g = rings[i];
        for (int j = 0; j < cols; ++j) {
            const OutlinePoint& op = outline[j];
            Vector2 p{op.centre.x * g.scale + op.dir.x * g.r, op.centre.y * g.scale + op.dir.y * g.r};
            Vector3 n = Vector3(op.dir.x * g.nr, g.ny, op.dir.y * g.nr).normalized();
            AddVertex(m, {p.x, g.y, p.y}, n, {static_cast<float>(j) / static_cast<float>(cols - 1), g.v}, col);
        }
    }
    for (int i = 0; i + 1 < nr; ++i) {
        const bool lowPole = IsPole(rings[i], circular), highPole = IsPole(rings[i + 1], circular);
        for (int j = 0; j + 1 < cols; ++j) {
            uint32_t l0 = base + i * cols + j, l1 = l0 + 1;
            uint32_t u0 = base + (i + 1) * cols + j, u1 = u0 + 1;
            // With the outline running from +x to +z, this order faces outwards when the profile
            // rises, up when it runs inwards and inwards when it falls. At a pole two corners of
            // one triangle coincide, so that triangle is left out and the strip becomes a fan.
            if (!lowPole) AddTri(m, l0, u0, l1);
            if (!highPole) AddTri(m, u0, u1, l1);
        }
    }
}

MeshPtr Finish(MeshPtr m, const char* name) {
    m->name = name;
    m->MarkModified();
    return m;
}

// Ellipsoid part with analytic normals, appended to `m`.
void AddEllipsoid(Mesh& m, Vector3 centre, Vector3 radii, int segments, int rings, Color col) {
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    Mesh s;
    std::vector<ProfileRing> rr;
    for (int k = 0; k <= rings; ++k) {
        float t = kPi * static_cast<float>(k) / static_cast<float>(rings);
        rr.push_back({std::sin(t), -std::cos(t), 1.0f, std::sin(t), -std::cos(t)});
    }
    // The sine of a rounded pi is not exactly 0, and IsPole needs an exact 0.
    rr.front().r = 0.0f;
    rr.back().r = 0.0f;
    Sweep(s, CircleOutline(segments), rr, col);
    for (int i = 0; i < s.vertexCount(); ++i) {
        Vector3 p = s.positions[i];
        m.positions.push_back(centre + Vector3::Scale(p, radii));
        Vector3 n = s.normals[i];
        // Dividing by the radii, not multiplying, keeps normals perpendicular to the stretched
        // surface. It also means that no radius may be 0.
        m.normals.push_back(Vector3(n.x / radii.x, n.y / radii.y, n.z / radii.z).normalized());
        m.uvs.push_back(s.uvs[i]);
        m.colors.push_back(s.colors[i]);
    }
    for (uint32_t idx : s.indices) m.indices.push_back(base + idx);
}

uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
// Advances `state` and returns 0 to 1, both ends included; 24 bits fit a float exactly. The added
// constant is needed because Hash(0) is 0 and a zero state would otherwise stay there. Each call
// moves the sequence, so adding or reordering calls changes everything built later from the same
// seed.
float Rand01(uint32_t& state) {
    state = Hash(state + 0x9E3779B9u);
    return static_cast<float>(state & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

MeshPtr MeshFactory::Box(Vector3 size) {
    auto m = std::make_shared<Mesh>();
    Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int a = 0; a < 3; ++a)
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            // Four vertices per face, 24 in all, because each corner needs a different normal on
            // each of its three faces.
            Vector3 n = axes[a] * static_cast<float>(sgn);
            Vector3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            Vector3 c = Vector3::Scale(n, h);
            Vector3 du = Vector3::Scale(u, h), dv = Vector3::Scale(v, h);
            uint32_t i0 = AddVertex(*m, c - du - dv, n, {0, 0});
            uint32_t i1 = AddVertex(*m, c + du - dv, n, {1, 0});
            uint32_t i2 = AddVertex(*m, c + du + dv, n, {1, 1});
            uint32_t i3 = AddVertex(*m, c - du + dv, n, {0, 1});
            // Choose the winding whose face normal agrees with n.
            Vector3 f = Vector3::Cross(m->positions[i1] - m->positions[i0], m->positions[i2] - m->positions[i0]);
            // The u and v axes follow n in cyclic order, so their cross product points along the
            // positive axis. The positive faces take this branch and the negative ones the other.
            if (Vector3::Dot(f, n) > 0) {
                AddTri(*m, i0, i1, i2);
                AddTri(*m, i0, i2, i3);
            } else {
                AddTri(*m, i0, i2, i1);
                AddTri(*m, i0, i3, i2);
            }
        }
    return Finish(m, "Box");
}

MeshPtr MeshFactory::Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    AddEllipsoid(*m, {}, {radius, radius, radius}, std::max(3, segments), std::max(2, rings), Color::white());
    return Finish(m, "Sphere");
}

MeshPtr MeshFactory::Capsule(float radius, float height, int segments, int capRings) {
    auto m = std::make_shared<Mesh>();
    capRings = std::max(2, capRings);
    // `height` includes both caps. Radius 0.5 and height 2 leave a straight part from -0.5 to 0.5
    // with caps reaching -1 and 1; a height below twice the radius gives a plain sphere.
    float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<ProfileRing> rr;
    for (int k = 0; k <= capRings; ++k) {
        float t = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(capRings);
        rr.push_back({radius * std::sin(t), -half - radius * std::cos(t), 1.0f, std::sin(t), -std::cos(t)});
    }
    // The lower cap ends and the upper one begins at the widest ring, so the step between those
    // two rings is the straight wall and needs no sweep of its own.
    for (int k = 0; k <= capRings; ++k) {
        float t = 0.5f * kPi + 0.5f * kPi * static_cast<float>(k) / static_cast<float>(capRings);
        rr.push_back({radius * std::sin(t), half - radius * std::cos(t), 1.0f, std::sin(t), -std::cos(t)});
    }
    rr.front().r = 0.0f;
    rr.back().r = 0.0f;
    Sweep(*m, CircleOutline(std::max(3, segments)), rr);
    return Finish(m, "Capsule");
}

MeshPtr MeshFactory::Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    auto o = CircleOutline(std::max(3, segments));
    float h = height * 0.5f;
    // The bottom runs from centre to rim and the top from rim to centre, which makes them face
    // down and up. Rim vertices are repeated in the wall's sweep so that the edges stay hard.
    Sweep(*m, o, {{0, -h, 1, 0, -1}, {radius, -h, 1, 0, -1}});
    Sweep(*m, o, {{radius, -h, 1, 1, 0}, {radius, h, 1, 1, 0}});
    Sweep(*m, o, {{radius, h, 1, 0, 1}, {0, h, 1, 0, 1}});
    return Finish(m, "Cylinder");
}

MeshPtr MeshFactory::Cone(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    auto o = CircleOutline(std::max(3, segments));
    float h = height * 0.5f;
    // The side's normal is perpendicular to its slope: radius 3 and height 4 give length 5 and
    // normal (0.8, 0.6). Radius and height must not both be 0.
    float len = std::sqrt(radius * radius + height * height);
    float nr = height / len, ny = radius / len;
    Sweep(*m, o, {{0, -h, 1, 0, -1}, {radius, -h, 1, 0, -1}});
    Sweep(*m, o, {{radius, -h, 1, nr, ny}, {0, h, 1, nr, ny}});
    return Finish(m, "Cone");
}

MeshPtr MeshFactory::Torus(float radius, float tube, int segments, int sides) {
    auto m = std::make_shared<Mesh>();
    sides = std::max(3, sides);
    std::vector<ProfileRing> rr;
    // Around the tube from its bottom, outwards, over the top and back through the hole.
    for (int k = 0; k <= sides; ++k) {
        // The last ring repeats the first exactly, so the tube closes while v still runs from 0 to
        // 1.
        const float a = -0.5f * kPi + 2.0f * kPi * static_cast<float>(k % sides) / static_cast<float>(sides);
        rr.push_back({radius + tube * std::cos(a), tube * std::sin(a), 1.0f, std::cos(a), std::sin(a)});
    }
    Sweep(*m, CircleOutline(std::max(3, segments)), rr);
    return Finish(m, "Torus");
}

MeshPtr MeshFactory::Quad(Vector2 size, bool facingUp) {
    auto m = std::make_shared<Mesh>();
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    if (facingUp) {
        Vector3 n = Vector3::up();
        AddVertex(*m, {-hx, 0, -hy}, n, {0, 0});
        AddVertex(*m, {hx, 0, -hy}, n, {1, 0});
        AddVertex(*m, {hx, 0, hy}, n, {1, 1});
        AddVertex(*m, {-hx, 0, hy}, n, {0, 1});
        // Cross((0,0,2),(2,0,0)) = (0,4,0): up.
        AddTri(*m, 0, 3, 1);
        AddTri(*m, 1, 3, 2);
    } else {
        Vector3 n = Vector3::back();
        AddVertex(*m, {-hx, -hy, 0}, n, {0, 0});
        AddVertex(*m, {hx, -hy, 0}, n, {1, 0});
        AddVertex(*m, {hx, hy, 0}, n, {1, 1});
        AddVertex(*m, {-hx, hy, 0}, n, {0, 1});
        // Cross((0,2,0),(2,0,0)) = (0,0,-4): towards -z.
        AddTri(*m, 0, 3, 1);
        AddTri(*m, 1, 3, 2);
    }
    return Finish(m, "Quad");
}

MeshPtr MeshFactory::Crystal(float radius, float height, int facets, uint32_t seed) {
    auto m = std::make_shared<Mesh>();
    facets = std::max(3, facets);
    uint32_t st = Hash(seed * 7919u + 17u);
    const float baseY = 0.0f, lowY = height * 0.12f, topTipY = height;
    std::vector<Vector3> low(facets), mid(facets), high(facets);
    // The middle ring is turned by half of this, a quarter of a facet's step: 15 degrees for 6
    // facets.
    const float twist = kPi / static_cast<float>(facets);
    for (int i = 0; i < facets; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(facets);
        // One radius factor per facet is shared by its three rings, so an edge moves in or out as
        // a whole. The height factor of 0.9 to 1.1 keeps the middle ring below 0.47 and the upper
        // one between 0.64 and 0.8 of the height, so rings do not cross.
        float jr = 0.92f + 0.16f * Rand01(st);
        float jy = 0.9f + 0.2f * Rand01(st);
        low[i] = {std::cos(a) * radius * 0.72f * jr, lowY, std::sin(a) * radius * 0.72f * jr};
        mid[i] = {std::cos(a + twist * 0.5f) * radius * jr, height * 0.42f * jy, std::sin(a + twist * 0.5f) * radius * jr};
        high[i] = {std::cos(a) * radius * 0.82f * jr, height * 0.72f * jy, std::sin(a) * radius * 0.82f * jr};
    }
    // A point on the axis inside the gem; AddFlatTri turns the triangles below away from it.
    const Vector3 inside{0, height * 0.45f, 0};
    const Vector3 bottom{0, baseY, 0}, top{0, topTipY, 0};
    // Each facet gets its own shade so the gem sparkles even under soft light.
    auto shade = [&](float k) {
        // k from 0 to 1 maps to a grey of 0.74 to 1. The underside gets 0.79, the lower facets
        // 0.86 to 0.94, the upper ones 0.92 to 1 and the tip 1.
        float s = 0.74f + 0.26f * k;
        return Color(s, s, s, 1.0f);
    };
    for (int i = 0; i < facets; ++i) {
        int j = (i + 1) % facets;
        AddFlatTri(*m, bottom, low[i], low[j], inside, shade(0.2f));
        AddFlatTri(*m, low[i], mid[i], low[j], inside, shade(0.45f + 0.3f * Rand01(st)));
        AddFlatTri(*m, low[j], mid[i], mid[j], inside, shade(0.45f + 0.3f * Rand01(st)));
        AddFlatTri(*m, mid[i], high[i], high[j], inside, shade(0.7f + 0.3f * Rand01(st)));
        AddFlatTri(*m, mid[i], high[j], mid[j], inside, shade(0.7f + 0.3f * Rand01(st)));
        AddFlatTri(*m, high[i], top, high[j], inside, shade(1.0f));
    }
    return Finish(m, "Crystal");
}

MeshPtr MeshFactory::CrystalCluster(float size, uint32_t seed) {
    auto m = std::make_shared<Mesh>();
    uint32_t st = Hash(seed * 104729u + 3u);
    // Gives 3, 4 or 5: the factor stays under 3 so that a random value of exactly 1 does not make
    // a sixth.
    int count = 3 + static_cast<int>(Rand01(st) * 2.99f);
    // The largest crystal stands in the middle; smaller ones lean outwards around it.
    for (int i = 0; i < count; ++i) {
        bool centre = i == 0;
        float h = size * (centre ? 1.25f : 0.55f + 0.35f * Rand01(st));
        float r = size * (centre ? 0.3f : 0.17f + 0.07f * Rand01(st));
        // Adding the index to the multiplied seed gives each crystal of the cluster its own shape.
        auto c = Crystal(r, h, 6, seed * 31u + static_cast<uint32_t>(i));
        // The outer crystals share the circle evenly, each moved on by up to 0.13 of a turn. With
        // 4 crystals, numbers 1 to 3 start from a third, two thirds and a full turn.
        float ang = 2.0f * kPi * (static_cast<float>(i) / static_cast<float>(std::max(1, count - 1)) + 0.13f * Rand01(st));
        Vector3 off = centre ? Vector3{0, -0.05f * size, 0}
                             : Vector3{std::cos(ang) * size * 0.3f, -0.05f * size, std::sin(ang) * size * 0.3f};
        Quaternion tilt = centre ? Quaternion::identity()
                                 : Quaternion::AngleAxis(22.0f + 14.0f * Rand01(st),
                                                         Vector3::Cross(Vector3::up(), Vector3(off.x, 0, off.z)).normalized() * -1.0f);
        m->Append(*c, off, tilt);
    }
    // A low rock at the foot, darker so the crystals stand out.
    Mesh rock;
    AddEllipsoid(rock, {0, 0.0f, 0}, {size * 0.5f, size * 0.16f, size * 0.45f}, 9, 5, Color(0.62f, 0.6f, 0.66f, 1));
    m->Append(rock);
    return Finish(m, "CrystalCluster");
}

// Stands on y = 0 and reaches up to `height`, unlike the sphere and capsule, which are centred on
// the origin.
MeshPtr MeshFactory::Egg(float radius, float height, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    rings = std::max(4, rings);
    std::vector<ProfileRing> rr;
    for (int k = 0; k <= rings; ++k) {
        float t = kPi * static_cast<float>(k) / static_cast<float>(rings);
        float c = std::cos(t);
        // Wider below the middle, narrower above: the classic egg.
        float r = radius * std::sin(t) * (1.0f + 0.12f * c);
        float y = height * 0.5f * (1.0f - c);
        rr.push_back({r, y});
    }
    rr.front().r = 0.0f;
    rr.back().r = 0.0f;
    // The other rings have their normals derived in Sweep. The poles are set by hand, since a
    // slope taken from one side would tilt them.
    rr.front().nr = 0.0f;
    rr.front().ny = -1.0f;
    rr.back().nr = 0.0f;
    rr.back().ny = 1.0f;
    Sweep(*m, CircleOutline(std::max(3, segments)), rr);
    return Finish(m, "Egg");
}

// Makes one of three matching pieces: the lower shell, the upper shell or a dark band over the
// break. The grid is built here and not by Sweep, because its rows start and end at a height that
// changes from column to column.
MeshPtr MeshFactory::EggShell(EggPiece piece, float radius, float height, int teeth, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(6, segments);
    rings = std::max(2, rings);
    teeth = std::max(1, teeth);
    // The egg's profile by t in 0 (bottom) .. pi (top), as Egg() makes it, with its outward normal.
    auto at = [&](float t, float theta, float grow, Vector3& n) {
        const float c = std::cos(t), s = std::sin(t);
        const float r = radius * s * (1.0f + 0.12f * c) * grow, y = height * 0.5f * (1.0f - c);
        // These are the derivatives of y and r by t, and (dy, -dr) is the outward normal. The
        // other branch of the next lines serves a length of 0, where a slope does not exist.
        const float dy = height * 0.5f * s, dr = radius * (c * (1.0f + 0.12f * c) - 0.12f * s * s);
        const float len = std::sqrt(dy * dy + dr * dr);
        const float nr = len > 0 ? dy / len : 0.0f, ny = len > 0 ? -dr / len : (t < 1.0f ? -1.0f : 1.0f);
        n = Vector3(std::cos(theta) * nr, ny, std::sin(theta) * nr).normalized();
        return Vector3(std::cos(theta) * r, y, std::sin(theta) * r);
    };
    // The break: the middle of the egg, zig-zagging up and down by `jag` radians of t.
    const float jag = 0.2f;
    auto cut = [&](float theta) {
        float u = theta / (2.0f * kPi) * static_cast<float>(teeth);
        u -= std::floor(u);
        // A triangle wave: u = 0 gives -1, 0.25 gives 0, 0.5 gives 1 and 0.75 gives 0 again, so
        // each tooth spans 0.4 radians of t.
        return 0.5f * kPi + jag * (u < 0.5f ? 4.0f * u - 1.0f : 3.0f - 4.0f * u);
    };
    // Columns on the zig-zag's corners too, so the edge is sharp.
    const int cols = std::max(segments / (2 * teeth), 1) * 2 * teeth;
    const float width = 0.035f;
    for (int k = 0; k <= rings; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(rings);
        for (int j = 0; j <= cols; ++j) {
            const float theta = 2.0f * kPi * static_cast<float>(j % cols) / static_cast<float>(cols);
            const float tc = cut(theta);
            float t0 = 0.0f, t1 = tc, grow = 1.0f;
            // The lower piece ends and the upper one starts at the same tc, so with equal
            // arguments their edges coincide. The crack covers 0.035 radians on both sides of it
            // and is 1.2 percent wider, so it lies just outside the shell.
            if (piece == EggPiece::Top) t0 = tc, t1 = kPi;
            else if (piece == EggPiece::Crack) t0 = tc - width, t1 = tc + width, grow = 1.012f;
            const float t = t0 + (t1 - t0) * f;
            Vector3 n;
            const Vector3 p = at(t, theta, grow, n);
            AddVertex(*m, p, n, {static_cast<float>(j) / static_cast<float>(cols), f},
                      piece == EggPiece::Crack ? Color(0.16f, 0.12f, 0.1f, 1) : Color::white());
        }
    }
    // One column more than `cols`, because the seam is stored twice for its two u values.
    const int stride = cols + 1;
    for (int k = 0; k < rings; ++k) {
        // The bottom's first row and the top's last row are the egg's poles: one point, a fan.
        const bool lowPole = piece == EggPiece::Bottom && k == 0, highPole = piece == EggPiece::Top && k + 1 == rings;
        for (int j = 0; j < cols; ++j) {
            const uint32_t l0 = k * stride + j, l1 = l0 + 1, u0 = l0 + stride, u1 = u0 + 1;
            if (!lowPole) AddTri(*m, l0, u0, l1);
            if (!highPole) AddTri(*m, u0, u1, l1);
        }
    }
    return Finish(m, piece == EggPiece::Top ? "EggShellTop" : (piece == EggPiece::Bottom ? "EggShellBottom" : "EggCrack"));
}

MeshPtr MeshFactory::GroundTile(Vector2 size, float cornerRadius, float thickness) {
    auto m = std::make_shared<Mesh>();
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    // The limits require both half sizes to be at least 0.01, as std::clamp needs its lower bound
    // not to exceed the upper.
    const float rc = std::clamp(cornerRadius, 0.01f, std::min(hx, hz));
    // At most 0.6 of the corner radius, so the inner edge keeps a positive radius, and at most
    // half the thickness, so the wall below does not turn over.
    const float bevel = std::min(rc * 0.6f, thickness * 0.5f);
    std::vector<OutlinePoint> outline;
    const int steps = 6;
    const Vector2 centres[4] = {{hx - rc, hz - rc}, {-(hx - rc), hz - rc}, {-(hx - rc), -(hz - rc)}, {hx - rc, -(hz - rc)}};
    // Seven points per corner, each corner covering its own quarter turn. The straight sides need
    // no points: the end of one corner and the start of the next have the same direction, so the
    // side between them is flat. With the closing point there are 29.
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s <= steps; ++s) {
            float t = 0.5f * kPi * (static_cast<float>(c) + static_cast<float>(s) / steps);
            outline.push_back({centres[c], {std::cos(t), std::sin(t)}});
        }
    outline.push_back(outline.front());
    const Color side(0.86f, 0.84f, 0.82f, 1.0f);
    // The profile runs bottom centre -> rim -> up the wall -> bevel -> top centre, so faces point out.
    Sweep(*m, outline, {{0, -thickness, 0, 0, -1}, {rc, -thickness, 1, 0, -1}}, side, false);
    Sweep(*m, outline, {{rc, -thickness, 1, 1, 0}, {rc, -bevel, 1, 1, 0}}, side, false);
    Sweep(*m, outline, {{rc, -bevel, 1, 1, 0}, {rc - bevel * 0.3f, -bevel * 0.3f, 1, 0.7f, 0.7f}, {rc - bevel, 0, 1, 0.25f, 1}},
          Color::Lerp(Color::white(), side, 0.5f), false);
    // Remembers where the top starts, so that only its vertices get their texture coordinates
    // replaced by position. x = 0 maps to 0.5, and for a width of 10 with a bevel of 0.1 u runs
    // from 0.01 to 0.99.
    const uint32_t topBase = static_cast<uint32_t>(m->positions.size());
    Sweep(*m, outline, {{rc - bevel, 0, 1, 0, 1}, {0, 0, 0, 0, 1}}, Color::white(), false);
    for (uint32_t i = topBase; i < m->positions.size(); ++i)
        m->uvs[i] = {m->positions[i].x / size.x + 0.5f, m->positions[i].z / size.y + 0.5f};
    return Finish(m, "GroundTile");
}

MeshPtr MeshFactory::Coin(float radius, float thickness, int segments) {
    Mesh disc;
    auto o = CircleOutline(std::max(6, segments));
    const float R = radius, t = thickness * 0.5f;
    // Both faces are sunk inside a raised lip. Radius 1 and thickness 0.2 put the lip at 0.1 and
    // the face at 0.055 from the middle plane.
    const float inner = 0.76f * R, lip = 0.82f * R, edge = 0.96f * R, face = 0.55f * t;
    // The seven sweeps follow one path from the lower centre round the edge to the upper centre,
    // so the faces point out throughout. Each starts where the last ended and repeats that ring to
    // keep the crease sharp.
    Sweep(disc, o, {{0, -face, 1, 0, -1}, {inner, -face, 1, 0, -1}});
    Sweep(disc, o, {{inner, -face}, {lip, -t}});
    Sweep(disc, o, {{lip, -t, 1, 0, -1}, {edge, -t, 1, 0, -1}});
    Sweep(disc, o, {{edge, -t, 1, 0.5f, -0.85f}, {R, -t * 0.4f, 1, 1, -0.2f}, {R, t * 0.4f, 1, 1, 0.2f}, {edge, t, 1, 0.5f, 0.85f}});
    Sweep(disc, o, {{edge, t, 1, 0, 1}, {lip, t, 1, 0, 1}});
    Sweep(disc, o, {{lip, t}, {inner, face}});
    Sweep(disc, o, {{inner, face, 1, 0, 1}, {0, face, 1, 0, 1}});
    auto m = std::make_shared<Mesh>();
    // The disc is swept around y and then turned, so that the finished coin shows its faces along
    // z.
    m->Append(disc, {}, Quaternion::FromToRotation(Vector3::up(), Vector3::back()));
    return Finish(m, "Coin");
}

MeshPtr MeshFactory::Ring(float innerRadius, float outerRadius, int segments) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    for (int j = 0; j <= segments; ++j) {
        float u = static_cast<float>(j) / static_cast<float>(segments);
        float a = 2.0f * kPi * u;
        // Angles start at +z and go towards +x, the other way round from CircleOutline, so the
        // triangles here have their own order.
        Vector3 d{std::sin(a), 0, std::cos(a)};
        AddVertex(*m, d * innerRadius, Vector3::up(), {u, 0});
        AddVertex(*m, d * outerRadius, Vector3::up(), {u, 1});
    }
    for (int j = 0; j < segments; ++j) {
        uint32_t i0 = j * 2, o0 = i0 + 1, i1 = i0 + 2, o1 = i0 + 3;
        // Clockwise seen from above.
        AddTri(*m, i0, o0, i1);
        AddTri(*m, o0, o1, i1);
    }
    // Make sure the faces point up whatever the angle direction.
    Vector3 f = Vector3::Cross(m->positions[m->indices[1]] - m->positions[m->indices[0]],
                               m->positions[m->indices[2]] - m->positions[m->indices[0]]);
    // One triangle is enough to test, since they all have the same orientation. It points down
    // when the inner radius is larger than the outer.
    if (f.y < 0)
        for (size_t t = 0; t + 2 < m->indices.size(); t += 3) std::swap(m->indices[t + 1], m->indices[t + 2]);
    return Finish(m, "Ring");
}

MeshPtr MeshFactory::BlobShadow(float radius, int segments) {
    auto m = std::make_shared<Mesh>();
    std::vector<ProfileRing> rr;
    // Rings are placed mainly in the fading part, as alpha is only exact at vertices and is
    // blended in a straight line between them.
    const float steps[] = {1.0f, 0.86f, 0.72f, 0.6f, 0.45f, 0.2f, 0.0f};
    for (float t : steps) {
        rr.push_back({radius * t, 0, 1, 0, 1});
    }
    // Traversed from the rim to the centre so the faces point up.
    Sweep(*m, CircleOutline(std::max(6, segments)), rr);
    for (int i = 0; i < m->vertexCount(); ++i) {
        float t = std::sqrt(m->positions[i].x * m->positions[i].x + m->positions[i].z * m->positions[i].z) / radius;
        // A solid core that fades out smoothly towards the rim.
        float x = Mathf::Clamp01((t - 0.45f) / 0.55f);
        // A smoothstep turned over: alpha is 1 up to 0.45 of the radius, about 0.82 at 0.6, 0.51
        // at 0.72, 0.16 at 0.86 and 0 at the rim.
        m->colors[i] = Color(1, 1, 1, 1.0f - x * x * (3.0f - 2.0f * x));
    }
    return Finish(m, "BlobShadow");
}

// --- Animal kit -----------------------------------------------------------------------------------

MeshPtr MeshFactory::AnimalBody(float length, float width, float height) {
    auto m = std::make_shared<Mesh>();
    AddEllipsoid(*m, {}, {width * 0.5f, height * 0.5f, length * 0.5f}, 18, 12, Color::white());
    // A softly lighter belly and chest, so the silhouette reads from above.
    for (int i = 0; i < m->vertexCount(); ++i) {
        const Vector3& p = m->positions[i];
        // The lowest point gives 1.2, clamped to full white; the highest gives 0 and a grey of
        // 0.9. The front tip at mid height gives 0.3, a grey of 0.93.
        float belly = Mathf::Clamp01(-p.y / (height * 0.5f) * 1.2f + p.z / length * 0.6f);
        float s = 0.9f + 0.1f * belly;
        m->colors[i] = Color(s, s, s, 1);
    }
    // One delta per vertex is needed, so the shapes are made after the last vertex has been added.
    std::vector<Vector3> squash(m->positions.size()), stretch(m->positions.size());
    for (size_t i = 0; i < m->positions.size(); ++i) {
        const Vector3& p = m->positions[i];
        // At full weight the top moves from 0.5 to 0.275 of the height and the bottom only from
        // -0.5 to -0.475, so the body sinks onto its feet while growing 18 percent wider and 10
        // percent longer.
        squash[i] = {p.x * 0.18f, -p.y * 0.25f - height * 0.1f, p.z * 0.1f};
        // The opposite: the top rises to 0.69 and the bottom drops to -0.53 of the height, while
        // the body becomes narrower and shorter.
        stretch[i] = {-p.x * 0.12f, p.y * 0.22f + height * 0.08f, -p.z * 0.06f};
    }
    // Set before Finish does it, because AddBlendShape puts the name into its error message.
    m->name = "AnimalBody";
    m->AddBlendShape("Squash", std::move(squash));
    m->AddBlendShape("Stretch", std::move(stretch));
    return Finish(m, "AnimalBody");
}

MeshPtr MeshFactory::AnimalMuzzle(float radius, float snout) {
    auto m = std::make_shared<Mesh>();
    // The proportions are written for a snout of 0.35, where k is 1. The floor of 0.05 keeps the
    // radii from becoming 0. Positions are relative to the head's centre, so the part fits
    // AnimalHead without an offset.
    const float r = radius, k = std::max(snout, 0.05f) / 0.35f;
    AddEllipsoid(*m, {0, -r * 0.28f, r * 0.68f}, {r * 0.48f * k, r * 0.32f, r * 0.42f * k}, 12, 8, Color::white());
    // Nose at the front of the snout (dark, so a tint keeps it dark).
    AddEllipsoid(*m, {0, -r * 0.14f, r * (0.68f + 0.38f * k)}, {r * 0.12f, r * 0.08f, r * 0.07f}, 8, 5,
                 Color(0.1f, 0.08f, 0.12f, 1.0f));
    return Finish(m, "AnimalMuzzle");
}

MeshPtr MeshFactory::AnimalHead(float radius, float snout, bool muzzle) {
    auto m = std::make_shared<Mesh>();
    const float r = radius;
    AddEllipsoid(*m, {}, {r, r * 0.92f, r * 0.95f}, 18, 12, Color::white());
    // The tint colours the nose too, but multiplying its dark values by nearly 1 leaves it dark. A
    // snout of 0 keeps only a nose on the face, and without `muzzle` neither is added.
    if (muzzle && snout > 0.0f) m->Append(*AnimalMuzzle(radius, snout), {}, Quaternion::identity(), Vector3::one(),
                                          Color(1.0f, 0.97f, 0.93f, 1.0f));
    else if (muzzle) AddEllipsoid(*m, {0, -r * 0.14f, r * 0.95f}, {r * 0.12f, r * 0.08f, r * 0.07f}, 8, 5,
                                  Color(0.1f, 0.08f, 0.12f, 1.0f));
    const Color dark(0.1f, 0.08f, 0.12f, 1.0f);
    // Eyes: big and dark with a white highlight, set slightly apart on the front.
    const uint32_t eyeStart = static_cast<uint32_t>(m->positions.size());
    std::vector<float> eyeCentreY;
    for (int s = -1; s <= 1; s += 2) {
        Vector3 c{s * r * 0.4f, r * 0.12f, r * 0.8f};
        AddEllipsoid(*m, c, {r * 0.14f, r * 0.17f, r * 0.09f}, 10, 6, dark);
        AddEllipsoid(*m, c + Vector3{s * r * 0.04f, r * 0.06f, r * 0.07f}, {r * 0.05f, r * 0.05f, r * 0.03f}, 6, 4,
                     Color(1, 1, 1, 1));
    }
    // Both eyes and their highlights lie between the two marks, so nothing else may be added in
    // between or it would blink too.
    const uint32_t eyeEnd = static_cast<uint32_t>(m->positions.size());
    // Cheeks: a touch of pink.
    for (int s = -1; s <= 1; s += 2)
        AddEllipsoid(*m, {s * r * 0.62f, -r * 0.18f, r * 0.62f}, {r * 0.13f, r * 0.08f, r * 0.06f}, 8, 4,
                     Color(1.0f, 0.72f, 0.76f, 1));
    // Sized after the cheeks, since the shape must cover the whole mesh; vertices outside the eyes
    // keep a zero delta.
    std::vector<Vector3> blink(m->positions.size(), Vector3{});
    for (uint32_t i = eyeStart; i < eyeEnd; ++i) {
        float cy = r * 0.12f;
        // At full weight 12 percent of the distance from the eye's middle remains: a half height
        // of 0.17 r shrinks to about 0.02 r, and the closed lid sits 0.04 r lower.
        blink[i] = {0, (cy - m->positions[i].y) * 0.88f - r * 0.04f, 0};
    }
    m->AddBlendShape("Blink", std::move(blink));
    return Finish(m, "AnimalHead");
}

MeshPtr MeshFactory::AnimalEar(EarStyle style, float size) {
    auto m = std::make_shared<Mesh>();
    switch (style) {
        case EarStyle::Pointy: {
            auto o = CircleOutline(8);
            Mesh cone;
            const float rr = size * 0.42f;
            Sweep(cone, o, {{0, 0, 1, 0, -1}, {rr, 0, 1, 0, -1}});
            // The sides are one sweep with derived normals, so they look smooth, while the base
            // above has its own sweep and a hard edge. Append then flattens the cone to 0.55 of
            // its depth and corrects the normals.
            Sweep(cone, o, {{rr, 0}, {rr * 0.6f, size * 0.55f}, {0, size}});
            m->Append(cone, {}, Quaternion::identity(), {1, 1, 0.55f});
            break;
        }
        case EarStyle::Round:
            // The centre is lower than the radius is tall, so the ear starts 0.1 of its size below
            // its origin.
            AddEllipsoid(*m, {0, size * 0.35f, 0}, {size * 0.45f, size * 0.45f, size * 0.2f}, 12, 8, Color::white());
            break;
        case EarStyle::Floppy: {
            Mesh e;
            AddEllipsoid(e, {0, -size * 0.35f, 0}, {size * 0.3f, size * 0.6f, size * 0.14f}, 12, 8, Color::white());
            // Hangs down and outwards from the top of the head.
            m->Append(e, {0, size * 0.15f, 0}, Quaternion::AngleAxis(25.0f, Vector3::forward()));
            break;
        }
        case EarStyle::Long:
            // Tall and narrow, a little wider above the base.
            AddEllipsoid(*m, {0, size * 0.8f, 0}, {size * 0.24f, size * 0.85f, size * 0.11f}, 12, 10, Color::white());
            break;
        case EarStyle::Tiny:
            AddEllipsoid(*m, {0, size * 0.12f, 0}, {size * 0.24f, size * 0.22f, size * 0.13f}, 10, 6, Color::white());
            break;
    }
    return Finish(m, "AnimalEar");
}

MeshPtr MeshFactory::AnimalLeg(float length, float radius) {
    auto m = std::make_shared<Mesh>();
    auto cap = Capsule(radius, std::max(length, radius * 2.0f), 10, 4);
    // Moves the centred capsule down so the leg hangs from its origin: length 1 reaches from y = 0
    // to y = -1. A leg shorter than twice its radius becomes a ball around half its length.
    m->Append(*cap, {0, -length * 0.5f, 0});
    return Finish(m, "AnimalLeg");
}

MeshPtr MeshFactory::AnimalTail(TailStyle style, float length) {
    auto m = std::make_shared<Mesh>();
    switch (style) {
        case TailStyle::Fluffy:
            // Reaches from 0.05 of the length in front of the origin to 0.95 behind it.
            AddEllipsoid(*m, {0, length * 0.15f, -length * 0.45f}, {length * 0.28f, length * 0.28f, length * 0.5f}, 12, 8,
                         Color::white());
            break;
        case TailStyle::Thin: {
            auto c = Capsule(length * 0.1f, length, 8, 3);
            // The capsule stands along y; the negative turn about x tips its upper end back
            // towards -z.
            m->Append(*c, {0, length * 0.2f, -length * 0.45f}, Quaternion::AngleAxis(-65.0f, Vector3::right()));
            break;
        }
        case TailStyle::Curl: {
            // Beads of shrinking size along a rising curl.
            const int beads = 7;
            for (int i = 0; i < beads; ++i) {
                float t = static_cast<float>(i) / (beads - 1);
                // Covers 234 degrees. The path is highest, at 0.63 of the length, after half a
                // turn, then sinks to about 0.5 while coming forwards past the origin.
                float a = t * kPi * 1.3f;
                Vector3 c{0, length * 0.45f * (1.0f - std::cos(a)) * 0.7f, -length * 0.45f * std::sin(a) - length * 0.1f};
                float rr = length * (0.14f - 0.06f * t);
                AddEllipsoid(*m, c, {rr, rr, rr}, 8, 5, Color::white());
            }
            break;
        }
        case TailStyle::Stub:
            AddEllipsoid(*m, {0, 0, -length * 0.15f}, {length * 0.22f, length * 0.22f, length * 0.22f}, 10, 6, Color::white());
            break;
        case TailStyle::Plume: {
            // A big bushy tail: one smooth tube rising behind the body, fat in the middle, its tip
            // curling forwards over the back. Ring centres shift along z (the outline's centre is
            // scaled per ring), so the tube bends.
            const float k = length / 0.4f;
            std::vector<OutlinePoint> o = CircleOutline(14);
            // With the shared centre at (0, 1), a ring's scale is simply its z position.
            for (auto& p : o) p.centre = {0, 1};
            std::vector<ProfileRing> rr;
            const int steps = 14;
            for (int i = 0; i <= steps; ++i) {
                const float t = static_cast<float>(i) / steps;
                // Peaks near t = 0.45 and reaches 0 at about 0.91, leaving a thin tip. The sine
                // can come out slightly below 0 there, and the maximum keeps the square root from
                // giving NaN.
                const float bulge = std::max(0.0f, std::sin(kPi * std::min(t * 1.1f, 1.0f)));
                const float r = (i == 0 || i == steps) ? 0.0f : k * (0.05f + 0.18f * std::sqrt(bulge));
                // Swings back and returns: -0.41 k at the middle, -0.1 k at the tip.
                const float z = -k * (0.36f * std::sin(kPi * t) + 0.1f * t);
                rr.push_back({r, k * 0.72f * t, z});
            }
            Sweep(*m, o, rr, Color::white(), true);
            // The rings' own normals ignore the bend; take them from the faces, and make the two
            // copies of each ring's seam vertex agree so the seam does not show.
            m->RecalculateNormals();
            // A row has this many vertices, with the seam in its first and last column. This holds
            // because the mesh contains nothing but the one sweep.
            const size_t cols = o.size();
            for (size_t r = 0; r + 1 <= m->positions.size() / cols; ++r) {
                Vector3& a = m->normals[r * cols];
                Vector3& b = m->normals[r * cols + cols - 1];
                const Vector3 n = a + b;
                // Two opposite normals cancel out and cannot be normalised, so such a pair is left
                // as it is.
                if (n.sqrMagnitude() > 1e-12f) a = b = n.normalized();
            }
            break;
        }
    }
    return Finish(m, "AnimalTail");
}

MeshPtr MeshFactory::AnimalWing(float span) {
    auto m = std::make_shared<Mesh>();
    // Four broad feathers fanning out in the wing's plane (x, z) from pointing sideways (-x) to
    // pointing back (-z), the long ones outermost; thin in y, so the wing reads from above.
    const float angles[4] = {12.0f, 34.0f, 56.0f, 78.0f};
    const float lengths[4] = {1.0f, 0.88f, 0.74f, 0.6f};
    for (int i = 0; i < 4; ++i) {
        const float a = angles[i] * kPi / 180.0f, len = span * lengths[i];
        const Vector3 dir(-std::cos(a), 0.0f, -std::sin(a));
        const float shade = 0.9f + 0.033f * static_cast<float>(i);
        Mesh f;
        AddEllipsoid(f, {}, {len * 0.5f, span * 0.045f, span * 0.16f}, 12, 6, Color(shade, shade, shade, 1));
        // Long axis (x) turned onto `dir` about y.
        m->Append(f, dir * (len * 0.5f), Quaternion::LookRotation(Vector3::Cross(dir, Vector3::up()) * -1.0f, Vector3::up()));
    }
    // A short, thicker piece over the place where the feathers meet.
    AddEllipsoid(*m, {-span * 0.1f, 0, -span * 0.05f}, {span * 0.2f, span * 0.07f, span * 0.16f}, 10, 6, Color::white());
    return Finish(m, "AnimalWing");
}

MeshPtr MeshFactory::Crown(float radius, float height, int points) {
    auto m = std::make_shared<Mesh>();
    points = std::max(3, points);
    const float band = height * 0.45f;
    auto o = CircleOutline(std::max(12, points * 4));
    // Band: outside, top rim, inside (the inside faces inwards, so it is swept downwards).
    Sweep(*m, o, {{radius, 0}, {radius, band}});
    Sweep(*m, o, {{radius, band, 1, 0, 1}, {radius * 0.86f, band, 1, 0, 1}});
    Sweep(*m, o, {{radius * 0.86f, band, 1, -1, 0}, {radius * 0.86f, 0, 1, -1, 0}});
    for (int i = 0; i < points; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(points);
        const Vector3 rim(std::sin(a) * radius * 0.93f, 0, std::cos(a) * radius * 0.93f);
        auto spike = Cone(radius * 0.24f, height - band * 0.5f, 6);
        // A cone is centred on its own origin, so half its height is added to put its base at 0.75
        // of the band, below the rim.
        m->Append(*spike, rim + Vector3(0, band * 0.75f + (height - band * 0.5f) * 0.5f, 0));
        AddEllipsoid(*m, rim + Vector3(0, height + radius * 0.02f, 0), Vector3::one() * (radius * 0.1f), 6, 4,
                     Color::white());
        // A red jewel on the band under each point.
        AddEllipsoid(*m, rim * 1.06f + Vector3(0, band * 0.5f, 0), Vector3::one() * (radius * 0.11f), 6, 4,
                     Color(1.0f, 0.25f, 0.4f, 1));
    }
    return Finish(m, "Crown");
}

MeshPtr MeshFactory::Horn(float length, float radius) {
    auto m = std::make_shared<Mesh>();
    // Ring centres shift towards +z along the horn, so it curves forwards; ripples make the ridges.
    std::vector<OutlinePoint> o = CircleOutline(10);
    // As in the plume tail, this turns a ring's scale into its shift along z.
    for (auto& p : o) p.centre = {0, 1};
    std::vector<ProfileRing> rr;
    const int steps = 10;
    // The extra pole closes the base with a fan to the first full ring, which lies at the same
    // height.
    rr.push_back({0, 0, 0, 0, -1});
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        // The wave is sampled at only 11 rings, so it makes neighbouring rings differ: at t = 0.2
        // the radius is 0.71 of the full one, at 0.3 it is 0.78 although the horn is tapering.
        const float ridge = 1.0f + 0.12f * std::sin(t * kPi * 8.0f);
        // The squared shift bends the horn more and more: 0.0875 of the length at the middle, 0.35
        // at the tip. The last radius is exactly 0, so the tip is a pole.
        rr.push_back({radius * (1.0f - t) * (i == steps ? 0.0f : ridge), length * t, length * 0.35f * t * t});
    }
    // Every point of a ring shares one centre, so its r = 0 rings are poles.
    Sweep(*m, o, rr, Color::white(), true);
    return Finish(m, "Horn");
}

}  // namespace engine
