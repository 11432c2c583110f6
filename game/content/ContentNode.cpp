/*
 * Reads typed values out of a parsed document and records what was read. A node is a light view: a
 * share of the file's state, a pointer into its document and the path used in messages. Lookups by
 * key or index give child nodes and mark them as seen; the typed readers go through these lookups,
 * check the value, and return it or report a problem and fall back to the default. Absence passes
 * down a chain of lookups without a report, so callers need not test each step.
 */
#include "game/content/ContentNode.h"

#include <cmath>
#include <cstdio>

#include "game/content/ContentFile.h"
#include "game/content/ContentReader.h"

namespace game {

namespace {

// The header holds the state as void because ContentFile.h itself includes ContentNode.h. The cast
// is valid since root() puts a State there. The pointer must not be null: callers test value_ or
// file_ first, and a node with a value also has a file.
ContentFile::State& StateOf(const std::shared_ptr<void>& p) { return *static_cast<ContentFile::State*>(p.get()); }

// Picks by the first letter: "an array", "an object", but "a string".
const char* Article(std::string_view word) {
    return !word.empty() && std::string_view("aeiou").find(word[0]) != std::string_view::npos ? "an " : "a ";
}

}  // namespace

std::string ContentNode::Quote(std::string_view text) {
    constexpr size_t kMax = 48;
    std::string out = "\"";
    size_t shown = 0;
    for (char ch : text) {
        // Counts input bytes, not the escaped output: 48 bytes are shown whole, while a 49th is
        // replaced by the dots.
        if (shown++ == kMax) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7f) {
            // A line break becomes \x0A, which keeps a problem on one log line. Bytes from 0x80 up
            // pass unchanged, so accented letters stay readable.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    out += '"';
    return out;
}

std::string ContentNode::Number(double value) {
    char buf[32];
    // Six significant digits: 1000000 prints as 1e+06 and 1234567 as 1.23457e+06, so a reported
    // number may be rounded.
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

ContentNode ContentNode::operator[](std::string_view key) const {
    // Keys are shown as they are spelled when plain, quoted otherwise (they come from the file).
    std::string shownKey(key);
    for (char ch : key)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == '"' || ch == '\\' || ch == ' ') {
            shownKey = Quote(key);
            break;
        }
    std::string childPath = path_.empty() ? shownKey : path_ + "." + shownKey;
    // The absent child still carries its full path, so a later Report on it names the place where
    // the value should have been.
    if (!value_ || !value_->is_object()) return ContentNode(file_, nullptr, std::move(childPath));
    ContentFile::State& st = StateOf(file_);
    // Marked before the search, so that the object's other keys are checked for unknown names even
    // when this key is missing.
    st.opened.insert(value_);
    auto it = value_->find(key);
    if (it == value_->end()) return ContentNode(file_, nullptr, std::move(childPath));
    // Marks the value by its address in the document. The document must therefore not be changed
    // while nodes or the sets refer to it.
    st.seen.insert(&*it);
    return ContentNode(file_, &*it, std::move(childPath));
}

// Marks the entry as seen, which lets ReportUnread go into it. An index past the end gives an
// absent node, not an error.
ContentNode ContentNode::operator[](size_t index) const {
    std::string childPath = path_ + "[" + std::to_string(index) + "]";
    if (!value_ || !value_->is_array() || index >= value_->size()) return ContentNode(file_, nullptr, std::move(childPath));
    const nlohmann::json* v = &(*value_)[index];
    StateOf(file_).seen.insert(v);
    return ContentNode(file_, v, std::move(childPath));
}

void ContentNode::Report(std::string_view problem) const {
    // A default-constructed node belongs to no file and has nowhere to report to.
    if (!file_) return;
    ContentFile::State& st = StateOf(file_);
    if (st.problems) st.problems->Add(st.label + ": " + (path_.empty() ? std::string("(top)") : path_) + ": " + std::string(problem));
}

// Goes through the lookup, so reporting on an existing key also marks it as read and it is not
// named again as unknown.
void ContentNode::Report(std::string_view key, std::string_view problem) const { (*this)[key].Report(problem); }

void ContentNode::WrongType(std::string_view expected) const {
    const std::string found = value_ ? value_->type_name() : "nothing";
    Report("expected " + std::string(expected) + ", found " + Article(found) + found);
}

void ContentNode::Unknown(std::string_view what, std::string_view name) const {
    Report("unknown " + std::string(what) + " " + Quote(name));
}

bool ContentNode::ExpectObject() const {
    if (!value_) return false;
    if (!value_->is_object()) {
        WrongType("an object");
        return false;
    }
    // Opened even if the caller then looks up nothing, so stray keys in an object that should be
    // empty are still found.
    StateOf(file_).opened.insert(value_);
    return true;
}

size_t ContentNode::List(std::string_view key, size_t maxCount) const {
    ContentNode n = (*this)[key];
    if (!n.present()) return 0;
    if (!n.value_->is_array()) {
        n.WrongType("a list");
        return 0;
    }
    // Refuses the whole list instead of reading its first part. With maxCount 64, 64 entries are
    // read and 65 give 0.
    if (n.value_->size() > maxCount) {
        n.Report("has " + std::to_string(n.value_->size()) + " entries, at most " + std::to_string(maxCount));
        return 0;
    }
    return n.value_->size();
}

std::vector<std::string> ContentNode::Keys() const {
    std::vector<std::string> keys;
    if (!value_ || !value_->is_object()) return keys;
    // The keys are not marked as seen here; one that the caller does not look up afterwards is
    // reported as unknown.
    StateOf(file_).opened.insert(value_);
    for (auto it = value_->begin(); it != value_->end(); ++it) keys.push_back(it.key());
    return keys;
}

bool ContentNode::Require(std::string_view key) const {
    ContentNode n = (*this)[key];
    if (n.present()) return true;
    // Stays quiet when the parent is itself absent or of another type, so one missing object does
    // not add a line for each key it should hold. A key set to null counts as present.
    if (value_ && value_->is_object()) n.Report("missing");
    return false;
}

// Writes out only on success, so the caller's earlier value survives a failure. A JSON null is
// present and is reported as a wrong type.
bool ContentNode::AsFloat(float& out, float min, float max) const {
    if (!value_) return false;
    if (!value_->is_number()) {
        WrongType("a number");
        return false;
    }
    const double d = value_->get<double>();
    // Must come before the range test: NaN compares false with both limits and would pass it. The
    // 3.0e38 cap lies below the largest float, so the cast further down cannot overflow even under
    // a very wide range.
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) {
        Report("must be a finite number (found " + Number(d) + ")");
        return false;
    }
    if (d < min || d > max) {
        Report("must be within " + Number(min) + ".." + Number(max) + " (found " + Number(d) + ")");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool ContentNode::AsString(std::string& out, size_t maxLength) const {
    if (!value_) return false;
    if (!value_->is_string()) {
        WrongType("a string");
        return false;
    }
    const std::string& s = value_->get_ref<const std::string&>();
    // Counts bytes, not letters. A text over the limit is refused, not cut.
    if (s.size() > maxLength) {
        Report("is " + std::to_string(s.size()) + " characters long, at most " + std::to_string(maxLength));
        return false;
    }
    out = s;
    return true;
}

float ContentNode::Float(std::string_view key, float def, float min, float max) const {
    float v = def;
    // The default is returned as it is, without being held to min and max.
    return (*this)[key].AsFloat(v, min, max) ? v : def;
}

int32_t ContentNode::Int(std::string_view key, int32_t def, int32_t min, int32_t max) const {
    ContentNode n = (*this)[key];
    if (!n.present()) return def;
    // Goes by how the number is written: 3 passes, while 3.0 is stored as floating point and
    // refused.
    if (!n.value_->is_number_integer()) {
        n.WrongType("a whole number");
        return def;
    }
    // Unsigned and signed 64-bit values alike are compared without narrowing first.
    const bool isUnsigned = n.value_->is_number_unsigned();
    // The parser stores 5 as unsigned and -5 as signed, so just one of u and i carries the value.
    const uint64_t u = isUnsigned ? n.value_->get<uint64_t>() : 0;
    const int64_t i = isUnsigned ? 0 : n.value_->get<int64_t>();
    // A negative min converted to unsigned would become huge and refuse every value, hence the min
    // <= 0 shortcut. In 64 bits 4294967297 is seen to be out of range; cut to 32 bits first, it
    // would pass as 1.
    const bool inRange = isUnsigned ? u <= static_cast<uint64_t>(max) && (min <= 0 || u >= static_cast<uint64_t>(min))
                                    : i >= min && i <= max;
    if (!inRange) {
        const std::string found = isUnsigned ? std::to_string(u) : std::to_string(i);
        n.Report("must be within " + std::to_string(min) + ".." + std::to_string(max) + " (found " + found + ")");
        return def;
    }
    return isUnsigned ? static_cast<int32_t>(u) : static_cast<int32_t>(i);
}

bool ContentNode::Bool(std::string_view key, bool def) const {
    ContentNode n = (*this)[key];
    if (!n.present()) return def;
    // The number 1 and the string "true" are refused as well.
    if (!n.value_->is_boolean()) {
        n.WrongType("true or false");
        return def;
    }
    return n.value_->get<bool>();
}

std::string ContentNode::String(std::string_view key, std::string_view def, size_t maxLength) const {
    std::string v(def);
    // An empty string in the file is a valid value and does not bring back the default.
    return (*this)[key].AsString(v, maxLength) ? v : std::string(def);
}

engine::Vector3 ContentNode::Vec3(std::string_view key, engine::Vector3 def, float bound) const {
    ContentNode n = (*this)[key];
    if (!n.present()) return def;
    if (!n.value_->is_array() || n.value_->size() != 3) {
        n.WrongType("[x, y, z]");
        return def;
    }
    float c[3];
    // All or nothing: the first bad component is reported with its index, as in "key[1]", and the
    // whole default is returned, never a mix. Components after it are not checked in that run.
    for (size_t i = 0; i < 3; ++i)
        if (!n[i].AsFloat(c[i], -bound, bound)) return def;
    return {c[0], c[1], c[2]};
}

engine::Color ContentNode::Colour(std::string_view key, engine::Color def) const {
    ContentNode n = (*this)[key];
    if (!n.present()) return def;
    engine::Color c;
    if (!n.value_->is_string()) {
        n.WrongType("a colour \"#RRGGBB\"");
        return def;
    }
    // Parses into a local, so a half-read colour cannot leak into the result.
    if (!ContentReader::ParseColour(n.value_->get_ref<const std::string&>(), c)) {
        n.Report("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + Quote(n.value_->get_ref<const std::string&>()));
        return def;
    }
    return c;
}

std::string ContentNode::Choice(std::string_view key, std::string_view def, std::initializer_list<std::string_view> names,
                                std::string_view what) const {
    ContentNode n = (*this)[key];
    std::string v;
    // Covers both an absent key, which is silent, and a value that is not a string or is too long,
    // which AsString has reported.
    if (!n.AsString(v)) return std::string(def);
    // The match is exact, including case. The default is not checked against the names.
    for (std::string_view name : names)
        if (name == v) return v;
    n.Unknown(what, v);
    return std::string(def);
}

}  // namespace game
