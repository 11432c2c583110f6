// PlayerPrefs: the key-value preference store (int, float, string), kept as one JSON file
// ("prefs.json") in the persistent data folder. Changes are written atomically at the end of the
// frame in which they were made (and on Save / quit). A damaged file reads as empty with a warning
// and is left on disk untouched until the next change.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "prefs.json";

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
