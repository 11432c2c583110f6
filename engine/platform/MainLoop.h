// MainLoop: runs the app's frames until one of them says stop. On a desktop it is a plain loop that
// keeps to Application::targetFrameRate(); in a browser the page's animation frames drive it.
//
//   MainLoop::Run(frame, finish)   frame() runs one frame and returns false to stop; finish() runs
//                                  once after the last frame and returns the exit status.
// On a desktop Run returns after finish(). In a browser Run never returns: the page keeps showing
// the last frame, and everything frame() and finish() use must outlive main's return (they do:
// main's stack is left as it is).
#pragma once
#include <functional>

namespace engine {

class MainLoop {
public:
    static void Run(std::function<bool()> frame, std::function<int()> finish);
    // True when the page, not Run, decides when frames run (the browser build).
    static bool drivenByPage();
};

}  // namespace engine
