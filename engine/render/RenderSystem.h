// RenderSystem: owns the active renderer back-end and draws each frame.
//
// Init(headless) picks the OpenGL back-end when a Window with a GL context is open and headless is
// false, else the null back-end, which draws nothing but counts exactly what it would have drawn (so
// headless runs and tests read real RenderStats). Init registers the frame loop's Render hook
// (order 0) that, per enabled camera in depth order:
//   clears with the sky gradient, draws opaque renderers (identical mesh+material instanced), blob
//   shadows under renderers with castShadow, lines, opaque queued Graphics draws, then transparent
//   renderers far to near and, per render queue after them, the transparent queued draws (particles)
//   of each mesh+material as one draw, far to near within it (an additive run of queued instances,
//   whose order does not show, is placed whole by the depth of its box);
// and then, once per frame, calls the overlay providers in ascending order, each adding to one
// DrawList2D (screen pixels), which is drawn on top (alpha blended, clip rects as scissor).
// Cameras with drawOverInterface render after that list; the providers of kOverCamerasOrder and
// up fill a second list drawn after them (a stage that covers the interface, with labels on it).
// It also refreshes every renderer's isVisible against the main camera.
//
// A screenshot requested with RequestScreenshot is written as PNG right after the next rendered frame.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawList2D.h"

namespace engine {

struct RenderStats {
    int drawCalls = 0;         // 3D draws + 2D overlay commands
    int triangles = 0;         // including instanced copies and the overlay
    int instances = 0;         // mesh instances drawn (3D)
    int batches = 0;           // instanced 3D draws
    int visibleRenderers = 0;  // renderers that passed the frustum test (all cameras)
    int overlayDrawCalls = 0;
    float frameMs = 0.0f;      // real time between the last two rendered frames
    float renderCpuMs = 0.0f;  // CPU time spent in the last render
    int64_t frame = -1;        // Time::frameCount of the last rendered frame
};

// Scene lighting shared by all cameras: a warm key light from the upper side and a sky/ground
// hemisphere ambient; shadow blobs are tinted, never black.
struct LightingSettings {
    Vector3 keyDirection{-0.35f, -0.85f, 0.4f};  // direction the light travels (normalised on use)
    Color keyColor = Color::Hex(0xFFF1DC);
    float keyIntensity = 0.6f;
    Color skyAmbient = Color::Hex(0xCFE8FF);
    Color groundAmbient = Color::Hex(0xE8D9C8);
    float ambientIntensity = 0.5f;
    Color shadowColor = Color(0.16f, 0.18f, 0.36f, 0.55f);  // blob tint and strength (alpha)
    Color fogColor = Color::Hex(0xD9F1FF);
    float fogStart = 40.0f, fogEnd = 120.0f;  // distance fog towards the horizon colour
    float groundHeight = 0.0f;                 // where blob shadows lie
};

class RenderSystem {
public:
    // Safe to call again (re-initialises). Returns false only if a GL back-end was wanted and failed,
    // in which case the null back-end is active.
    static bool Init(bool headless);
    static void Shutdown();
    static bool isInitialized();
    static bool isGpu();  // the OpenGL back-end is active

    // Renders one frame now (the Render hook calls this; tests may call it directly).
    static void RenderFrame();

    // Providers add the interface, immediate-mode drawing and world labels; lower order draws first
    // (further back); from kOverCamerasOrder on they draw over the drawOverInterface cameras.
    // Returns an id for RemoveOverlayProvider.
    static constexpr int kOverCamerasOrder = 1000;
    static int AddOverlayProvider(std::function<void(DrawList2D&)> provider, int order = 0);
    static void RemoveOverlayProvider(int id);

    static const RenderStats& stats();
    static LightingSettings& lighting();

    // Writes the next rendered frame to `path` as PNG (logged on failure). With the null back-end
    // nothing can be captured: logs a warning and returns false.
    static bool RequestScreenshot(const std::string& path);
    static bool screenshotPending();
    // Reads the last rendered frame (RGBA8, rows top to bottom). GL only; false otherwise.
    static bool ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height);
    // Lets frames without a camera (a loading screen) draw straight into the window, which spares a
    // full-screen copy and, on a software rasteriser, the compile of that copy's pipeline before the
    // first frame shows. Off by default: such a frame reads back exactly only until the window swaps
    // (screenshots taken inside the frame are always exact). Kept across Init.
    static void SetDirectInterfaceFrames(bool on);
};

}  // namespace engine
