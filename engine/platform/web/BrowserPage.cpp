// The browser's BrowserPage: the JavaScript half lives in web/pre.js (Module.shardpaws*).
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include "engine/platform/BrowserPage.h"

namespace engine {

namespace {
std::function<void(bool)> g_visibility;
}  // namespace

bool BrowserPage::isBrowser() { return true; }

void BrowserPage::SetVisibilityHandler(std::function<void(bool)> handler) {
    const bool first = !g_visibility;
    g_visibility = std::move(handler);
    if (!first) return;
    EM_ASM({
        document.addEventListener('visibilitychange', function() {
            Module['_shardpaws_page_visibility'](document.visibilityState === 'hidden' ? 0 : 1);
        });
    });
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

extern "C" EMSCRIPTEN_KEEPALIVE void shardpaws_page_visibility(int visible) {
    if (engine::g_visibility) engine::g_visibility(visible != 0);
}

#endif
