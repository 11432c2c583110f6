// Input: the primary pointer (mouse button 0, or the first finger on a touch screen) and the keys
// the desktop build uses, as states for the current frame.
//
// Positions are screen pixels with the origin at the bottom-left and y up (like the interface).
// Install (done on first use) listens to the Window's event pump for SDL events and adds an
// input-phase FrameLoop hook, Input::BeginFrame, that turns them into this frame's states. A press and release
// that arrive between two frames still give one frame of "down" and the next of "up", so no tap is lost.
// The headless harness injects the same events with SimulatePointer / SimulateKey.
#pragma once
#include <cstdint>

#include "engine/math/Vector2.h"

union SDL_Event;

namespace engine {

enum class KeyCode : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Space, Return, Backspace, Tab, LeftShift, RightShift, LeftControl, RightControl,
    Count
};

class Input {
public:
    // Primary pointer this frame.
    static bool GetPointerDown();  // went down this frame
    static bool GetPointer();      // held (true on the down frame too)
    static bool GetPointerHeld() { return GetPointer(); }
    static bool GetPointerUp();    // released this frame
    static Vector2 pointerPosition();
    static Vector2 pointerDelta();  // movement since the previous frame
    // Wheel steps this frame (positive: away from the user).
    static float scrollDelta();
    static bool touchSupported();   // a touch screen produced events

    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);

    // Feeds one SDL event (mouse, finger, wheel, key); the window listener calls it. Window
    // coordinates are mapped to Screen pixels.
    static void HandleSdlEvent(const SDL_Event& e);
    // Injection for the harness and tests; takes effect at the next BeginFrame.
    static void SimulatePointer(bool down, Vector2 position);
    static void SimulatePointerMove(Vector2 position);
    static void SimulateScroll(float steps);
    static void SimulateKey(KeyCode k, bool down);

    // Advances to a new frame (run by the input-phase hook).
    static void BeginFrame();
    // Installs the hook and the window listener (idempotent).
    static void Install();
    // Releases everything and forgets pending events (tests, focus loss).
    static void Reset();
};

}  // namespace engine
