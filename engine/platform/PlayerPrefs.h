// PlayerPrefs: the key-value preference store (int, float, string), kept as one JSON file
// ("prefs.json") in the persistent data folder. Changes are written atomically at the end of the
// frame in which they were made (and on Save / quit).
//
// Damage costs as little as it can, and is never mistaken for "no such key":
//   - one bad entry (wrong type, number out of range, extra fields) is read as absent with a warning;
//     the rest of the file is kept;
//   - a file that cannot be used as a whole (not JSON, not an object, over kMaxFileBytes, not a
//     regular file, unreadable) reads as empty with one warning and is left on disk untouched
//     until the next change replaces it;
//   - StateOf() tells a key that is known to be absent from one whose value was lost that way, so
//     a caller can tell "never set" from "cannot tell".
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "prefs.json";
    // A few dozen short keys take a few kilobytes; anything near this is not our file.
    static constexpr size_t kMaxFileBytes = 1u << 20;

    enum class KeyState {
        Present,  // the key holds a value
        Absent,   // the store was read whole (or cleared by DeleteAll) and has no such key
        Unknown,  // no usable file was found (missing or damaged) or the key's own entry was
                  // damaged, and nothing has set the key or cleared the store since
    };
    static KeyState StateOf(std::string_view key);
    // GetInt that says why there is no value: Present with the value in `out`; Absent; Unknown as
    // above, and also when the key holds a float or a string (an int was expected: damage).
    static KeyState TryGetInt(std::string_view key, int32_t& out);

    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes pending changes now.
    static void Save();
    // Forgets what is in memory and reads the file again on next use (the data folder changed).
    static void Reload();
    static bool dirty();
};

}  // namespace engine
