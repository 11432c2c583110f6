/*
 * Checks the generated meshes in two ways. One table of named meshes feeds two general tests, one
 * for consistent arrays, normals and winding, the other for solids without holes; the remaining
 * tests build single shapes and check their measurements, placement and blend shapes. The hole
 * test depends on welding vertices by position first, since meshes repeat vertices along seams. A
 * mesh added to the table is covered by the general tests with no further code.
 */
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "engine/log/Debug.h"
#include "engine/render/MeshFactory.h"

using namespace engine;

namespace {

struct NamedMesh {
    const char* name;
    MeshPtr mesh;
    // True if the surface has no boundary edge. Flat or open shapes set it to false, which skips
    // only the closedness test.
    bool closed;
};

// Builds the meshes afresh on each call, so a test cannot disturb another through them. The name
// appears in the failure trace and is the only way to tell which entry failed.
std::vector<NamedMesh> AllMeshes() {
    return {
        {"Box", MeshFactory::Box({1, 2, 3}), true},
        {"Sphere", MeshFactory::Sphere(0.5f), true},
        {"Capsule", MeshFactory::Capsule(0.4f, 2.0f), true},
        {"Cylinder", MeshFactory::Cylinder(), true},
        {"Cone", MeshFactory::Cone(), true},
        {"Crystal", MeshFactory::Crystal(0.4f, 1.2f, 6, 3), true},
        {"Crystal7", MeshFactory::Crystal(0.4f, 1.2f, 7, 11), true},
        {"CrystalCluster", MeshFactory::CrystalCluster(1.0f, 5), true},
        {"Egg", MeshFactory::Egg(), true},
        {"GroundTile", MeshFactory::GroundTile({4, 3}, 0.5f, 0.3f), true},
        {"Coin", MeshFactory::Coin(), true},
        {"Quad", MeshFactory::Quad(), false},
        {"QuadUp", MeshFactory::Quad({2, 2}, true), false},
        {"Ring", MeshFactory::Ring(), false},
        {"BlobShadow", MeshFactory::BlobShadow(), false},
        {"AnimalBody", MeshFactory::AnimalBody(), true},
        {"AnimalHead", MeshFactory::AnimalHead(), true},
        {"EarPointy", MeshFactory::AnimalEar(EarStyle::Pointy), true},
        {"EarRound", MeshFactory::AnimalEar(EarStyle::Round), true},
        {"EarFloppy", MeshFactory::AnimalEar(EarStyle::Floppy), true},
        {"Leg", MeshFactory::AnimalLeg(), true},
        {"TailFluffy", MeshFactory::AnimalTail(TailStyle::Fluffy), true},
        {"TailThin", MeshFactory::AnimalTail(TailStyle::Thin), true},
        {"TailCurl", MeshFactory::AnimalTail(TailStyle::Curl), true},
        {"TailStub", MeshFactory::AnimalTail(TailStyle::Stub), true},
        {"TailPlume", MeshFactory::AnimalTail(TailStyle::Plume), true},
        {"EarLong", MeshFactory::AnimalEar(EarStyle::Long), true},
        {"EarTiny", MeshFactory::AnimalEar(EarStyle::Tiny), true},
        {"HeadNoMuzzle", MeshFactory::AnimalHead(0.35f, 0.35f, false), true},
        {"Muzzle", MeshFactory::AnimalMuzzle(), true},
        {"Wing", MeshFactory::AnimalWing(), true},
        {"Horn", MeshFactory::Horn(), true},
        {"Torus", MeshFactory::Torus(), true},
        {"Crown", MeshFactory::Crown(), false},
        {"EggTop", MeshFactory::EggShell(EggPiece::Top), false},
        {"EggBottom", MeshFactory::EggShell(EggPiece::Bottom), false},
        {"EggCrack", MeshFactory::EggShell(EggPiece::Crack), false},
    };
}

// Vertex ids after merging equal positions (seams duplicate vertices for uvs and hard edges).
std::vector<int> Weld(const Mesh& m) {
    std::map<std::tuple<long, long, long>, int> ids;
    std::vector<int> out;
    for (const Vector3& p : m.positions) {
        // Rounding to steps of 0.0001 lets tiny float differences fall on one key: 0.12344 and
        // 0.12336 both become 1234.
        auto key = std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
        // If the key already exists, emplace leaves the entry alone and returns it, so equal
        // positions get the first one's id. New keys take the current map size, giving ids 0, 1, 2
        // and so on in order of first appearance.
        auto it = ids.emplace(key, static_cast<int>(ids.size())).first;
        out.push_back(it->second);
    }
    return out;
}

}  // namespace

TEST(MeshFactoryTest, MeshesAreWellFormed) {
    for (const auto& nm : AllMeshes()) {
        SCOPED_TRACE(nm.name);
        const Mesh& m = *nm.mesh;
        // These are ASSERTs because the loops below index the arrays without checks: the index
        // count must divide by 3, normals must match positions, and indices must be in range. A
        // failure ends the whole test, so later meshes in the table are not looked at.
        ASSERT_GT(m.triangleCount(), 0);
        ASSERT_EQ(m.indices.size() % 3, 0u);
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_EQ(m.uvs.size(), m.positions.size());
        ASSERT_EQ(m.colors.size(), m.positions.size());
        for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
        for (const Vector3& n : m.normals) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-3f);
        // Adds 0.00005 on each side, so that a vertex lying exactly on the bounds is not rejected
        // through rounding.
        const Bounds grown(m.bounds().center, m.bounds().size() + Vector3(1e-4f, 1e-4f, 1e-4f));
        for (const Vector3& p : m.positions) ASSERT_TRUE(grown.Contains(p));
        // Faces wind the way their vertex normals point (clockwise from the front).
        int agree = 0, degenerate = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
            Vector3 f = Vector3::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
            // The length of the cross product is twice the triangle's area. A triangle with almost
            // none has no usable direction, so it is counted apart instead of being reported as
            // wrong winding.
            if (f.magnitude() < 1e-9f) {
                ++degenerate;
                continue;
            }
            // Only the sign of the dot product matters, so the sum of the three normals needs no
            // normalizing.
            Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
            if (Vector3::Dot(f, n) > 0) ++agree;
        }
        EXPECT_EQ(degenerate, 0);
        EXPECT_EQ(agree, m.triangleCount() - degenerate);
    }
}

TEST(MeshFactoryTest, SolidsAreClosed) {
    for (const auto& nm : AllMeshes()) {
        if (!nm.closed) continue;
        SCOPED_TRACE(nm.name);
        const Mesh& m = *nm.mesh;
        // Without welding, the two sides of a seam would use different vertex ids and look like
        // open edges.
        std::vector<int> id = Weld(m);
        // Every directed edge must be matched by exactly one edge in the other direction.
        std::map<std::pair<int, int>, int> edges;
        for (size_t t = 0; t < m.indices.size(); t += 3)
            for (int k = 0; k < 3; ++k) {
                // The modulo closes the triangle: for k = 2 the edge runs from the third corner
                // back to the first.
                int a = id[m.indices[t + k]], b = id[m.indices[t + (k + 1) % 3]];
                edges[{a, b}]++;
            }
        int open = 0;
        // A quad made of triangles 0,1,2 and 0,2,3 shows the count: 2-0 and 0-2 match, while 0-1,
        // 1-2, 2-3 and 3-0 have no partner, giving 4 open edges. An edge used twice in the same
        // direction also counts as open, which catches overlapping or flipped faces.
        for (const auto& [e, n] : edges) {
            auto back = edges.find({e.second, e.first});
            if (n != 1 || back == edges.end() || back->second != 1) ++open;
        }
        EXPECT_EQ(open, 0);
    }
}

TEST(MeshFactoryTest, SizesAndPlacement) {
    auto box = MeshFactory::Box({2, 4, 6});
    EXPECT_FLOAT_EQ(box->bounds().size().x, 2.0f);
    EXPECT_FLOAT_EQ(box->bounds().size().z, 6.0f);
    // Standing shapes sit on the ground.
    auto crystal = MeshFactory::Crystal(0.4f, 1.2f);
    EXPECT_NEAR(crystal->bounds().min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(crystal->bounds().max().y, 1.2f, 1e-5f);
    auto egg = MeshFactory::Egg(0.35f, 0.9f);
    EXPECT_NEAR(egg->bounds().min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(egg->bounds().max().y, 0.9f, 1e-5f);
    auto tile = MeshFactory::GroundTile({4, 3}, 0.5f, 0.3f);
    // The tile's top lies at y = 0 and its body hangs below, unlike the standing shapes, whose
    // lowest point is at 0.
    EXPECT_NEAR(tile->bounds().max().y, 0.0f, 1e-5f);
    EXPECT_NEAR(tile->bounds().size().x, 4.0f, 1e-4f);
    EXPECT_NEAR(tile->bounds().size().z, 3.0f, 1e-4f);
    // The coin faces -z: thin along z.
    auto coin = MeshFactory::Coin(0.3f, 0.08f);
    EXPECT_NEAR(coin->bounds().size().z, 0.08f, 1e-4f);
    // The first argument is a radius, so 0.3 gives a width of 0.6.
    EXPECT_NEAR(coin->bounds().size().x, 0.6f, 1e-3f);
    // Crystals vary with the seed but stay the same kind of gem.
    auto c1 = MeshFactory::Crystal(0.4f, 1.2f, 6, 1), c2 = MeshFactory::Crystal(0.4f, 1.2f, 6, 2);
    // The last argument is the seed: it may move vertices but not change how many there are.
    EXPECT_EQ(c1->vertexCount(), c2->vertexCount());
    EXPECT_NE(c1->positions[5], c2->positions[5]);
}

TEST(MeshFactoryTest, AnimalPartsCarryTheirBlendShapes) {
    auto body = MeshFactory::AnimalBody();
    EXPECT_EQ(body->GetBlendShapeIndex("Squash"), 0);
    EXPECT_EQ(body->GetBlendShapeIndex("Stretch"), 1);
    auto head = MeshFactory::AnimalHead();
    // ASSERT, since blendShapes[0] is read below and must exist and be this shape.
    ASSERT_EQ(head->GetBlendShapeIndex("Blink"), 0);
    // Blink moves only the eyes: most of the head stays put.
    int moved = 0;
    // Adds the comparison as 0 or 1, counting the vertices whose offset is not zero.
    for (const Vector3& d : head->blendShapes[0].deltaPositions) moved += d.sqrMagnitude() > 0;
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, head->vertexCount() / 2);
    LogCapture quiet;
    // One offset does not match the head's vertex count, so the shape is refused with -1 in place
    // of an index.
    EXPECT_EQ(head->AddBlendShape("Bad", {Vector3{}}), -1);
}
