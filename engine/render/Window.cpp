/*
 * Owns one process-wide SDL window with its OpenGL context and hands SDL's events to the
 * application. The static methods share a single state record; Open fills it, trying one OpenGL
 * flavour and then the other, and Close releases it. PumpEvents first updates the screen size or
 * the close flag, then calls the handler and after it the listeners, so these see the new size.
 * Without a window, most calls do nothing or report zero.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {

struct Listener {
    int id;
    std::function<void(const SDL_Event&)> fn;
};

// Close resets the window, the context and the init flag; the handler and listeners stay
// registered for a later Open.
struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;
    bool offscreen = false;
    bool closeRequested = false;
    bool sdlVideoInit = false;
    std::function<void(const SDL_Event&)> handler;
    std::vector<Listener> listeners;
    int nextListenerId = 1;
};

// Built on first use, so it does not depend on the order of static initialisation.
WindowState& W() {
    static WindowState w;
    return w;
}

// Must run before the window is created, because SDL picks the window's pixel format from these
// attributes. The reset stops values from a first attempt leaking into the second.
void SetContextAttributes(bool gles) {
    SDL_GL_ResetAttributes();
    if (gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The scene renders into its own multisampled buffers; the window needs no depth of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

// Ends with both window and context set, or with neither, so a second attempt with the other API
// starts clean. The window is made anew for each attempt since its format depends on the
// attributes.
bool TryCreate(int width, int height, const std::string& title, bool gles, std::string& why) {
    WindowState& w = W();
    SetContextAttributes(gles);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    w.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w.window) {
        why = std::string("cannot create a window: ") + SDL_GetError();
        return false;
    }
    w.context = SDL_GL_CreateContext(w.window);
    if (!w.context) {
        why = std::string("cannot create an OpenGL") + (gles ? " ES 3.0" : " 3.3") + " context: " + SDL_GetError();
        SDL_DestroyWindow(w.window);
        w.window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(w.window, w.context);
    w.gles = gles;
    return true;
}

void UpdateScreenSize() {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(W().window, &dw, &dh);
    // An empty drawable keeps the last good size, so code dividing by the screen size does not
    // meet a zero from here.
    if (dw > 0 && dh > 0) Screen::SetSize(dw, dh);
}

}  // namespace

bool Window::Open(int width, int height, const std::string& title, std::string* reason) {
    WindowState& w = W();
    if (w.window) return true;
    std::string why;
    auto fail = [&](const std::string& r) {
        if (reason) *reason = r;
        Debug::LogWarning("Window: " + r);
        return false;
    };
    if (width <= 0 || height <= 0) return fail("bad window size");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return fail(std::string("no display: ") + SDL_GetError());
        // Records that video was started here, so that Close leaves alone a subsystem the
        // application had started before.
        w.sdlVideoInit = true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    w.offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    if (driver && std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        w.sdlVideoInit = false;
        return fail("the dummy video driver has no OpenGL");
    }
    // SHARDPAWS_GLES=1 asks for the phones' API first, to check the ES path on a desktop.
    const char* preferEs = std::getenv("SHARDPAWS_GLES");
    const bool esFirst = preferEs && preferEs[0] == '1';
    std::string whyCore, whyEs;
    // Each reason goes to the string of the API that was tried, so the message lists core first
    // and ES second whichever order was used.
    if (!TryCreate(width, height, title, esFirst, esFirst ? whyEs : whyCore) &&
        !TryCreate(width, height, title, !esFirst, esFirst ? whyCore : whyEs)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        w.sdlVideoInit = false;
        return fail(whyCore + "; " + whyEs);
    }
    // Both calls need the window made above, and the size must be stored before the log line reads
    // it back from Screen.
    SetVsync(!w.offscreen);
    UpdateScreenSize();
    w.closeRequested = false;
    Debug::Log(std::string("Window: ") + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) +
               (w.gles ? ", OpenGL ES" : ", OpenGL core") + (w.offscreen ? ", offscreen" : ""));
    return true;
}

void Window::Close() {
    WindowState& w = W();
    // The context goes before the window it was created for.
    if (w.context) SDL_GL_DeleteContext(w.context);
    if (w.window) SDL_DestroyWindow(w.window);
    w.context = nullptr;
    w.window = nullptr;
    if (w.sdlVideoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    w.sdlVideoInit = false;
}

bool Window::isOpen() { return W().window != nullptr; }
bool Window::isOffscreen() { return W().window && W().offscreen; }
bool Window::isGLES() { return W().gles; }

bool Window::PumpEvents() {
    WindowState& w = W();
    // With no window nothing is polled, but an earlier request to close is still reported until
    // the next successful Open clears it.
    if (!w.window) return !w.closeRequested;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            w.closeRequested = true;
            Application::Quit();
        } else if (e.type == SDL_WINDOWEVENT &&
                   (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            UpdateScreenSize();
        }
        if (w.handler) w.handler(e);
        for (size_t i = 0; i < w.listeners.size(); ++i)
            if (w.listeners[i].fn) w.listeners[i].fn(e);
    }
    return !w.closeRequested;
}

void Window::Swap() {
    if (W().window) SDL_GL_SwapWindow(W().window);
}

void Window::SetVsync(bool on) {
    if (!W().window) return;
    // Adaptive first, then plain; failing both is fine (offscreen has no vsync).
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

int Window::width() {
    int dw = 0, dh = 0;
    if (W().window) SDL_GL_GetDrawableSize(W().window, &dw, &dh);
    return dw;
}

int Window::height() {
    int dw = 0, dh = 0;
    if (W().window) SDL_GL_GetDrawableSize(W().window, &dw, &dh);
    return dh;
}

void Window::SetTitle(const std::string& title) {
    if (W().window) SDL_SetWindowTitle(W().window, title.c_str());
}

void Window::SetEventHandler(std::function<void(const SDL_Event&)> handler) { W().handler = std::move(handler); }

int Window::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    // Ids start at 1 and are not reused after removal, so an old id cannot remove a newer
    // listener.
    int id = W().nextListenerId++;
    W().listeners.push_back({id, std::move(listener)});
    return id;
}

void Window::RemoveEventListener(int id) {
    auto& l = W().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](const Listener& x) { return x.id == id; }), l.end());
}

// The outputs are written only on success. "540x960" splits at index 3 into "540" and "960";
// "x960", "540x" and "1x2x3" are refused, the last because "2x3" is not all digits.
bool Window::ParseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto digits = [](const std::string& s) {
        // Five digits allow at most 99999, which keeps atoi within the range of int.
        return !s.empty() && s.size() <= 5 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    std::string a = text.substr(0, x), b = text.substr(x + 1);
    if (!digits(a) || !digits(b)) return false;
    int w = std::atoi(a.c_str()), h = std::atoi(b.c_str());
    if (w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace engine
