/*
 * Checks how a Text turns its string into a layout and then into quads: wrapping, alignment, best
 * fit, tags, the typewriter limit and the built-in face. Most expectations are worked out from the
 * font's own metrics, so they do not depend on the widths of one particular face. Layout tests
 * read layout() after each change to the text, while drawing tests call Populate on a list of
 * their own and count four vertices for each visible glyph or sprite.
 */
#include "engine/render/DrawList2D.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {
class TextTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = CreateCanvas("Canvas");
    }
    // Places a label of the given size at the canvas centre. The default size of 40 is the one the
    // tests pass to the font when they work out expected widths.
    Text* Label(Vector2 size, std::string_view s, float fontSize = 40) {
        GameObject* go = CreateUIObject("Label", canvas->transform());
        RectOf(go)->Place({0.5f, 0.5f}, size);
        Text* t = go->AddComponent<Text>();
        t->setFontSize(fontSize);
        t->setText(s);
        return t;
    }
    // Gives back the ASCII characters of one line without its newline. Spaces at a wrap stay in,
    // so the first of two wrapped lines ends in a space.
    static std::string LineText(const TextLayout& L, int line) {
        std::string out;
        const TextLine& ln = L.lines[line];
        for (int k = ln.first; k < ln.first + ln.count; ++k)
            if (L.chars[k].codepoint < 128 && L.chars[k].codepoint != '\n') out += static_cast<char>(L.chars[k].codepoint);
        return out;
    }
    Canvas* canvas = nullptr;
};
}  // namespace

TEST_F(TextTest, WrapsAtSpacesAndBreaksOverlongWords) {
    Font* f = Font::Default(false);
    // Measured, not fixed, so the wrap point holds for whichever face is the default. The 2 extra
    // units in the label's width keep rounding from pushing the second word down.
    float word = f->Advance('m', 40) * 5;  // "mmmmm"
    float space = f->Advance(' ', 40);
    // Room for two words per line.
    Text* t = Label({word * 2 + space + 2, 400}, "mmmmm mmmmm mmmmm");
    const TextLayout& L = t->layout();
    ASSERT_EQ(L.lines.size(), 2u);
    EXPECT_EQ(LineText(L, 0), "mmmmm mmmmm ");
    EXPECT_EQ(LineText(L, 1), "mmmmm");
    for (const TextLine& ln : L.lines) EXPECT_LE(ln.width, word * 2 + space + 2 + 0.01f);
    EXPECT_FALSE(L.overflow);

    // Fifteen m's are as wide as three words, and a line has room for two words and a space, so
    // the break gives two lines. Overflow is set because a word had to be split, although the rect
    // is 400 units high.
    t->setText("mmmmmmmmmmmmmmm");  // one word, three line widths long
    EXPECT_EQ(t->layout().lines.size(), 2u);
    EXPECT_TRUE(t->layout().overflow);
    t->setText("a\nb");
    EXPECT_EQ(t->layout().lines.size(), 2u);
    // Without wrapping the same three words stay on one line, even though they are wider than the
    // rect.
    t->setWordWrap(false);
    t->setText("mmmmm mmmmm mmmmm");
    EXPECT_EQ(t->layout().lines.size(), 1u);
}

TEST_F(TextTest, NineAlignmentsPlaceTheBlockInTheRect) {
    const float W = 600, H = 300;
    Text* t = Label({W, H}, "Hello");
    Font* f = Font::Default(false);
    const float A = f->Ascent(40), D = f->Descent(40);
    const float width = t->preferredWidth();
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        t->setAlignment(static_cast<TextAnchor>(i));
        const TextLayout& L = t->layout();
        // The anchors run row by row from the top left. For i = 5, col is 2 and row is 1: flush
        // right, halfway up.
        int col = i % 3, row = i / 3;
        float x = L.chars[0].x, base = L.lines[0].baseline;
        float expectX = col == 0 ? 0 : col == 1 ? (W - width) / 2 : W - width;
        // Heights count up from the bottom of the rect, and one line is A - D tall. The top row
        // therefore has its upper edge at H, the bottom row at A - D, and the middle one at the
        // mean of the two.
        float expectTop = row == 0 ? H : row == 1 ? (H + (A - D)) / 2 : (A - D);
        EXPECT_NEAR(x, expectX, 0.01f);
        EXPECT_NEAR(base + A, expectTop, 0.01f);
    }
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
    Text* t = Label({500, 120}, "Hatch a new egg for a random pet and collect them all", 40);
    t->setBestFitRange(10, 90);
    t->setBestFit(true);
    const TextLayout& L = t->layout();
    // Copied out because L refers to the label's own layout, and the label's text changes further
    // down.
    float size = L.fontSize;
    EXPECT_LT(size, 90);
    EXPECT_GE(size, 10);
    EXPECT_FALSE(L.overflow);
    EXPECT_LE(L.height, 120.01f);
    // One size up would overflow.
    Text* probe = Label({500, 120}, t->text(), size + 1);
    EXPECT_TRUE(probe->layout().overflow);

    // Short text would fit at a larger size still, so the upper end of the range, 90, decides.
    t->setText("OK");
    EXPECT_EQ(t->renderedFontSize(), 90);
    t->setText(std::string(400, 'w'));  // cannot fit at all: the minimum size
    EXPECT_EQ(t->renderedFontSize(), 10);
}

TEST_F(TextTest, SpriteTagTakesSpaceAndIsNotText) {
    Text* plain = Label({800, 100}, "AB");
    Text* tagged = Label({800, 100}, "A<sprite=0>B");
    tagged->setAlignment(TextAnchor::MiddleLeft);
    plain->setAlignment(TextAnchor::MiddleLeft);
    // The whole tag counts as one character, between A and B.
    EXPECT_EQ(tagged->characterCount(), 3);
    const TextLayout& L = tagged->layout();
    ASSERT_EQ(L.chars.size(), 3u);
    EXPECT_EQ(L.chars[1].sprite, 0);
    // The sprite is as high as the font size and is followed by a gap of a tenth of it: one with
    // an aspect of 1 would take 40 + 4 = 44 units.
    float coin = 40 * Sprites::Coin()->aspect() + 40 * 0.1f;
    EXPECT_NEAR(L.chars[1].advance, coin, 0.01f);
    EXPECT_NEAR(L.chars[2].x - L.chars[1].x, coin, 0.01f);
    // The coin parts A from B, so their kerning no longer applies and is taken back out. With a
    // kerning of -2, the tagged text would be wider by the coin plus 2.
    EXPECT_NEAR(tagged->preferredWidth(), plain->preferredWidth() + coin - Font::Default()->Kerning('A', 'B', 40), 0.01f);

    // The price label of the shop: the coin is drawn from the sprite atlas, the digits from the font.
    tagged->setText("<sprite=0>1.5K");
    DrawList2D list;
    tagged->Populate(list, DrawContext{});
    ASSERT_FALSE(list.commands().empty());
    // The coin comes first in the text, so the first command has to use the sprite atlas.
    EXPECT_EQ(list.commands()[0].texture, Sprites::Atlas().get());
    EXPECT_EQ(list.vertices().size(), 4u * 5);  // coin + four glyphs (the dot is a glyph)
}

TEST_F(TextTest, RichTextTagsAndTypewriter) {
    // Known tags leave no characters behind, so index 3 is the r of "red", after "Hi" and a space.
    // The unknown tag stays as plain text, which makes 2 + 1 + 3 + 1 + 9 = 16 characters.
    Text* t = Label({800, 100}, "<b>Hi</b> <color=#FF0000>red</color> <unknown>");
    const TextLayout& L = t->layout();
    EXPECT_TRUE(L.chars[0].bold);
    EXPECT_FALSE(L.chars[3].bold);
    EXPECT_TRUE(L.chars[3].hasColor);
    EXPECT_EQ(L.chars[3].color, Color::Hex(0xFF0000));
    EXPECT_EQ(L.chars[3].codepoint, static_cast<uint32_t>('r'));
    EXPECT_EQ(t->characterCount(), static_cast<int>(std::string("Hi red <unknown>").size()));

    t->setText("Hello");
    DrawList2D all, some;
    t->Populate(all, DrawContext{});
    // Two characters give 8 vertices out of the 20 for all five. A limit of 0 further down means
    // that nothing shows, not that there is no limit.
    t->setMaxVisibleCharacters(2);
    t->Populate(some, DrawContext{});
    EXPECT_EQ(all.vertices().size(), 20u);
    EXPECT_EQ(some.vertices().size(), 8u);
    t->setMaxVisibleCharacters(0);
    DrawList2D none;
    t->Populate(none, DrawContext{});
    EXPECT_TRUE(none.vertices().empty());
}

TEST_F(TextTest, BuiltInFaceStandsInWithoutAFontFile) {
    std::unique_ptr<Font> bitmap = Font::BuiltIn();
    EXPECT_TRUE(bitmap->isBitmap());
    EXPECT_GT(bitmap->Advance('A', 40), 0);
    GlyphBox g;
    // Stops the test on failure, since the box is only worth reading once the glyph was found.
    ASSERT_TRUE(bitmap->Glyph('A', 40, 40, g));
    EXPECT_GT(g.y1, g.y0);
    EXPECT_NE(g.atlas, nullptr);
    // Characters it lacks draw as '?', never crash.
    EXPECT_EQ(bitmap->Advance(0x4E2D, 40), bitmap->Advance('?', 40));
    Text* t = Label({400, 200}, "Coins: 12 \xE4\xB8\xAD");
    t->setFonts(bitmap.get(), bitmap.get());
    EXPECT_GT(t->preferredWidth(), 0);
    DrawList2D list;
    t->Populate(list, DrawContext{});
    EXPECT_FALSE(list.vertices().empty());
    // A missing file is a logged warning and no face, not a crash.
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
}
