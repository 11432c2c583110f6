// Images and texts keep their quads between frames: whatever changes their look must show in the
// very next draw, exactly as a fresh draw would make it, and a counting list counts what a full
// list holds.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Builds a canvas whose panel carries a CanvasGroup and holds an image and an outlined label. The
// nesting lets the cases change a parent or the group and check that the children's kept quads
// follow, not just the quads of the object that was touched.
class KeptQuadsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = CreateCanvas("Canvas");
        panel = Box("Panel", canvas->transform(), {0.5f, 0.5f}, {600, 400});
        group = panel->gameObject()->AddComponent<CanvasGroup>();
        image = Box("Bar", panel->transform(), {0.5f, 0.5f}, {300, 80}, {0, 100});
        GameObject* go = CreateUIObject("Label", panel->transform());
        RectOf(go)->Stretch(20, 20, 20, 20);
        label = go->AddComponent<Text>();
        label->setText("Coins 120");
        label->setOutline(3.0f);
    }

    // What a frame's list holds: the vertices and, per command, its texture and index count.
    struct Frame {
        // A copy of the list's vertices, so a Frame stays comparable after the list that produced
        // it is gone.
        std::vector<Vertex2D> vertices;
        std::vector<std::pair<Texture*, uint32_t>> commands;
        // Sizes are compared before the bytes, so memcmp never reads past the shorter array, and
        // the empty check keeps it away from a null data pointer. The comparison is bit for bit:
        // even a rounding difference between a kept and a rebuilt quad makes two frames unequal.
        bool operator==(const Frame& o) const {
            return commands == o.commands && vertices.size() == o.vertices.size() &&
                   (vertices.empty() || std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(Vertex2D)) == 0);
        }
    };
    // Starts from a new list on each call, so whatever carries over between two draws comes from
    // the graphics and not from the list.
    static Frame Draw() {
        DrawList2D list;
        Canvas::DrawOverlay(list);
        Frame f{list.vertices(), {}};
        for (const DrawCommand2D& c : list.commands()) f.commands.emplace_back(c.texture, c.indexCount);
        return f;
    }

public:  // the cases below reach them through a reference
    // SetUp assigns all five anew. Some cases destroy the image or the label, which leaves that
    // pointer dangling until the next SetUp, so nothing may use it after such a change.
    Canvas* canvas = nullptr;
    Image* panel = nullptr;
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
};

}  // namespace

TEST_F(KeptQuadsTest, EveryChangeShowsInTheNextDrawAsAFreshDrawWouldMakeIt) {
    struct Case {
        const char* what;
        std::function<void(KeptQuadsTest&)> change;
        // False for a change that must leave the picture as it was; such a case only has to match
        // the fresh draw.
        bool looksDifferent = true;
    };
    const Case cases[] = {
        {"text", [](KeptQuadsTest& t) { t.label->setText("Coins 121"); }},
        {"text colour", [](KeptQuadsTest& t) { t.label->setColor(Color::Hex(0xFFC93C)); }},
        {"outline", [](KeptQuadsTest& t) { t.label->setOutline(6.0f, Color::black()); }},
        {"shadow", [](KeptQuadsTest& t) { t.label->setShadow({0, -4}); }},
        {"typewriter", [](KeptQuadsTest& t) { t.label->setMaxVisibleCharacters(3); }},
        {"font size", [](KeptQuadsTest& t) { t.label->setFontSize(30); }},
        {"image colour", [](KeptQuadsTest& t) { t.image->setAlpha(0.5f); }},
        {"fill", [](KeptQuadsTest& t) { t.image->setFillAmount(0.25f); }},
        {"parent moved", [](KeptQuadsTest& t) { RectOf(t.panel)->setAnchoredPosition({40, -30}); }},
        {"parent resized", [](KeptQuadsTest& t) { RectOf(t.panel)->setSizeDelta({500, 300}); }},
        {"parent scaled", [](KeptQuadsTest& t) { t.panel->transform()->setLocalScale({0.8f, 0.8f, 1}); }},
        {"group alpha", [](KeptQuadsTest& t) { t.group->setAlpha(0.5f); }},
        {"disabled button", [](KeptQuadsTest& t) {
             t.panel->gameObject()->AddComponent<Button>()->setInteractable(false);
         }},
        {"group not interactable", [](KeptQuadsTest& t) {
             // The button is added and drawn first, so that quads are kept with it in place.
             // Without that draw, the new component and the group's flag would change together and
             // the flag would not be tested alone.
             t.panel->gameObject()->AddComponent<Button>();
             Draw();
             t.group->setInteractable(false);
         }},
        {"screen resized", [](KeptQuadsTest&) { engine::Screen::SetSize(540, 960); }},
        {"component swapped", [](KeptQuadsTest& t) {
             // A new graphic may be given the memory of the destroyed one.
             GameObject* go = t.image->gameObject();
             Object::DestroyImmediate(t.image);
             go->AddComponent<Text>()->setText("New");
         }},
        {"child replaced", [](KeptQuadsTest& t) {
             Object::DestroyImmediate(t.label->gameObject());
             GameObject::Create("Plain", t.panel->transform());
             Box("Late", t.panel->transform(), {0, 0}, {50, 50});
         }},
        {"fonts reset", [](KeptQuadsTest&) { Font::Reset(); }, false},  // new atlases, same glyphs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest runs SetUp and TearDown once per test, not per case, so the loop rebuilds the
        // scene itself. Starting with TearDown keeps the calls paired: it closes gtest's own
        // SetUp, and gtest's final TearDown closes the last one here.
        TearDown();
        SetUp();
        Draw();
        const Frame before = Draw();  // kept quads
        c.change(*this);
        const Frame next = Draw();
        // Must come after `next` is taken. Invalidated earlier, `next` would be a fresh draw too,
        // and the comparison could no longer catch a stale quad.
        Graphic::InvalidateAllQuads();
        const Frame fresh = Draw();
        EXPECT_TRUE(next == fresh);
        if (c.looksDifferent) {
            // Without this, a change that had no effect at all would pass, since the stale and the
            // fresh frame would be equal.
            EXPECT_FALSE(before == next);
        }
    }
}

TEST_F(KeptQuadsTest, ACountingListCountsWhatAFullListHolds) {
    Box("Masked", panel->transform(), {0, 0}, {100, 100})->gameObject()->AddComponent<RectMask2D>();
    for (int pass = 0; pass < 2; ++pass) {  // fresh, then kept
        DrawList2D full, counted;
        counted.setCountOnly(true);
        Canvas::DrawOverlay(full);
        Canvas::DrawOverlay(counted);
        EXPECT_TRUE(counted.vertices().empty());
        // Stops the test on a mismatch, because the loop below indexes both command arrays by the
        // size of the full one.
        ASSERT_EQ(counted.commands().size(), full.commands().size());
        for (size_t i = 0; i < full.commands().size(); ++i) {
            EXPECT_EQ(counted.commands()[i].indexCount, full.commands()[i].indexCount);
            EXPECT_EQ(counted.commands()[i].texture, full.commands()[i].texture);
        }
    }
}
