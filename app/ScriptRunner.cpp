/*
 * Turns script text into checked commands, then plays them through the host's callbacks, a slice
 * before each frame. Parsing cuts a line into words and tests them against the command table and
 * the number limits; an argument read from the dump is tested again when its command starts.
 * Advance carries on with the command in progress, then starts further ones until one needs a
 * frame, fails, quits or the list ends. A command that takes time leaves its kind in busy_ and its
 * counters in members for later calls. The finger's state outlives a command, so joystick and
 * walkto can reuse an earlier press.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/time/WallClock.h"
#include "engine/platform/FileUtil.h"

namespace app {

namespace {
bool ParseFloat(const std::string& s, double& out) {
    // strtod, not from_chars: the browser's libc++ has no floating-point from_chars. Refuse what
    // from_chars would (a sign '+', hex, leading space) so both builds read scripts alike.
    if (s.empty() || s[0] == '+' || std::isspace(static_cast<unsigned char>(s[0])) ||
        s.find_first_of("xXpP") != std::string::npos)
        return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The end check refuses trailing text such as "3s"; the finite check refuses "inf", "nan" and
    // "1e999", which strtod takes. On a refusal here `out` may already have been overwritten.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// How many arguments a command takes, not counting its own name.
struct Arity {
    const char* name;
    size_t min, max;
};
// These are outer bounds: "joystick" with 3 or 4 arguments passes here and is refused by
// CheckArgs. A new command needs a row here and a branch in Begin.
constexpr Arity kCommands[] = {
    {"wait", 1, 1},   {"frames", 1, 1}, {"joystick", 2, 5}, {"release", 0, 0},    {"walkto", 1, 3},
    {"tap", 1, 1},    {"expect", 3, 3}, {"until", 3, 4},    {"dump", 1, 1},       {"screenshot", 1, 1},
    {"pause", 0, 0},  {"resume", 0, 0}, {"focus", 1, 1},    {"quit", 0, 0},       {"clock", 1, 1},
};

// Compare ends its chain of numeric comparisons with a plain else that means ">=", so an operator
// added here needs its own branch there.
constexpr const char* kOps[] = {"==", "!=", "<", "<=", ">", ">="};

// "@player.x" is a reference, "@@name" is literal text, and a lone "@" is no reference either.
bool IsRef(const std::string& s) { return s.size() > 1 && s[0] == '@' && s[1] != '@'; }

// Keeps six significant digits, so 1234.567 becomes "1234.57" and 1234567 becomes "1.23457e+06", a
// form ParseFloat reads back.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Prints a limit as "86400", where std::to_string on the double would give "86400.000000".
std::string Whole(double v) { return std::to_string(static_cast<long long>(v)); }

// Why the arguments do not fit the command (empty when they do). With `refsPending`, arguments
// still to be read from the dump are let through; they are checked again once read.
std::string CheckArgs(const std::string& name, const std::vector<std::string>& a, bool refsPending) {
    auto skip = [&](size_t i) { return refsPending && IsRef(a[i]); };
    // Bounds are inclusive. For a pending reference this returns true and leaves v alone, so a
    // further test on v has to ask skip() first, or it would judge a leftover value.
    auto number = [&](size_t i, double lo, double hi, double& v) {
        return skip(i) || (ParseFloat(a[i], v) && v >= lo && v <= hi);
    };
    double v = 0;
    using R = ScriptRunner;
    if (name == "wait" && !number(0, 0, R::kMaxSeconds, v))
        return "'wait' expects seconds from 0 to " + Whole(R::kMaxSeconds) + ", got '" + a[0] + "'";
    if (name == "clock" && !number(0, -R::kMaxClockMinutes, R::kMaxClockMinutes, v))
        return "'clock' expects minutes from -" + Whole(R::kMaxClockMinutes) + " to " + Whole(R::kMaxClockMinutes) + ", got '" + a[0] + "'";
    if (name == "frames" && !(skip(0) || (number(0, 0, static_cast<double>(R::kMaxFrames), v) && v == std::floor(v))))
        return "'frames' expects a whole number from 0 to " + std::to_string(R::kMaxFrames) + ", got '" + a[0] + "'";
    if (name == "joystick") {
        if (a.size() != 2 && a.size() != 5) return "'joystick' takes X Y, or X Y at SX SY";
        if (!number(0, -1, 1, v) || !number(1, -1, 1, v)) return "'joystick' expects a deflection from -1 to 1 in X and Y";
        if (a.size() == 5 && (a[2] != "at" || !number(3, 0, 1, v) || !number(4, 0, 1, v)))
            return "'joystick X Y at SX SY' expects a screen point as fractions from 0 to 1";
    }
    if (name == "walkto") {
        // X Z [TIMEOUT] when the first argument is a number, else NAME [TIMEOUT].
        const bool xz = a.size() == 3 || (a.size() == 2 && !skip(0) && ParseFloat(a[0], v));
        // "walkto 10 5" is a point, "walkto Gate 5" is a name with a timeout of 5 seconds, and a
        // lone "10" is taken as a name. Begin makes the same choice again, so the two must agree.
        if (xz) {
            if (!number(0, -R::kMaxCoordinate, R::kMaxCoordinate, v) || !number(1, -R::kMaxCoordinate, R::kMaxCoordinate, v))
                return "'walkto' expects X and Z within " + Whole(R::kMaxCoordinate) + " of the origin";
        }
        const size_t t = xz ? 2 : 1;
        // The range lets 0 in, so the extra test on v is what keeps the timeout above 0.
        if (a.size() > t && !(number(t, 0, R::kMaxSeconds, v) && (skip(t) || v > 0)))
            return "'walkto' expects a timeout above 0 and at most " + Whole(R::kMaxSeconds) + " seconds, got '" + a[t] + "'";
    }
    if (name == "expect" || name == "until") {
        bool ok = false;
        for (const char* op : kOps) ok = ok || a[1] == op;
        if (!ok) return "unknown comparison '" + a[1] + "'";
        if (a.size() > 3 && !(number(3, 0, R::kMaxSeconds, v) && (skip(3) || v > 0)))
            return "'until' expects a timeout above 0 and at most " + Whole(R::kMaxSeconds) + " seconds, got '" + a[3] + "'";
    }
    if (name == "focus" && !skip(0) && a[0] != "true" && a[0] != "false") return "'focus' expects true or false";
    return {};
}

// Splits on whitespace; a double-quoted word may hold spaces.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') w += line[i++];
            // Steps over the closing quote. When the quote is never closed, the word runs to the
            // end of the line and i ends one past it, which the `<` tests of the loops tolerate. A
            // quote in the middle of a word is an ordinary character.
            ++i;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
        }
        out.push_back(w);
    }
    return out;
}

// Walks the path one step at a time: "pets[0].tier" goes to key pets, element 0, then key tier.
// The result points into `root`, so the dump must outlive it; an empty path gives `root` itself.
// On failure it returns null with the reason in `why`.
const nlohmann::json* Lookup(const nlohmann::json& root, const std::string& path, std::string& why) {
    const nlohmann::json* cur = &root;
    size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '.') { ++i; continue; }
        if (path[i] == '[') {
            size_t close = path.find(']', i);
            if (close == std::string::npos) { why = "bad index in path '" + path + "'"; return nullptr; }
            std::string idx = path.substr(i + 1, close - i - 1);
            size_t n = 0;
            // Reading into an unsigned number and requiring that all the text is used refuses
            // "[]", "[-1]", "[1a]" and an index too large for size_t.
            auto [p, ec] = std::from_chars(idx.data(), idx.data() + idx.size(), n);
            if (ec != std::errc() || p != idx.data() + idx.size()) { why = "bad index in path '" + path + "'"; return nullptr; }
            // The bounds are tested first because operator[] on a const json array does no check
            // of its own; the key test below does the same for objects.
            if (!cur->is_array() || n >= cur->size()) { why = "no element [" + idx + "] in '" + path + "'"; return nullptr; }
            cur = &(*cur)[n];
            i = close + 1;
            continue;
        }
        size_t end = path.find_first_of(".[", i);
        std::string key = path.substr(i, end == std::string::npos ? std::string::npos : end - i);
        if (!cur->is_object() || !cur->contains(key)) { why = "the state dump has no '" + path + "'"; return nullptr; }
        cur = &(*cur)[key];
        i = end == std::string::npos ? path.size() : end;
    }
    return cur;
}
}  // namespace


std::optional<ScriptRunner> ScriptRunner::Load(const std::string& path, std::string& error) {
    std::string why;
    auto bytes = engine::FileUtil::ReadAll(path, &why);
    if (!bytes) {
        error = "cannot read script " + path + ": " + why;
        return std::nullopt;
    }
    return Parse(std::string(bytes->begin(), bytes->end()), path, error);
}

// Stops at the first bad line, so a caller gets a whole script or none. Blank and comment lines
// count towards the line number, which keeps it matching the text.
std::optional<ScriptRunner> ScriptRunner::Parse(const std::string& text, const std::string& sourceName, std::string& error) {
    ScriptRunner r;
    r.source_ = sourceName;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The cut comes before the words are split, so a '#' inside double quotes starts a comment
        // too.
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        auto words = Words(line);
        if (words.empty()) continue;
        ScriptCommand c{number, words[0], {words.begin() + 1, words.end()}};
        const Arity* a = nullptr;
        for (const auto& k : kCommands)
            if (c.name == k.name) a = &k;
        auto bad = [&](const std::string& why) {
            error = sourceName + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        if (!a) return bad("unknown command '" + c.name + "'");
        if (c.args.size() < a->min || c.args.size() > a->max)
            return bad("'" + c.name + "' takes " + std::to_string(a->min) +
                       (a->max != a->min ? " to " + std::to_string(a->max) : "") + " argument(s)");
        // References cannot be judged yet; Begin calls the same check once their values are known.
        if (std::string why = CheckArgs(c.name, c.args, true); !why.empty()) return bad(why);
        r.commands_.push_back(std::move(c));
    }
    return r;
}

// Lines count from 1, so 0 cannot be mistaken for a real line.
int ScriptRunner::FirstLineOf(const std::string& command) const {
    for (const ScriptCommand& c : commands_)
        if (c.name == command) return c.line;
    return 0;
}

// Advance has already stepped past the failing command, so calling it again after a failure would
// go on with the next one. The finger is not lifted here; a caller that wants that does it first.
ScriptRunner::Status ScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
    failure_ = source_ + ":" + std::to_string(c.line) + ": " + c.name + " failed: " + why;
    busy_ = Busy::None;
    return Status::Failed;
}

bool ScriptRunner::Compare(const nlohmann::json& dump, const std::string& path, const std::string& op,
                           const std::string& literal, std::string& why) {
    // A missing path counts as a comparison that does not hold, so `until` can wait for a value
    // that has yet to appear.
    const nlohmann::json* v = Lookup(dump, path, why);
    if (!v) return false;
    double want;
    bool ok;
    if (v->is_number() && ParseFloat(literal, want)) {
        // The tolerance grows with the wanted value: 0.000001 up to 1, and 0.001 for 1000. A
        // single-precision 0.1 reads as about 0.1000000015 and so still equals "0.1". "<=" and
        // ">=" are widened by it, while "<" and ">" stay exact.
        double have = v->get<double>();
        // Values in the dump are single precision; compare at that precision.
        double tol = 1e-6 * std::max(1.0, std::fabs(want));
        if (op == "==") ok = std::fabs(have - want) <= tol;
        else if (op == "!=") ok = std::fabs(have - want) > tol;
        else if (op == "<") ok = have < want;
        else if (op == "<=") ok = have <= want + tol;
        else if (op == ">") ok = have > want;
        else ok = have >= want - tol;
    } else {
        // Text is compared without its JSON quotes, and other values as JSON writes them, such as
        // true or null. A number lands here when the literal is not one.
        std::string have = v->is_string() ? v->get<std::string>() : v->dump();
        if (op == "==") ok = have == literal;
        else if (op == "!=") ok = have != literal;
        else {
            why = path + " is " + v->dump() + ", which cannot be ordered against '" + literal + "'";
            return false;
        }
    }
    if (!ok) why = path + " is " + v->dump() + ", expected " + op + " " + literal;
    return ok;
}

// Harmless to call twice: the host hears of it only while a finger is down.
void ScriptRunner::Release(ScriptHost& host) {
    if (fingerDown_ && host.releaseStick) host.releaseStick();
    fingerDown_ = false;
}

// One call can finish the busy command and run several instant ones after it, all before the same
// frame. A script that must let the game move on between two of them needs a wait, frames or
// until.
ScriptRunner::Status ScriptRunner::Advance(ScriptHost& host) {
    for (;;) {
        if (busy_ != Busy::None) {
            Status status = Status::Running;
            // True means another frame is needed. False means the command is over, and only
            // `status` tells success from failure.
            if (Continue(host, status)) return status;
            if (status == Status::Failed) return status;
            // Must be cleared before the next Begin, because instant commands do not set busy_ and
            // the old one would be carried on.
            busy_ = Busy::None;
        }
        if (next_ >= commands_.size()) return Status::Finished;
        Status status = Status::Running;
        if (!Begin(commands_[next_++], host, status)) return status;
    }
}

// Returns false for quit as well as for a failure, with `status` telling which. References are
// read once, here: "until money > @money" compares each later balance with the one at the start.
bool ScriptRunner::Begin(const ScriptCommand& c, ScriptHost& host, Status& status) {
    // Read the @ arguments from the dump as it is now. The PATH and OP of expect and until are
    // names, not values.
    args_.clear();
    const bool comparison = c.name == "expect" || c.name == "until";
    nlohmann::json dump;
    bool dumped = false;
    for (size_t i = 0; i < c.args.size(); ++i) {
        const std::string& a = c.args[i];
        if ((comparison && i < 2) || a.empty() || a[0] != '@') {
            args_.push_back(a);
            continue;
        }
        if (!IsRef(a)) {  // "@@..." is a literal starting with '@'
            args_.push_back(a.substr(1));
            continue;
        }
        // One dump serves the whole command, so its references show the same moment; a command
        // without references does not ask for it.
        if (!dumped) {
            dump = host.dump ? host.dump() : nlohmann::json::object();
            dumped = true;
        }
        std::string why;
        const nlohmann::json* v = Lookup(dump, a.substr(1), why);
        if (!v || v->is_null()) {
            status = Fail(c, v ? a + " is null" : why);
            return false;
        }
        if (v->is_string()) {
            args_.push_back(v->get<std::string>());
        } else if (c.name == "walkto" && i == 0 && v->is_object() && v->contains("x") && v->contains("z") &&
                   (*v)["x"].is_number() && (*v)["z"].is_number()) {
            // A position in the dump: walk to its x and z.
            args_.push_back(Number((*v)["x"].get<double>()));
            // One argument turns into two here, so "walkto @spot 5" continues as X, Z and a
            // timeout of 5.
            args_.push_back(Number((*v)["z"].get<double>()));
        } else {
            args_.push_back(v->dump());
        }
    }
    // Covers the values just read from the dump. The ParseFloat calls below ignore their result
    // because the numbers have passed this check.
    if (std::string why = CheckArgs(c.name, args_, false); !why.empty()) {
        status = Fail(c, why);
        return false;
    }
    const auto& a = args_;
    double v = 0;
    // Points into commands_, so that list must not change while a command is busy.
    busyCommand_ = &c;
    if (c.name == "wait") {
        ParseFloat(a[0], v);
        busy_ = Busy::Seconds;
        secondsLeft_ = v;
    } else if (c.name == "frames") {
        ParseFloat(a[0], v);
        busy_ = Busy::Frames;
        framesLeft_ = static_cast<long>(v);
    } else if (c.name == "until") {
        secondsLeft_ = kDefaultTimeout;
        if (a.size() > 3) ParseFloat(a[3], secondsLeft_);
        busy_ = Busy::Until;
    } else if (c.name == "joystick") {
        double x = 0, y = 0, sx = kStickPoint.x, sy = kStickPoint.y;
        ParseFloat(a[0], x);
        ParseFloat(a[1], y);
        if (a.size() == 5) {
            ParseFloat(a[3], sx);
            ParseFloat(a[4], sy);
        }
        stickGoal_ = {static_cast<float>(x), static_cast<float>(y)};
        const engine::Vector2 at{static_cast<float>(sx), static_cast<float>(sy)};
        // Same point, finger still down: the deflection changes without a frame passing. For
        // another point the finger is lifted and pressed anew, which takes frames.
        if (fingerDown_ && at.x == fingerAt_.x && at.y == fingerAt_.y) {
            host.dragStick(stickGoal_);  // the finger is already on the stick there: just move it
        } else {
            Release(host);
            std::string why;
            if (!host.pressStick || !host.pressStick(at, why)) {
                status = Fail(c, why.empty() ? "there is no joystick" : why);
                return false;
            }
            fingerDown_ = true;
            fingerAt_ = at;
            busy_ = Busy::StickPress;
            framesLeft_ = 10;  // a press reaches the stick in a frame or two
        }
    } else if (c.name == "release") {
        Release(host);
    } else if (c.name == "walkto") {
        const bool xz = a.size() == 3 || (a.size() == 2 && ParseFloat(a[0], v));
        walkName_.clear();
        walkGoal_ = {};
        // Forgets the last walk's goal; otherwise a name not found at all could pass for one that
        // vanished within reach.
        walkGoalSeen_ = false;
        secondsLeft_ = kDefaultTimeout;
        if (xz) {
            double x = 0, z = 0;
            ParseFloat(a[0], x);
            ParseFloat(a[1], z);
            walkGoal_.position = {static_cast<float>(x), 0, static_cast<float>(z)};
            if (a.size() > 2) ParseFloat(a[2], secondsLeft_);
        } else {
            walkName_ = a[0];
            if (a.size() > 1) ParseFloat(a[1], secondsLeft_);
        }
        busy_ = Busy::WalkTo;
    } else if (c.name == "tap") {
        std::string why;
        if (!host.tap || !host.tap(a[0], why)) {
            status = Fail(c, why.empty() ? "nothing to tap" : why);
            return false;
        }
    } else if (c.name == "expect") {
        std::string why;
        if (!Compare(host.dump(), a[0], a[1], a[2], why)) {
            status = Fail(c, why);
            return false;
        }
    } else if (c.name == "dump") {
        std::string err = engine::FileUtil::WriteAtomic(a[0], host.dump().dump(2) + "\n");
        if (!err.empty()) {
            status = Fail(c, err);
            return false;
        }
    } else if (c.name == "screenshot") {
        std::string why;
        if (!host.screenshot || !host.screenshot(a[0], why)) {
            status = Fail(c, why.empty() ? "no renderer" : why);
            return false;
        }
    } else if (c.name == "clock") {
        ParseFloat(a[0], v);
        // Minutes become whole seconds, rounded to the nearest: 0.5 gives 30 and 1.01 gives 61. A
        // negative value moves the clock back.
        engine::WallClock::Advance(static_cast<int64_t>(std::llround(v * 60.0)));
    } else if (c.name == "pause") {
        host.pause(true);
    } else if (c.name == "resume") {
        host.pause(false);
    } else if (c.name == "focus") {
        host.focus(a[0] == "true");
    } else if (c.name == "quit") {
        status = Status::Quit;
        return false;
    }
    return true;
}

bool ScriptRunner::Continue(ScriptHost& host, Status& status) {
    const ScriptCommand& c = *busyCommand_;
    switch (busy_) {
        case Busy::Seconds:
            // The small slack keeps rounding left by repeated subtraction from costing an extra
            // frame. With frames of 0.125 s, "wait 0.5" lets four pass and ends on the fifth call.
            if (secondsLeft_ <= 1e-9) return false;
            secondsLeft_ -= host.frameSeconds();
            return true;
        case Busy::Frames:
            if (framesLeft_ <= 0) return false;
            --framesLeft_;
            return true;
        case Busy::Until: {
            std::string why;
            // Tested before the timeout, so a condition that comes true during the last frame
            // still counts.
            if (Compare(host.dump(), args_[0], args_[1], args_[2], why)) return false;
            if (secondsLeft_ <= 0) {
                status = Fail(c, "still not true after the timeout: " + why);
                return false;
            }
            secondsLeft_ -= host.frameSeconds();
            return true;
        }
        case Busy::StickPress:
            if (host.stickHeld && host.stickHeld()) {
                host.dragStick(stickGoal_);
                return false;
            }
            // With framesLeft_ at 10, ten frames may pass; the eleventh look without a held stick
            // lifts the finger and fails.
            if (framesLeft_-- > 0) return true;
            Release(host);
            status = Fail(c, "the stick did not take the press");
            return false;
        case Busy::WalkTo: return ContinueWalk(host, status);
        case Busy::None: break;
    }
    return false;
}

// Each call measures afresh from the player's present position. Arrival is tested before the
// timeout, so getting there on the last frame succeeds.
bool ScriptRunner::ContinueWalk(ScriptHost& host, Status& status) {
    const ScriptCommand& c = *busyCommand_;
    auto fail = [&](const std::string& why) {
        Release(host);
        status = Fail(c, why);
        return false;
    };
    auto p = host.playerPosition ? host.playerPosition() : std::nullopt;
    if (!p) return fail("there is no player to walk");
    if (!walkName_.empty()) {
        auto goal = host.findObject ? host.findObject(walkName_) : std::nullopt;
        if (!goal) {
            const engine::Vector2 last{walkGoal_.position.x - p->x, walkGoal_.position.z - p->z};
            // The reach grows by the length of the half sizes: halves of 0.3 and 0.4 add 0.5 to
            // the 2.0. It uses the place the goal was last seen, measured from where the player is
            // now.
            if (walkGoalSeen_ && last.magnitude() <= kVanishedReach + walkGoal_.halfSize.magnitude()) {
                Release(host);  // taken as the player reached it
                return false;
            }
            return fail("no active object named '" + walkName_ + "'");
        }
        walkGoal_ = *goal;  // it may move: follow it
        walkGoalSeen_ = true;
    }
    // The nearest point of the goal's footprint.
    const engine::Vector3& g = walkGoal_.position;
    // Clamping each axis gives the closest point of the box: for a goal at x 10 with half size 2,
    // a player at x 5 aims for 8. Inside the box the distance is zero. The y of these 2D vectors
    // holds the world's z.
    const engine::Vector2 nearest{std::clamp(p->x, g.x - walkGoal_.halfSize.x, g.x + walkGoal_.halfSize.x),
                                  std::clamp(p->z, g.z - walkGoal_.halfSize.y, g.z + walkGoal_.halfSize.y)};
    const engine::Vector2 d{nearest.x - p->x, nearest.y - p->z};
    // Two vectors on purpose: d is the straight distance that decides arrival, while the heading
    // turns to the next corner of the route if there is one.
    engine::Vector2 heading = d;
    if (host.nextCorner)
        if (auto corner = host.nextCorner(*p, {nearest.x, p->y, nearest.y})) heading = {corner->x - p->x, corner->z - p->z};
    const bool standing = !host.playerStanding || host.playerStanding();
    // Standing is required too, so a player passing over the goal in the air has not arrived yet.
    if (d.magnitude() <= kArrivalDistance && standing) {
        Release(host);
        return false;
    }
    if (secondsLeft_ <= 0) {
        const std::string where = walkName_.empty() ? "(" + args_[0] + ", " + args_[1] + ")" : "'" + walkName_ + "'";
        // Adds a hint to the message: a finger that is down on a stick that is not held explains
        // why the player did not move.
        const bool pressLost = fingerDown_ && host.stickHeld && !host.stickHeld();
        return fail("did not reach " + where + " in time; player at (" + Number(p->x) + ", " + Number(p->y) + ", " +
                    Number(p->z) + ")" + (standing ? "" : ", not standing on the ground") +
                    (pressLost ? "; the stick did not take the press" : ""));
    }
    secondsLeft_ -= host.frameSeconds();
    // A finger left down by an earlier joystick command is kept and steered from where it is.
    if (!fingerDown_) {
        std::string why;
        if (!host.pressStick || !host.pressStick(kStickPoint, why))
            return fail(why.empty() ? "there is no joystick" : why);
        fingerDown_ = true;
        fingerAt_ = kStickPoint;
        return true;  // the stick takes the press in the coming frame
    }
    // Dragging waits until the stick has the press. The heading is scaled to length 1, so the push
    // is full at any distance; world x and z go straight in as the stick's x and y.
    if (host.stickHeld && host.stickHeld()) host.dragStick(heading.normalized());
    return true;
}

}  // namespace app
