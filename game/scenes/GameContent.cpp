/*
 * Loads the designers' content into one shared ContentDefs and gathers the problems found on the
 * way. Features' own files are read first, then the loadMore steps open further files through the
 * same cache, and last come the unknown keys and the grouping of problems by file.
 */
#include "game/scenes/GameContent.h"

#include <algorithm>
#include <map>
#include <string>

#include "game/content/ContentFile.h"
#include "game/scenes/FeatureList.h"

namespace game {

ContentDefs& GameContent::defs() {
    static ContentDefs defs;
    return defs;
}

namespace {
bool& LoadedFlag() {
    static bool loaded = false;
    return loaded;
}
}  // namespace

bool GameContent::loaded() { return LoadedFlag(); }

ContentProblems GameContent::Load(std::string_view dir) {
    // Set before reading, so loaded() is true even when problems are returned.
    LoadedFlag() = true;
    ContentProblems problems;
    ContentDefs& out = defs();
    // A repeated Load starts from cleared defs instead of adding to the earlier ones.
    out.Clear();
    std::map<std::string, ContentFile> files;  // several features share a file
    for (const Feature* f : FeatureList::All()) {
        if (!f->contentFile) continue;
        auto it = files.find(f->contentFile);
        // A file that failed to load is cached too, so features sharing it do not load it again.
        if (it == files.end()) it = files.emplace(f->contentFile, ContentFile::Load(dir, f->contentFile, problems)).first;
        if (it->second.ok() && f->load) f->load(it->second.root(), out);
    }
    struct Opener final : ContentOpener {
        std::string_view dir;
        ContentProblems* problems;
        std::map<std::string, ContentFile>* files;
        ContentNode Open(const char* name) const override {
            auto it = files->find(name);
            if (it == files->end()) it = files->emplace(name, ContentFile::Load(dir, name, *problems)).first;
            return it->second.root();
        }
    } opener;
    opener.dir = dir;
    opener.problems = &problems;
    opener.files = &files;
    for (const Feature* f : FeatureList::All())
        if (f->loadMore) f->loadMore(opener, out);
    // Must follow both loops, since a key may be read only by a loadMore step.
    for (const auto& [name, file] : files) file.ReportUnknownKeys();

    // One file's problems together, in the order found.
    std::vector<std::string> lines = problems.lines();
    // Sorts on the text before the first colon; stability keeps the order of discovery within each
    // group.
    std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return a.substr(0, a.find(':')) < b.substr(0, b.find(':'));
    });
    ContentProblems sorted;
    for (std::string& l : lines) sorted.Add(std::move(l));
    return sorted;
}

}  // namespace game
