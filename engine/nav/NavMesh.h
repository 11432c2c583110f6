// NavMesh: the walkable surface of the scene, baked with Recast from the geometry the scene marks,
// and the path and position queries on it (Detour). One navmesh exists at a time.
//
// Manual
//   Bake(input)          builds a navmesh from the input's boxes and triangles plus, unless told
//                        otherwise, every enabled NavMeshSource in the loaded scenes (objects that are
//                        switched off do not count, so a barrier switched off when its section opens
//                        is left out of the next bake). Walkable geometry gives the floor; obstacles
//                        are cut out of it with the agent radius as clearance. Re-baking replaces the
//                        navmesh; agents move onto the new one by themselves. A failed bake logs the
//                        reason and keeps the previous navmesh.
//   CalculatePath        a path between any two points: both are first moved to the nearest navmesh
//                        point within queryExtents. Returns false (status PathInvalid, no corners)
//                        when either end has no navmesh near it; a target that cannot be reached
//                        gives a partial path to the reachable point nearest to it.
//   SamplePosition       the nearest navmesh point within maxDistance (straight-line) of a point.
//   SetAreaEnabled       areas (1..MaxArea) are parts of the floor marked by area boxes at the bake;
//                        a disabled area is left out of every path, position query and agent move
//                        at once, without a bake (a doorway that is shut now and opens later). The
//                        switch is kept across bakes. Every area starts enabled. A switch that
//                        changes something bumps version(), so agents plan their trips again.
//   Clear                removes the navmesh and enables every area again (tests, scene changes).
// Corners are the turning points of the path: the start first, the end last.
// Triangles given by hand must face up: (v1 - v0) x (v2 - v0) points to +y.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

class NavMeshPath {
public:
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    int GetCornersNonAlloc(Vector3* results, int capacity) const;
    // Length along the corners, in world units.
    float Length() const;
};

struct NavMeshHit {
    Vector3 position;
    float distance = 0.0f;
    bool hit = false;
};

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;     // clearance kept from obstacles and edges
    float agentHeight = 2.0f;     // headroom needed
    float agentClimb = 0.4f;      // step height that can be walked up
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.2f;        // horizontal voxel size: finer edges, slower bakes
    float cellHeight = 0.1f;
    float minRegionArea = 2.0f;   // walkable islands smaller than this (m²) are dropped
};

// A box of geometry in world space: walkable (its top is floor) or an obstacle (cut out).
// An `area` above 0 marks the floor under the box's footprint as that area instead (see
// NavMesh::SetAreaEnabled); such a box adds no geometry of its own.
struct NavMeshBox {
    Vector3 center;
    Vector3 size{1, 1, 1};
    Quaternion rotation;
    bool walkable = true;
    int32_t area = 0;
};

struct NavMeshBuildInput {
    NavMeshBuildSettings settings;
    bool collectSceneSources = true;
    std::vector<NavMeshBox> boxes;
    std::vector<Vector3> vertices;   // walkable triangles, three indices each
    std::vector<int32_t> triangles;

    void AddWalkable(Vector3 center, Vector3 size, Quaternion rotation = Quaternion::identity()) {
        boxes.push_back({center, size, rotation, true});
    }
    void AddObstacle(Vector3 center, Vector3 size, Quaternion rotation = Quaternion::identity()) {
        boxes.push_back({center, size, rotation, false});
    }
    void AddArea(int32_t area, Vector3 center, Vector3 size, Quaternion rotation = Quaternion::identity()) {
        boxes.push_back({center, size, rotation, true, area});
    }
};

struct NavMeshBuildResult {
    bool success = false;
    std::string error;
    float milliseconds = 0.0f;  // wall time of the bake
    int32_t polygonCount = 0;
    int32_t walkableCount = 0;  // walkable boxes and triangles used
    int32_t obstacleCount = 0;
    int32_t areaCount = 0;      // area boxes used
    Bounds bounds;
};

class NavMesh {
public:
    static constexpr int32_t AllAreas = -1;
    static constexpr int32_t MaxArea = 62;

    static NavMeshBuildResult Bake(const NavMeshBuildInput& input);
    static void Clear();
    static bool isBaked();
    // Bumped by every bake, clear and area switch.
    static uint32_t version();
    static const NavMeshBuildSettings& settings();
    static const NavMeshBuildResult& lastBuild();

    static bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path, int32_t areaMask = AllAreas);
    static bool SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int32_t areaMask = AllAreas);
    static bool SamplePosition(Vector3 position, float maxDistance, NavMeshHit& hit) {
        return SamplePosition(position, hit, maxDistance);
    }

    // Out-of-range areas are ignored (logged).
    static void SetAreaEnabled(int32_t area, bool enabled);
    static bool IsAreaEnabled(int32_t area);
    // Polygons of that area in the navmesh now (tests, tools).
    static int32_t AreaPolygonCount(int32_t area);

    // Half size of the box searched around path ends and agents for the nearest navmesh point.
    static Vector3 queryExtents();
    static void setQueryExtents(Vector3 halfExtents);
};

}  // namespace engine
