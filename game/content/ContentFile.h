// ContentFile: one designer data file (content/<name>.json) read for checking. It reads the file
// boundedly, reports a missing, empty, oversized or malformed file with its line and column, and
// remembers which keys the readers looked at, so that `ReportUnknownKeys` can name every key
// nobody reads (a typo'd key is a problem, not a silent default).
//
//   ContentProblems problems;
//   ContentFile file = ContentFile::Load(dir, "world", problems);
//   WorldDef def = ReadWorldDef(file.root());      // reads through ContentNode, reports into problems
//   file.ReportUnknownKeys();
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "game/content/ContentNode.h"
#include "game/content/ContentProblems.h"

namespace game {

class ContentFile {
public:
    // Designer files are small; anything bigger is a mistake, and is refused before it is read.
    static constexpr size_t kMaxBytes = 1u << 20;

    // Reads `<dir>/<name>.json`. A file that cannot be used is reported and reads as absent
    // (`ok()` false, every key of `root()` absent).
    static ContentFile Load(std::string_view dir, std::string_view name, ContentProblems& problems);
    // Parses `text` as the contents of content/<name>.json (tests, tools).
    static ContentFile Parse(std::string_view name, std::string_view text, ContentProblems& problems);
    // An already parsed document (the old ContentReader callers).
    static ContentFile FromDocument(std::string_view name, nlohmann::json document, ContentProblems& problems);

    bool ok() const { return state_->ok; }
    const std::string& label() const { return state_->label; }
    // The top-level object.
    ContentNode root() const;
    // Adds "unknown key" for every key of an object that was read whose value nobody looked at.
    void ReportUnknownKeys() const;

    // Shared between the file and the nodes that point into it.
    struct State {
        std::string label;  // "content/world.json"
        nlohmann::json doc;
        bool ok = false;
        ContentProblems* problems = nullptr;
        std::unordered_set<const nlohmann::json*> seen;    // values a reader looked up
        std::unordered_set<const nlohmann::json*> opened;  // objects a reader looked into
    };

private:
    // Reports `problem` for `label` and gives the file that reads as absent.
    static ContentFile Failed(const std::string& label, const std::string& problem, ContentProblems& problems);

    std::shared_ptr<State> state_;
};

}  // namespace game
