// Small file helpers. Writes replace the target atomically: a temporary file in the same folder
// ("<target>.tmp") is written, flushed to disk and renamed over the target, so a crash never leaves a
// half-written file, and a temporary file left by a killed write is never read and is replaced by
// the next write. Reads of data files check the kind and size of the file before reading a byte.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FileUtil {
    // Empty string on success, otherwise the reason. An existing target that is not a regular file
    // (a device or pipe such as /dev/stdout) is written into in place, never replaced; a folder is
    // refused.
    static std::string WriteAtomic(const std::string& path, const void* data, size_t size);
    static std::string WriteAtomic(const std::string& path, std::string_view text) {
        return WriteAtomic(path, text.data(), text.size());
    }
    // As WriteAtomic, for data files (the save, the preferences): anything at `path` that is not a
    // regular file is refused and left alone, so a FIFO never blocks and a device is never written.
    static std::string ReplaceRegular(const std::string& path, const void* data, size_t size);
    static std::string ReplaceRegular(const std::string& path, std::string_view text) {
        return ReplaceRegular(path, text.data(), text.size());
    }
    // As ReplaceRegular without the flushes to disk, for cache files that can be made again: a
    // crash may leave one torn (its reader's checksum catches that), never half of an old and a new.
    static std::string WriteCache(const std::string& path, const void* data, size_t size);
    // As WriteAtomic, but whatever is at `path` (a FIFO, a link to a device) is replaced by the new
    // regular file without being opened; only a folder is refused.
    static std::string Replace(const std::string& path, std::string_view text);

    enum class ReadStatus {
        Ok,
        Missing,     // nothing at the path
        NotRegular,  // a folder, FIFO, socket or device (also through a link): never opened
        TooLarge,    // over the caller's cap: never read
        Unreadable,  // permission denied, an I/O error, ...
    };
    // Reads a regular file of at most `maxBytes` into `out`. The kind and size are checked before
    // the file is opened (and again on the open file, without blocking), so a FIFO never blocks and
    // a device is never read. `error` gets a one-line reason for anything but Ok.
    static ReadStatus ReadRegular(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                                  std::string* error = nullptr);
    // Appends `text` in one write where possible (O_APPEND: lines of concurrent writers never
    // interleave); creates the file. Empty string on success, otherwise the reason.
    static std::string Append(const std::string& path, std::string_view text);
    // Reads a whole regular file of at most kReadAllMaxBytes; nullopt when it does not exist, is not
    // a regular file, is larger or cannot be read (reason in `error`).
    static constexpr size_t kReadAllMaxBytes = size_t{256} << 20;
    static std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, std::string* error = nullptr);
    static bool Exists(const std::string& path);
    // What is at `path` when it is not a regular file ("a folder", "a FIFO", "a character device",
    // ...); empty for a regular file or nothing.
    static std::string NonRegularKind(const std::string& path);
    static bool MakeDirectories(const std::string& path);
    static std::string Join(std::string_view dir, std::string_view name);
    // Renames; empty string on success, otherwise the reason.
    static std::string Rename(const std::string& from, const std::string& to);
    // UTC time stamp for file names: 20261230T014403Z.
    static std::string UtcStamp();
};

}  // namespace engine
