#include "engine/render/DrawList2D.h"
#include "engine/ui/GUI.h"
#include "engine/ui/WorldText.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {
class GuiTest : public uitest::UiTest {
protected:
    void TearDown() override {
        WorldText::SetProjector(nullptr);
        UiTest::TearDown();
    }
};

// Draws one texture in GUI space, optionally turned about its centre, as marker code does.
class Marker : public Component {
public:
    float angle = 0;
    void OnGUI() override {
        Matrix4x4 saved = GUI::matrix();
        if (angle != 0) GUI::RotateAroundPivot(angle, {25, 40});
        GUI::DrawTexture({10, 20, 30, 40}, nullptr, Color::red());
        GUI::setMatrix(saved);
    }
};

// Logs its OnGUI calls by id; Plain has no OnGUI of its own.
class Counter : public Component {
public:
    std::vector<int>* log = nullptr;
    int id = 0;
    void OnGUI() override { log->push_back(id); }
};
class Plain : public Component {};

Rect Bounds(const std::vector<Vertex2D>& vertices) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vertex2D& v : vertices) {
        x0 = std::min(x0, v.x); y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x); y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
Rect Bounds(const DrawList2D& list) { return Bounds(list.vertices()); }
}  // namespace

TEST_F(GuiTest, DrawTextureUsesTopLeftSpaceUnderTheMatrix) {
    Marker* m = GameObject::Create("Marker")->AddComponent<Marker>();
    DrawList2D list;
    GUI::RunOnGUI(list);
    EXPECT_TRUE(list.vertices().empty());  // no OnGUI before the start step
    FrameLoop::Step(1.0f / 60);
    list.Clear();
    GUI::RunOnGUI(list);
    ASSERT_EQ(list.vertices().size(), 4u);
    // GUI y runs down from the top of a 1920-pixel screen.
    uitest::ExpectRect(Bounds(list), 10, 1920 - 60, 30, 40);
    EXPECT_FALSE(GUI::isDrawing());

    m->angle = 90;  // a quarter turn about the rectangle's centre swaps its sides
    list.Clear();
    GUI::RunOnGUI(list);
    uitest::ExpectRect(Bounds(list), 5, 1920 - 55, 40, 30, 1e-3f);
    EXPECT_EQ(GUI::matrix().m[0], 1.0f);  // put back after the pass
}

TEST_F(GuiTest, WorldTextFollowsItsPointAndHidesBehindTheCamera) {
    // A stand-in camera: screen = world x, y; depth = world z.
    WorldText::SetProjector([](Vector3 w, Vector3& s) {
        s = w;
        return true;
    });
    GameObject* go = GameObject::Create("Damage");
    auto* label = go->AddComponent<WorldText>();
    label->setText("-12");
    go->transform()->setPosition({500, 800, 5});
    DrawList2D list;
    WorldText::DrawAll(list);
    EXPECT_TRUE(label->wasVisible());
    ASSERT_FALSE(list.vertices().empty());
    Rect b = Bounds(list);
    EXPECT_NEAR(b.center().x, 500, 6);
    EXPECT_NEAR(b.center().y, 800, 12);

    go->transform()->setPosition({500, 800, -1});
    list.Clear();
    WorldText::DrawAll(list);
    EXPECT_FALSE(label->wasVisible());
    EXPECT_TRUE(list.vertices().empty());
    // Scaled to nothing by a tween: not drawn.
    go->transform()->setPosition({500, 800, 5});
    go->transform()->setLocalScale({0, 0, 0});
    list.Clear();
    WorldText::DrawAll(list);
    EXPECT_TRUE(list.vertices().empty());
}

// The screen hooks are kept on their own list: components without an OnGUI leave it after one pass,
// the rest are called in enable order, leave it when disabled or destroyed and come back, last,
// when enabled again.
TEST_F(GuiTest, OnGUIReachesOnlyEnabledComponentsWithAHookInEnableOrder) {
    std::vector<int> log;
    std::vector<Counter*> c;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create("Hook");
        go->AddComponent<Plain>();
        c.push_back(go->AddComponent<Counter>());
        c.back()->log = &log;
        c.back()->id = i;
    }
    FrameLoop::Step(1.0f / 60);
    DrawList2D list;
    GUI::RunOnGUI(list);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ComponentLifecycle::WithGUI().size(), 3u);  // the plain components dropped out

    c[0]->setEnabled(false);
    c[1]->gameObject()->SetActive(false);
    log.clear();
    GUI::RunOnGUI(list);
    EXPECT_EQ(log, (std::vector<int>{2}));

    c[1]->gameObject()->SetActive(true);
    c[0]->setEnabled(true);
    Object::Destroy(c[2]->gameObject());
    FrameLoop::Step(1.0f / 60);
    log.clear();
    GUI::RunOnGUI(list);
    EXPECT_EQ(log, (std::vector<int>{1, 0}));
    EXPECT_EQ(ComponentLifecycle::WithGUI().size(), 2u);  // a plain one enabled again stays off it
}

// A label keeps its laid-out quads: moving it moves them, a new colour recolours them, and a new
// text or size lays it out again.
TEST_F(GuiTest, WorldTextKeepsItsLayoutUntilTextOrSizeChanges) {
    WorldText::SetProjector([](Vector3 w, Vector3& s) {
        s = w;
        return true;
    });
    GameObject* go = GameObject::Create("Label");
    auto* label = go->AddComponent<WorldText>();
    label->setText("Door\n<color=#FF0000>250</color>");
    go->transform()->setPosition({500.25f, 800.5f, 5});
    auto draw = [] {
        DrawList2D list;
        WorldText::DrawAll(list);
        return list.vertices();
    };
    const std::vector<Vertex2D> first = draw();
    ASSERT_FALSE(first.empty());

    go->transform()->setPosition({530.25f, 780.5f, 5});
    label->setColor({0.2f, 0.4f, 1.0f, 0.5f});
    const std::vector<Vertex2D> moved = draw();
    ASSERT_EQ(moved.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_NEAR(moved[i].x, first[i].x + 30, 1e-3f);
        EXPECT_NEAR(moved[i].y, first[i].y - 20, 1e-3f);
        EXPECT_EQ(moved[i].u, first[i].u);
        EXPECT_NE(moved[i].rgba, first[i].rgba);  // the outline, the text and its red part all faded
    }

    label->setText("Door\n2500");
    EXPECT_GT(draw().size(), first.size());
    label->setText("Door\n<color=#FF0000>250</color>");
    go->transform()->setLocalScale({2, 2, 2});
    const std::vector<Vertex2D> big = draw();
    ASSERT_EQ(big.size(), first.size());
    EXPECT_GT(Bounds(big).width, 1.9f * Bounds(first).width);
}
