// Offscreen markers: where a canvas marker sits for a target in each direction at three window sizes
// (one unit system, mirrored through the centre behind the camera, hidden without a direction), the
// pool and the per-frame limit, hiding while full-screen interfaces overlap, the drawn markers'
// sizes and registration, and the guide markers that follow the doors.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "game/markers/GuideMarkersController.h"
#include "game/markers/MarkersBuilder.h"
#include "game/markers/MarkerSpread.h"
#include "game/markers/MarkersContent.h"
#include "game/markers/OffscreenMarker.h"
#include "game/markers/OffscreenMarkerGOTracer.h"
#include "game/markers/OffscreenMarkerUI.h"
#include "game/markers/OffscreenMarkersCameraScript.h"
#include "game/markers/OffscreenMarkersUIManager.h"
#include "game/pets/PetManager.h"
#include "game/ui/MenuManager.h"
#include "game/ui/widgets/LayoutReader.h"
#include "game/world/SectionDoorController.h"
#include "tests/game/core/CoreTestSupport.h"

using namespace game;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

class MarkersTest : public game::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        OffscreenMarkersUIManager::ResetSingletonForTests();
        PetManager::ResetSingletonForTests();
        engine::Application::SetContentPath(SHARDPAWS_CONTENT_DIR);
        engine::Screen::SetSize(1080, 1920);
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->setTag("MainCamera");
        cam = camObj->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        WorldTest::TearDown();
        OffscreenMarkersUIManager::ResetSingletonForTests();
        PetManager::ResetSingletonForTests();
        engine::Screen::SetSize(1080, 1920);
    }

    // The game's own marker layout and limits, on a canvas of their own.
    OffscreenMarkersUIManager* BuildManager(int poolSize = 12) {
        MarkersDef def;
        def.poolSize = poolSize;
        const LayoutFile layout = LayoutReader::Read("markers", LayoutStyles::Load());
        return MarkersBuilder::BuildCanvas(def, layout);
    }
    // An object with a renderer at `at`, marked by a tracer.
    GameObject* Target(Vector3 at, const char* name = "Target") {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(at);
        go->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Box(), nullptr);
        auto* tracer = go->AddComponent<OffscreenMarkerGOTracer>();
        tracer->_iconSprite = ui::Sprites::Get(ui::SpriteId::Star);
        tracer->_arrowSprite = ui::Sprites::Get(ui::SpriteId::Arrow);
        return go;
    }
    static int Shown(const OffscreenMarkersUIManager& m) {
        int n = 0;
        for (const auto& t : m.trackedMarkers())
            if (t.marker && t.marker->gameObject()->activeInHierarchy()) ++n;
        return n;
    }

    engine::Camera* cam = nullptr;
};

// The Part's example element: a 100 x 100 icon, an arrow under its pivot.
struct Element {
    ui::Canvas* canvas;
    OffscreenMarkerUI* marker;
    static Element Make() {
        ui::Canvas* canvas = ui::CreateCanvas("MarkerCanvas");
        GameObject* root = ui::CreateUIObject("Marker", canvas->transform());
        ui::RectOf(root)->Place({0.5f, 0.5f}, {0, 0});
        GameObject* icon = ui::CreateUIObject("Icon", root->transform());
        ui::RectOf(icon)->Place({0.5f, 0.5f}, {100, 100});
        GameObject* pivot = ui::CreateUIObject("ArrowPivot", root->transform());
        GameObject* arrow = ui::CreateUIObject("Arrow", pivot->transform());
        auto* m = root->AddComponent<OffscreenMarkerUI>();
        m->setIconImage(icon->AddComponent<ui::Image>());
        m->setArrowImage(arrow->AddComponent<ui::Image>());
        return {canvas, m};
    }
};

Vector3 ArrowPointing(const OffscreenMarkerUI& m) { return m.arrowRect()->rotation() * Vector3(0, 1, 0); }

}  // namespace

// At 540x960 (half scale), 1080x1920 and 1080x2400 (taller canvas) a target in each direction puts
// the marker on the inner border in canvas units and the arrow towards it; behind the camera the
// side is the true one (mirrored through the centre, not the corner).
TEST_F(MarkersTest, CanvasMarkerSitsOnTheInnerBorderAtEveryWindowSize) {
    struct Size {
        int w, h;
        float unitsH;  // canvas height in units (width is 1080 at all three)
    } sizes[] = {{540, 960, 1920}, {1080, 1920, 1920}, {1080, 2400, 2400}};
    struct Case {
        const char* what;
        Vector3 target;
        Vector2 dir;  // expected direction on the screen
    } cases[] = {
        {"right", {1000, 0, 10}, {1, 0}},
        {"up", {0, 1000, 10}, {0, 1}},
        {"left", {-1000, 0, 10}, {-1, 0}},
        {"behind, to the right", {5, 0, -10}, {1, 0}},
        {"behind, above", {0, 5, -10}, {0, 1}},
    };
    for (const Size& s : sizes) {
        engine::FrameLoop::ResetWorld();
        engine::Screen::SetSize(s.w, s.h);
        GameObject* camObj = GameObject::Create("Main Camera");
        auto* camera = camObj->AddComponent<engine::Camera>();
        Element e = Element::Make();
        e.canvas->UpdateLayout();
        const ui::RectTransform& canvasRect = *e.canvas->rectTransform();
        const float cy = s.unitsH * 0.5f;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
            ASSERT_TRUE(e.marker->UpdatePositionAndRotation(*camera, canvasRect, c.target));
            const Vector2 at = e.marker->mainRect()->anchoredPosition();
            EXPECT_NEAR(at.x, c.dir.x * 390.0f, 0.5f);  // 540 - (100 + 50)
            EXPECT_NEAR(at.y, c.dir.y * (cy - 200.0f), 0.5f);  // 100 + 2 x 50
            const Vector3 arrow = ArrowPointing(*e.marker);
            EXPECT_NEAR(arrow.x, c.dir.x, 1e-3f);
            EXPECT_NEAR(arrow.y, c.dir.y, 1e-3f);
            // In screen pixels the same margin scales with the window: the marker is on the edge.
            const Vector2 px = e.marker->mainRect()->screenRect().center();
            const float scale = static_cast<float>(s.w) / 1080.0f;
            EXPECT_NEAR(px.x, s.w * 0.5f + c.dir.x * 390.0f * scale, 1.0f);
            EXPECT_NEAR(px.y, s.h * 0.5f + c.dir.y * (cy - 200.0f) * scale, 1.0f);
        }
        // Straight ahead and straight behind there is no side to show: nothing is placed.
        const Vector2 before = e.marker->mainRect()->anchoredPosition();
        EXPECT_FALSE(e.marker->UpdatePositionAndRotation(*camera, canvasRect, {0, 0, 10}));
        EXPECT_FALSE(e.marker->UpdatePositionAndRotation(*camera, canvasRect, {0, 0, -10}));
        EXPECT_EQ(e.marker->mainRect()->anchoredPosition().x, before.x);
    }
}

TEST_F(MarkersTest, ExampleElementSizesAndTheUprightArrow) {
    Element e = Element::Make();
    EXPECT_FLOAT_EQ(e.marker->iconWidth(), 150.0f);
    EXPECT_FLOAT_EQ(e.marker->iconHeight(), 200.0f);
    ASSERT_TRUE(e.marker->UpdatePositionAndRotation(*cam, *e.canvas->rectTransform(), {1000, 0, 10}));
    EXPECT_NEAR(e.marker->arrowRect()->localEulerAngles().z, 270.0f, 0.01f);  // -90
    EXPECT_EQ(e.marker->screenCenter(), Vector2(540, 960));
    ASSERT_TRUE(e.marker->UpdatePositionAndRotation(*cam, *e.canvas->rectTransform(), {0, 1000, 10}));
    EXPECT_NEAR(e.marker->mainRect()->anchoredPosition().y, 760.0f, 0.5f);
    EXPECT_NEAR(std::fmod(e.marker->arrowRect()->localEulerAngles().z + 360.0f, 360.0f), 0.0f, 0.01f);
}

// Eleven targets out of view show ten markers, the earliest registered first; a target in view and
// a switched-off target have none; all hide while a full-screen interface is open, and come back
// only when the last of two overlapping ones closes.
TEST_F(MarkersTest, ManagerShowsTenOfElevenAndHidesWhileAnyFullScreenInterfaceIsOpen) {
    OffscreenMarkersUIManager* m = BuildManager();
    std::vector<GameObject*> targets;
    for (int i = 0; i < 11; ++i) targets.push_back(Target({200.0f + i, 0, 10}));
    GameObject* inView = Target({0, 0, 10}, "InView");
    Frames(2);
    ASSERT_EQ(m->trackedMarkers().size(), 12u);
    EXPECT_EQ(Shown(*m), 10);
    EXPECT_FALSE(m->trackedMarkers()[10].marker->gameObject()->activeSelf()) << "the eleventh waits";
    EXPECT_FALSE(m->trackedMarkers()[11].marker->gameObject()->activeSelf()) << "in view: no marker";
    (void)inView;

    targets[0]->SetActive(false);
    Frames(1);
    EXPECT_EQ(Shown(*m), 10) << "the eleventh takes the freed place";

    GameObject* storage = GameObject::Create("Storage");
    GameObject* reveal = GameObject::Create("Reveal");
    MenuManager::SetFullScreenUIState(storage, true);
    MenuManager::SetFullScreenUIState(reveal, true);
    Frames(1);
    EXPECT_FALSE(m->canvas()->gameObject()->activeSelf());
    MenuManager::SetFullScreenUIState(storage, false);
    Frames(1);
    EXPECT_FALSE(m->canvas()->gameObject()->activeSelf()) << "the reveal is still open";
    MenuManager::SetFullScreenUIState(reveal, false);
    Frames(1);
    EXPECT_TRUE(m->canvas()->gameObject()->activeSelf());
    EXPECT_EQ(Shown(*m), 10);
}

// A tracer switched off frees its element and, switched on again, takes a free one from the pool
// without making another; a destroyed target frees its element for other targets.
TEST_F(MarkersTest, PoolIsReusedAndNeverGrowsInSteadyPlay) {
    OffscreenMarkersUIManager* m = BuildManager(3);
    GameObject* a = Target({100, 0, 10}, "A");
    GameObject* b = Target({-100, 0, 10}, "B");
    Frames(1);
    ASSERT_EQ(m->pooledMarkers().size(), 3u);
    const OffscreenMarkerUI* first = m->trackedMarkers()[0].marker.get();

    a->SetActive(false);
    EXPECT_FALSE(first->IsMarking());
    EXPECT_EQ(m->trackedMarkers().size(), 1u);
    a->SetActive(true);
    Frames(1);
    ASSERT_EQ(m->trackedMarkers().size(), 2u);
    EXPECT_EQ(m->trackedMarkers()[1].target.get(), a->transform());
    EXPECT_TRUE(m->trackedMarkers()[1].marker->IsMarking());
    EXPECT_TRUE(m->trackedMarkers()[1].marker->gameObject()->activeInHierarchy());
    EXPECT_EQ(m->pooledMarkers().size(), 3u);

    engine::Object::Destroy(b);
    Frames(2);
    GameObject* c = Target({0, 100, 10}, "C");
    Target({0, -100, 10}, "D");
    Frames(1);
    EXPECT_EQ(m->pooledMarkers().size(), 3u) << "B's element went to C or D";
    EXPECT_EQ(m->trackedMarkers().size(), 3u);
    EXPECT_EQ(Shown(*m), 3);
    (void)c;
}

TEST_F(MarkersTest, DrawnMarkerSizesFollowTheViewHeight) {
    const auto p = OffscreenMarkersCameraScript::Place(1080, 1920, {5000, 960});
    EXPECT_NEAR(p.iconSize, 68.57f, 0.01f);
    EXPECT_NEAR(p.arrowSize, 17.14f, 0.01f);
    EXPECT_NEAR(p.icon.x + p.icon.width * 0.5f, 1028.57f, 0.01f);
    EXPECT_NEAR(p.icon.y + p.icon.height * 0.5f, 960.0f, 0.01f);
    ASSERT_TRUE(p.hasArrow);
    // The arrow's centre sits just outside the icon towards the object; its top points at it.
    const Vector3 centre = p.arrow.MultiplyPoint3x4({p.arrowSize * 0.5f, p.arrowSize * 0.5f, 0});
    EXPECT_NEAR(centre.x, 1028.57f + 34.29f + 8.57f, 0.02f);
    EXPECT_NEAR(centre.y, 960.0f, 0.01f);
    const Vector3 top = p.arrow.MultiplyPoint3x4({p.arrowSize * 0.5f, 0, 0});
    EXPECT_GT(top.x, centre.x);
    // A target under the icon's centre gets the icon alone.
    EXPECT_FALSE(OffscreenMarkersCameraScript::Place(1080, 1920, {540, 960}).hasArrow);
}

// The drawn markers: registered once (a second time is refused by name), drawn while out of view,
// not while a full-screen interface is open, and dropped for good once switched off.
TEST_F(MarkersTest, DrawnMarkersRegisterOnceAndDropSwitchedOffObjects) {
    auto tex = ui::Sprites::StandaloneTexture(ui::SpriteId::Star);
    GameObject* go = GameObject::Create("Far");
    go->transform()->setPosition({500, 0, 10});
    auto* om = go->AddComponent<OffscreenMarker>();
    om->iconTex = tex;
    om->arrowTex = tex;
    Frames(1);
    OffscreenMarkersCameraScript* script = OffscreenMarkersCameraScript::Instance();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->gameObject(), cam->gameObject());
    EXPECT_EQ(script->trackedCount(), 1);
    {
        engine::LogCapture log;
        script->Register(om);
        EXPECT_TRUE(log.Contains("Pinward: The tracked objects list already contains Far (OffscreenMarker)",
                                 engine::LogLevel::Warning));
    }
    Frames(1);  // the script's own start step
    engine::DrawList2D list;
    ui::GUI::RunOnGUI(list);
    EXPECT_EQ(script->drawnCount(), 1);
    EXPECT_EQ(list.indices().size(), 12u) << "icon and arrow";

    GameObject* popUp = GameObject::Create("PopUp");
    MenuManager::SetFullScreenUIState(popUp, true);
    list.Clear();
    ui::GUI::RunOnGUI(list);
    EXPECT_EQ(script->drawnCount(), 0);
    MenuManager::SetFullScreenUIState(popUp, false);

    go->SetActive(false);
    ui::GUI::RunOnGUI(list);
    go->SetActive(true);
    ui::GUI::RunOnGUI(list);
    EXPECT_EQ(script->trackedCount(), 0);
    EXPECT_EQ(script->drawnCount(), 0);
}

TEST_F(MarkersTest, NoMainCameraWarnsAndLeavesTheMarkerUnregistered) {
    cam->setEnabled(false);
    engine::LogCapture log;
    EXPECT_EQ(OffscreenMarkersCameraScript::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("OffscreenMarkersCameraScript: Couldn't find main camera.", engine::LogLevel::Warning));
}

// Only the first closed door in section order is marked, and the marker moves on when it opens.
TEST_F(MarkersTest, GuideMarksTheNextClosedDoorOnly) {
    OffscreenMarkersUIManager* m = BuildManager();
    auto* guide = GameObject::Create("Guide")->AddComponent<GuideMarkersController>();
    std::vector<std::shared_ptr<SectionModel>> models;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create("Door" + std::to_string(i));
        go->transform()->setPosition({0, 0, 60.0f * (i + 1)});
        auto* door = go->AddComponent<SectionDoorController>();
        auto* tracer = go->AddComponent<OffscreenMarkerGOTracer>();
        guide->AddDoor(door, tracer);
        auto model = std::make_shared<SectionModel>();
        model->sectionID = i + 1;
        model->isUnlocked = i == 0;
        model->petUnlockTarget = 5 * (i + 1);
        door->InitSectionDoor(model);
        models.push_back(model);
    }
    Frames(1);
    ASSERT_EQ(m->trackedMarkers().size(), 1u);
    EXPECT_EQ(m->trackedMarkers()[0].target->gameObject()->name(), "Door1");
    models[1]->isUnlocked = true;
    Frames(1);
    ASSERT_EQ(m->trackedMarkers().size(), 1u);
    EXPECT_EQ(m->trackedMarkers()[0].target->gameObject()->name(), "Door2");
    models[2]->isUnlocked = true;
    Frames(1);
    EXPECT_TRUE(m->trackedMarkers().empty());
}

// Markers of targets in nearly the same direction: spread along the border until none covers
// another, each near where it alone would sit; markers far apart are left where they are.
TEST_F(MarkersTest, CanvasMarkersOfOneDirectionDoNotPileUp) {
    OffscreenMarkersUIManager* m = BuildManager();
    Target({200, 0, 10}, "A");
    Frames(2);
    ASSERT_EQ(Shown(*m), 1);
    const Vector2 alone = m->trackedMarkers()[0].marker->mainRect()->anchoredPosition();
    Target({200, 2, 10}, "B");
    Target({200, -2, 10}, "C");
    Target({-200, 0, 10}, "Far");
    Frames(2);
    ASSERT_EQ(Shown(*m), 4);
    std::vector<Vector2> at;
    for (const auto& t : m->trackedMarkers()) at.push_back(t.marker->mainRect()->anchoredPosition());
    const float size = m->trackedMarkers()[0].marker->spreadSize();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_LE(Vector2::Distance(at[i], alone), 1.5f * size) << i;
        for (size_t j = i + 1; j < at.size(); ++j) EXPECT_GE(Vector2::Distance(at[i], at[j]), size - 0.5f) << i << "," << j;
    }
    // Still on the right-hand border, the one above higher up; the lone left one is untouched.
    EXPECT_NEAR(at[0].x, at[1].x, 0.5f);
    EXPECT_GT(at[1].y, at[2].y);
    EXPECT_LT(at[3].x, 0.0f);
    EXPECT_NEAR(at[3].y, 0.0f, 0.5f);
}

TEST_F(MarkersTest, DrawnMarkersOfOneDirectionDoNotPileUp) {
    auto tex = ui::Sprites::StandaloneTexture(ui::SpriteId::Star);
    for (float y : {0.0f, 1.0f, -1.0f}) {
        GameObject* go = GameObject::Create("Far");
        go->transform()->setPosition({500, y, 10});
        auto* om = go->AddComponent<OffscreenMarker>();
        om->iconTex = tex;
        om->arrowTex = tex;
    }
    Frames(2);
    OffscreenMarkersCameraScript* script = OffscreenMarkersCameraScript::Instance();
    ASSERT_NE(script, nullptr);
    engine::DrawList2D list;
    ui::GUI::RunOnGUI(list);
    const auto& drawn = script->drawnPlacements();
    ASSERT_EQ(drawn.size(), 3u);
    for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            const engine::Rect& a = drawn[i].icon;
            const engine::Rect& b = drawn[j].icon;
            EXPECT_FALSE(a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax()) << i << "," << j;
        }
    for (const auto& p : drawn) EXPECT_TRUE(p.hasArrow);
}

// The spread itself on a 1000 x 600 border: a pile on one side, a pile at a corner (spread round
// it), more markers than the border holds (spaced evenly), markers already apart (untouched).
TEST(MarkerSpreadTest, PushesApartOnlyWhatIsTooClose) {
    const Vector2 lo{0, 0}, hi{1000, 600};
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        float gap;
    };
    const Case cases[] = {
        {"pile on the right", {{1000, 300}, {1000, 301}, {1000, 299}}, 100},
        {"pile at a corner", {{1000, 600}, {999, 600}, {1000, 598}}, 100},
        {"too many", std::vector<Vector2>(10, Vector2{0, 300}), 500},
        {"already apart", {{100, 0}, {1000, 300}, {500, 600}}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vector2> p = c.points;
        MarkerSpread::Spread(p.data(), static_cast<int>(p.size()), lo, hi, c.gap);
        const float perimeter = 3200.0f;
        const float gap = std::min(c.gap, perimeter / static_cast<float>(p.size()));
        for (size_t i = 0; i < p.size(); ++i) {
            const float t = MarkerSpread::ToBorder(p[i], lo, hi);
            EXPECT_NEAR(Vector2::Distance(MarkerSpread::FromBorder(t, lo, hi), p[i]), 0.0f, 0.01f) << "on the border";
            for (size_t j = i + 1; j < p.size(); ++j) {
                float along = std::fabs(t - MarkerSpread::ToBorder(p[j], lo, hi));
                along = std::min(along, perimeter - along);
                EXPECT_GE(along, gap - 0.01f) << i << "," << j;
            }
        }
        if (std::string_view(c.name) == "already apart") {
            for (size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(Vector2::Distance(p[i], c.points[i]), 0.0f, 0.01f);
        }
        if (std::string_view(c.name) == "pile on the right") {
            EXPECT_NEAR(p[0].y, 300.0f, 1.0f) << "the middle one stays";
        }
    }
}
