// ContentReader: typed, validated access to one designer data file (content/<name>.json).
// A missing or damaged file, or a key of the wrong type, logs one error naming the file and the key
// and gives the code's default, so bad content never stops the game.
//   ContentReader s("settings");
//   float speed = s.Float("player.moveSpeed", 1.0f);
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace game {

class ContentReader {
public:
    explicit ContentReader(std::string_view fileName);
    // Reads from an in-memory document (tests); `fileName` is used in messages.
    ContentReader(std::string_view fileName, nlohmann::json document);

    bool ok() const { return ok_; }
    const std::string& fileLabel() const { return label_; }

    float Float(std::string_view path, float def) const;
    int32_t Int(std::string_view path, int32_t def) const;
    bool Bool(std::string_view path, bool def) const;
    std::string String(std::string_view path, std::string_view def) const;
    engine::Vector3 Vec3(std::string_view path, engine::Vector3 def) const;
    // "#RRGGBB" or "#RRGGBBAA".
    engine::Color Colour(std::string_view path, engine::Color def) const;
    // The raw node at `path` (null when absent), for lists the caller walks itself.
    const nlohmann::json* Node(std::string_view path) const;
    // The whole document (an empty object when the file could not be read), for readers that walk it.
    const nlohmann::json& document() const { return doc_; }
    // Logs a content error for a key the caller found wrong.
    void Report(std::string_view path, std::string_view problem) const;

    static bool ParseColour(const std::string& text, engine::Color& out);

private:
    std::string label_;
    nlohmann::json doc_;
    bool ok_ = false;
};

}  // namespace game
