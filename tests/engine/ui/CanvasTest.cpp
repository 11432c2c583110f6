/*
 * Checks how a canvas turns screen pixels into canvas units, places anchored rectangles and emits
 * vertices. A test builds a small tree with the fixture's helpers, then either runs UpdateLayout
 * and compares screen rectangles, or runs Draw and inspects the vertex list. Screen rectangles are
 * in pixels with y growing upwards, so an expected edge is an offset in canvas units times the
 * scale factor. Tests that set no size of their own expect a 1080x1920 screen, where one unit is
 * one pixel.
 */
#include "engine/render/DrawList2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sprites.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using uitest::ExpectRect;

namespace {
class CanvasTest : public uitest::UiTest {};

struct ScreenCase {
    int w, h;
    float scale;
    float canvasW, canvasH;
};
}  // namespace

// The reference rectangle always fits: 9:16 maps 1:1 in canvas units, a taller phone gains height.
TEST_F(CanvasTest, ScalesFromReferenceAndKeepsAnchors) {
    // The scale is the smaller of w/1080 and h/1920, and the canvas size is the screen divided by
    // it. For 1920x1080 that is min(1.778, 0.5625) = 0.5625, giving 1920/0.5625 = 3413.33 by
    // 1080/0.5625 = 1920.
    const ScreenCase cases[] = {
        {1080, 1920, 1.0f, 1080, 1920},
        {540, 960, 0.5f, 1080, 1920},
        {1080, 2400, 1.0f, 1080, 2400},
        {1920, 1080, 0.5625f, 3413.33f, 1920},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Clean(c.w, c.h);
        Canvas* canvas = CreateCanvas("Canvas");
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->size().x, c.canvasW, 0.01f);
        EXPECT_NEAR(canvas->size().y, c.canvasH, 0.01f);
        Transform* root = canvas->transform();
        const float s = c.scale, W = static_cast<float>(c.w), H = static_cast<float>(c.h);

        // Top-right corner, 20 in from the right, 30 down from the top.
        Image* corner = Box("Corner", root, {1, 1}, {200, 100}, {-20, -30});
        // Stretched with 10-unit insets, and a child pinned to its bottom centre.
        GameObject* panel = CreateUIObject("Panel", root);
        RectOf(panel)->Stretch(10, 10, 10, 10);
        Image* bottom = Box("Bottom", panel->transform(), {0.5f, 0}, {300, 80}, {0, 40});
        Image* centre = Box("Centre", root, {0.5f, 0.5f}, {100, 100}, {0, 100});
        canvas->UpdateLayout();

        // The anchor also acts as the pivot, so the offset moves the box's own top-right corner:
        // left is 20 + 200 = 220 units from the right edge, bottom is 30 + 100 = 130 from the top.
        // At 540x960 this gives x 430, y 895, size 100x50.
        ExpectRect(corner->rectTransform()->screenRect(), W - 220 * s, H - 130 * s, 200 * s, 100 * s);
        ExpectRect(RectOf(panel)->screenRect(), 10 * s, 10 * s, W - 20 * s, H - 20 * s);
        // Offsets add up through the parent: the panel's bottom inset of 10 plus the child's 40
        // gives 50 units.
        ExpectRect(bottom->rectTransform()->screenRect(), W * 0.5f - 150 * s, 50 * s, 300 * s, 80 * s);
        ExpectRect(centre->rectTransform()->screenRect(), W * 0.5f - 50 * s, H * 0.5f + 50 * s, 100 * s, 100 * s);
    }
}

TEST_F(CanvasTest, WindowResizeReappliesAnchors) {
    Canvas* canvas = CreateCanvas("Canvas");
    Image* top = Box("Top", canvas->transform(), {0.5f, 1}, {400, 100});
    canvas->UpdateLayout();
    ExpectRect(top->rectTransform()->screenRect(), 340, 1820, 400, 100);
    Screen::SetSize(1080, 2400);
    // Only the screen has changed, so layout must work out the position again from the anchor:
    // 2400 - 100 = 2300, with the anchored offset still zero.
    canvas->UpdateLayout();
    ExpectRect(top->rectTransform()->screenRect(), 340, 2300, 400, 100);
    EXPECT_EQ(top->rectTransform()->anchoredPosition(), (Vector2{0, 0}));
}

TEST_F(CanvasTest, TransformMovesAreReadBackAsAnchoredPosition) {
    Canvas* canvas = CreateCanvas("Canvas");
    Image* img = Box("Img", canvas->transform(), {0, 0}, {100, 100}, {50, 60});
    RectTransform* rt = img->rectTransform();
    canvas->UpdateLayout();
    // A pointer placed by world position (screen pixels), as tutorial code does.
    rt->setPosition({300, 400, 0});
    // Read before the next layout, so the getter itself must reflect the move. Anchor and pivot
    // are at the bottom left and the scale is 1, which makes world pixels and anchored units
    // equal.
    EXPECT_NEAR(rt->anchoredPosition().x, 300, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, 400, 1e-3f);
    // Layout must keep the moved position and not put back the (50, 60) given at creation.
    canvas->UpdateLayout();
    EXPECT_NEAR(rt->position().x, 300, 1e-3f);

    // Re-parenting keeps the local position and re-reads the anchored position.
    GameObject* holder = CreateUIObject("Holder", canvas->transform());
    RectOf(holder)->Place({0.5f, 0.5f}, {200, 200});
    // The holder's bottom-left corner is at (540 - 100, 960 - 100) = (440, 860), so staying at
    // world (300, 400) takes an anchored position of (-140, -460).
    rt->SetParent(holder->transform(), true);
    canvas->UpdateLayout();
    EXPECT_NEAR(rt->position().x, 300, 1e-3f);
    EXPECT_NEAR(rt->position().y, 400, 1e-3f);
}

TEST_F(CanvasTest, DrawsInSiblingOrderAndSkipsHiddenBranches) {
    Canvas* canvas = CreateCanvas("Canvas");
    Image* back = Box("Back", canvas->transform(), {0.5f, 0.5f}, {100, 100});
    back->setColor(Color::red());
    Image* front = Box("Front", canvas->transform(), {0.5f, 0.5f}, {100, 100});
    front->setColor(Color::blue());
    Image* hidden = Box("Hidden", canvas->transform(), {0.5f, 0.5f}, {100, 100});
    hidden->gameObject()->SetActive(false);
    Image* faded = Box("Faded", canvas->transform(), {0.5f, 0.5f}, {100, 100});
    faded->gameObject()->AddComponent<CanvasGroup>()->setAlpha(0);

    DrawList2D list;
    canvas->Draw(list);
    // Two plain images at four vertices each. The inactive one and the one with alpha 0 add
    // nothing, so index 4 starts the second visible quad.
    ASSERT_EQ(list.vertices().size(), 8u);
    EXPECT_EQ(list.vertices()[0].rgba, DrawList2D::Pack(Color::red()));
    EXPECT_EQ(list.vertices()[4].rgba, DrawList2D::Pack(Color::blue()));

    front->transform()->SetAsFirstSibling();
    list.Clear();
    canvas->Draw(list);
    EXPECT_EQ(list.vertices()[0].rgba, DrawList2D::Pack(Color::blue()));
}

TEST_F(CanvasTest, SlicedPanelKeepsCornersAndShadowOutsideItsRect) {
    Canvas* canvas = CreateCanvas("Canvas");
    Image* panel = Box("Panel", canvas->transform(), {0.5f, 0.5f}, {600, 300});
    panel->setSprite(Sprites::Get(SpriteId::Panel));
    // The type was never set here; assigning this sprite is enough to make the image sliced.
    EXPECT_EQ(panel->type(), ImageType::Sliced);
    DrawList2D list;
    canvas->Draw(list);
    ASSERT_EQ(list.vertices().size(), 36u);  // nine quads
    const SpritePtr& s = panel->sprite();
    float minX = 1e9f, maxX = -1e9f;
    for (const Vertex2D& v : list.vertices()) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    // The shadow padding spills past the 600-unit rectangle, equally on both sides.
    EXPECT_NEAR(minX, 240 - s->padding.x, 0.01f);
    // Centred on x 540, the 600-unit panel spans 240 to 840. padding.x widens the left side and
    // padding.z the right.
    EXPECT_NEAR(maxX, 840 + s->padding.z, 0.01f);
}

TEST_F(CanvasTest, RadialFillCoversItsShareOfTheRect) {
    Canvas* canvas = CreateCanvas("Canvas");
    Image* timer = Box("Timer", canvas->transform(), {0.5f, 0.5f}, {200, 200});
    // An eighth of a turn covers 40000 / 8 = 5000 square pixels. 0.6 is not a multiple of an
    // eighth, so it is only required to cover more than half, 20000.
    const float amounts[] = {0.0f, 0.125f, 0.25f, 0.6f, 1.0f};
    for (float f : amounts) {
        SCOPED_TRACE(f);
        timer->setFillAmount(f);
        DrawList2D list;
        canvas->Draw(list);
        // Sum the fan's triangle areas (each quad is a triangle plus a degenerate one).
        float area = 0;
        const auto& v = list.vertices();
        // Writing the bound as q + 3 < size avoids an unsigned underflow when a fill of 0 yields
        // no vertices.
        for (size_t q = 0; q + 3 < v.size(); q += 4) {
            float ax = v[q + 1].x - v[q].x, ay = v[q + 1].y - v[q].y;
            float bx = v[q + 2].x - v[q].x, by = v[q + 2].y - v[q].y;
            // Half the cross product of two edges is the triangle's area; the absolute value makes
            // the winding direction irrelevant.
            area += std::fabs(ax * by - ay * bx) * 0.5f;
        }
        // Over a square, equal angles do not cover equal areas except at the octants.
        if (f == 0.125f || f == 0.25f || f == 1.0f || f == 0.0f) EXPECT_NEAR(area, 40000 * f, 1.0f);
        else EXPECT_GT(area, 40000 * 0.5f);
    }
}
