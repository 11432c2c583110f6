/*
 * Turns boxes and triangles into a Detour navmesh by way of Recast and answers path and position
 * queries on it. The navmesh, its query object, the settings, the area switches and the path
 * buffers sit in one shared NavState, which Bake replaces only after each build step has
 * succeeded. Area switches work through polygon flags: ApplyAreaFlags writes them and the query
 * filter reads them, so switching needs no bake. Path queries first snap their points with
 * NearestPoly, then find a polygon corridor, and last have StraightPath turn it into corners.
 * Bake, Clear and effective area switches raise the version number.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/detail/NavState.h"

namespace engine {

using detail::Nav;
using detail::NavState;

// ---- shared state ---------------------------------------------------------------------------

namespace detail {

NavState::NavState() {
    // Polygons need kWalkFlag to pass the filter, so one whose flags are 0 is invisible to
    // searches that use it. Nothing is excluded explicitly.
    filter.setIncludeFlags(kWalkFlag);
    filter.setExcludeFlags(0);
}

NavState::~NavState() { Free(); }

// The query holds a pointer to the mesh, so it goes first. Both Detour calls accept null, and
// clearing the pointers makes a second Free harmless. Settings, area switches, version and last
// result are left for the caller to handle.
void NavState::Free() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
}

NavState& Nav() {
    // Created on first use, so other static objects can call in during start-up without depending
    // on initialization order.
    static NavState state;
    return state;
}

// Rewrites the flags of every polygon from disabledAreas. It must run after a mesh is installed
// and after each change of the mask; without a mesh it does nothing, and the mask waits for the
// next bake.
void ApplyAreaFlags() {
    NavState& n = Nav();
    if (!n.mesh) return;
    // Detour's public getTile is the const one, so tiles are read through a const pointer while
    // the flags are set through n.mesh.
    const dtNavMesh* mesh = n.mesh;
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh->getTile(t);
        if (!tile || !tile->header) continue;
        // A polygon reference is the tile's base reference with the polygon's index in the low
        // bits.
        const dtPolyRef base = mesh->getPolyRefBase(tile);
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& poly = tile->polys[i];
            const unsigned char area = poly.getArea();
            bool walk = area == RC_WALKABLE_AREA;
            // Areas 1..62 use the bit of their own number, so area 3 is shut when bit 3 (value 8)
            // is set. Plain floor carries RC_WALKABLE_AREA, which is 63 and thus has no switch.
            if (area >= 1 && area <= NavMesh::MaxArea) walk = !(n.disabledAreas & (uint64_t{1} << area));
            n.mesh->setPolyFlags(base | static_cast<dtPolyRef>(i), walk ? kWalkFlag : 0);
        }
    }
}

// Moves p to the closest point on a polygon that passes the filter, searching a box of half size
// extents around p. On failure point is left as it was, so callers must check the result before
// using it.
bool NearestPoly(Vector3 p, Vector3 extents, dtPolyRef& ref, Vector3& point) {
    NavState& n = Nav();
    ref = 0;
    if (!n.query) return false;
    float center[3] = {p.x, p.y, p.z}, half[3] = {extents.x, extents.y, extents.z}, out[3];
    // Detour reports success even when the box holds no polygon and leaves ref at 0, so both have
    // to be tested.
    if (dtStatusFailed(n.query->findNearestPoly(center, half, &n.filter, &ref, out)) || !ref) return false;
    point = {out[0], out[1], out[2]};
    return true;
}

// Pulls a polygon corridor tight into its turning points and returns their total length. Works in
// the shared straight buffers, so the corners are copied out before another call overwrites them.
// An empty corridor or a failed search gives 0 and no corners.
float StraightPath(Vector3 start, Vector3 end, const dtPolyRef* polys, int count, std::vector<Vector3>& corners) {
    NavState& n = Nav();
    corners.clear();
    if (!n.query || count <= 0) return 0.0f;
    float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
    int made = 0;
    if (dtStatusFailed(n.query->findStraightPath(s, e, polys, count, n.straight, n.straightFlags, n.straightRefs, &made,
                                                 kMaxCorners)))
        return 0.0f;
    float length = 0.0f;
    for (int i = 0; i < made; ++i) {
        Vector3 c{n.straight[i * 3], n.straight[i * 3 + 1], n.straight[i * 3 + 2]};
        // corners.back() is still the previous corner here, because c is pushed afterwards.
        if (i > 0) length += Vector3::Distance(corners.back(), c);
        corners.push_back(c);
    }
    return length;
}

}  // namespace detail

// ---- paths ----------------------------------------------------------------------------------

int NavMeshPath::GetCornersNonAlloc(Vector3* results, int capacity) const {
    // Corners beyond the capacity are left out; the caller can compare corners.size() to notice
    // that.
    int n = std::min(capacity, static_cast<int>(corners.size()));
    for (int i = 0; i < n; ++i) results[i] = corners[static_cast<size_t>(i)];
    return n;
}

float NavMeshPath::Length() const {
    float d = 0.0f;
    // Starting at 1 gives 0 for a path of no corners or one, without computing size() - 1 on an
    // unsigned zero.
    for (size_t i = 1; i < corners.size(); ++i) d += Vector3::Distance(corners[i - 1], corners[i]);
    return d;
}

// ---- baking ---------------------------------------------------------------------------------

namespace {

// Recast's messages: errors are kept for the bake result, the rest is dropped.
class BuildContext : public rcContext {
public:
    // Logging must be on for doLog to be called; timing is not used.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string errors;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        // The text is taken by its given length, with a negative length treated as empty. Several
        // errors are joined with "; ".
        errors.append(msg, static_cast<size_t>(std::max(len, 0)));
    }
};

// Triangle soup in the flat layout Recast takes: three floats per vertex, three vertex indices per
// triangle. Vertices are not shared between boxes or hand-made triangles.
struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;
    int count = 0;  // sources added

    int AddVertex(Vector3 v) {
        verts.push_back(v.x);
        verts.push_back(v.y);
        verts.push_back(v.z);
        return static_cast<int>(verts.size() / 3) - 1;
    }
    Vector3 Vertex(int i) const {
        size_t k = static_cast<size_t>(i) * 3;
        return {verts[k], verts[k + 1], verts[k + 2]};
    }
    // A triangle facing `outward` (Recast reads (v1 - v0) x (v2 - v0) as the face normal).
    void AddTriangle(int a, int b, int c, Vector3 outward) {
        Vector3 n = Vector3::Cross(Vertex(b) - Vertex(a), Vertex(c) - Vertex(a));
        // Swapping two corners reverses the normal. Edges (1, 0, 0) and (0, 0, 1) give (0, -1, 0),
        // so for an outward of +y the triangle is turned over.
        if (Vector3::Dot(n, outward) < 0.0f) std::swap(b, c);
        tris.push_back(a);
        tris.push_back(b);
        tris.push_back(c);
    }
    void AddBox(const NavMeshBox& box) {
        Vector3 h = box.size * 0.5f;
        int base = static_cast<int>(verts.size() / 3);
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the corner: bit 0 is +x, bit 1 is +y, bit 2 is +z. Corner 5
            // (binary 101) is (+x, -y, +z). The face loop below relies on this numbering.
            Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
            AddVertex(box.center + box.rotation * local);
        }
        // Each face: the axis bit it sits on and whether it is the + side.
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side) {
                int bit = 1 << axis, o1 = 1 << ((axis + 1) % 3), o2 = 1 << ((axis + 2) % 3);
                int fixed = side ? bit : 0;
                // Neighbouring entries differ in one bit, so q walks round the rim of the face and
                // can be split along q[0]-q[2]. For the top (axis 1, side 1) bit is 2, o1 is 4 and
                // o2 is 1, giving corners 2, 6, 7, 3, which all have the +y bit.
                int q[4] = {fixed, fixed | o1, fixed | o1 | o2, fixed | o2};
                Vector3 local;
                // Outward comes from the axis rather than from the corners, so a box of zero
                // thickness still gets one face up and one down.
                local[axis] = side ? 1.0f : -1.0f;
                Vector3 outward = box.rotation * local;
                AddTriangle(base + q[0], base + q[1], base + q[2], outward);
                AddTriangle(base + q[0], base + q[2], base + q[3], outward);
            }
        ++count;
    }
    int triangleCount() const { return static_cast<int>(tris.size() / 3); }
    int vertexCount() const { return static_cast<int>(verts.size() / 3); }
};

// Convex hull (counter-clockwise, x/z) of the box's footprint, for carving it out of the floor.
int Footprint(const NavMeshBox& box, float* out /* 8 * 3 */, float& ymin, float& ymax) {
    Vector3 h = box.size * 0.5f;
    Vector3 pts[8];
    ymin = Mathf::Infinity;
    ymax = -Mathf::Infinity;
    for (int i = 0; i < 8; ++i) {
        Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        pts[i] = box.center + box.rotation * local;
        ymin = std::min(ymin, pts[i].y);
        ymax = std::max(ymax, pts[i].y);
    }
    // Monotone chain: with the points sorted by x, then z, one pass builds the lower side of the
    // hull and a pass back builds the upper side.
    std::sort(pts, pts + 8, [](Vector3 a, Vector3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    auto cross = [](Vector3 o, Vector3 a, Vector3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
    // The first pass leaves at most 8 points and the second adds at most 7, so 16 entries are
    // enough.
    Vector3 hull[16];
    int k = 0;
    for (int i = 0; i < 8; ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 1e-9f) --k;
        hull[k++] = pts[i];
    }
    // t keeps the second pass from popping the finished lower side. Popping on a cross product of
    // about zero also removes duplicates, which an upright box always has, since its top and
    // bottom corners share x and z.
    for (int i = 6, t = k + 1; i >= 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 1e-9f) --k;
        hull[k++] = pts[i];
    }
    // The last point repeats the first and is dropped. An upright box ends with k = 5 and n = 4; a
    // box with no area seen from above gives fewer than 3 points, which callers skip.
    int n = std::max(k - 1, 0);
    for (int i = 0; i < n; ++i) {
        out[i * 3] = hull[i].x;
        // Recast tests only x and z of the outline; the height range travels separately in ymin
        // and ymax.
        out[i * 3 + 1] = 0.0f;
        out[i * 3 + 2] = hull[i].z;
    }
    return n;
}

// An object and all its ancestors switched on (whether or not the scene has finished loading).
bool SwitchedOn(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}

// One deleter with an overload per Recast type, so any early return from Bake releases whatever
// was built so far.
struct RcDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RcDeleter>;

// Takes the result by value, so the counts and bounds filled in so far reach the caller.
// NavState.last is not written: lastBuild() goes on describing the navmesh that is still in use.
NavMeshBuildResult Fail(NavMeshBuildResult r, std::string why) {
    r.success = false;
    r.error = std::move(why);
    Debug::LogError("NavMesh bake failed: " + r.error);
    return r;
}

}  // namespace

NavMeshBuildResult NavMesh::Bake(const NavMeshBuildInput& input) {
    auto started = std::chrono::steady_clock::now();
    NavMeshBuildResult result;
    const NavMeshBuildSettings& s = input.settings;
    // Written as !(x > 0) so that NaN is refused along with zero and negative values.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentHeight > 0.0f) || s.agentRadius < 0.0f ||
        s.agentClimb < 0.0f)
        return Fail(result, "settings out of range (cell sizes and agent height must be positive)");

    Geometry walk, block;
    std::vector<NavMeshBox> obstacles, areaBoxes;
    auto take = [&](const NavMeshBox& b) {
        // A nonzero area takes precedence over walkable: the box only marks floor and adds no
        // triangles. Obstacles are kept twice, as triangles to rasterize and as boxes whose
        // footprints are cut out later.
        if (b.area != 0) {
            if (b.area >= 1 && b.area <= MaxArea) areaBoxes.push_back(b);
            else Debug::LogWarning("NavMesh bake: an area box has area " + std::to_string(b.area) +
                                   " (1.." + std::to_string(MaxArea) + "); left out");
        } else if (b.walkable) walk.AddBox(b);
        else {
            block.AddBox(b);
            obstacles.push_back(b);
        }
    };
    for (const NavMeshBox& b : input.boxes) take(b);
    if (input.collectSceneSources) {
        std::vector<NavMeshSource*> sources;
        SceneManager::FindObjectsOfType<NavMeshSource>(sources, true);
        for (NavMeshSource* src : sources)
            if (src->enabled() && SwitchedOn(src->gameObject())) take(src->WorldBox());
    }
    // Integer division drops a trailing incomplete triangle: 7 indices are read as 6.
    int nIndices = static_cast<int>(input.triangles.size() / 3) * 3;
    int downFacing = 0;
    for (int i = 0; i < nIndices; i += 3) {
        int32_t a = input.triangles[static_cast<size_t>(i)], b = input.triangles[static_cast<size_t>(i + 1)],
                c = input.triangles[static_cast<size_t>(i + 2)];
        int32_t nv = static_cast<int32_t>(input.vertices.size());
        if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) return Fail(result, "triangle index out of range");
        int va = walk.AddVertex(input.vertices[static_cast<size_t>(a)]);
        int vb = walk.AddVertex(input.vertices[static_cast<size_t>(b)]);
        int vc = walk.AddVertex(input.vertices[static_cast<size_t>(c)]);
        // These bypass AddTriangle because there is no outward direction to check against; the
        // winding stays as given. Recast does not mark triangles facing down as walkable, so they
        // are counted to explain an empty result.
        walk.tris.push_back(va);
        walk.tris.push_back(vb);
        walk.tris.push_back(vc);
        if (Vector3::Cross(walk.Vertex(vb) - walk.Vertex(va), walk.Vertex(vc) - walk.Vertex(va)).y < 0.0f) ++downFacing;
        ++walk.count;
    }
    result.walkableCount = walk.count;
    result.obstacleCount = block.count;
    result.areaCount = static_cast<int32_t>(areaBoxes.size());
    // Must come before the bounds, which would stay infinite without a vertex.
    if (walk.triangleCount() == 0) return Fail(result, "nothing walkable to bake");

    // Bounds: the floor's extent; heights cover obstacles too.
    float bmin[3] = {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    float bmax[3] = {-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};
    for (size_t i = 0; i < walk.verts.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            bmin[k] = std::min(bmin[k], walk.verts[i + static_cast<size_t>(k)]);
            bmax[k] = std::max(bmax[k], walk.verts[i + static_cast<size_t>(k)]);
        }
    // Starts at 1 to visit only the y values. Obstacles do not widen the grid in x and z, since
    // there is no floor to cut out there.
    for (size_t i = 1; i < block.verts.size(); i += 3) {
        bmin[1] = std::min(bmin[1], block.verts[i]);
        bmax[1] = std::max(bmax[1], block.verts[i]);
    }
    // Recast rounds a surface up to the next cell boundary. Starting the grid a hair above a whole
    // number of cells puts floors lying on cell boundaries (the usual y = 0) exactly on the navmesh.
    bmin[1] = (std::floor(bmin[1] / s.cellHeight) - 10.0f) * s.cellHeight + 0.01f * s.cellHeight;
    // Leaves room for an agent standing on the highest surface.
    bmax[1] += s.agentHeight + 1.0f;

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast counts in cells. Height and radius round up and climb rounds down, so rounding makes
    // the agent larger and less able, not the opposite: a radius of 0.5 with cells of 0.2 becomes
    // 3 cells, a clearance of 0.6.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(std::max(0.0f, s.minRegionArea) / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    result.bounds = Bounds({(bmin[0] + bmax[0]) * 0.5f, (bmin[1] + bmax[1]) * 0.5f, (bmin[2] + bmax[2]) * 0.5f},
                           {bmax[0] - bmin[0], bmax[1] - bmin[1], bmax[2] - bmin[2]});
    // cfg.height is the cell count along z, not a vertical size. The product is formed in 64 bits
    // because two large ints could overflow. At cells of 0.2 a 1600 x 1600 floor gives 8000 x
    // 8000, just within the limit.
    if (static_cast<int64_t>(cfg.width) * cfg.height > 64'000'000)
        return Fail(result, "the walkable area is too large for the cell size");

    BuildContext ctx;
    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail(result, "out of memory for the height field");

    // Starts as 0, Recast's null area; the next call only raises triangles whose slope is
    // walkable.
    std::vector<unsigned char> areas(static_cast<size_t>(walk.triangleCount()), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, walk.verts.data(), walk.vertexCount(), walk.tris.data(),
                            walk.triangleCount(), areas.data());
    if (!rcRasterizeTriangles(&ctx, walk.verts.data(), walk.vertexCount(), walk.tris.data(), areas.data(),
                              walk.triangleCount(), *solid, cfg.walkableClimb))
        return Fail(result, "rasterizing the floor: " + ctx.errors);
    if (block.triangleCount() > 0) {
        // Obstacles take up space (nothing walks under a low one) and are never floor themselves.
        std::vector<unsigned char> none(static_cast<size_t>(block.triangleCount()), RC_NULL_AREA);
        if (!rcRasterizeTriangles(&ctx, block.verts.data(), block.vertexCount(), block.tris.data(), none.data(),
                                  block.triangleCount(), *solid, cfg.walkableClimb))
            return Fail(result, "rasterizing the obstacles: " + ctx.errors);
    }
    // The filters work on the solid field, so they must run before it is compacted. This first one
    // lets agents step onto low things, which can turn the top of a low obstacle into floor; the
    // footprint cut below takes that away again.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Fail(result, "building the compact height field: " + ctx.errors);
    // The compact field holds all that later steps need, so the memory of the solid one is
    // returned early.
    solid.reset();
    // Cut each obstacle's footprint out before eroding, so the agent radius is kept from it too.
    for (const NavMeshBox& b : obstacles) {
        float poly[8 * 3], ymin, ymax;
        int n = Footprint(b, poly, ymin, ymax);
        // The range reaches one climb height below the box, so the floor it stands on or hovers
        // just above is cut too, and one cell above its top to allow for rounding.
        if (n >= 3) rcMarkConvexPolyArea(&ctx, poly, n, ymin - s.agentClimb, ymax + cfg.ch, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail(result, "eroding: " + ctx.errors);
    // Areas are marked after erosion so that they cover exactly their footprint of what is walkable;
    // regions (and so polygons) never straddle two areas.
    for (const NavMeshBox& b : areaBoxes) {
        float poly[8 * 3], ymin, ymax;
        int n = Footprint(b, poly, ymin, ymax);
        // Spans already removed stay removed, so an area box cannot bring back floor under an
        // obstacle. Where area boxes overlap, the later one wins.
        if (n >= 3)
            rcMarkConvexPolyArea(&ctx, poly, n, ymin - s.agentClimb, ymax + cfg.ch, static_cast<unsigned char>(b.area),
                                 *chf);
    }
    // The regions are grown from this field, so it has to be built first.
    if (!rcBuildDistanceField(&ctx, *chf)) return Fail(result, "building the distance field: " + ctx.errors);
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail(result, "building regions: " + ctx.errors);

    RcPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return Fail(result, "building contours: " + ctx.errors);
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return Fail(result, "building polygons: " + ctx.errors);
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return Fail(result, "building the detail mesh: " + ctx.errors);
    // Checked here because Detour would refuse an empty mesh without saying why.
    if (pmesh->npolys == 0) {
        std::string why = "no walkable area is left (too small, too steep or covered by obstacles)";
        if (downFacing > 0) why += "; " + std::to_string(downFacing) + " hand-made triangles face down";
        return Fail(result, why);
    }
    // Detour's filter only passes polygons with a flag set; areas get theirs from their switch below.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_NULL_AREA ? 0 : detail::kWalkFlag;

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail(result, "creating the Detour data");
    dtNavMesh* mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA a successful init hands data over to the mesh, so freeing the mesh
    // later releases it too.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        if (mesh) dtFreeNavMesh(mesh);
        else dtFree(data);
        return Fail(result, "initialising the Detour navmesh");
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    // 4096 is the size of the search node pool; a search that uses it up ends with the best
    // partial path.
    if (!query || dtStatusFailed(query->init(mesh, 4096))) {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        return Fail(result, "initialising the path query");
    }

    NavState& n = Nav();
    // The old navmesh is released only now, when its replacement is complete; every failure above
    // returns with it untouched.
    n.Free();
    n.mesh = mesh;
    n.query = query;
    n.settings = s;
    ++n.version;
    // The new polygons were all flagged walkable, so areas disabled before the bake have to be
    // shut again. Needs n.mesh to be set already.
    detail::ApplyAreaFlags();
    result.success = true;
    result.polygonCount = pmesh->npolys;
    result.milliseconds =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
    n.last = result;
    return result;
}

// Also forgets the last result. Settings and query extents survive, and the version rises even if
// there was nothing to remove.
void NavMesh::Clear() {
    NavState& n = Nav();
    n.Free();
    n.last = NavMeshBuildResult{};
    n.disabledAreas = 0;
    ++n.version;
}

bool NavMesh::isBaked() { return Nav().query != nullptr; }
uint32_t NavMesh::version() { return Nav().version; }
const NavMeshBuildSettings& NavMesh::settings() { return Nav().settings; }
const NavMeshBuildResult& NavMesh::lastBuild() { return Nav().last; }
Vector3 NavMesh::queryExtents() { return Nav().extents; }
// Keeps a mask of disabled areas, so 0 means all are open. A switch made with no navmesh is
// remembered and applied by the next bake.
void NavMesh::SetAreaEnabled(int32_t area, bool enabled) {
    if (area < 1 || area > MaxArea) {
        Debug::LogWarning("NavMesh::SetAreaEnabled: no area " + std::to_string(area) + " (1.." + std::to_string(MaxArea) + ")");
        return;
    }
    NavState& n = Nav();
    const uint64_t bit = uint64_t{1} << area;
    const uint64_t before = n.disabledAreas;
    n.disabledAreas = enabled ? (n.disabledAreas & ~bit) : (n.disabledAreas | bit);
    // Setting the state an area already has must not raise the version, or agents would plan again
    // for nothing.
    if (n.disabledAreas == before) return;
    detail::ApplyAreaFlags();
    ++n.version;  // agents plan their trips again, as after a bake
}

bool NavMesh::IsAreaEnabled(int32_t area) {
    // Numbers out of range count as not enabled. The answer is about the switch only: an area that
    // marks no polygon can still be enabled.
    return area >= 1 && area <= MaxArea && !(Nav().disabledAreas & (uint64_t{1} << area));
}

// Compares the area number and not the flags, so polygons of a disabled area are counted as well.
int32_t NavMesh::AreaPolygonCount(int32_t area) {
    NavState& n = Nav();
    if (!n.mesh) return 0;
    int32_t count = 0;
    for (int t = 0; t < n.mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(n.mesh)->getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i)
            if (tile->polys[i].getArea() == area) ++count;
    }
    return count;
}

// Signs are dropped, since a negative half size would make an inverted search box.
void NavMesh::setQueryExtents(Vector3 h) { Nav().extents = {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)}; }

// ---- queries --------------------------------------------------------------------------------

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path, int32_t /*areaMask*/) {
    // Done first so that every early return leaves no corners and the status PathInvalid.
    path.ClearCorners();
    NavState& n = Nav();
    dtPolyRef startRef, endRef;
    Vector3 start, end;
    if (!detail::NearestPoly(from, n.extents, startRef, start) || !detail::NearestPoly(to, n.extents, endRef, end))
        return false;
    int count = 0;
    float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
    if (dtStatusFailed(n.query->findPath(startRef, endRef, s, e, &n.filter, n.polys, &count, detail::kMaxPathPolys)) ||
        count == 0)
        return false;
    // When the target cannot be reached, Detour still succeeds and returns the corridor to the
    // polygon that came closest. A corridor cut off at kMaxPathPolys does not end in endRef either
    // and is reported as partial too.
    bool partial = n.polys[count - 1] != endRef;
    if (partial) {
        // e is both input and output: it moves from the target to the nearest point on the last
        // polygon reached, which becomes the end of the path.
        n.query->closestPointOnPoly(n.polys[count - 1], e, e, nullptr);
        end = {e[0], e[1], e[2]};
    }
    detail::StraightPath(start, end, n.polys, count, path.corners);
    if (path.corners.empty()) return false;
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMesh::SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int32_t /*areaMask*/) {
    // Reset first, so a miss never leaves an earlier hit behind.
    hit = NavMeshHit{};
    // Refuses NaN as well as negative distances.
    if (!(maxDistance >= 0.0f)) return false;
    dtPolyRef ref;
    Vector3 p;
    if (!detail::NearestPoly(position, {maxDistance, maxDistance, maxDistance}, ref, p)) return false;
    float d = Vector3::Distance(position, p);
    // The search covers a box, whose corners lie farther away than maxDistance. With a maxDistance
    // of 1, a point offset by (0.8, 0, 0.8) is inside the box but about 1.13 away, so it is
    // refused.
    if (d > maxDistance) return false;
    hit.position = p;
    hit.distance = d;
    hit.hit = true;
    return true;
}

}  // namespace engine
