/*
 * Holds typed preferences in one JSON object in memory, read from disk on first use and written
 * back whole. Getters, setters and deletions call Load first; a change then marks the store dirty
 * and makes sure an end-of-frame hook will call Save. Beside the values, the store remembers how
 * reading the file went and which entries were dropped, and StateOf uses this to tell an absent
 * key from a lost one. All of it is a single shared object without a lock, so calls must not
 * overlap.
 */
#include "engine/platform/PlayerPrefs.h"

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "engine/log/LogText.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "engine/time/FrameLoop.h"

namespace engine {

namespace {
// Only Read can vouch that a key is absent; NoFile and Damaged both leave that open.
enum class FileState { NotRead, NoFile, Read, Damaged };

// Each entry is {"i": int} | {"f": float} | {"s": string}, so a key keeps its type.
struct Store {
    // Holds only entries that passed ValidEntry or were built by a setter, so the getters can
    // convert them without checking the JSON type again.
    nlohmann::json data = nlohmann::json::object();
    bool loaded = false;
    bool dirty = false;
    // Outlives Reload, so the hook is not added a second time.
    bool hooked = false;
    FileState file = FileState::NotRead;
    bool cleared = false;                  // DeleteAll since the file was read
    bool entryDamaged = false;             // the file had a damaged entry: it cannot vouch for absence
    std::vector<std::string> damagedKeys;  // entries dropped on reading, until set again
};
// Built on first call, so it is ready even for a caller that runs during static initialization.
Store& S() {
    static Store s;
    return s;
}

// Worked out on each call, so a changed data folder takes effect at the next read or write.
std::string FilePath() { return FileUtil::Join(Application::persistentDataPath(), PlayerPrefs::kFileName); }

// A number that does not fit its type is as damaged as a wrong type (it would wrap or overflow).
bool FitsInt(const nlohmann::json& n) {
    if (!n.is_number_integer()) return false;
    // Unsigned values are compared before any signed conversion, which would wrap the largest ones
    // to negative. 2147483647 passes, 3000000000 does not.
    if (n.is_number_unsigned()) return n.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    const int64_t x = n.get<int64_t>();
    return x >= INT32_MIN && x <= INT32_MAX;
}
bool FitsFloat(const nlohmann::json& n) {
    if (!n.is_number()) return false;
    // Compared as a double, before narrowing: 1e39 is finite here but beyond FLT_MAX. A whole
    // number such as 1 is accepted too.
    const double x = n.get<double>();
    return x >= -static_cast<double>(FLT_MAX) && x <= static_cast<double>(FLT_MAX);
}
bool ValidEntry(const nlohmann::json& v) {
    if (!v.is_object() || v.size() != 1) return false;
    const std::string& type = v.begin().key();
    const nlohmann::json& value = v.begin().value();
    if (type == "i") return FitsInt(value);
    if (type == "f") return FitsFloat(value);
    if (type == "s") return value.is_string();
    return false;
}
// What a damaged entry held, in a few words (never the value itself: it may be huge or deep).
std::string Describe(const nlohmann::json& v) {
    if (v.is_object() && v.size() == 1) {
        const std::string& type = v.begin().key();
        const nlohmann::json& value = v.begin().value();
        return "type " + LogText::Quote(type, 16) + " with " + (value.is_number() ? "a number out of range" : std::string("a ") + value.type_name());
    }
    return std::string("a ") + v.type_name();
}

void Load() {
    Store& s = S();
    if (s.loaded) return;
    // Set before reading, so an unusable file is tried and warned about once, not on every access,
    // until Reload.
    s.loaded = true;
    s.data = nlohmann::json::object();
    s.damagedKeys.clear();
    s.cleared = false;
    s.entryDamaged = false;
    const std::string path = FilePath();
    std::vector<uint8_t> bytes;
    std::string why;
    switch (FileUtil::ReadRegular(path, PlayerPrefs::kMaxFileBytes, bytes, &why)) {
        case FileUtil::ReadStatus::Ok: break;
        // The normal case on a first start, so there is no warning.
        case FileUtil::ReadStatus::Missing: s.file = FileState::NoFile; return;
        default:
            s.file = FileState::Damaged;
            Debug::LogWarning("Preferences file " + LogText::Quote(path) + " cannot be used (" + why +
                              "); it is kept as it is until the next change, starting with none");
            return;
    }
    // The last argument turns exceptions off; a syntax error gives a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        s.file = FileState::Damaged;
        Debug::LogWarning("Preferences file " + LogText::Quote(path) + " is damaged (" +
                          (j.is_discarded() ? std::string("not JSON") : std::string("a JSON ") + j.type_name() + ", not an object") +
                          "); it is kept as it is until the next change, starting with none");
        return;
    }
    s.file = FileState::Read;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (ValidEntry(it.value())) {
            s.data[it.key()] = std::move(it.value());
        } else {
            // The entry stays out of `data`, so the next Save writes the file without it.
            s.damagedKeys.push_back(it.key());
            s.entryDamaged = true;
            Debug::LogWarning("Preferences entry " + LogText::Quote(it.key(), 64) + " is damaged (" + Describe(it.value()) +
                              ") and was ignored");
        }
    }
}

// The names come from the keys of one JSON object and are therefore distinct, so the search can
// stop at the first match.
void Forget(std::string_view key) {
    auto& keys = S().damagedKeys;
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) {
            keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void MarkDirty() {
    Store& s = S();
    s.dirty = true;
    // One hook serves for good: on frames without changes Save returns at once.
    if (!s.hooked) {
        s.hooked = true;
        FrameLoop::AddHook(FramePhase::EndOfFrame, [] { PlayerPrefs::Save(); }, 100);
    }
}

// Returns null both for a missing key and for one of another type, so GetInt on a stored float
// gives the default. The pointer leads into the store and must be used before the entry changes.
const nlohmann::json* Entry(std::string_view key, const char* type) {
    Load();
    auto it = S().data.find(std::string(key));
    if (it == S().data.end() || !it->contains(type)) return nullptr;
    return &(*it)[type];
}
}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Load();
    // The nested braces build the object {"i": value}. It replaces the whole entry, so a key that
    // held a string becomes an int.
    S().data[std::string(key)] = {{"i", value}};
    Forget(key);
    MarkDirty();
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t def) {
    const auto* v = Entry(key, "i");
    if (!v) return def;
    int64_t x = v->get<int64_t>();
    return x < INT32_MIN || x > INT32_MAX ? def : static_cast<int32_t>(x);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Load();
    // JSON numbers are held as doubles, which represent a float exactly: 0.1f is written as
    // 0.10000000149011612 and reads back as the same float.
    S().data[std::string(key)] = {{"f", value}};
    Forget(key);
    MarkDirty();
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
    const auto* v = Entry(key, "f");
    return v ? v->get<float>() : def;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Load();
    S().data[std::string(key)] = {{"s", std::string(value)}};
    Forget(key);
    MarkDirty();
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    const auto* v = Entry(key, "s");
    return v ? v->get<std::string>() : std::string(def);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Load();
    // True for a value of any type, so a getter of another type may still return its default.
    return S().data.contains(std::string(key));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Load();
    // Deleting a key that is not there causes no write.
    if (S().data.erase(std::string(key)) > 0) MarkDirty();
    Forget(key);
}

void PlayerPrefs::DeleteAll() {
    Load();
    S().data = nlohmann::json::object();
    S().damagedKeys.clear();
    // From here on every key not set again is known to be absent, even if the file was missing or
    // damaged. The store is marked dirty even when already empty, so that the file on disk is
    // replaced.
    S().cleared = true;
    MarkDirty();
}

// After a start without a file, setting "a" makes "a" Present while other keys stay Unknown; they
// become Absent after DeleteAll, or once a sound file has been read.
PlayerPrefs::KeyState PlayerPrefs::StateOf(std::string_view key) {
    Load();
    const Store& s = S();
    if (s.data.contains(std::string(key))) return KeyState::Present;
    for (const auto& k : s.damagedKeys)
        if (k == key) return KeyState::Unknown;
    // A damaged entry may have been this key under a damaged name.
    return s.cleared || (s.file == FileState::Read && !s.entryDamaged) ? KeyState::Absent : KeyState::Unknown;
}

PlayerPrefs::KeyState PlayerPrefs::TryGetInt(std::string_view key, int32_t& out) {
    const KeyState state = StateOf(key);
    if (state != KeyState::Present) return state;
    const auto* v = Entry(key, "i");
    // The key exists but holds another type. `out` is written only when Present is returned.
    if (!v) return KeyState::Unknown;
    out = static_cast<int32_t>(v->get<int64_t>());
    return KeyState::Present;
}

void PlayerPrefs::Save() {
    Store& s = S();
    // No Load is needed: the dirty flag is set only by callers that have loaded the store.
    if (!s.dirty) return;
    // Cleared before the write, so a failing disk logs one error per change, not one per frame.
    // The values stay in memory and go out with the next change.
    s.dirty = false;
    // The folder may have been removed while the game ran; make it again (a failure shows in the write).
    Application::EnsurePersistentDataFolder();
    // Replace, unlike ReplaceRegular, also succeeds over a FIFO or device, which Load refuses to
    // read.
    std::string err = FileUtil::Replace(FilePath(), s.data.dump(2));
    if (!err.empty()) Debug::LogError("Preferences could not be saved: " + err);
}

// Unsaved changes are dropped, so call Save first to keep them; it writes to the folder that is
// current at that moment.
void PlayerPrefs::Reload() {
    Store& s = S();
    s.data = nlohmann::json::object();
    s.loaded = false;
    s.dirty = false;
    s.file = FileState::NotRead;
    s.cleared = false;
    s.damagedKeys.clear();
}

bool PlayerPrefs::dirty() { return S().dirty; }

}  // namespace engine
