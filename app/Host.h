// Host: what the executable brings up around the frame loop — window or headless run, renderer,
// audio, input — and the hooks the automation script acts through.
#pragma once
#include <string>

#include "app/Options.h"
#include "app/ScriptRunner.h"

namespace app {

class Host {
public:
    explicit Host(const Options& options) : options_(options) {}
    // Opens the window (or falls back to an offscreen run) and the devices; false with a reason.
    bool Start(std::string& error);
    // Handles window and input events; false when the player closed the window.
    bool PumpEvents();
    void BeginFrame(float dt);
    void EndFrame();
    bool Screenshot(const std::string& path, std::string& why);
    void Stop();
    ScriptHost MakeScriptHost();

private:
    Options options_;
    bool windowed_ = false;
    bool firstFrameShown_ = false;
    float lastDt_ = 1.0f / 60.0f;
    engine::Vector2 stickPress_{};  // where the script's finger went down on the stick (pixels)
    int stickPresses_ = 0;          // the stick's press count before that press
};

}  // namespace app
