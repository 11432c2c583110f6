#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetWorld();
        Screen::SetSize(1080, 1920);
    }
    void TearDown() override { FrameLoop::ResetWorld(); }

    // A camera above the ground looking down at 50 degrees, like the game's follow camera.
    Camera* MakeCamera(Vector3 pos = {0, 10, -8}, Vector3 euler = {50, 0, 0}) {
        GameObject* go = GameObject::Create("Cam");
        go->transform()->setPosition(pos);
        go->transform()->setEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(CameraTest, PointOnTheViewAxisMapsToTheViewportCentre) {
    Camera* cam = MakeCamera();
    for (float d : {0.5f, 3.0f, 12.0f, 400.0f}) {
        Vector3 p = cam->transform()->position() + cam->transform()->forward() * d;
        ExpectNear(cam->WorldToViewportPoint(p), {0.5f, 0.5f, d});
        ExpectNear(cam->WorldToScreenPoint(p), {540.0f, 960.0f, d}, 2e-2f);
    }
}

TEST_F(CameraTest, ScreenAxesFollowTheCameraRightAndUp) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Looking along +z: +x is right on screen, +y is up.
    Vector3 right = cam->WorldToViewportPoint({1, 0, 5});
    Vector3 up = cam->WorldToViewportPoint({0, 1, 5});
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-5f);
    EXPECT_GT(up.y, 0.5f);
    EXPECT_NEAR(up.x, 0.5f, 1e-5f);
    // The top edge of a 60-degree view at distance d is d * tan(30).
    cam->fieldOfView = 60.0f;
    Vector3 top = cam->WorldToViewportPoint({0, 5 * std::tan(30.0f * Mathf::Deg2Rad), 5});
    EXPECT_NEAR(top.y, 1.0f, 1e-4f);
}

TEST_F(CameraTest, BehindCameraPointsHaveNegativeDepthAndMirror) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    Vector3 front = cam->WorldToScreenPoint({2, 1, 5});
    Vector3 behind = cam->WorldToScreenPoint({2, 1, -5});
    EXPECT_GT(front.z, 0.0f);
    EXPECT_NEAR(behind.z, -5.0f, 1e-4f);
    // Mirrored through the centre: right-above in front becomes left-below behind.
    EXPECT_LT(behind.x, 540.0f);
    EXPECT_LT(behind.y, 960.0f);
    EXPECT_NEAR(behind.x - 540.0f, -(front.x - 540.0f), 0.05f);
    // Exactly in the camera plane: finite numbers, depth 0.
    Vector3 plane = cam->WorldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(plane.x) && std::isfinite(plane.y));
    EXPECT_NEAR(plane.z, 0.0f, 1e-6f);
}

// Also with the picture slid in the view (a tall screen's lens drop): projection and picking agree.
TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    Camera* cam = MakeCamera({3, 9, -7}, {48, 25, 0});
    const Vector3 points[] = {{0, 0, 0}, {4, 1, 6}, {-5, 0.3f, -2}, {10, 2, 20}};
    for (Vector2 shift : {Vector2{0, 0}, Vector2{0.05f, -0.1f}})
    for (Vector3 w : points) {
        SCOPED_TRACE(shift.y);
        cam->lensShift = shift;
        const Vector3 axis = cam->transform()->position() + cam->transform()->forward() * 7.0f;
        ExpectNear(cam->WorldToViewportPoint(axis), {0.5f + shift.x, 0.5f + shift.y, 7.0f});
        Vector3 s = cam->WorldToScreenPoint(w);
        ASSERT_GT(s.z, 0.0f);
        ExpectNear(cam->ScreenToWorldPoint(s), w, 2e-3f);
        Vector3 v = cam->WorldToViewportPoint(w);
        ExpectNear(cam->ViewportToWorldPoint(v), w, 2e-3f);
        // The ray through the point's pixel passes through the point.
        Ray r = cam->ScreenPointToRay(s);
        Vector3 to = w - r.origin;
        float along = Vector3::Dot(to, r.direction);
        ExpectNear(r.GetPoint(along), w, 5e-3f);
    }
}

TEST_F(CameraTest, PixelRectAndAspectFollowScreenAndViewportRect) {
    Camera* cam = MakeCamera();
    EXPECT_NEAR(cam->aspect(), 1080.0f / 1920.0f, 1e-6f);
    cam->rect = {0.5f, 0.0f, 0.5f, 0.5f};
    Rect px = cam->pixelRect();
    EXPECT_FLOAT_EQ(px.x, 540.0f);
    EXPECT_FLOAT_EQ(px.width, 540.0f);
    EXPECT_FLOAT_EQ(px.height, 960.0f);
    Vector3 centre = cam->WorldToScreenPoint(cam->transform()->position() + cam->transform()->forward() * 4.0f);
    EXPECT_NEAR(centre.x, 810.0f, 0.05f);
    EXPECT_NEAR(centre.y, 480.0f, 0.05f);
    cam->setPixelRect({0, 0, 1080, 1920});
    EXPECT_FLOAT_EQ(cam->rect.width, 1.0f);
    Screen::SetSize(540, 960);
    EXPECT_EQ(cam->pixelWidth(), 540);
}

TEST_F(CameraTest, FrustumTestAgainstBounds) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 100.0f;
    struct Case {
        Bounds b;
        bool visible;
    } cases[] = {
        {Bounds({0, 0, 10}, {1, 1, 1}), true},
        {Bounds({0, 0, -10}, {1, 1, 1}), false},     // behind
        {Bounds({0, 0, 150}, {1, 1, 1}), false},     // past far
        {Bounds({0, 0, 99.8f}, {1, 1, 1}), true},    // straddles far
        {Bounds({40, 0, 10}, {1, 1, 1}), false},     // far to the right
        {Bounds({4.0f, 0, 10}, {2, 2, 2}), true},    // straddles the right edge (half width 3.25)
        {Bounds({5.0f, 0, 10}, {2, 2, 2}), false},   // outside it even at its far face
        {Bounds({0, 0, 0}, {1, 1, 1}), true},        // around the eye, reaching past the near plane
        {Bounds({0, 0, 0}, {0.2f, 0.2f, 0.2f}), false},  // inside the near distance
    };
    for (const auto& c : cases)
        EXPECT_EQ(cam->IsVisible(c.b), c.visible) << c.b.center.x << "," << c.b.center.z;
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = MakeCamera();
    Camera* b = MakeCamera();
    EXPECT_EQ(Camera::main(), a);
    b->gameObject()->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), b);
    b->setEnabled(false);
    EXPECT_EQ(Camera::main(), a);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
