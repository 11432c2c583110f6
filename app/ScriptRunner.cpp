#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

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
    return end == s.c_str() + s.size() && std::isfinite(out);
}

struct Arity {
    const char* name;
    size_t min, max;
};
constexpr Arity kCommands[] = {
    {"wait", 1, 1},    {"frames", 1, 1}, {"joystick", 2, 2}, {"release", 0, 0}, {"walkto", 2, 3},
    {"tap", 1, 1},     {"expect", 3, 3}, {"dump", 1, 1},     {"screenshot", 1, 1}, {"pause", 0, 0},
    {"resume", 0, 0},  {"focus", 1, 1},  {"quit", 0, 0},
};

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
            ++i;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
        }
        out.push_back(w);
    }
    return out;
}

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
            auto [p, ec] = std::from_chars(idx.data(), idx.data() + idx.size(), n);
            if (ec != std::errc() || p != idx.data() + idx.size()) { why = "bad index in path '" + path + "'"; return nullptr; }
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

std::optional<ScriptRunner> ScriptRunner::Parse(const std::string& text, const std::string& sourceName, std::string& error) {
    ScriptRunner r;
    r.source_ = sourceName;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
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
        double v;
        if ((c.name == "wait" || c.name == "frames") && (!ParseFloat(c.args[0], v) || v < 0))
            return bad("'" + c.name + "' expects a non-negative number");
        if (c.name == "joystick" && (!ParseFloat(c.args[0], v) || !ParseFloat(c.args[1], v)))
            return bad("'joystick' expects two numbers");
        if (c.name == "walkto") {
            for (const auto& s : c.args)
                if (!ParseFloat(s, v)) return bad("'walkto' expects numbers");
        }
        if (c.name == "focus" && c.args[0] != "true" && c.args[0] != "false")
            return bad("'focus' expects true or false");
        if (c.name == "expect") {
            static const char* ops[] = {"==", "!=", "<", "<=", ">", ">="};
            bool ok = false;
            for (auto* op : ops) ok = ok || c.args[1] == op;
            if (!ok) return bad("unknown comparison '" + c.args[1] + "'");
        }
        r.commands_.push_back(std::move(c));
    }
    return r;
}

ScriptRunner::Status ScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
    failure_ = source_ + ":" + std::to_string(c.line) + ": " + c.name + " failed: " + why;
    return Status::Failed;
}

bool ScriptRunner::Compare(const nlohmann::json& dump, const std::string& path, const std::string& op,
                           const std::string& literal, std::string& why) {
    const nlohmann::json* v = Lookup(dump, path, why);
    if (!v) return false;
    double want;
    bool ok;
    if (v->is_number() && ParseFloat(literal, want)) {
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

ScriptRunner::Status ScriptRunner::Advance(ScriptHost& host) {
    for (;;) {
        if (busy_ != Busy::None) {
            const ScriptCommand& c = *busyCommand_;
            switch (busy_) {
                case Busy::Seconds:
                    if (secondsLeft_ > 1e-9) {
                        secondsLeft_ -= host.frameSeconds();
                        return Status::Running;
                    }
                    break;
                case Busy::Frames:
                    if (framesLeft_ > 0) {
                        --framesLeft_;
                        return Status::Running;
                    }
                    break;
                case Busy::WalkTo: {
                    auto p = host.playerPosition ? host.playerPosition() : std::nullopt;
                    if (!p) {
                        host.releaseJoystick();
                        busy_ = Busy::None;
                        return Fail(c, "there is no player to walk");
                    }
                    engine::Vector2 d{walkTarget_.x - p->x, walkTarget_.z - p->z};
                    if (d.magnitude() <= 0.5f) {
                        host.releaseJoystick();
                        break;
                    }
                    if (walkTimeLeft_ <= 0) {
                        host.releaseJoystick();
                        busy_ = Busy::None;
                        return Fail(c, "did not reach (" + c.args[0] + ", " + c.args[1] + ") in time; player at (" +
                                           std::to_string(p->x) + ", " + std::to_string(p->z) + ")");
                    }
                    walkTimeLeft_ -= host.frameSeconds();
                    host.setJoystick(d.normalized());
                    return Status::Running;
                }
                case Busy::None: break;
            }
            busy_ = Busy::None;
        }
        if (next_ >= commands_.size()) return Status::Finished;
        const ScriptCommand& c = commands_[next_++];
        const auto& a = c.args;
        double v = 0;
        if (c.name == "wait") {
            ParseFloat(a[0], v);
            busy_ = Busy::Seconds;
            secondsLeft_ = v;
        } else if (c.name == "frames") {
            ParseFloat(a[0], v);
            busy_ = Busy::Frames;
            framesLeft_ = static_cast<long>(v);
        } else if (c.name == "joystick") {
            double x = 0, y = 0;
            ParseFloat(a[0], x);
            ParseFloat(a[1], y);
            host.setJoystick({static_cast<float>(x), static_cast<float>(y)});
        } else if (c.name == "release") {
            host.releaseJoystick();
        } else if (c.name == "walkto") {
            double x = 0, z = 0, t = 30;
            ParseFloat(a[0], x);
            ParseFloat(a[1], z);
            if (a.size() > 2) ParseFloat(a[2], t);
            walkTarget_ = {static_cast<float>(x), 0, static_cast<float>(z)};
            walkTimeLeft_ = t;
            busy_ = Busy::WalkTo;
        } else if (c.name == "tap") {
            std::string why;
            if (!host.tap || !host.tap(a[0], why)) return Fail(c, why.empty() ? "nothing to tap" : why);
        } else if (c.name == "expect") {
            std::string why;
            if (!Compare(host.dump(), a[0], a[1], a[2], why)) return Fail(c, why);
        } else if (c.name == "dump") {
            std::string err = engine::FileUtil::WriteAtomic(a[0], host.dump().dump(2) + "\n");
            if (!err.empty()) return Fail(c, err);
        } else if (c.name == "screenshot") {
            std::string why;
            if (!host.screenshot || !host.screenshot(a[0], why)) return Fail(c, why.empty() ? "no renderer" : why);
        } else if (c.name == "pause") {
            host.pause(true);
        } else if (c.name == "resume") {
            host.pause(false);
        } else if (c.name == "focus") {
            host.focus(a[0] == "true");
        } else if (c.name == "quit") {
            return Status::Quit;
        }
        if (busy_ != Busy::None) busyCommand_ = &c;
    }
}

}  // namespace app
