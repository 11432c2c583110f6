#include "app/Host.h"

#include "engine/platform/Application.h"

#include "game/session/StateDump.h"

namespace app {

bool Host::Start(std::string&) {
    engine::Screen::SetSize(options_.headless ? 1080 : options_.windowWidth, options_.headless ? 1920 : options_.windowHeight);
    return true;
}

bool Host::PumpEvents() { return true; }
void Host::BeginFrame(float) {}
void Host::EndFrame() {}

bool Host::Screenshot(const std::string&, std::string& why) {
    why = "no renderer in this build";
    return false;
}

void Host::Stop() {}

ScriptHost Host::MakeScriptHost() {
    ScriptHost h;
    h.dump = [] { return game::StateDump::Build(); };
    h.setJoystick = [](engine::Vector2) {};
    h.releaseJoystick = [] {};
    h.tap = [](const std::string& name, std::string& why) {
        why = "no interface element named '" + name + "'";
        return false;
    };
    h.playerPosition = []() -> std::optional<engine::Vector3> { return std::nullopt; };
    h.screenshot = [this](const std::string& path, std::string& why) { return Screenshot(path, why); };
    h.pause = [](bool p) { engine::Application::NotifyPause(p); };
    h.focus = [](bool f) { engine::Application::NotifyFocus(f); };
    h.frameSeconds = [] { return 1.0f / 60.0f; };
    return h;
}

}  // namespace app
