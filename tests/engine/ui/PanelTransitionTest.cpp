// Panels that ease in and out: the look moves, but the panel is open (and takes presses) from the
// moment it is switched on and closed (out of every hit test) from the moment it is switched off.
#include "engine/render/DrawList2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelTransition.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {
class PanelTransitionTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = CreateCanvas("Canvas");
        panel = CreateUIObject("Panel", canvas->transform());
        RectOf(panel)->Stretch();
        card = Box("Card", panel->transform(), {0.5f, 0.5f}, {600, 600});
        ok = Box("Ok", card->transform(), {0.5f, 0.5f}, {300, 100})->gameObject()->AddComponent<Button>();
        ok->onClick.Add(this, [this] { ++clicks; });
        transition = panel->AddComponent<PanelTransition>();
        transition->setScaleTarget(RectOf(card->gameObject()));
        panel->SetActive(false);
        Frames(30);  // long closed: nothing lingers
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Vertices the canvas draws now, and the horizontal extent of what it draws.
    size_t Drawn(float* width = nullptr) const {
        DrawList2D list;
        canvas->Draw(list);
        float x0 = 1e9f, x1 = -1e9f;
        for (const Vertex2D& v : list.vertices()) {
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
        }
        if (width) *width = list.vertices().empty() ? 0.0f : x1 - x0;
        return list.vertices().size();
    }
    Canvas* canvas = nullptr;
    GameObject* panel = nullptr;
    Image* card = nullptr;
    Button* ok = nullptr;
    PanelTransition* transition = nullptr;
    int clicks = 0;
    const Vector2 centre{540, 960};
};
}  // namespace

TEST_F(PanelTransitionTest, OpensAtOnceAndGrowsIntoPlace) {
    EXPECT_EQ(Drawn(), 0u);
    panel->SetActive(true);
    // Open and pressable in the very frame it is shown, before it has grown.
    EXPECT_EQ(EventSystem::RaycastTopmost(centre), ok->gameObject());
    std::string why;
    EXPECT_TRUE(EventSystem::Tap("Ok", why)) << why;
    EXPECT_EQ(clicks, 1);
    Frame();
    float width = 0.0f;
    ASSERT_GT(Drawn(&width), 0u);
    EXPECT_LT(width, 600.0f * 0.95f);

    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Frame();
        Drawn(&width);
        largest = std::max(largest, width);
    }
    EXPECT_GT(largest, 600.0f);          // a small overshoot on the way
    EXPECT_LT(largest, 600.0f * 1.1f);
    EXPECT_NEAR(width, 600.0f, 0.01f);   // then exactly its size
    EXPECT_FALSE(transition->IsAnimating());
}

TEST_F(PanelTransitionTest, ClosesAtOnceAndFadesOutWithoutTakingPresses) {
    panel->SetActive(true);
    Frames(30);
    const size_t open = Drawn();
    panel->SetActive(false);
    // Still drawn on its way out, smaller, but closed: no hit, no tap, no click.
    float width = 0.0f;
    EXPECT_EQ(Drawn(&width), open);
    EXPECT_TRUE(transition->IsClosing());
    Frames(3);
    Drawn(&width);
    EXPECT_LT(width, 600.0f);
    EXPECT_EQ(EventSystem::RaycastTopmost(centre), nullptr);
    std::string why;
    EXPECT_FALSE(EventSystem::Tap("Ok", why));
    TapAt(centre);
    EXPECT_EQ(clicks, 0);
    Frames(10);
    EXPECT_EQ(Drawn(), 0u);
    EXPECT_FALSE(transition->IsClosing());
}

// Only a panel closed by its own flag lingers: one that goes with its parent (a screen switched
// off, the scene ending) is gone at once; reopened mid-way out, it grows back from where it was.
TEST_F(PanelTransitionTest, LingersOnlyWhenClosedByItsOwnFlag) {
    panel->SetActive(true);
    Frames(30);
    canvas->gameObject()->SetActive(false);
    canvas->gameObject()->SetActive(true);
    // Shown again with its parent: it opens anew, nothing of a closing look.
    EXPECT_FALSE(transition->IsClosing());
    Frames(30);

    GameObject* holder = CreateUIObject("Holder", canvas->transform());
    RectOf(holder)->Stretch();
    panel->transform()->SetParent(holder->transform(), false);
    Frames(1);
    holder->SetActive(false);
    EXPECT_FALSE(transition->IsClosing());

    holder->SetActive(true);
    Frames(30);
    panel->SetActive(false);
    Frames(4);
    float closing = 0.0f;
    Drawn(&closing);
    panel->SetActive(true);
    float reopened = 0.0f;
    Drawn(&reopened);
    EXPECT_NEAR(reopened, closing, 600.0f * 0.12f);
    Frames(30);
    Drawn(&reopened);
    EXPECT_NEAR(reopened, 600.0f, 0.01f);
}
