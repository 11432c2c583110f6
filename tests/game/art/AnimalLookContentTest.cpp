/*
 * Checks how a pet's look is read from JSON into an AnimalLookDef and how bad values are reported.
 * Each test hands a snippet of JSON to ReadLook, which wraps it in a small pets document, reads it
 * and returns the definition along with the problems gathered on the way. The tests then compare
 * the fields with the input or with a default AnimalLookDef, and the problem lines with the
 * expected key path.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/art/AnimalLookContent.h"
#include "game/content/ContentFile.h"

using namespace game;
using engine::EarStyle;
using engine::TailStyle;

namespace {

struct Read {
    AnimalLookDef def;
    ContentProblems problems;
};

// The text is pasted in unquoted as the look of the first entry in "kinds", so it must be valid
// JSON itself. That wrapping is why the expected paths begin with kinds[0].look and the lines with
// content/pets.json.
Read ReadLook(const std::string& look) {
    Read r;
    ContentFile file = ContentFile::Parse("pets", R"({"kinds": [{"look": )" + look + "}]}", r.problems);
    const ContentNode kinds = file.root();
    kinds.List("kinds", 4);
    const ContentNode kind = kinds["kinds"][0];
    kind.ExpectObject();
    r.def = AnimalLookContent::Read(kind["look"]);
    // Comes after the look has been read. The "colour" and "extra" cases below rely on it for
    // their problem line.
    file.ReportUnknownKeys();
    return r;
}

}  // namespace

TEST(AnimalLookContentTest, ReadsEveryKey) {
    const Read r = ReadLook(R"({"body": "tall", "fur": "#102030", "belly": "#ffeedd", "ears": "Long",
                                "tail": "plume", "size": 1.5, "extras": ["wings", "glow", "crown"]})");
    // The message is evaluated only when the check fails, so lines()[0] is not touched while the
    // list is empty.
    EXPECT_TRUE(r.problems.empty()) << r.problems.lines()[0];
    EXPECT_EQ(r.def.body, AnimalBodyShape::Tall);
    EXPECT_EQ(r.def.fur, engine::Color::Hex(0x102030));
    EXPECT_EQ(r.def.belly, engine::Color::Hex(0xffeedd));
    EXPECT_EQ(r.def.ears, EarStyle::Long);
    EXPECT_EQ(r.def.tail, TailStyle::Plume);  // lower case is accepted for ears and tails
    EXPECT_FLOAT_EQ(r.def.size, 1.5f);
    EXPECT_TRUE(r.def.Has(AnimalExtra::Wings) && r.def.Has(AnimalExtra::Glow) && r.def.Has(AnimalExtra::Crown));
    EXPECT_FALSE(r.def.Has(AnimalExtra::Halo) || r.def.Has(AnimalExtra::Horn) || r.def.Has(AnimalExtra::Spots));
}

// Each bad value is named with its key path, keeps the default, and the rest of the look still reads.
TEST(AnimalLookContentTest, ReportsBadValuesWithTheirKeyPath) {
    const AnimalLookDef def;
    const struct {
        const char* look;
        // A part of the expected line, not the whole. The fur and belly cases stop after the path,
        // which leaves the wording of the colour message open.
        const char* problem;
    } cases[] = {
        {R"({"body": "blob", "ears": "Round"})", R"(kinds[0].look.body: unknown body shape "blob")"},
        {R"({"body": 3, "ears": "Round"})", "kinds[0].look.body: expected a string, found a number"},
        {R"({"fur": "#12345", "ears": "Round"})", "kinds[0].look.fur: "},
        {R"({"belly": "red", "ears": "Round"})", "kinds[0].look.belly: "},
        {R"({"size": 2.5, "ears": "Round"})", "kinds[0].look.size: must be within 0.5..2 (found 2.5)"},
        {R"({"size": 0.4, "ears": "Round"})", "kinds[0].look.size: must be within 0.5..2 (found 0.4)"},
        {R"({"tail": "Bushy", "ears": "Round"})", R"(kinds[0].look.tail: unknown tail style "Bushy")"},
        {R"({"ears": "Round", "extras": ["glow", "cape"]})", R"(kinds[0].look.extras[1]: unknown extra "cape")"},
        {R"({"ears": "Round", "extras": "glow"})", "kinds[0].look.extras: expected a list, found a string"},
        {R"({"ears": "Round", "colour": "#ffffff"})", "kinds[0].look.colour: unknown key"},
        {R"({"ears": "Round", "extra": ["glow"]})", "kinds[0].look.extra: unknown key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        const Read r = ReadLook(c.look);
        // Exactly one problem: a bad value must not set off further reports. This check also fails
        // on zero problems, hence the guard before lines()[0] in the message.
        ASSERT_EQ(r.problems.size(), 1u) << (r.problems.empty() ? "" : r.problems.lines()[0]);
        const std::string& line = r.problems.lines()[0];
        // rfind with position 0 can match only at the very start, so this is a "starts with" test.
        EXPECT_EQ(line.rfind("content/pets.json: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
        EXPECT_EQ(r.def.ears, EarStyle::Round);
        EXPECT_EQ(r.def.body, def.body);
        EXPECT_EQ(r.def.fur, def.fur);
        EXPECT_FLOAT_EQ(r.def.size, def.size);
    }
    // The one good extra of a list with a bad one is kept.
    EXPECT_TRUE(ReadLook(R"({"extras": ["glow", "cape"]})").def.Has(AnimalExtra::Glow));
}

TEST(AnimalLookContentTest, AbsentOrNonObjectLookIsTheDefault) {
    // No key of a look is required, so an empty object gives no problem.
    EXPECT_TRUE(ReadLook("{}").problems.empty());
    const Read r = ReadLook("[1]");
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_NE(r.problems.lines()[0].find("kinds[0].look: expected an object"), std::string::npos) << r.problems.lines()[0];
    EXPECT_EQ(r.def.extras, 0);
}
