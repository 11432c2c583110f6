// ContentNode: one value in a designer data file, with its full key path ("effects.Hit.layers[0]"),
// for reading and checking it. Looking a key up marks it as read (see ContentFile). A reader that
// finds something wrong reports it against the path and takes the code's default, so one run
// collects every problem of every file.
//
// Field reads take the key of this object: an absent key gives `def` silently; a present key of the
// wrong type, outside its range, or naming nothing known is reported and gives `def`.
//   float speed = player.Float("moveSpeed", 1.0f, 0.0f, 10000.0f);
//   EarStyle ears = look.Enum("earStyle", EarStyle::Pointy, "ear style");
//   for (size_t i = 0, n = node.List("sections", 64); i < n; ++i) Read(node["sections"][i]);
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/core/EnumNames.h"

namespace game {

class ContentNode {
public:
    // Largest magnitude a designer number may take where nothing narrower applies.
    static constexpr float kHuge = 1.0e6f;

    ContentNode() = default;

    bool present() const { return value_ != nullptr; }
    bool isObject() const { return value_ && value_->is_object(); }
    bool isArray() const { return value_ && value_->is_array(); }
    const std::string& path() const { return path_; }
    // The raw value (null when absent), for readers of shapes the helpers do not cover.
    const nlohmann::json* value() const { return value_; }

    // A key of this object (absent when this is not an object or has no such key).
    ContentNode operator[](std::string_view key) const;
    // An entry of this list.
    ContentNode operator[](size_t index) const;

    // Present and an object; a present non-object is reported.
    bool ExpectObject() const;
    // The number of entries of the list at `key` to read: 0 when absent; a non-list or a list of more
    // than `maxCount` entries is reported and reads as empty (nothing is allocated for it).
    size_t List(std::string_view key, size_t maxCount) const;
    // The keys of this object in file order (an object read as a map); each is looked up by the caller.
    std::vector<std::string> Keys() const;
    // Reports "missing" for an absent key; true when present.
    bool Require(std::string_view key) const;

    float Float(std::string_view key, float def, float min = -kHuge, float max = kHuge) const;
    int32_t Int(std::string_view key, int32_t def, int32_t min, int32_t max) const;
    bool Bool(std::string_view key, bool def) const;
    std::string String(std::string_view key, std::string_view def, size_t maxLength = 256) const;
    engine::Vector3 Vec3(std::string_view key, engine::Vector3 def, float bound = kHuge) const;
    // "#RRGGBB" or "#RRGGBBAA".
    engine::Color Colour(std::string_view key, engine::Color def) const;
    // One of `names`; `what` names the kind in the message ("unknown shape \"donut\"").
    std::string Choice(std::string_view key, std::string_view def, std::initializer_list<std::string_view> names,
                       std::string_view what) const;
    // A name of the enumeration E (EnumNames<E>).
    template <class E>
    E Enum(std::string_view key, E def, std::string_view what) const {
        ContentNode n = (*this)[key];
        if (!n.present()) return def;
        if (!n.value_->is_string()) {
            n.WrongType("a name");
            return def;
        }
        const std::string& s = n.value_->get_ref<const std::string&>();
        if (auto v = EnumNames<E>::Find(s)) return *v;
        n.Unknown(what, s);
        return def;
    }

    // The same checks on this value itself (list entries); false (reported) when wrong.
    bool AsFloat(float& out, float min = -kHuge, float max = kHuge) const;
    bool AsString(std::string& out, size_t maxLength = 256) const;

    // Reports `problem` against this node's path (or against `key` under it).
    void Report(std::string_view problem) const;
    void Report(std::string_view key, std::string_view problem) const;
    void WrongType(std::string_view expected) const;
    void Unknown(std::string_view what, std::string_view name) const;

    // `text` in double quotes, control characters escaped and long texts cut, safe for the log.
    static std::string Quote(std::string_view text);
    // A number as the messages print it (shortest form: 3, 0.25, 1e+08).
    static std::string Number(double value);

private:
    friend class ContentFile;
    ContentNode(std::shared_ptr<void> file, const nlohmann::json* value, std::string path)
        : file_(std::move(file)), value_(value), path_(std::move(path)) {}

    std::shared_ptr<void> file_;  // the ContentFile::State this node belongs to
    const nlohmann::json* value_ = nullptr;
    std::string path_;
};

}  // namespace game
