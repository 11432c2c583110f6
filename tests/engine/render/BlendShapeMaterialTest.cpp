/*
 * Checks what renderer components end up drawing: a morphed mesh, a material of their own, or a
 * ribbon built from points. Each test changes a component through its setters and reads the result
 * back straight away, with no frame stepped in between, so derived data must already be current
 * when it is read. Sharing runs through the mesh and material tests: what was passed in must stay
 * as it was while the renderer works on its own copy.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {
// The tests never destroy the objects they create, so the world is reset on both sides: before,
// against leftovers from elsewhere, and after, so nothing is passed on.
class RendererComponentTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::ResetWorld(); }
    void TearDown() override { FrameLoop::ResetWorld(); }
};

// Shapes are indexed in the order they are added, so "Up" is 0 and "Right" is 1. Each gives one
// offset per vertex, applied in full at weight 100.
MeshPtr TwoShapeTriangle() {
    auto m = std::make_shared<Mesh>();
    m->positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m->normals = {Vector3::back(), Vector3::back(), Vector3::back()};
    m->indices = {0, 1, 2};
    m->MarkModified();
    m->AddBlendShape("Up", {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    m->AddBlendShape("Right", {{2, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    return m;
}
}  // namespace

TEST_F(RendererComponentTest, BlendShapeWeightsMorphThePositions) {
    auto mesh = TwoShapeTriangle();
    auto* r = GameObject::Create("S")->AddComponent<SkinnedMeshRenderer>(mesh, std::make_shared<Material>());
    EXPECT_EQ(r->drawnMesh(), mesh.get());  // no weights: the shared mesh, still batched
    // Offsets scale by weight / 100 and add up: vertex 0 becomes (0,0,0) + 0.5 * (0,1,0) + 1 *
    // (2,0,0) = (2, 0.5, 0). Vertex 1 has no "Right" offset and only rises from 1 to 1.5.
    r->SetBlendShapeWeight(0, 50);
    r->SetBlendShapeWeight(1, 100);
    const Mesh* m = r->drawnMesh();
    ASSERT_NE(m, mesh.get());
    EXPECT_EQ(m->positions[0], Vector3(2, 0.5f, 0));
    EXPECT_EQ(m->positions[1], Vector3(0, 1.5f, 0));
    EXPECT_FLOAT_EQ(m->bounds().max().y, 1.5f);
    EXPECT_EQ(mesh->positions[0], Vector3(0, 0, 0));  // the shared mesh is untouched
    // Weights clamp to 0..100 and read back; bounds follow the morph.
    r->SetBlendShapeWeight(0, 250);
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(0), 100.0f);
    EXPECT_FLOAT_EQ(r->drawnMesh()->positions[1].y, 2.0f);
    EXPECT_FLOAT_EQ(r->bounds().max().y, 2.0f);
    uint32_t v = r->drawnMesh()->version();
    r->SetBlendShapeWeight(0, 100);  // unchanged: no rebuild
    EXPECT_EQ(r->drawnMesh()->version(), v);
    r->SetBlendShapeWeight(0, 0);
    // The negative weight clamps to 0, so both weights are zero and the renderer goes back to the
    // shared mesh.
    r->SetBlendShapeWeight(1, -3);
    EXPECT_EQ(r->drawnMesh(), mesh.get());
}

TEST_F(RendererComponentTest, BadBlendShapeIndexIsIgnoredWithOneWarning) {
    LogCapture cap;
    auto* r = GameObject::Create("S")->AddComponent<SkinnedMeshRenderer>(TwoShapeTriangle(), std::make_shared<Material>());
    r->SetBlendShapeWeight(7, 50);
    // The second bad index must stay silent because the first has already used up the one warning.
    r->SetBlendShapeWeight(-1, 50);
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(7), 0.0f);
    EXPECT_TRUE(cap.Contains("no blend shape 7", LogLevel::Warning));
    EXPECT_FALSE(cap.Contains("no blend shape -1", LogLevel::Warning));
}

TEST_F(RendererComponentTest, MaterialPropertiesAndInstances) {
    auto shared = std::make_shared<Material>(Color::white());
    shared->SetFloat("_GlowMin", 1.0f);
    shared->SetFloat("_GlowMax", -3.0f);
    shared->SetTextureOffset("_BaseMap", {0.25f, 0.0f});
    EXPECT_FLOAT_EQ(shared->GetFloat("_GlowMax"), -3.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat(Material::PropertyToID("_GlowMin")), 1.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Unset"), 0.0f);
    // "_BaseMap" and "_MainTex" reach the same offset, which is also the main texture offset. In
    // the same way "_BaseColor" writes the color field.
    EXPECT_EQ(shared->mainTextureOffset(), Vector2(0.25f, 0.0f));
    EXPECT_EQ(shared->GetTextureOffset("_MainTex"), Vector2(0.25f, 0.0f));
    shared->SetColor("_BaseColor", Color::red());
    EXPECT_EQ(shared->color, Color::red());

    auto mesh = MeshFactory::Box();
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>(mesh, shared);
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>(mesh, shared);
    // Asking for material() gives this renderer its own instance, whereas sharedMaterial() on b
    // still returns the one passed in.
    Material* own = a->material();
    ASSERT_NE(own, shared.get());
    EXPECT_EQ(a->material(), own);  // made once
    EXPECT_NE(own->id(), shared->id());
    own->SetFloat("_GlowMax", 1.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_GlowMax"), -3.0f);
    EXPECT_EQ(b->sharedMaterial(), shared);
    // The instance starts with the shared material's values, texture offset included.
    EXPECT_FLOAT_EQ(own->GetTextureOffset("_BaseMap").x, 0.25f);
    // Assigning a shared material again drops the instance.
    a->setSharedMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), shared);
    auto* none = GameObject::Create("C")->AddComponent<MeshRenderer>();
    EXPECT_EQ(none->material(), nullptr);
}

TEST_F(RendererComponentTest, LineRibbonLiesFlatFacingUp) {
    auto* line = GameObject::Create("L")->AddComponent<LineRenderer>();
    EXPECT_EQ(line->ribbon().triangleCount(), 0);
    line->setWidth(0.5f);
    // The path is 4 units along z, then 3 along x. Two vertices per point give 6, two triangles
    // per segment give 4, and u at the last point (vertex 4) is 4 + 3 = 7.
    line->SetPositions({{0, 0, 0}, {0, 0, 4}, {3, 0, 4}});
    const Mesh& r = line->ribbon();
    EXPECT_EQ(r.vertexCount(), 6);
    EXPECT_EQ(r.triangleCount(), 4);
    for (size_t t = 0; t < r.indices.size(); t += 3) {
        // The cross product of two edges gives the facing from the index order alone, so a flipped
        // triangle shows up as a negative y, even at the corner.
        Vector3 f = Vector3::Cross(r.positions[r.indices[t + 1]] - r.positions[r.indices[t]],
                                   r.positions[r.indices[t + 2]] - r.positions[r.indices[t]]);
        EXPECT_GT(f.y, 0.0f);
    }
    // Straight stretch: the ribbon is exactly as wide as asked, lifted off the ground.
    EXPECT_NEAR(Vector3::Distance(r.positions[0], r.positions[1]), 0.5f, 1e-5f);
    EXPECT_NEAR(r.positions[0].y, line->heightOffset, 1e-6f);
    // Tile mode: u counts world units along the line, so scrolling the offset moves the pattern.
    EXPECT_NEAR(r.uvs[4].x, 7.0f, 1e-4f);
    EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 4));
    EXPECT_EQ(line->GetPosition(9), Vector3());
    // Shrinking keeps the leading points, which leaves one segment and so two triangles.
    line->setPositionCount(2);
    EXPECT_EQ(line->ribbon().triangleCount(), 2);
    line->SetPosition(1, {0, 0, 1});
    EXPECT_NEAR(line->bounds().max().z, 1.0f, 1e-5f);
    line->setPositionCount(0);
    EXPECT_EQ(line->ribbon().vertexCount(), 0);
    LogCapture cap;
    // The count is 0 by now, so no index is valid; the write is reported as a warning, while the
    // out-of-range read above just gave a zero vector.
    line->SetPosition(3, {});
    EXPECT_TRUE(cap.Contains("out of range", LogLevel::Warning));
}
