// Small file helpers. Writes replace the target atomically: a temporary file in the same folder is
// written, flushed to disk and renamed over the target, so a crash never leaves a half-written file.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FileUtil {
    // Empty string on success, otherwise the reason.
    static std::string WriteAtomic(const std::string& path, const void* data, size_t size);
    static std::string WriteAtomic(const std::string& path, std::string_view text) {
        return WriteAtomic(path, text.data(), text.size());
    }
    // Appends `text` in one write where possible (O_APPEND: lines of concurrent writers never
    // interleave); creates the file. Empty string on success, otherwise the reason.
    static std::string Append(const std::string& path, std::string_view text);
    // Reads the whole file; nullopt when it does not exist or cannot be read (reason in `error`).
    static std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, std::string* error = nullptr);
    static bool Exists(const std::string& path);
    static bool MakeDirectories(const std::string& path);
    static std::string Join(std::string_view dir, std::string_view name);
    // Renames; empty string on success, otherwise the reason.
    static std::string Rename(const std::string& from, const std::string& to);
    // UTC time stamp for file names: 20261230T014403Z.
    static std::string UtcStamp();
};

}  // namespace engine
