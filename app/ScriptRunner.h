// Runs an automation script between frames: one command a line, '#' starts a comment.
//   wait SECONDS | frames N | joystick X Y | release | walkto X Z [TIMEOUT] | tap NAME
//   expect PATH OP VALUE | dump FILE | screenshot FILE | pause | resume | focus true|false | quit
// The main loop calls Advance() before every frame; commands that take time (wait, frames, walkto)
// keep the runner busy for the frames they need.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector3.h"

namespace app {

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

// What the runner needs from the game and the engine.
struct ScriptHost {
    std::function<nlohmann::json()> dump;
    std::function<void(engine::Vector2)> setJoystick;
    std::function<void()> releaseJoystick;
    std::function<bool(const std::string& name, std::string& why)> tap;
    std::function<std::optional<engine::Vector3>()> playerPosition;
    std::function<bool(const std::string& path, std::string& why)> screenshot;
    std::function<void(bool)> pause;
    std::function<void(bool)> focus;
    std::function<float()> frameSeconds;  // length of the frame about to run (real time)
};

class ScriptRunner {
public:
    enum class Status { Running, Finished, Quit, Failed };

    // Parses the script file; on failure returns nullopt and a one-line reason.
    static std::optional<ScriptRunner> Load(const std::string& path, std::string& error);
    static std::optional<ScriptRunner> Parse(const std::string& text, const std::string& sourceName, std::string& error);

    // Runs commands until one needs frames to pass. Call before each frame.
    Status Advance(ScriptHost& host);
    const std::string& failure() const { return failure_; }

    // Compares a dump value at a dotted path ("player.x", "pets[0].tier") with OP and a literal.
    static bool Compare(const nlohmann::json& dump, const std::string& path, const std::string& op,
                        const std::string& literal, std::string& why);

private:
    Status Fail(const ScriptCommand& c, const std::string& why);
    std::vector<ScriptCommand> commands_;
    std::string source_;
    size_t next_ = 0;
    // The command in progress, if it takes time.
    enum class Busy { None, Seconds, Frames, WalkTo } busy_ = Busy::None;
    double secondsLeft_ = 0;
    long framesLeft_ = 0;
    engine::Vector3 walkTarget_;
    double walkTimeLeft_ = 0;
    const ScriptCommand* busyCommand_ = nullptr;
    std::string failure_;
};

}  // namespace app
