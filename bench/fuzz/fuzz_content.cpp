// libFuzzer target for the content loader: the first byte picks one of the shipped content files,
// the rest of the input replaces its text, and every load step that reads that file runs on it
// (the feature's own load step, and each layout step that opens it), its unknown keys included.
// Whatever the text, the steps must end with a list of problems (or none), never a crash, a hang or
// memory without bound.
// Only the work the fuzzed file needs is done per input: the shipped files are parsed once and
// shared (a parsed file's state is shared by its copies), and the whole shipped content is loaded
// once at start, so each step sees what the steps before it left in a real load (the styles the
// layout checks use, say) and an execution parses only the fuzzed text and runs only its steps.
// A layout step that checks several screens checks only the fuzzed one: the others are handed to
// it as absent, as their shipped check cannot change. The styles are the exception both ways: the
// screens are read against them, so they are always handed over, and fuzzed styles are checked with
// every screen of the step that reads them.
// Built and run by bench/fuzz_content.sh (clang's -fsanitize=fuzzer,address,undefined).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "game/content/ContentDefs.h"
#include "game/content/ContentFile.h"
#include "game/scenes/Feature.h"
#include "game/scenes/FeatureList.h"

namespace {

// name ("world", "ui/hud") -> the shipped text.
std::map<std::string, std::string> ReadShipped(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::string name = std::filesystem::relative(e.path(), dir).replace_extension().generic_string();
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files.emplace(std::move(name), text.str());
    }
    return files;
}

const std::map<std::string, std::string>& Shipped() {
    static const auto files = ReadShipped(SHARDPAWS_CONTENT_DIR);
    return files;
}

// What the shipped files report when a fuzzed file makes them look wrong (a layout checked against
// fuzzed styles): cleared after every input, so it never grows.
game::ContentProblems& ShippedProblems() {
    static game::ContentProblems problems;
    return problems;
}

// The shipped files parsed once.
game::ContentFile ParsedShipped(const std::string& name) {
    static std::map<std::string, game::ContentFile> parsed;
    auto it = parsed.find(name);
    if (it == parsed.end()) {
        const auto text = Shipped().find(name);
        const std::string_view body = text == Shipped().end() ? std::string_view() : std::string_view(text->second);
        it = parsed.emplace(name, game::ContentFile::Parse(name, body, ShippedProblems())).first;
    }
    return it->second;
}

// The files every screen is read against.
constexpr const char* kStyles = "ui/styles";

// A file that is not there, for the screens a step need not check again.
game::ContentNode Absent() {
    static const game::ContentFile absent = ParsedShipped("");
    return absent.root();
}

// Hands a layout step the fuzzed file under its name; the other files are the shipped ones, or
// (`onlyTarget`) absent but for the styles. Notes which names the step asked for.
struct Opener final : game::ContentOpener {
    const std::string* target = nullptr;
    const game::ContentFile* fuzzed = nullptr;
    bool onlyTarget = false;
    std::set<std::string>* asked = nullptr;
    game::ContentNode Open(const char* name) const override {
        if (asked) asked->insert(name);
        if (fuzzed && name == *target) return fuzzed->root();
        if (onlyTarget && std::strcmp(name, kStyles) != 0) return Absent();
        return ParsedShipped(name).root();
    }
};

std::vector<std::string> g_names;                      // the shipped files, in byte order
std::vector<std::set<std::string>> g_layoutStepFiles;  // per feature: what its layout step opens
game::ContentDefs g_shippedDefs;                       // the whole shipped content, loaded once

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetMinimumLevel(engine::LogLevel::Error);  // a problem list per input is noise
    for (const auto& [name, text] : Shipped()) g_names.push_back(name);
    if (g_names.empty()) std::abort();  // the content folder must be there
    // The shipped content loaded as the game loads it (every load step, then every layout step),
    // noting which files each layout step opens.
    const auto features = game::FeatureList::All();
    for (const game::Feature* f : features) {
        if (!f->load || !f->contentFile) continue;
        const game::ContentFile file = ParsedShipped(f->contentFile);
        if (file.ok()) f->load(file.root(), g_shippedDefs);
    }
    for (const game::Feature* f : features) {
        std::set<std::string> asked;
        if (f->loadMore) {
            Opener open;
            open.asked = &asked;
            f->loadMore(open, g_shippedDefs);
        }
        g_layoutStepFiles.push_back(std::move(asked));
    }
    ShippedProblems().Clear();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string& target = g_names[data[0] % g_names.size()];
    game::ContentProblems problems;
    const game::ContentFile file =
        game::ContentFile::Parse(target, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), problems);
    game::ContentDefs defs = g_shippedDefs;  // shares the loaded defs; a step replaces only its own
    const auto features = game::FeatureList::All();
    for (size_t i = 0; i < features.size(); ++i) {
        const game::Feature* f = features[i];
        if (f->load && f->contentFile && target == f->contentFile && file.ok()) f->load(file.root(), defs);
        if (f->loadMore && g_layoutStepFiles[i].count(target)) {
            Opener open;
            open.target = &target;
            open.fuzzed = &file;
            open.onlyTarget = target != kStyles;
            f->loadMore(open, defs);
        }
    }
    file.ReportUnknownKeys();
    ShippedProblems().Clear();
    return 0;
}
