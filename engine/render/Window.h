// Window: the SDL window and its OpenGL context (3.3 core, falling back to OpenGL ES 3.0), vsync and
// buffer swaps, and the event pump. With SDL_VIDEODRIVER=offscreen the same calls give an offscreen
// EGL context (no display needed), which is enough for rendering and screenshots. SHARDPAWS_GLES=1
// asks for OpenGL ES first (the phones' API) to check that path on a desktop.
//
// App usage:
//   Window::Open(540, 960, "Shardpaws", &reason)   false + reason when no display/context
//   RenderSystem::Init(false)                       after Open (or Init(true) when headless)
//   each frame: Window::PumpEvents(); FrameLoop::Step(dt); Window::Swap();
//   RenderSystem::Shutdown(); Window::Close();
// PumpEvents keeps Screen::SetSize in step with the drawable size, turns SDL_QUIT into
// Application::Quit() and passes every event to the handler and listeners (input module, app).
#pragma once
#include <functional>
#include <string>

union SDL_Event;

namespace engine {

class Window {
public:
    static bool Open(int width, int height, const std::string& title, std::string* reason = nullptr);
    static void Close();
    static bool isOpen();
    static bool isOffscreen();  // running on SDL's offscreen driver
    static bool isGLES();       // the context is OpenGL ES

    // Polls all pending SDL events. Returns false once the window was asked to close.
    static bool PumpEvents();
    static void Swap();
    static void SetVsync(bool on);

    // Drawable size in pixels.
    static int width();
    static int height();
    static void SetTitle(const std::string& title);

    // The one handler the app installs (null to clear); listeners are extra subscribers (input).
    static void SetEventHandler(std::function<void(const SDL_Event&)> handler);
    static int AddEventListener(std::function<void(const SDL_Event&)> listener);
    static void RemoveEventListener(int id);

    // Parses "WxH" (e.g. the --window option); false on anything else or non-positive sizes.
    static bool ParseSize(const std::string& text, int& width, int& height);
};

}  // namespace engine
