// The browser's MainLoop: the page's animation frames call one frame each; the first one drawn
// tells the page to take its loading bar away.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdio>

#include "engine/platform/BrowserPage.h"
#include "engine/platform/MainLoop.h"

namespace engine {

namespace {
std::function<bool()> g_frame;
std::function<int()> g_finish;
bool g_first = true;

void Tick() {
    if (!g_frame()) {
        emscripten_cancel_main_loop();
        const int status = g_finish();
        std::printf("shardpaws: finished, exit status %d\n", status);
        std::fflush(stdout);
        BrowserPage::Finished(status);
        return;
    }
    if (g_first) {
        g_first = false;
        BrowserPage::FirstFrameShown();
    }
}
}  // namespace

void MainLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
    g_frame = std::move(frame);
    g_finish = std::move(finish);
    // 0 fps: the browser's own display rate. Never returns (simulated infinite loop).
    emscripten_set_main_loop(Tick, 0, 1);
}

bool MainLoop::drivenByPage() { return true; }

}  // namespace engine

#endif
