// The game's content checked at start: broken copies of the shipped files, each broken one way,
// give exactly the expected lines (file, full key path, problem), and every problem of a run is
// listed at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/scenes/GameContent.h"
#include "game/world/WorldContent.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// One change to a copy of the shipped content: a value set (or a key removed) at a JSON pointer,
// a file's whole text replaced, or the file deleted.
struct Change {
    // Path below the content folder without ".json"; it may name a subfolder, as "ui/hud" does.
    std::string file;     // "effects"
    // List positions are plain segments here, while the reported lines put them in brackets:
    // "/rarity/0/textColor" comes back as rarity[0].textColor. Positions refer to the shipped
    // files, so reordering a list or a layout there can make a pointer hit another entry.
    std::string pointer;  // "/effects/Hit/layers/0/shape"; empty with `text` or `remove`
    std::optional<json> value = std::nullopt;  // none: remove the key at `pointer`
    // Written byte for byte, so it can hold text that is not valid JSON. When set, `pointer` and
    // `value` are ignored.
    std::optional<std::string> text = std::nullopt;
    bool deleteFile = false;
};

// Gives a test its own copy of the shipped content to break. Changes add up within one copy, and
// `Check` reads whatever is on disk at that moment, so `Apply` has to come first.
class ContentValidationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/shardpaws-content-XXXXXX";
        const char* made = mkdtemp(tmpl);
        ASSERT_NE(made, nullptr);
        dir = made;
        // The entries are copied one by one into the folder that already exists; the recursive
        // option brings along subfolders such as "ui".
        for (const auto& entry : fs::directory_iterator(SHARDPAWS_CONTENT_DIR))
            fs::copy(entry.path(), dir / entry.path().filename(), fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Carries out one kind of change, with deletion first, then whole text, then the pointer edit.
    void Apply(const Change& c) {
        const fs::path path = dir / (c.file + ".json");
        if (c.deleteFile) {
            fs::remove(path);
            return;
        }
        // This asks whether a text was given, not whether it has any length, so an empty one still
        // replaces the file. The temporary stream closes at the end of its statement, so the bytes
        // are on disk before `Check` reads them.
        if (c.text) {
            std::ofstream(path, std::ios::binary) << *c.text;
            return;
        }
        std::ifstream in(path);
        // Parsing throws on bad syntax, so a pointer edit cannot follow a `text` change that left
        // the same file unparsable.
        json doc = json::parse(in);
        const json::json_pointer ptr(c.pointer);
        // Setting a key that does not exist adds it: "/sections/0/lenght" puts the misspelt key
        // beside the correct "length", so only the unknown key is reported and nothing is missing.
        // Removal goes through the parent and erases by name, which works for object keys but
        // throws for a list position.
        if (c.value) doc[ptr] = *c.value;
        else doc[ptr.parent_pointer()].erase(ptr.back());
        std::ofstream(path) << doc.dump(2);
    }

    // Loads from disk again on each call. The "content/" in the reported lines is a fixed prefix,
    // not the name of the temporary folder.
    std::vector<std::string> Check() { return game::GameContent::Load(dir.string()).lines(); }

    fs::path dir;
};

// The baseline for the other tests: they compare whole lists, so a problem in the shipped files
// would turn up in their results as well.
TEST_F(ContentValidationTest, ShippedContentHasNoProblems) { EXPECT_EQ(Check(), std::vector<std::string>{}); }

// A row passes only if its line is the single one reported, so follow-on problems count as
// failures too: with "sections" removed from the world file, nothing but "sections: missing" may
// appear. Several rows sit just past a limit, such as 65 entries where 64 are allowed or a length
// of 0 where 1 is the least.
TEST_F(ContentValidationTest, EachBreakageGivesItsExactLine) {
    const json many = json::array({json::object()});
    const struct Case {
        const char* what;
        // Filled by position, and what a row leaves out keeps its default. With just a file and a
        // pointer there is no value, so the key is removed; a text row passes nullopt in the
        // value's place, and the missing-file row does so for both before its `true`.
        Change change;
        const char* line;
    } cases[] = {
        {"missing key", {"colours", "/rarity/0/textColor"}, "content/colours.json: rarity[0].textColor: missing"},
        {"missing list", {"world", "/sections"}, "content/world.json: sections: missing"},
        {"wrong type", {"settings", "/player/moveSpeed", "fast"},
         "content/settings.json: player.moveSpeed: expected a number, found a string"},
        {"wrong type of a block", {"settings", "/camera", json::array()},
         "content/settings.json: camera: expected an object, found an array"},
        {"not a whole number", {"effects", "/effectPerType", 2.5},
         "content/effects.json: effectPerType: expected a whole number, found a number"},
        {"unknown name", {"effects", "/effects/Hit/layers/0/shape", "donut"},
         "content/effects.json: effects.Hit.layers[0].shape: unknown shape \"donut\""},
        {"unknown enum name", {"colours", "/rarity/1/petTier", "Mythic"},
         "content/colours.json: rarity[1].petTier: unknown tier \"Mythic\""},
        {"unknown effect type", {"effects", "/effects/Hitt", json::object()},
         "content/effects.json: effects.Hitt: unknown effect type \"Hitt\""},
        {"unknown layer", {"physics", "/ignore/0/0", "Pets"}, "content/physics.json: ignore[0][0]: unknown layer \"Pets\""},
        {"unknown sound", {"sounds", "/music/clip", "drums"},
         "content/sounds.json: music.clip: unknown sound \"drums\""},
        {"typo'd key", {"world", "/sections/0/lenght", 36}, "content/world.json: sections[0].lenght: unknown key"},
        {"typo'd top-level key", {"progress", "/monye", json::object()}, "content/progress.json: monye: unknown key"},
        {"out-of-range count", {"world", "/propsPerSection", 100000000},
         "content/world.json: propsPerSection: must be within 0..200 (found 100000000)"},
        {"too many entries", {"world", "/sections", json(std::vector<json>(65, json::object()))},
         "content/world.json: sections: has 65 entries, at most 64"},
        {"length not positive", {"world", "/sections/2/length", 0},
         "content/world.json: sections[2].length: must be within 1..1000 (found 0)"},
        {"negative balance", {"progress", "/data/initialMoneyAmount", -1},
         "content/progress.json: data.initialMoneyAmount: must be within 0..1e+12 (found -1)"},
        {"speed not finite", {"settings", "/player/moveSpeed", 1e300},
         "content/settings.json: player.moveSpeed: must be a finite number (found 1e+300)"},
        {"range min above max", {"effects", "/effects/Hit/layers/0/lifetime", json::array({2, 1})},
         "content/effects.json: effects.Hit.layers[0].lifetime: min 2 is above max 1"},
        {"bad colour", {"world", "/sections/0/ground", "green"},
         "content/world.json: sections[0].ground: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"green\""},
        {"unknown prop kind", {"world", "/sections/1/props/0", "Palm"},
         "content/world.json: sections[1].props[0]: unknown prop kind \"Palm\""},
        {"hill inside the walls", {"world", "/sections/0/props/1", "Hill"},
         "content/world.json: sections[0].props[1]: \"Hill\" stands only beyond the walls (list it under \"scenery\")"},
        {"no scenery kinds", {"world", "/sections/3/scenery", json::array()},
         "content/world.json: sections[3].scenery: needs at least one kind"},
        {"bad sky colour", {"world", "/sections/2/sky/horizon", "dusk"},
         "content/world.json: sections[2].sky.horizon: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"dusk\""},
        {"haze ending before it starts", {"world", "/fog/end", 10},
         "content/world.json: fog.end: must lie beyond start (26)"},
        {"save name with a path", {"progress", "/data/fileName", "../save"},
         "content/progress.json: data.fileName: must be a plain file name (letters, digits, _ - .), found \"../save\""},
        {"control characters escaped", {"effects", "/effects/Hit/layers/0/shape", "do\nnut\x1b[2J"},
         "content/effects.json: effects.Hit.layers[0].shape: unknown shape \"do\\x0Anut\\x1B[2J\""},
        {"layout element renamed", {"ui/hud", "/root/children/1/children/2/name", "MoneyLbl"},
         "content/ui/hud.json: root: no element named \"MoneyLabel\" (needed for the money label)"},
        {"layout element of the wrong kind", {"ui/menu", "/root/children/2", json{{"name", "PlayButton"}, {"kind", "Panel"}}},
         "content/ui/menu.json: root.children[2]: \"PlayButton\" is a Panel, not a Button or Switch (needed for its action)"},
        {"layout path inside a card", {"ui/popup", "/root/children/1/children/1/name", "OkButton"},
         "content/ui/popup.json: root.children[1]: \"Card\" has no \"PopUpButton\" inside (needed for its action)"},
        {"layout param of the wrong type", {"ui/hud", "/params/petsInfo/button", 3},
         "content/ui/hud.json: params.petsInfo.button: expected a string, found a number"},
        {"layout param out of range", {"ui/popup", "/params/withoutIcon/bodyTop", -5},
         "content/ui/popup.json: params.withoutIcon.bodyTop: must be within 0..10000 (found -5)"},
        {"typo'd layout param", {"ui/hud", "/params/petsInfo/titel", "Pets"}, "content/ui/hud.json: params.petsInfo.titel: unknown key"},
        {"tutorial step without its control", {"tutorials", "/fuseSteps/1/focus"},
         "content/tutorials.json: fuseSteps[1].focus: missing"},
        {"tutorial text left empty", {"tutorials", "/firstRun/headBack", ""},
         "content/tutorials.json: firstRun.headBack: must not be empty"},
        {"typo'd tutorial step key", {"tutorials", "/fuseSteps/0/mesage", "Hi"},
         "content/tutorials.json: fuseSteps[0].mesage: unknown key"},
        {"syntax error", {"physics", "", std::nullopt, "{\"layers\": {\"0\": \"Default\",\n \"3\": Nav}}"},
         "content/physics.json: syntax error at line 2, column 7"},
        {"empty file", {"world", "", std::nullopt, ""}, "content/world.json: empty file"},
        {"blank file", {"world", "", std::nullopt, "  \n\t"}, "content/world.json: empty file"},
        {"not an object", {"world", "", std::nullopt, "[1, 2]"}, "content/world.json: expected an object at the top, found array"},
        {"missing file", {"colours", "", std::nullopt, std::nullopt, true}, "content/colours.json: missing file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework ran SetUp once for the whole test, but a row needs an unbroken copy.
        // TearDown goes first because SetUp overwrites `dir`, and the old folder could then no
        // longer be removed. The last row's copy is left to the framework's own TearDown.
        TearDown();
        SetUp();
        Apply(c.change);
        EXPECT_EQ(Check(), std::vector<std::string>{c.line});
    }
}

// Five problems in three files are all listed in one run, grouped by file.
TEST_F(ContentValidationTest, AllProblemsOfARunAtOnce) {
    Apply({"effects", "/effects/Hit/layers/0/shape", "donut"});
    // This reads back the file written by the change before it, so both breakages stay in it.
    Apply({"effects", "/effects/Hit/layers/0/maxParticles", 100000000});
    Apply({"settings", "/player/look/earStyle", "Square"});
    Apply({"world", "/tileSize", -2});
    // The value is a proper number; it is wrong only in relation to another key, xMax.
    Apply({"settings", "/camera/moveBoundaries/xMin", 10});
    // The order is that of the checks, not of the changes: `shape` was broken before
    // `maxParticles` but is listed after it, and the last change, to the settings, comes before
    // the line for the world file.
    EXPECT_EQ(Check(), (std::vector<std::string>{
                           "content/effects.json: effects.Hit.layers[0].maxParticles: must be within 1..1000 (found 100000000)",
                           "content/effects.json: effects.Hit.layers[0].shape: unknown shape \"donut\"",
                           "content/settings.json: player.look.earStyle: unknown ear style \"Square\"",
                           "content/settings.json: camera.moveBoundaries.xMin: must not be above xMax",
                           "content/world.json: tileSize: must be within 0.5..100 (found -2)",
                       }));
}

// A file that is not a plain file (a folder here; a pipe would block) is refused, not read.
TEST_F(ContentValidationTest, OnlyPlainFilesAreRead) {
    // The file has to go first, as a folder cannot be created under a name that is still taken.
    // The name exists again afterwards, so the line differs from the one for a missing file.
    fs::remove(dir / "world.json");
    fs::create_directory(dir / "world.json");
    EXPECT_EQ(Check(), std::vector<std::string>{"content/world.json: not a regular file"});
}

// What the load step kept is what the build steps use: the checked values, defaults for the rest.
TEST_F(ContentValidationTest, TheCheckedValuesAreKeptForTheBuild) {
    // 5 lies within the allowed 0..200, so the load must accept it without a line.
    Apply({"world", "/propsPerSection", 5});
    // The load inside `Check` fills the definitions read below, so it must run first, and the test
    // stops here if it reports a problem.
    ASSERT_EQ(Check(), std::vector<std::string>{});
    const game::WorldDef& world = game::GameContent::defs().Get<game::WorldDef>();
    EXPECT_EQ(world.propsPerSection, 5);
    // The section count and the name below come from the shipped world file and have to change
    // along with it.
    EXPECT_EQ(world.sections.size(), 6u);
    EXPECT_EQ(world.sections[1].name, "Blue Grove");
}

}  // namespace
