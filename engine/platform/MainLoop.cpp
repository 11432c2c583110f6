#include "engine/platform/MainLoop.h"

#ifndef __EMSCRIPTEN__  // the browser's loop is web/BrowserMainLoop.cpp

#include <chrono>
#include <thread>

#include "engine/platform/Application.h"

namespace engine {

void MainLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
    using Clock = std::chrono::steady_clock;
    for (;;) {
        const auto start = Clock::now();
        if (!frame()) break;
        if (Application::isHeadless()) continue;
        // Honour the target frame rate (vsync may already hold us back).
        const int fps = Application::targetFrameRate();
        if (fps > 0) {
            const auto budget = std::chrono::duration<double>(1.0 / fps);
            const auto spent = Clock::now() - start;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    finish();
}

bool MainLoop::drivenByPage() { return false; }

}  // namespace engine

#endif
