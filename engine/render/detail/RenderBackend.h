// The interface between the frame's batching (RenderSystem) and a drawing back-end. The null back-end
// implements nothing; the GL back-end draws. Batching, culling and counting happen before this layer,
// so both report the same statistics.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"

namespace engine::detail {

struct CameraView {
    Matrix4x4 view, projection, viewProjection;
    Vector3 position;
    int viewportX = 0, viewportY = 0, viewportW = 0, viewportH = 0;  // pixels, bottom-left origin
    uint8_t clearFlags = 0;  // Camera::ClearFlags
    Color background, skyTop, skyHorizon;
    float fieldOfView = 60.0f, aspect = 1.0f;
};

struct Instance {
    Matrix4x4 model;
    Color color;
};

struct Batch {
    const Mesh* mesh;
    const Material* material;
    const Instance* instances;
    int count;
    bool depthWrite;  // false for transparent passes and shadows
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool isGpu() const = 0;
    // Whether a frame without cameras may draw straight into the window instead of the back-end's
    // own frame buffer (no copy at the end; such a frame reads back only until the window swaps).
    virtual void SetDirectInterfaceFrames(bool /*on*/) {}
    // `scene`: some camera draws this frame (else only the overlay does).
    virtual void BeginFrame(int /*width*/, int /*height*/, const LightingSettings& /*light*/, bool /*scene*/) {}
    virtual void BeginCamera(const CameraView& /*view*/) {}
    virtual void Draw(const Batch& /*batch*/) {}
    virtual void DrawOverlay(const DrawList2D& /*list*/, int /*width*/, int /*height*/) {}
    virtual void EndFrame() {}
    // The frame just drawn, RGBA8, rows bottom to top.
    virtual bool ReadPixels(std::vector<uint8_t>& /*rgba*/, int& /*w*/, int& /*h*/) { return false; }
    // Offscreen pictures (RenderTexture): the draws between the two calls go into a width x height
    // colour+depth target cleared to transparent, seen through `view` (its viewport is the target's);
    // EndOffscreen reads it back (RGBA8, rows bottom to top, alpha as drawn) and puts the window's
    // target back. Called between frames. False: this back-end draws nothing offscreen.
    virtual bool BeginOffscreen(int /*width*/, int /*height*/, const CameraView& /*view*/, const LightingSettings& /*light*/) {
        return false;
    }
    virtual bool EndOffscreen(std::vector<uint8_t>& /*rgba*/) { return false; }
};

// The back-end RenderSystem has active (null before Init).
RenderBackend* ActiveBackend();

std::unique_ptr<RenderBackend> CreateNullBackend();
// Null when the current context lacks what the renderer needs (reason logged).
std::unique_ptr<RenderBackend> CreateGLBackend(bool gles);

}  // namespace engine::detail
