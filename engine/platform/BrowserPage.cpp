#include "engine/platform/BrowserPage.h"

#ifndef __EMSCRIPTEN__  // the browser's side is web/BrowserPage.cpp

namespace engine {

bool BrowserPage::isBrowser() { return false; }
void BrowserPage::SetVisibilityHandler(std::function<void(bool)>) {}
void BrowserPage::PersistDataFolder() {}
void BrowserPage::FirstFrameShown() {}
void BrowserPage::Finished(int) {}

}  // namespace engine

#endif
