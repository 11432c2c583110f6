// Application: the persistent data folder, the target frame rate, run mode, and the pause, focus and
// quit notices that the app delivers to every component of the loaded scenes.
#pragma once
#include <string>

namespace engine {

class Application {
public:
    // Folder for the save file, preferences and analytics. Default: $XDG_DATA_HOME/shardpaws, else
    // ~/.local/share/shardpaws; the app's --data-dir replaces it. Created on first use.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    // Makes the data folder again when it has gone (removed while the game runs); call before
    // writing into it. False when it cannot be made (the write that follows then says why).
    static bool EnsurePersistentDataFolder();

    // Folder of the designers' content data (JSON).
    static const std::string& contentPath();
    static void SetContentPath(const std::string& path);

    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static bool isHeadless() { return headless_; }
    static void SetHeadless(bool v) { headless_ = v; }

    static bool isFocused() { return focused_; }
    static bool isPaused() { return paused_; }
    static bool quitRequested() { return quitRequested_; }
    // Asks the app to quit at the end of this frame (the quit notice is delivered then).
    static void Quit() { quitRequested_ = true; }

    // Delivered by the app to every component of the loaded scenes.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();

    static void Reset();

private:
    static inline int targetFrameRate_ = -1;
    static inline bool headless_ = false;
    static inline bool focused_ = true;
    static inline bool paused_ = false;
    static inline bool quitRequested_ = false;
};

// Insets of the screen's safe area, in pixels from each edge.
struct SafeInsets {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const SafeInsets&) const = default;
};

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static void SetSize(int w, int h) { width_ = w; height_ = h; }
    static void SetDpi(float d) { dpi_ = d; }

    // The bands the interface keeps clear of: what the device reports, else an estimate from the
    // shape — a portrait screen taller than 9:16 is taken to have rounded corners and a notch or
    // camera band at the top and a gesture bar at the bottom (kTopBand and kBottomBand of its height);
    // 9:16 and wider screens have none.
    static SafeInsets safeInsets();
    // The device's own insets; clears with ClearSafeInsets (back to the estimate).
    static void SetSafeInsets(SafeInsets insets) { reported_ = insets; hasReported_ = true; }
    static void ClearSafeInsets() { hasReported_ = false; }
    static constexpr float kTopBand = 0.04f;
    static constexpr float kBottomBand = 0.02f;

private:
    static inline SafeInsets reported_{};
    static inline bool hasReported_ = false;
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline float dpi_ = 160.0f;
};

}  // namespace engine
