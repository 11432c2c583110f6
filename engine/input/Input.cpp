/*
 * Turns SDL events and simulated input into state that holds still for a whole frame. Events and
 * Simulate calls write only to the pending pointer, scroll and key data; BeginFrame, hooked into
 * the frame loop by Install, moves that data into what the getters read. The left mouse button and
 * the first finger drive the same pointer. Pointer presses and releases are played back one per
 * frame, while keys take their latest state.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <array>
#include <iterator>

#include "engine/platform/Application.h"
#include "engine/render/Window.h"
#include "engine/time/FrameLoop.h"

namespace engine {

namespace {

struct PointerState {
    // held lasts from press to release; down and up are true for a single frame.
    bool held = false, down = false, up = false;
    Vector2 position, previous;
    float scroll = 0;
};

// Pointer transitions since the last frame, in arrival order. One is applied per frame, so a press
// and release between two frames still show as a down frame and then an up frame.
struct Pending {
    struct Event {
        bool down;
        Vector2 position;
    };
    Event events[16];
    int count = 0;
    bool moved = false;
    Vector2 position;  // latest known position
    float scroll = 0;
    // The state the pointer will be in once the queue has played out, which is what a new event
    // must be compared with.
    bool Last(bool held) const { return count > 0 ? events[count - 1].down : held; }
};

PointerState g_pointer;
Pending g_pending;
// In order: the state this frame, the latest state from events, and the state last frame. Key down
// and key up come from comparing the first with the last.
std::array<bool, static_cast<size_t>(KeyCode::Count)> g_keys{}, g_keysPending{}, g_keysPrev{};
std::array<bool, static_cast<size_t>(KeyCode::Count)> g_keyTapped{};  // pressed and released between frames
bool g_installed = false;
bool g_touch = false;
// Meaningful only while g_fingerActive is set.
SDL_FingerID g_finger = 0;
bool g_fingerActive = false;

void QueuePointer(bool down, Vector2 pos) {
    g_pending.position = pos;
    g_pending.moved = true;
    // Repeats are dropped so that presses and releases in the queue alternate. The position above
    // is still taken.
    if (down == g_pending.Last(g_pointer.held)) return;
    if (g_pending.count == static_cast<int>(std::size(g_pending.events))) return;  // a flood: drop the rest
    g_pending.events[g_pending.count++] = {down, pos};
}

void QueueKey(KeyCode k, bool down) {
    if (k == KeyCode::None || k == KeyCode::Count) return;
    size_t i = static_cast<size_t>(k);
    // Pending but not yet in g_keys means the press came after the last BeginFrame. Without the
    // tap flag, clearing the pending state would lose it; with it, the key reads as down next
    // frame and up the frame after.
    if (!down && g_keysPending[i] && !g_keys[i]) g_keyTapped[i] = true;
    g_keysPending[i] = down;
}

KeyCode FromSdl(SDL_Keycode k) {
    // The arithmetic needs A to Z, Alpha0 to Alpha9 and F1 to F12 to be consecutive in KeyCode, as
    // they are in SDL.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        // QueueKey ignores None, so unmapped keys have no effect.
        default: return KeyCode::None;
    }
}

// Window coordinates (top-left origin) to screen pixels (bottom-left origin) of the drawable.
Vector2 FromWindow(uint32_t windowId, int x, int y) {
    float sx = 1.0f, sy = 1.0f;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) {
            // Window size and drawable size differ on high-density displays. For an 800x600 window
            // with a 1600x1200 drawable both factors are 2, and the point (100, 50) becomes (200,
            // 1100).
            sx = static_cast<float>(Screen::width()) / ww;
            sy = static_cast<float>(Screen::height()) / wh;
        }
    }
    return {x * sx, Screen::height() - y * sy};
}

}  // namespace

bool Input::GetPointerDown() { return g_pointer.down; }
bool Input::GetPointer() { return g_pointer.held; }
bool Input::GetPointerUp() { return g_pointer.up; }
Vector2 Input::pointerPosition() { return g_pointer.position; }
Vector2 Input::pointerDelta() { return g_pointer.position - g_pointer.previous; }
float Input::scrollDelta() { return g_pointer.scroll; }
bool Input::touchSupported() { return g_touch; }

bool Input::GetKey(KeyCode k) { return k < KeyCode::Count && g_keys[static_cast<size_t>(k)]; }
bool Input::GetKeyDown(KeyCode k) {
    size_t i = static_cast<size_t>(k);
    // The range test comes first, so an out-of-range key never indexes the arrays.
    return k < KeyCode::Count && g_keys[i] && !g_keysPrev[i];
}
bool Input::GetKeyUp(KeyCode k) {
    size_t i = static_cast<size_t>(k);
    return k < KeyCode::Count && !g_keys[i] && g_keysPrev[i];
}

void Input::HandleSdlEvent(const SDL_Event& e) {
    Install();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report touches as mouse events. They are skipped here because the
            // finger events below already handle them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            QueuePointer(e.type == SDL_MOUSEBUTTONDOWN, FromWindow(e.button.windowID, e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            SimulatePointerMove(FromWindow(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // SDL reports a flipped wheel with the opposite sign; negating it gives the same
            // direction in both modes.
            g_pending.scroll += static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            g_touch = true;
            // Finger coordinates run from 0 to 1 with y downwards, so y is flipped: 0.25 on a
            // screen 1000 pixels high gives 750.
            Vector2 p{e.tfinger.x * Screen::width(), (1.0f - e.tfinger.y) * Screen::height()};
            if (e.type == SDL_FINGERDOWN) {
                if (g_fingerActive) break;  // only the first finger is the pointer
                g_fingerActive = true;
                g_finger = e.tfinger.fingerId;
                QueuePointer(true, p);
            } else if (g_fingerActive && e.tfinger.fingerId == g_finger) {
                if (e.type == SDL_FINGERUP) {
                    // Frees the pointer for the next finger that goes down. Fingers already on the
                    // screen do not take over.
                    g_fingerActive = false;
                    QueuePointer(false, p);
                } else {
                    SimulatePointerMove(p);
                }
            }
            break;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat) QueueKey(FromSdl(e.key.keysym.sym), true);
            break;
        case SDL_KEYUP: QueueKey(FromSdl(e.key.keysym.sym), false); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released while unfocused never arrive: let go of everything.
                for (size_t i = 0; i < g_keysPending.size(); ++i) g_keysPending[i] = false;
                // Last also sees a press that is still queued, so that press gets its release too.
                if (g_pending.Last(g_pointer.held)) QueuePointer(false, g_pointer.position);
                g_fingerActive = false;
            }
            break;
        default: break;
    }
}

void Input::SimulatePointer(bool down, Vector2 position) {
    Install();
    QueuePointer(down, position);
}

void Input::SimulatePointerMove(Vector2 position) {
    Install();
    // Moves are not queued: only the latest position before a frame counts.
    g_pending.position = position;
    g_pending.moved = true;
}

void Input::SimulateScroll(float steps) {
    Install();
    g_pending.scroll += steps;
}

void Input::SimulateKey(KeyCode k, bool down) {
    Install();
    QueueKey(k, down);
}

void Input::BeginFrame() {
    g_pointer.previous = g_pointer.position;
    g_pointer.down = g_pointer.up = false;
    if (g_pending.count > 0) {
        // Takes the oldest event and shifts the rest down, leaving them for later frames.
        Pending::Event e = g_pending.events[0];
        for (int i = 1; i < g_pending.count; ++i) g_pending.events[i - 1] = g_pending.events[i];
        --g_pending.count;
        g_pointer.held = e.down;
        g_pointer.down = e.down;
        g_pointer.up = !e.down;
        // While more events wait, the pointer is placed where this one happened. For a press at
        // (10, 10) and a release at (50, 10) between two frames, the first frame shows down at
        // (10, 10) and the second shows up at the latest known position.
        g_pointer.position = g_pending.count == 0 ? g_pending.position : e.position;
    } else if (g_pending.moved) {
        g_pointer.position = g_pending.position;
    }
    g_pending.moved = false;
    g_pointer.scroll = g_pending.scroll;
    g_pending.scroll = 0;
    // Must be copied before the loop overwrites g_keys, or no key would ever read as just pressed
    // or released.
    g_keysPrev = g_keys;
    for (size_t i = 0; i < g_keys.size(); ++i) {
        // A key tapped between frames reads as held for one frame.
        g_keys[i] = g_keysPending[i] || g_keyTapped[i];
        g_keyTapped[i] = false;
    }
}

void Input::Install() {
    // A second hook would run BeginFrame twice per frame, using up two pointer events and wiping
    // out the key down and up edges.
    if (g_installed) return;
    g_installed = true;
    FrameLoop::AddHook(FramePhase::Input, [] { Input::BeginFrame(); }, -1000);
    // The window's event pump hands every SDL event to its listeners.
    Window::AddEventListener([](const SDL_Event& e) { Input::HandleSdlEvent(e); });
}

// Clears the input state but keeps g_installed, so later calls do not register the hook and
// listener again.
void Input::Reset() {
    g_pointer = PointerState{};
    g_pending = Pending{};
    g_keys.fill(false);
    g_keysPending.fill(false);
    g_keysPrev.fill(false);
    g_keyTapped.fill(false);
    g_fingerActive = false;
}

}  // namespace engine
