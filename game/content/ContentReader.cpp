/*
 * Loads one JSON file from the content folder and hands out single values from it by dotted path,
 * falling back to a default given by the caller. The constructors leave doc_ as an object, empty
 * after a failure, so lookups need no separate path for a failed load. The typed getters go
 * through Node: an absent node gives the default silently, while a node of the wrong type gives it
 * after Report has logged the path.
 */
#include "game/content/ContentReader.h"

#include <cstdlib>

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"

namespace game {

ContentReader::ContentReader(std::string_view fileName) : label_("content/" + std::string(fileName) + ".json") {
    std::string path = engine::FileUtil::Join(engine::Application::contentPath(), std::string(fileName) + ".json");
    std::string err;
    auto bytes = engine::FileUtil::ReadAll(path, &err);
    if (!bytes) {
        engine::Debug::LogError(label_ + ": cannot be read (" + err + "); using built-in defaults");
        doc_ = nlohmann::json::object();
        return;
    }
    // The last argument turns exceptions off, so a syntax error yields a discarded value. The next
    // test catches that, along with valid JSON whose root is a list or a plain value.
    doc_ = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (doc_.is_discarded() || !doc_.is_object()) {
        engine::Debug::LogError(label_ + ": is not a valid JSON object; using built-in defaults");
        doc_ = nlohmann::json::object();
        return;
    }
    ok_ = true;
}

ContentReader::ContentReader(std::string_view fileName, nlohmann::json document)
    : label_("content/" + std::string(fileName) + ".json"), doc_(std::move(document)) {
    // A root that is not an object is replaced without a log entry here; only ok() tells the
    // caller.
    ok_ = doc_.is_object();
    if (!ok_) doc_ = nlohmann::json::object();
}

// Takes one key per pass. With {"grid":{"size":[4,6]}}, "grid.size[1]" first moves to grid and
// sets i to 5, then splits off item 1, finds size and ends on 6. The result points into doc_, so
// it must not outlive the reader.
const nlohmann::json* ContentReader::Node(std::string_view path) const {
    const nlohmann::json* cur = &doc_;
    size_t i = 0;
    // The <= lets a trailing dot, or an empty path, count as an empty last key, which normally
    // finds nothing.
    while (i <= path.size()) {
        size_t dot = path.find('.', i);
        std::string key(path.substr(i, dot == std::string_view::npos ? std::string_view::npos : dot - i));
        // "name[k]" is the k-th item of the list under "name" (a size or an offset: "cellSize[0]").
        long item = -1;
        // "a[]" fails the length test and is looked up as a literal key. "a[0][1]" leaves "0][1"
        // as its digits and gives null, so one index per key is the limit. Six digits at most keep
        // stol in range.
        if (const size_t open = key.find('['); open != std::string::npos && key.size() > open + 2 && key.back() == ']') {
            const std::string digits = key.substr(open + 1, key.size() - open - 2);
            if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 6) return nullptr;
            item = std::stol(digits);
            key.resize(open);
        }
        if (!cur->is_object()) return nullptr;
        auto it = cur->find(key);
        if (it == cur->end()) return nullptr;
        cur = &*it;
        if (item >= 0) {
            if (!cur->is_array() || static_cast<size_t>(item) >= cur->size()) return nullptr;
            cur = &(*cur)[static_cast<size_t>(item)];
        }
        if (dot == std::string_view::npos) break;
        i = dot + 1;
    }
    return cur;
}

void ContentReader::Report(std::string_view path, std::string_view problem) const {
    engine::Debug::LogError(label_ + ": " + std::string(path) + ": " + std::string(problem));
}

float ContentReader::Float(std::string_view path, float def) const {
    const auto* n = Node(path);
    if (!n) return def;
    // Whole numbers pass as well. A JSON null is a present node, so it is reported rather than
    // treated as absent.
    if (!n->is_number()) {
        Report(path, "expected a number; using " + std::to_string(def));
        return def;
    }
    return n->get<float>();
}

int32_t ContentReader::Int(std::string_view path, int32_t def) const {
    const auto* n = Node(path);
    if (!n) return def;
    // A value written as 3.0 is stored as floating point and is refused here.
    if (!n->is_number_integer()) {
        Report(path, "expected a whole number; using " + std::to_string(def));
        return def;
    }
    return n->get<int32_t>();
}

bool ContentReader::Bool(std::string_view path, bool def) const {
    const auto* n = Node(path);
    if (!n) return def;
    if (!n->is_boolean()) {
        Report(path, std::string("expected true or false; using ") + (def ? "true" : "false"));
        return def;
    }
    return n->get<bool>();
}

std::string ContentReader::String(std::string_view path, std::string_view def) const {
    const auto* n = Node(path);
    if (!n) return std::string(def);
    if (!n->is_string()) {
        Report(path, "expected a string; using the default");
        return std::string(def);
    }
    return n->get<std::string>();
}

engine::Vector3 ContentReader::Vec3(std::string_view path, engine::Vector3 def) const {
    const auto* n = Node(path);
    if (!n) return def;
    // The size test comes before the indexing, and one bad component rejects the whole vector.
    if (!n->is_array() || n->size() != 3 || !(*n)[0].is_number() || !(*n)[1].is_number() || !(*n)[2].is_number()) {
        Report(path, "expected [x, y, z]; using the default");
        return def;
    }
    return {(*n)[0].get<float>(), (*n)[1].get<float>(), (*n)[2].get<float>()};
}

// Leaves out untouched on failure. The digits are checked first because strtoul would accept a
// sign or stop early at a bad character. "#FF800080" gives v = 0xFF800080: the shift leaves
// 0xFF8000 as the colour, and the low byte 0x80 becomes alpha 128 / 255, about 0.5.
bool ContentReader::ParseColour(const std::string& s, engine::Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    uint32_t v = static_cast<uint32_t>(std::strtoul(s.c_str() + 1, nullptr, 16));
    if (s.size() == 7) out = engine::Color::Hex(v);
    else out = engine::Color::Hex(v >> 8, static_cast<float>(v & 0xFF) / 255.0f);
    return true;
}

engine::Color ContentReader::Colour(std::string_view path, engine::Color def) const {
    const auto* n = Node(path);
    if (!n) return def;
    engine::Color c;
    if (!n->is_string() || !ParseColour(n->get<std::string>(), c)) {
        Report(path, "expected a colour \"#RRGGBB\"; using the default");
        return def;
    }
    return c;
}

}  // namespace game
