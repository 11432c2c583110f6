// BrowserPage: the notices between the game and the web page around it. The page says when its tab
// is hidden or shown; the game says when the data folder changed (to copy it to the browser's
// storage), when its first frame is on screen and when it has finished. Outside a browser the
// notices do nothing and the handler is never called.
#pragma once
#include <functional>

namespace engine {

class BrowserPage {
public:
    static bool isBrowser();
    // Called between frames with false when the tab is hidden (the page stops drawing until it is
    // shown again) and true when it is shown. Set once by the app.
    static void SetVisibilityHandler(std::function<void(bool visible)> handler);
    // After a file in the data folder was written, renamed or appended to: the folder is copied to
    // IndexedDB (asynchronously; writes that come while a copy runs are taken by the next one).
    static void PersistDataFolder();
    // The loading bar gives way to the game.
    static void FirstFrameShown();
    // The run ended (script done, quit) with this exit status.
    static void Finished(int status);
};

}  // namespace engine
