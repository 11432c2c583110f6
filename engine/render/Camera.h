// Camera: a perspective view of the scene. Its transform's forward (+z) is the view direction, +x is
// screen right, +y screen up.
//
// Spaces
//   screen    pixels, origin at the bottom-left of the window; z = depth in world units along the
//             camera's forward (negative behind the camera)
//   viewport  0..1 across the camera's pixel rectangle, origin bottom-left; z as for screen
// A point behind the camera projects mirrored through the centre (its x, y are what the projection
// gives after the divide), so callers that care check z < 0.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/render/DrawList2D.h"

namespace engine {

// Six planes pointing inwards: left, right, bottom, top, near, far. A plane is (normal, d) with
// Dot(normal, p) + d >= 0 inside.
struct Frustum {
    Vector4 planes[6];
    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    bool Intersects(const Bounds& b) const;
    bool Contains(Vector3 p) const;
};

class Camera : public Component {
public:
    enum class ClearFlags : uint8_t { Sky, SolidColor, Depth, Nothing };

    float fieldOfView = 60.0f;  // vertical, degrees
    // Slides the picture within the view without turning the camera, in fractions of the view's
    // width and height ({0, -0.1}: everything is drawn a tenth of the height lower). Projection,
    // picking and frustum all follow it.
    Vector2 lensShift{};
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Normalised viewport rectangle within the screen (0..1).
    Rect rect{0, 0, 1, 1};
    // Cameras draw in ascending depth; the first enabled one (or one tagged "MainCamera") is main.
    float depth = 0.0f;
    ClearFlags clearFlags = ClearFlags::Sky;
    Color backgroundColor = Color::Hex(0x8FD3F4);
    // Sky gradient (ClearFlags::Sky): zenith at the top of the view, horizon towards the bottom.
    Color skyTop = Color::Hex(0x6EC6F5);
    Color skyHorizon = Color::Hex(0xD9F1FF);
    uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn
    // Drawn after the interface instead of before it (still in depth order among such cameras), and
    // before the overlay providers of RenderSystem::kOverCamerasOrder and up: a full-screen 3D
    // stage that covers the interface and sits under a canvas of its own. Usually clears Depth only.
    bool drawOverInterface = false;

    // Pixel rectangle within the screen (Screen::width/height x rect).
    Rect pixelRect() const;
    void setPixelRect(const Rect& px);
    int pixelWidth() const;
    int pixelHeight() const;
    // Width / height of the pixel rectangle, unless set explicitly (0 restores automatic).
    float aspect() const;
    void setAspect(float a) { aspectOverride_ = a; }
    void ResetAspect() { aspectOverride_ = 0.0f; }

    Matrix4x4 projectionMatrix() const;
    // World to view space (OpenGL convention: the camera looks down -z in view space).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3(screen.x, screen.y, 0.0f)); }
    Ray ViewportPointToRay(Vector3 viewport) const;

    Frustum frustum() const;
    bool IsVisible(const Bounds& worldBounds) const { return frustum().Intersects(worldBounds); }

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main();
    // Enabled cameras sorted by depth (then enable order).
    static void GetAllCameras(std::vector<Camera*>& out);
    static int allCamerasCount();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float aspectOverride_ = 0.0f;
};

}  // namespace engine
