// The browser's BrowserPage: the JavaScript half lives in web/pre.js (Module.shardpaws*).
#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/platform/BrowserPage.h"

namespace engine {

namespace {
std::function<void(bool)> g_visibility;

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (g_visibility) g_visibility(!e->hidden);
    return false;
}
}  // namespace

bool BrowserPage::isBrowser() { return true; }

void BrowserPage::SetVisibilityHandler(std::function<void(bool)> handler) {
    const bool first = !g_visibility;
    g_visibility = std::move(handler);
    // Beside SDL's own listener (which only queues window events for the next frame).
    if (first) emscripten_set_visibilitychange_callback(nullptr, false, OnVisibilityChange);
}

void BrowserPage::PersistDataFolder() {
    EM_ASM({ if (Module['shardpawsPersist']) Module['shardpawsPersist'](); });
}

void BrowserPage::FirstFrameShown() {
    EM_ASM({ if (Module['shardpawsFirstFrame']) Module['shardpawsFirstFrame'](); });
}

void BrowserPage::Finished(int status) {
    EM_ASM({ if (Module['shardpawsFinished']) Module['shardpawsFinished']($0); }, status);
}

}  // namespace engine

#endif
