#include "engine/platform/PlayerPrefs.h"

#include <cfloat>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "engine/time/FrameLoop.h"

namespace engine {

namespace {
// Each entry is {"i": int} | {"f": float} | {"s": string}, so a key keeps its type.
struct Store {
    nlohmann::json data = nlohmann::json::object();
    bool loaded = false;
    bool dirty = false;
    bool hooked = false;
};
Store& S() {
    static Store s;
    return s;
}

std::string FilePath() { return FileUtil::Join(Application::persistentDataPath(), PlayerPrefs::kFileName); }

void Load() {
    Store& s = S();
    if (s.loaded) return;
    s.loaded = true;
    s.data = nlohmann::json::object();
    std::string path = FilePath();
    if (!FileUtil::Exists(path)) return;
    std::string err;
    auto bytes = FileUtil::ReadAll(path, &err);
    if (!bytes) {
        Debug::LogWarning("Preferences file " + path + " could not be read (" + err + "); starting with none");
        return;
    }
    nlohmann::json j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogWarning("Preferences file " + path + " is damaged; starting with none");
        return;
    }
    // A number that does not fit its type is as damaged as a wrong type (it would wrap or overflow).
    auto fitsInt = [](const nlohmann::json& n) {
        if (!n.is_number_integer()) return false;
        if (n.is_number_unsigned()) return n.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
        const int64_t x = n.get<int64_t>();
        return x >= INT32_MIN && x <= INT32_MAX;
    };
    auto fitsFloat = [](const nlohmann::json& n) {
        if (!n.is_number()) return false;
        const double x = n.get<double>();
        return x >= -static_cast<double>(FLT_MAX) && x <= static_cast<double>(FLT_MAX);
    };
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        bool ok = v.is_object() && v.size() == 1 &&
                  ((v.contains("i") && fitsInt(v["i"])) || (v.contains("f") && fitsFloat(v["f"])) ||
                   (v.contains("s") && v["s"].is_string()));
        if (ok) s.data[it.key()] = v;
        else Debug::LogWarning("Preferences entry '" + it.key() + "' is damaged and was ignored");
    }
}

void MarkDirty() {
    Store& s = S();
    s.dirty = true;
    if (!s.hooked) {
        s.hooked = true;
        FrameLoop::AddHook(FramePhase::EndOfFrame, [] { PlayerPrefs::Save(); }, 100);
    }
}

const nlohmann::json* Entry(std::string_view key, const char* type) {
    Load();
    auto it = S().data.find(std::string(key));
    if (it == S().data.end() || !it->contains(type)) return nullptr;
    return &(*it)[type];
}
}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Load();
    S().data[std::string(key)] = {{"i", value}};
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
    S().data[std::string(key)] = {{"f", value}};
    MarkDirty();
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
    const auto* v = Entry(key, "f");
    return v ? v->get<float>() : def;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Load();
    S().data[std::string(key)] = {{"s", std::string(value)}};
    MarkDirty();
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    const auto* v = Entry(key, "s");
    return v ? v->get<std::string>() : std::string(def);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Load();
    return S().data.contains(std::string(key));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Load();
    if (S().data.erase(std::string(key)) > 0) MarkDirty();
}

void PlayerPrefs::DeleteAll() {
    Load();
    S().data = nlohmann::json::object();
    MarkDirty();
}

void PlayerPrefs::Save() {
    Store& s = S();
    if (!s.dirty) return;
    s.dirty = false;
    // The folder may have been removed while the game ran; make it again (a failure shows in the write).
    FileUtil::MakeDirectories(Application::persistentDataPath());
    std::string err = FileUtil::WriteAtomic(FilePath(), s.data.dump(2));
    if (!err.empty()) Debug::LogError("Preferences could not be saved: " + err);
}

void PlayerPrefs::Reload() {
    Store& s = S();
    s.data = nlohmann::json::object();
    s.loaded = false;
    s.dirty = false;
}

bool PlayerPrefs::dirty() { return S().dirty; }

}  // namespace engine
