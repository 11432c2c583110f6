/*
 * Checks the script language in three steps: what Parse accepts or refuses, how Compare reads a
 * value from the state dump, and how Advance carries commands out over frames. The running tests
 * use FakeGame, whose Host() gives the runner callbacks that log calls and change the fake's
 * state, while Frame() moves that state on. Play ties them together by calling Advance, then
 * Frame, until the script stops, so the results are exact frame counts and call lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/ScriptRunner.h"

using app::ScriptRunner;
using engine::Vector2;
using engine::Vector3;
using Status = ScriptRunner::Status;

// These scripts must fail in Parse, before any command runs. The reason may stand anywhere in the
// message, so only the rows that spell out "s.txt:" and a number also pin the reported line.
TEST(ScriptRunnerTest, RejectsBadScriptsWithLineNumbers) {
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"frames 10\nfly 3\n", "s.txt:2: unknown command 'fly'"},
        {"wait\n", "s.txt:1: 'wait' takes 1 argument(s)"},
        {"wait -1\n", "'wait' expects seconds from 0 to 86400, got '-1'"},
        {"wait 1e300\n", "'wait' expects seconds from 0 to 86400"},
        {"wait nan\n", "'wait' expects seconds"},
        {"wait inf\n", "'wait' expects seconds"},
        {"frames 1e19\n", "'frames' expects a whole number from 0 to 5184000, got '1e19'"},
        {"frames -1\n", "'frames' expects a whole number"},
        {"frames 2.5\n", "'frames' expects a whole number"},
        {"frames NaN\n", "'frames' expects a whole number"},
        {"expect money ~ 3\n", "unknown comparison '~'"},
        {"until money ~ 3\n", "unknown comparison '~'"},
        {"until money > 3 0\n", "'until' expects a timeout above 0"},
        {"until money > 3 1e9\n", "'until' expects a timeout above 0"},
        {"focus maybe\n", "expects true or false"},
        {"walkto 1 two 5\n", "'walkto' expects X and Z"},
        {"walkto 1e300 0\n", "'walkto' expects X and Z"},
        {"walkto 1 2 0\n", "'walkto' expects a timeout above 0"},
        {"walkto Door -3\n", "'walkto' expects a timeout above 0"},
        {"joystick 0 nan\n", "'joystick' expects a deflection from -1 to 1"},
        {"joystick 2 0\n", "'joystick' expects a deflection from -1 to 1"},
        {"joystick 0 1 0.5\n", "'joystick' takes X Y, or X Y at SX SY"},
        {"joystick 0 1 on 0.5 0.5\n", "'joystick X Y at SX SY' expects a screen point"},
        {"joystick 0 1 at 1.5 0.5\n", "'joystick X Y at SX SY' expects a screen point"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(ScriptRunner::Parse(c.text, "s.txt", err)) << c.text;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.text << " -> " << err;
    }
    // Covers the edges of what is allowed: comments, blank lines, quoted names, zero waits and the
    // largest frame count. A value starting with @ must pass here even where a number is needed,
    // because it is not known until the command runs.
    for (const char* good : {"# comment\n\nframes 3 # trailing\ntap \"Play Button\"\n", "walkto Door\nwalkto Door 10\n",
                             "walkto 1 2\nwalkto -1 2 5\n", "walkto @pathLine\ntap @onboarding.focusName\n",
                             "joystick 0 -1\njoystick 0.5 0.5 at 0.5 0.3\n", "until gameState == Started 5\n",
                             "frames 5184000\nwait 0\nframes @n\n"}) {
        std::string err;
        EXPECT_TRUE(ScriptRunner::Parse(good, "s.txt", err)) << good << " -> " << err;
    }
}

TEST(ScriptRunnerTest, ComparesDumpValuesByPath) {
    // The float 0.1f is stored as a double slightly above 0.1, so the row comparing player.x with
    // "0.1" passes only if numbers are compared with some tolerance. "pets" is an array of one
    // object, which makes pets[1] a missing entry.
    nlohmann::json d = {{"gameState", "Started"}, {"money", 12.5}, {"pets", {{{"tier", 2}}}}, {"player", {{"x", 0.1f}}}};
    struct Case {
        const char* path;
        const char* op;
        const char* value;
        bool ok;
    } cases[] = {
        {"gameState", "==", "Started", true}, {"gameState", "!=", "Started", false}, {"money", ">", "12", true},
        {"money", "<=", "12.5", true},        {"pets[0].tier", "==", "2", true},     {"pets[1].tier", "==", "2", false},
        {"player.x", "==", "0.1", true},      {"nothing", "==", "1", false},         {"gameState", "<", "x", false},
    };
    // "Started" would sort before "x" as text, so the last row shows that < does not fall back to
    // comparing text.
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(ScriptRunner::Compare(d, c.path, c.op, c.value, why), c.ok) << c.path << " " << c.op << " " << why;
        if (!c.ok) {
            // A false result must come with an explanation, whether the values differ or the path
            // is missing.
            EXPECT_FALSE(why.empty());
        }
    }
}

namespace {

// A game in miniature: a state dump, a stick that takes a press a frame after it goes down, and a
// player that walks where the stick points (0.1 units a frame) and may be falling.
struct FakeGame {
    // `frame` is counted up by Frame(); `n` is there to be too large for a frame count when a
    // script reads it through @n.
    nlohmann::json state = {{"frame", 0}, {"onboarding", {{"focusName", "PlayButton"}}}, {"n", 1e19}};
    std::vector<std::string> calls;
    std::string blockedBy;         // non-empty: the interface covers the stick
    bool stickWorks = true;        // false: presses never reach the stick
    bool pressPending = false, held = false;
    Vector2 pressedAt{}, deflection{};
    std::optional<Vector3> player = Vector3{0, 0, 0};
    bool standing = true;
    std::optional<app::WalkGoal> object;

    // The callbacks keep a pointer to this object, so it must stay in place and outlive the host.
    app::ScriptHost Host() {
        app::ScriptHost h;
        h.dump = [this] { return state; };
        h.pressStick = [this](Vector2 at, std::string& why) {
            calls.push_back("press " + Fmt(at));
            if (!blockedBy.empty()) {
                why = "lands on " + blockedBy;
                return false;
            }
            // Only marks the press as waiting. The next Frame() turns it into `held`, so the
            // runner has to wait a frame before it can drag.
            pressPending = true;
            held = false;
            pressedAt = at;
            return true;
        };
        h.stickHeld = [this] { return held; };
        // The first drag after a press is logged even if the deflection is unchanged, because the
        // last call is then not a drag. Reading calls.back() relies on a press having been logged
        // before.
        h.dragStick = [this](Vector2 d) {
            // Walking drags every frame: record changes only.
            if (d.x != deflection.x || d.y != deflection.y || calls.back().rfind("drag", 0) != 0)
                calls.push_back("drag " + Fmt(d));
            deflection = d;
        };
        h.releaseStick = [this] {
            calls.push_back("release");
            // Also drops a press that has not landed yet, so a later frame cannot make it held.
            held = pressPending = false;
            deflection = {};
        };
        h.tap = [this](const std::string& name, std::string& why) {
            calls.push_back("tap " + name);
            if (name == "Covered") why = "'Covered' is covered by Panel";
            // Judges success by the text alone, so `why` must be empty on entry.
            return why.empty();
        };
        h.playerPosition = [this] { return player; };
        h.playerStanding = [this] { return standing; };
        h.findObject = [this](const std::string& name) { return name == "Rock" ? object : std::nullopt; };
        // A fixed step turns seconds into frame counts: 0.5 s is 30 frames.
        h.frameSeconds = [] { return 1.0f / 60.0f; };
        return h;
    }
    void Frame() {
        state["frame"] = state["frame"].get<int>() + 1;
        // Comes before the movement, so the stick counts as held in the same frame the press
        // lands. With `stickWorks` false the press stays pending for good.
        if (pressPending && stickWorks) held = true, pressPending = false;
        if (held && player) {
            player->x += deflection.x * 0.1f;
            // The stick's y moves the player along world z, as height plays no part in walking.
            player->z += deflection.y * 0.1f;
        }
    }
    static std::string Fmt(Vector2 v) {
        char b[48];
        // Two significant digits hide float rounding, so 0.2f is logged as "0.2" and call lists
        // can be compared as text.
        std::snprintf(b, sizeof b, "%.2g %.2g", v.x, v.y);
        return b;
    }
};

struct Outcome {
    Status status;
    int frames;
    std::string failure;
};

// Runs a script to its end and counts the frames in between. A script that does not parse comes
// back as Failed with no frames; one still going at `maxFrames` comes back as Running, which fails
// the tests' status checks instead of hanging them.
Outcome Play(const std::string& script, FakeGame& game, int maxFrames = 100000) {
    std::string err;
    auto r = ScriptRunner::Parse(script, "s", err);
    EXPECT_TRUE(r) << err;
    if (!r) return {Status::Failed, 0, err};
    app::ScriptHost host = game.Host();
    int frames = 0;
    Status s;
    // Advance comes first, so commands that are already satisfied take no frame: "frames 0" ends
    // with a count of 0.
    while ((s = r->Advance(host)) == Status::Running && frames < maxFrames) {
        game.Frame();
        ++frames;
    }
    return {s, frames, r->failure()};
}

}  // namespace

TEST(ScriptRunnerTest, WaitFramesAndUntilHoldTheRightNumberOfFrames) {
    // Counts follow from 60 frames a second: 0.5 s and 3 frames make 33, the default timeout of 30
    // s makes 1800 and 0.1 s makes 6. The commands after a failure or a quit must not run, so
    // "frames 2", "quit", "frames 5" stops at 2.
    struct Case {
        const char* script;
        Status status;
        int frames;
        const char* failure;
    } cases[] = {
        {"wait 0.5\nframes 3\n", Status::Finished, 33, ""},
        {"frames 0\nwait 0\n", Status::Finished, 0, ""},
        {"until frame >= 5\n", Status::Finished, 5, ""},
        {"until frame == 0\n", Status::Finished, 0, ""},  // already true: no frame
        {"until frame < 0 0.5\n", Status::Failed, 30, "s:1: until failed: still not true after the timeout: frame is 30"},
        {"until frame < 0\n", Status::Failed, 1800, "until failed"},  // 30 s by default
        {"until nothing == 1 0.1\nquit\n", Status::Failed, 6, "the state dump has no 'nothing'"},
        {"frames 2\nquit\nframes 5\n", Status::Quit, 2, ""},
    };
    for (const auto& c : cases) {
        FakeGame game;
        Outcome r = Play(c.script, game);
        EXPECT_EQ(r.status, c.status) << c.script << r.failure;
        EXPECT_EQ(r.frames, c.frames) << c.script;
        // An empty expected text is found in any string, so for those rows the status is what
        // proves there was no failure.
        EXPECT_NE(r.failure.find(c.failure), std::string::npos) << c.script << " -> " << r.failure;
    }
}

TEST(ScriptRunnerTest, TheStickIsPressedAtAScreenPointThenDragged) {
    FakeGame game;
    Outcome r = Play("joystick 0 1\nframes 1\njoystick 1 0\nrelease\njoystick 0 -1 at 0.25 0.5\n", game);
    EXPECT_EQ(r.status, Status::Finished) << r.failure;
    // The press takes a frame to reach the stick; the second deflection moves the same finger; a
    // press elsewhere lifts it first.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"press 0.5 0.2", "drag 0 1", "drag 1 0", "release",
                                                     "press 0.25 0.5", "drag 0 -1"}));
    // One frame for the first press to land, one for "frames 1" and one for the second press.
    // Changing the deflection and letting go take none.
    EXPECT_EQ(r.frames, 3);

    // A refused press ends the script, and the host's own reason is passed on behind the line and
    // command.
    FakeGame covered;
    covered.blockedBy = "Settings/Backdrop";
    r = Play("joystick 0 1\nframes 5\n", covered);
    EXPECT_EQ(r.status, Status::Failed);
    EXPECT_EQ(r.failure, "s:1: joystick failed: lands on Settings/Backdrop");

    FakeGame dead;
    dead.stickWorks = false;
    r = Play("joystick 0 1\n", dead);
    EXPECT_EQ(r.status, Status::Failed);
    EXPECT_NE(r.failure.find("the stick did not take the press"), std::string::npos);
    // Even after giving up, the runner must lift the finger it put down.
    EXPECT_EQ(dead.calls.back(), "release");
}

TEST(ScriptRunnerTest, WalkToArrivesOnlyStandingThere) {
    {
        FakeGame game;
        Outcome r = Play("walkto 0 3\n", game);
        EXPECT_EQ(r.status, Status::Finished) << r.failure;
        // Arrival is allowed half a unit short of the target, hence 2.5 for a goal at 3.
        EXPECT_GE(game.player->z, 2.5f);
        EXPECT_EQ(game.calls.front(), "press 0.5 0.2");
        EXPECT_EQ(game.calls.back(), "release");
    }
    {
        // Over the spot but falling: no arrival, and the failure says so.
        FakeGame game;
        // Already at the right x and z, so only the missing ground can hold back the arrival; the
        // timeout of 1 s then gives 60 frames.
        game.player = Vector3{0, -50, 3};
        game.standing = false;
        Outcome r = Play("walkto 0 3 1\n", game);
        EXPECT_EQ(r.status, Status::Failed);
        EXPECT_NE(r.failure.find("player at (0, -50, 3), not standing on the ground"), std::string::npos) << r.failure;
        EXPECT_EQ(r.frames, 60);
    }
    {
        // A solid object is reached at its footprint; a missing one fails at once.
        FakeGame game;
        // The footprint reaches 2 along z from the centre at 10, so its near side is at 8 and half
        // a unit before that is 7.5. The tolerance allows for one step of 0.1.
        game.object = app::WalkGoal{{0, 0, 10}, {1, 2}};
        Outcome r = Play("walkto Rock\n", game);
        EXPECT_EQ(r.status, Status::Finished) << r.failure;
        EXPECT_NEAR(game.player->z, 7.5f, 0.11f);
        r = Play("walkto Tree 5\n", game);
        EXPECT_EQ(r.failure, "s:1: walkto failed: no active object named 'Tree'");
    }
    {
        // An egg taken on touch goes away before the player stands on it: reached when it vanished
        // close by, a failure when it vanished far off.
        for (const float takenAt : {8.5f, 3.0f}) {
            FakeGame game;
            game.object = app::WalkGoal{{0, 0, 10}, {}};
            bool taken = false;
            std::string err;
            auto r = ScriptRunner::Parse("walkto Egg\n", "s", err);
            ASSERT_TRUE(r);
            app::ScriptHost host = game.Host();
            // Replaces the fake's lookup with one that remembers: once the player has reached
            // `takenAt`, the egg stays gone. At 8.5 the player is 1.5 from it, which counts as
            // reached; at 3 the gap is 7.
            host.findObject = [&](const std::string&) -> std::optional<app::WalkGoal> {
                if (game.player->z >= takenAt) taken = true;
                return taken ? std::nullopt : game.object;
            };
            Status st;
            int frames = 0;
            while ((st = r->Advance(host)) == Status::Running && frames++ < 10000) game.Frame();
            if (takenAt > 5.0f) {
                EXPECT_EQ(st, Status::Finished) << r->failure();
            } else {
                // Vanished seven units short of the player: not reached.
                EXPECT_EQ(r->failure(), "s:1: walkto failed: no active object named 'Egg'");
            }
        }
    }
    {
        FakeGame game;
        // With no position to walk from, the command must fail with its own message instead of
        // running into the timeout.
        game.player.reset();
        EXPECT_EQ(Play("walkto 1 1\n", game).failure, "s:1: walkto failed: there is no player to walk");
    }
}

TEST(ScriptRunnerTest, AtArgumentsAreReadFromTheDumpWhenTheCommandRuns) {
    {
        FakeGame game;
        // The name is looked up in the dump, while a doubled @ stands for a plain one and gives
        // the literal text "@literal".
        Outcome r = Play("frames 2\ntap @onboarding.focusName\ntap @@literal\n", game);
        EXPECT_EQ(r.status, Status::Finished) << r.failure;
        EXPECT_EQ(game.calls, (std::vector<std::string>{"tap PlayButton", "tap @literal"}));
    }
    {
        FakeGame game;
        game.state["target"] = {{"x", 0}, {"z", 2}};
        // The walk takes frames, so `frame` has moved on from its starting 0 by the time of the
        // expect. It holds only if @frame is read at that moment and not while parsing.
        Outcome r = Play("walkto @target\nexpect frame == @frame\n", game);
        EXPECT_EQ(r.status, Status::Finished) << r.failure;
        EXPECT_NEAR(game.player->z, 1.5f, 0.11f);
    }
    // These scripts all parse; the fault shows only when the command runs, and a value from the
    // dump meets the same range check as a written one.
    struct Case {
        const char* script;
        const char* failure;
    } cases[] = {
        {"tap @onboarding.missing\n", "s:1: tap failed: the state dump has no 'onboarding.missing'"},
        {"frames @n\n", "s:1: frames failed: 'frames' expects a whole number from 0 to 5184000, got '1e+19'"},
        {"tap Covered\n", "s:1: tap failed: 'Covered' is covered by Panel"},
    };
    for (const auto& c : cases) {
        FakeGame game;
        Outcome r = Play(c.script, game);
        EXPECT_EQ(r.status, Status::Failed) << c.script;
        // Searching from position 0 alone makes this a test of how the message begins; more text
        // may follow.
        EXPECT_EQ(r.failure.rfind(c.failure, 0), 0u) << c.script << " -> " << r.failure;
    }
}
