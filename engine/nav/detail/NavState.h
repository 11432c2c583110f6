// The navmesh in use and the scratch buffers every query shares (one thread, no allocation per
// query). Only the navigation module's .cpp files include this.
#pragma once
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <vector>

#include "engine/nav/NavMesh.h"

namespace engine::detail {

constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
constexpr unsigned short kWalkFlag = 1;

struct NavState {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    uint32_t version = 0;
    uint64_t disabledAreas = 0;  // bit a: area a is left out (kept across bakes)
    NavMeshBuildSettings settings;
    NavMeshBuildResult last;
    Vector3 extents{2.0f, 4.0f, 2.0f};
    dtPolyRef polys[kMaxPathPolys];
    float straight[kMaxCorners * 3];
    unsigned char straightFlags[kMaxCorners];
    dtPolyRef straightRefs[kMaxCorners];

    NavState();
    ~NavState();
    void Free();
};

NavState& Nav();

// Sets every polygon's flags from its area and the disabled areas.
void ApplyAreaFlags();

// The navmesh point nearest to p within the box of half size `extents`.
bool NearestPoly(Vector3 p, Vector3 extents, dtPolyRef& ref, Vector3& point);
// Corners of the straight path through `polys` from start to end; returns its length.
float StraightPath(Vector3 start, Vector3 end, const dtPolyRef* polys, int count, std::vector<Vector3>& corners);

struct AgentState {
    dtPathCorridor corridor;
    AgentState() { corridor.init(kMaxPathPolys); }
};

}  // namespace engine::detail
