// Shared set-up for the navigation tests: a clean scene and no navmesh per test, and a small
// world of a 20 x 20 floor with a wall across its middle.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/time/FrameLoop.h"

namespace nav_test {

using namespace engine;

// The wall: x -5..5, z -0.5..0.5, 2 high.
constexpr float kWallHalfX = 5.0f, kWallHalfZ = 0.5f;

// True when p (seen from above) is within `margin` of the wall.
inline bool InsideWall(Vector3 p, float margin) {
    float dx = std::max(0.0f, std::fabs(p.x) - kWallHalfX), dz = std::max(0.0f, std::fabs(p.z) - kWallHalfZ);
    return dx * dx + dz * dz < margin * margin || (dx == 0.0f && dz == 0.0f);
}

// True when any point of the corner path comes within `margin` of the wall.
inline bool PathTouchesWall(const std::vector<Vector3>& corners, float margin) {
    for (size_t i = 1; i < corners.size(); ++i)
        for (int k = 0; k <= 200; ++k)
            if (InsideWall(Vector3::Lerp(corners[i - 1], corners[i], k / 200.0f), margin)) return true;
    return false;
}

class NavTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetWorld();
        NavMesh::Clear();
    }
    void TearDown() override {
        FrameLoop::ResetWorld();
        NavMesh::Clear();
    }
    static NavMeshBuildInput WallWorld() {
        NavMeshBuildInput in;
        in.collectSceneSources = false;
        in.AddWalkable({0, -0.5f, 0}, {20, 1, 20});
        in.AddObstacle({0, 1, 0}, {kWallHalfX * 2, 2, kWallHalfZ * 2});
        return in;
    }
    static void BakeOrFail(const NavMeshBuildInput& in) {
        NavMeshBuildResult r = NavMesh::Bake(in);
        ASSERT_TRUE(r.success) << r.error;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::Step(1.0f / 60.0f);
    }
};

}  // namespace nav_test
