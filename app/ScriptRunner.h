// Runs an automation script between frames: one command a line, '#' starts a comment (the command
// table and the argument rules are in app/README.md). The main loop calls Advance() before every
// frame; commands that take time (wait, frames, until, walkto, a new joystick press) keep the
// runner busy for the frames they need.
//
// The runner acts like a finger: it taps through the host's hit-tested tap, and it steers by putting
// a finger on the stick at a screen point and dragging it, never by setting a direction. Numbers are
// checked when the script is loaded; an argument "@path" is read from the state dump when its
// command runs ("@@" starts a literal '@').
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace app {

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

// Where `walkto NAME` goes: a box on the ground (x, z) around a point. Zero half sizes: the point
// itself; a solid object gives its footprint, so walking up against it counts as arriving.
struct WalkGoal {
    engine::Vector3 position;
    engine::Vector2 halfSize;  // x and z half sizes
};

// What the runner needs from the game and the engine.
struct ScriptHost {
    std::function<nlohmann::json()> dump;
    // The finger on the stick. pressStick puts it down at a screen point given as fractions of the
    // screen's width and height from the bottom-left corner; false with a reason when the interface
    // covers that point or no stick is there. stickHeld: the stick has taken that press (a frame
    // later). dragStick moves the finger to a deflection (-1..1 each, +y up the screen). releaseStick
    // lifts it.
    std::function<bool(engine::Vector2 at, std::string& why)> pressStick;
    std::function<bool()> stickHeld;
    std::function<void(engine::Vector2 deflection)> dragStick;
    std::function<void()> releaseStick;
    std::function<bool(const std::string& name, std::string& why)> tap;
    std::function<std::optional<engine::Vector3>()> playerPosition;
    // The player stands on the ground: not falling, not in the air.
    std::function<bool()> playerStanding;
    std::function<std::optional<WalkGoal>(const std::string& name)> findObject;
    // The next turn of the walkable route from `from` to `to` (none without a navmesh, or when the
    // way is straight): `walkto` steers along the navmesh, around gates and crystals.
    std::function<std::optional<engine::Vector3>(engine::Vector3 from, engine::Vector3 to)> nextCorner;
    std::function<bool(const std::string& path, std::string& why)> screenshot;
    std::function<void(bool)> pause;
    std::function<void(bool)> focus;
    std::function<float()> frameSeconds;  // length of the frame about to run (real time)
    // Where a world point shows on the screen, as fractions of its width and height from the
    // bottom-left corner; none when it lies behind the camera. The player bot looks only at what is
    // in view.
    std::function<std::optional<engine::Vector2>(engine::Vector3 world)> screenPoint;
    // Turns the mouse wheel over the visible centre of the named list (a scroll view) by `steps`;
    // false with a reason when the list is not on screen or something covers it.
    std::function<bool(const std::string& name, float steps, std::string& why)> scroll;
};

class ScriptRunner {
public:
    enum class Status { Running, Finished, Quit, Failed };

    // Limits of the numbers a script may give: a day of waiting (or of frames at 60 fps), a world
    // a million units across.
    static constexpr double kMaxSeconds = 86400.0;
    static constexpr double kMaxClockMinutes = 525600;  // a year
    static constexpr long kMaxFrames = 5184000;
    static constexpr double kMaxCoordinate = 1e6;
    static constexpr double kDefaultTimeout = 30.0;
    // Where the finger goes down on the stick unless the script says: the lower middle of the screen.
    static constexpr engine::Vector2 kStickPoint{0.5f, 0.2f};
    // Horizontal distance at which walkto has arrived.
    static constexpr float kArrivalDistance = 0.5f;
    // A named goal that goes away as the player reaches it (an egg picked up on touch) counts as
    // reached when the player was this close to where it last was.
    static constexpr float kVanishedReach = 2.0f;

    // Parses the script file; on failure returns nullopt and a one-line reason.
    static std::optional<ScriptRunner> Load(const std::string& path, std::string& error);
    static std::optional<ScriptRunner> Parse(const std::string& text, const std::string& sourceName, std::string& error);

    // The line of the first command of that name, 0 when the script has none.
    int FirstLineOf(const std::string& command) const;

    // Runs commands until one needs frames to pass. Call before each frame.
    Status Advance(ScriptHost& host);
    const std::string& failure() const { return failure_; }

    // Compares a dump value at a dotted path ("player.x", "pets[0].tier") with OP and a literal.
    static bool Compare(const nlohmann::json& dump, const std::string& path, const std::string& op,
                        const std::string& literal, std::string& why);

private:
    enum class Busy { None, Seconds, Frames, Until, StickPress, WalkTo };

    Status Fail(const ScriptCommand& c, const std::string& why);
    // Starts the command; false when it failed (failure_ set).
    bool Begin(const ScriptCommand& c, ScriptHost& host, Status& quit);
    // Carries on with the busy command; true while it needs another frame.
    bool Continue(ScriptHost& host, Status& status);
    bool ContinueWalk(ScriptHost& host, Status& status);
    void Release(ScriptHost& host);

    std::vector<ScriptCommand> commands_;
    std::string source_;
    size_t next_ = 0;

    // The command in progress, with its arguments as resolved when it began.
    Busy busy_ = Busy::None;
    const ScriptCommand* busyCommand_ = nullptr;
    std::vector<std::string> args_;
    double secondsLeft_ = 0;
    long framesLeft_ = 0;

    // The finger on the stick.
    bool fingerDown_ = false;
    engine::Vector2 fingerAt_{};
    engine::Vector2 stickGoal_{};

    // walkto: a fixed point, or a named object looked up each frame.
    std::string walkName_;
    WalkGoal walkGoal_{};
    bool walkGoalSeen_ = false;  // the named goal was found at least once in this walk

    std::string failure_;
};

}  // namespace app
