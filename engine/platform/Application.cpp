/*
 * Holds the process-wide paths and run flags, passes pause, focus and quit notices to components,
 * and works out the screen's safe insets. The data folder is chosen on first request by
 * persistentDataPath or replaced by SetPersistentDataPath. The three Notify methods share
 * Broadcast, which first gathers the active, enabled components of the scenes and then calls them
 * in turn.
 */
#include "engine/platform/Application.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/SceneManager.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {

namespace {
std::string& DataPath() {
    static std::string p;
    return p;
}
std::string& ContentPath() {
    static std::string p;
    return p;
}

template <class F>
void Broadcast(F&& fn) {
    // Gathering first means a handler may add or destroy objects without upsetting the loops over
    // the scenes; components it adds miss this notice.
    std::vector<Component*> all;
    SceneManager::ForEachScene([&](Scene& s) {
        for (auto& o : s.objects())
            if (o && o->activeInHierarchy())
                for (auto& c : o->components())
                    if (c && c->isActiveAndEnabled()) all.push_back(c.get());
    });
    std::vector<Ref<Component>> refs(all.begin(), all.end());
    // An earlier handler may have switched a later listener off or destroyed it: it is not told then.
    for (auto& r : refs)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) fn(c);
}
}  // namespace

const std::string& Application::persistentDataPath() {
    std::string& p = DataPath();
    // Empty stands for "not chosen yet", so setting an empty path brings the default back on the
    // next call.
    if (p.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg) p = FileUtil::Join(xdg, "shardpaws");
        else if (home && *home) p = FileUtil::Join(FileUtil::Join(home, ".local/share"), "shardpaws");
        else p = "shardpaws-data";
        FileUtil::MakeDirectories(p);
    }
    return p;
}

void Application::SetPersistentDataPath(const std::string& path) {
    DataPath() = path;
    FileUtil::MakeDirectories(path);
    PlayerPrefs::Reload();
}

bool Application::EnsurePersistentDataFolder() { return FileUtil::MakeDirectories(persistentDataPath()); }

const std::string& Application::contentPath() { return ContentPath(); }
void Application::SetContentPath(const std::string& path) { ContentPath() = path; }

void Application::NotifyPause(bool paused) {
    // Set before the broadcast, so a handler that asks isPaused sees the new value.
    paused_ = paused;
    Broadcast([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Application::NotifyFocus(bool focused) {
    focused_ = focused;
    Broadcast([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Application::NotifyQuit() {
    Broadcast([](Component* c) { c->OnApplicationQuit(); });
    // Saved last, so preferences changed by the quit handlers are included.
    PlayerPrefs::Save();
}

// The headless flag and both folder paths are kept.
void Application::Reset() {
    targetFrameRate_ = -1;
    focused_ = true;
    paused_ = false;
    quitRequested_ = false;
}

}  // namespace engine

namespace engine {

SafeInsets Screen::safeInsets() {
    if (hasReported_) return reported_;
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // A little past 9:16 before any band: a window a few pixels off the shape has none.
    if (w <= 0.0f || h < w * (16.0f / 9.0f) * 1.04f) return {};
    // A 1080 x 2400 screen passes the limit of about 1997 and gets 48 pixels at the bottom and 96
    // at the top; 1080 x 1920 gets none.
    return {0.0f, std::round(h * kBottomBand), 0.0f, std::round(h * kTopBand)};
}

}  // namespace engine
