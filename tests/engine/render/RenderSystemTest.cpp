/*
 * Steps a world without a GPU frame by frame and compares the counters the render system reports
 * with totals worked out by hand. The fixture resets the world, starts rendering and places one
 * camera; a test then adds renderers, calls Frame() and reads batches, draw calls, instances and
 * triangles from the stats. Culling and counting happen inside the frame step, so a change to the
 * scene needs another Frame() before its counts show. With the main camera on, the expected draw
 * calls and triangles include one for the sky.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {

// The null back-end: nothing is drawn, everything is counted.
class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetWorld();
        Screen::SetSize(1080, 1920);
        RenderSystem::Init(true);
        GameObject* go = GameObject::Create("Main Camera");
        // From height 10, pitched 50 degrees down, the view axis meets the ground 10 / tan 50 =
        // 8.4 units ahead, at about z = 0.4. Objects near the origin are therefore in view, and
        // moving this camera would upset the counts of nearly every test here.
        go->transform()->setPosition({0, 10, -8});
        go->transform()->setEulerAngles({50, 0, 0});
        cam = go->AddComponent<Camera>();
    }
    void TearDown() override {
        RenderSystem::Shutdown();
        FrameLoop::ResetWorld();
    }

    // Mesh and material are shared pointers: passing the same pair to several calls lets the
    // renderers share one batch, while a fresh pair starts another. The scene owns the returned
    // component.
    MeshRenderer* Put(MeshPtr mesh, MaterialPtr mat, Vector3 at) {
        GameObject* go = GameObject::Create("R");
        go->transform()->setPosition(at);
        return go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    }
    // Returns a reference to the render system's stats, not a copy, so read one frame's numbers
    // before asking for the next.
    const RenderStats& Frame() {
        FrameLoop::Step(1.0f / 60);
        return RenderSystem::stats();
    }

    Camera* cam = nullptr;
};

}  // namespace

TEST_F(RenderSystemTest, IdenticalMeshAndMaterialDrawAsOneBatch) {
    auto crystal = MeshFactory::Crystal();
    auto coin = MeshFactory::Coin();
    auto blue = std::make_shared<Material>(Color::Hex(0x59C8FF));
    auto gold = std::make_shared<Material>(Color::Hex(0xFFC93C));
    // Twenty columns by ten rows, x from -3.0 to 2.7 and z from 0 to 2.7, which keeps all 200
    // crystals inside the view. The integer division i / 20 gives the row.
    for (int i = 0; i < 200; ++i) Put(crystal, blue, {(i % 20) * 0.3f - 3.0f, 0, (i / 20) * 0.3f});
    for (int i = 0; i < 50; ++i) Put(coin, gold, {(i % 10) * 0.5f - 2.5f, 0.5f, 1.0f + (i / 10) * 0.5f});
    const RenderStats& s = Frame();
    // Sky + one batch per mesh/material pair.
    EXPECT_EQ(s.batches, 2);
    // Two batches plus the sky, which counts as a draw call but not as a batch.
    EXPECT_EQ(s.drawCalls, 3);
    EXPECT_EQ(s.instances, 250);
    // The leading 1 is the sky's single triangle.
    EXPECT_EQ(s.triangles, 1 + 200 * crystal->triangleCount() + 50 * coin->triangleCount());
    // SetUp steps no frame, so the one above is the first since Init.
    EXPECT_EQ(s.frame, 1);

    // A renderer with its own material copy draws in a batch of its own.
    Put(crystal, blue, {0, 0, 2})->material()->color = Color::red();
    // The shared crystals, the coins and the recoloured crystal. If material() handed out the
    // shared object, all crystals would turn red and the count would stay at 2.
    EXPECT_EQ(Frame().batches, 3);
}

TEST_F(RenderSystemTest, VisibilityFollowsTheMainCameraFrustum) {
    auto box = MeshFactory::Box();
    auto mat = std::make_shared<Material>();
    MeshRenderer* seen = Put(box, mat, {0, 0, 0});
    MeshRenderer* behind = Put(box, mat, {0, 0, -30});
    // Visibility is worked out during a frame, so a new renderer reports false even when it stands
    // in view.
    EXPECT_FALSE(seen->isVisible());  // before the first frame
    const RenderStats& s = Frame();
    EXPECT_TRUE(seen->isVisible());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_EQ(s.instances, 1);
    // Moving into view, disabling and deactivating update on the next frame.
    behind->transform()->setPosition({1, 0, 1});
    Frame();
    EXPECT_TRUE(behind->isVisible());
    behind->setEnabled(false);
    // No frame runs between the call and this check: a disabled renderer reports false at once,
    // while the instance count follows with the next frame.
    EXPECT_FALSE(behind->isVisible());
    EXPECT_EQ(Frame().instances, 1);
    seen->gameObject()->SetActive(false);
    // One renderer is disabled and the other sits on an inactive object, so either switch is
    // enough to keep a renderer out of the draw.
    EXPECT_EQ(Frame().instances, 0);
    // Without a camera nothing is visible and nothing but the overlay is drawn.
    behind->setEnabled(true);
    cam->setEnabled(false);
    const RenderStats& none = Frame();
    EXPECT_FALSE(behind->isVisible());
    // Zero includes the sky: with its only camera off, the scene is not drawn at all, and this
    // test registers no overlay.
    EXPECT_EQ(none.drawCalls, 0);
}

TEST_F(RenderSystemTest, CulledLayersAndShadowsAndLines) {
    auto body = MeshFactory::AnimalBody();
    auto mat = std::make_shared<Material>();
    MeshRenderer* a = Put(body, mat, {0, 0, 0});
    MeshRenderer* b = Put(body, mat, {1, 0, 0});
    a->castShadow = b->castShadow = true;
    const RenderStats& s = Frame();
    EXPECT_EQ(s.batches, 2);  // bodies + their blob shadows
    // Two bodies and two shadows; the shadows share a batch just as the bodies do.
    EXPECT_EQ(s.instances, 4);

    b->gameObject()->setLayer(5);
    // Clears bit 5 and leaves the other layers on, so the camera skips exactly the layer b was
    // just moved to.
    cam->cullingMask = ~(1u << 5);
    // What remains is a and its shadow. The culled body takes its shadow with it, otherwise this
    // would be 3.
    EXPECT_EQ(Frame().instances, 2);
    EXPECT_FALSE(b->isVisible());

    GameObject* lineGo = GameObject::Create("Line");
    auto* line = lineGo->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 0, 2}, {2, 0, 3}});
    const RenderStats& withLine = Frame();
    EXPECT_EQ(withLine.batches, 3);
    // Must have the same triangle count as the shadow the renderer draws, or the sum below no
    // longer adds up.
    const int blob = MeshFactory::BlobShadow(1.0f, 24)->triangleCount();
    EXPECT_EQ(withLine.triangles, 1 + body->triangleCount() + blob + 4);  // sky, body, its shadow, two ribbon quads
    EXPECT_TRUE(line->isVisible());
}

TEST_F(RenderSystemTest, SecondCameraCullsWithItsOwnFrustumAndLayers) {
    auto box = MeshFactory::Box();
    auto mat = std::make_shared<Material>();
    auto glass = std::make_shared<Material>();
    glass->blend = Material::Blend::Alpha;
    // Five in the main view (one of them see-through); a sixth only the second camera looks at.
    for (int i = 0; i < 5; ++i) Put(box, i == 4 ? glass : mat, {i * 0.5f - 1.0f, 0, 0});
    MeshRenderer* far = Put(box, mat, {100, 0, 100});
    GameObject* go = GameObject::Create("Stage Camera");
    // Unrotated, this camera looks along +z, so the box at z = 100 is five units in front of it
    // and far outside the main view.
    go->transform()->setPosition({100, 0, 95});
    Camera* stage = go->AddComponent<Camera>();
    stage->depth = 1;
    const RenderStats& s = Frame();
    EXPECT_EQ(s.visibleRenderers, 6);
    EXPECT_EQ(s.instances, 6);
    // The stage's box has the same mesh and material as the four opaque boxes, yet batches are not
    // merged across cameras.
    EXPECT_EQ(s.batches, 3);  // main: the opaque group and the glass; stage: its box
    EXPECT_FALSE(far->isVisible());  // isVisible is the main camera's

    far->gameObject()->setLayer(7);
    stage->cullingMask = ~(1u << 7);
    // The stage camera now skips layer 7 and the main camera has the far box outside its frustum,
    // so just the five near boxes are left.
    EXPECT_EQ(Frame().instances, 5);
    stage->cullingMask = ~0u;
    cam->cullingMask = 1u << 7;  // the main camera now draws layer 7 only: nothing in its view
    // The near boxes fail the main camera's mask and the far box fails its frustum. The one
    // instance comes from the stage camera, which accepts every layer again.
    EXPECT_EQ(Frame().instances, 1);
}

TEST_F(RenderSystemTest, QueuedInstancesMergeAndAreDroppedAfterTheFrame) {
    auto quad = MeshFactory::Quad();
    Material particle(Color::white(), Material::Shading::Unlit);
    particle.blend = Material::Blend::Additive;
    std::vector<Matrix4x4> m(1000);
    std::vector<Color> c(1000, Color(1, 0.5f, 0.2f, 1));
    for (int i = 0; i < 1000; ++i) m[i] = Matrix4x4::Translate({(i % 40) * 0.1f - 2.0f, 1.0f, (i / 40) * 0.1f});
    Graphics::DrawMeshInstanced(*quad, particle, m.data(), c.data(), 600);
    // Continues at matrix 600 and passes no colours. A call with colours and one without must
    // still end up in the same batch.
    Graphics::DrawMeshInstanced(*quad, particle, m.data() + 600, nullptr, 400);
    // A count of zero queues nothing, so the total below stays 600 + 400.
    Graphics::DrawMeshInstanced(*quad, particle, m.data(), nullptr, 0);
    EXPECT_EQ(Graphics::queuedInstanceCount(), 1000);
    const RenderStats& s = Frame();
    EXPECT_EQ(s.batches, 1);
    EXPECT_EQ(s.instances, 1000);
    EXPECT_EQ(Graphics::queuedInstanceCount(), 0);
    // The queue lasts for one frame; a caller has to submit its instances again for each frame
    // that should show them.
    EXPECT_EQ(Frame().instances, 0);
}

TEST_F(RenderSystemTest, EffectParticlesInterleavedInDepthStayOneDrawPerKind) {
    auto quad = MeshFactory::Quad();
    Material sparks(Color::white(), Material::Shading::Unlit), smoke(Color::white(), Material::Shading::Unlit);
    sparks.blend = Material::Blend::Additive;
    smoke.blend = Material::Blend::Alpha;
    // Two effects' particles alternate along the view, as two strikes' bursts overlap.
    std::vector<Matrix4x4> a, b;
    // Even steps go to a (z = 0, 1, 2) and odd steps to b (z = 0.5, 1.5, 2.5), so a strict depth
    // order would switch material at every particle.
    for (int i = 0; i < 6; ++i) (i % 2 ? b : a).push_back(Matrix4x4::Translate({0, 1.0f, i * 0.5f}));
    Graphics::DrawMeshInstanced(*quad, sparks, a.data(), nullptr, 3);
    Graphics::DrawMeshInstanced(*quad, smoke, b.data(), nullptr, 3);
    // A see-through renderer among them keeps its place by depth, before the particles.
    auto glass = std::make_shared<Material>();
    glass->blend = Material::Blend::Alpha;
    Put(MeshFactory::Box(), glass, {0, 0, 1});
    const RenderStats& s = Frame();
    EXPECT_EQ(s.instances, 7);
    // One for the box and one per particle material. Sorting the six particles by depth would need
    // six draws for them alone.
    EXPECT_EQ(s.batches, 3);
}

TEST_F(RenderSystemTest, OverlayProvidersRunInOrderAndCount) {
    std::vector<int> order;
    int late = RenderSystem::AddOverlayProvider([&](DrawList2D& dl) {
        order.push_back(2);
        dl.PushClip({0, 0, 100, 100});
        dl.AddRect({0, 0, 50, 50}, Color::white());
        dl.PopClip();
    }, 10);
    // Registered second but with the lower order value, so it must run first: -5 comes before 10.
    int early = RenderSystem::AddOverlayProvider([&](DrawList2D& dl) {
        order.push_back(1);
        dl.AddRect({0, 0, 10, 10}, Color::white());
    }, -5);
    const RenderStats& s = Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(s.overlayDrawCalls, 2);  // different clip rectangles
    EXPECT_EQ(s.drawCalls, 1 + 2);
    RenderSystem::RemoveOverlayProvider(late);
    order.clear();
    Frame();
    EXPECT_EQ(order, (std::vector<int>{1}));
    // The lambda holds a reference to the local order vector, so it has to be removed before the
    // test body ends; TearDown runs after that vector is gone.
    RenderSystem::RemoveOverlayProvider(early);
}

TEST_F(RenderSystemTest, HeadlessScreenshotIsRefusedWithAWarning) {
    // Has to exist before the request, since it is what the warning is looked up in.
    LogCapture cap;
    EXPECT_FALSE(RenderSystem::RequestScreenshot("/tmp/never.png"));
    EXPECT_TRUE(cap.Contains("no OpenGL renderer", LogLevel::Warning));
    EXPECT_FALSE(RenderSystem::screenshotPending());
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_FALSE(RenderSystem::ReadLastFrame(px, w, h));
    EXPECT_FALSE(RenderSystem::isGpu());
}

TEST_F(RenderSystemTest, RendererDestroyedMidSceneLeavesTheRegistry) {
    auto box = MeshFactory::Box();
    auto mat = std::make_shared<Material>();
    MeshRenderer* a = Put(box, mat, {0, 0, 0});
    Put(box, mat, {1, 0, 0});
    Frame();
    Object::Destroy(a->gameObject());
    // Destroy is deferred, and this frame carries it out; the registry is checked after it.
    Frame();
    EXPECT_EQ(Renderer::All().size(), 1u);
    EXPECT_EQ(Frame().instances, 1);
}


// World bounds are kept between frames: every way of moving what a renderer covers must show in
// the next frame's culling.
TEST_F(RenderSystemTest, KeptBoundsFollowTheObjectItsParentAndItsMesh) {
    struct Case {
        const char* what;
        void (*away)(MeshRenderer*);
    };
    // Static so that the lambdas below can use it without a capture: a capturing lambda would not
    // convert to the plain function pointer in Case.
    static MeshPtr far = [] {
        auto m = std::make_shared<Mesh>(*MeshFactory::Crystal());
        for (Vector3& p : m->positions) p += Vector3{500, 0, 0};
        // Writing to positions directly does not announce the change; this call does, and kept
        // bounds depend on it.
        m->MarkModified();
        return m;
    }();
    const Case cases[] = {
        {"object moved", [](MeshRenderer* r) { r->transform()->setPosition({500, 0, 0}); }},
        {"parent moved", [](MeshRenderer* r) { r->transform()->parent()->setPosition({500, 0, 0}); }},
        {"mesh edited", [](MeshRenderer* r) {
             for (Vector3& p : r->mesh->positions) p += Vector3{500, 0, 0};
             r->mesh->MarkModified();
         }},
        {"mesh replaced", [](MeshRenderer* r) { r->mesh = far; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = GameObject::Create("Parent");
        GameObject* go = GameObject::Create("R", parent->transform());
        // Each case gets its own copy of the mesh, because the "mesh edited" case shifts the
        // vertices in place.
        auto* r = go->AddComponent<MeshRenderer>(std::make_shared<Mesh>(*MeshFactory::Crystal()),
                                                 std::make_shared<Material>());
        Frame();
        // The second frame runs with nothing changed, so the bounds are already kept when the
        // object is moved away.
        Frame();
        ASSERT_TRUE(r->isVisible());
        c.away(r);
        Frame();
        EXPECT_FALSE(r->isVisible());
        // Takes the child with it, so the next case starts without this renderer.
        Object::DestroyImmediate(parent);
    }
}
