/*
 * Checks which element receives a pointer press and what the widgets do with it. Tests queue input
 * with the Input::Simulate calls and then run Frame, which is when the widgets react; raycast
 * checks query EventSystem directly. Button handlers append to a shared click log, so a test can
 * prove that a click happened, or that a drag, mask, disabled state or covering element prevented
 * it. Positions are in pixels on a 1080x1920 screen, where canvas units match pixels.
 */
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {
class EventSystemTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = CreateCanvas("Canvas");
    }
    // The handler keeps the name pointer and copies the text only when a click arrives, so the
    // string must outlive the button; the tests pass literals. The image made by Box gives the
    // button an area to hit.
    Button* MakeButton(const char* name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 offset = {}) {
        Image* img = Box(name, parent, anchor, size, offset);
        Button* b = img->gameObject()->AddComponent<Button>();
        b->onClick.Add(this, [this, name] { clicks.push_back(name); });
        return b;
    }
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
};
// The middle of the 1080x1920 screen, where elements with anchor {0.5, 0.5} and no offset are
// centred.
const Vector2 kCentre{540, 960};
}  // namespace

TEST_F(EventSystemTest, TopmostRaycastTargetWins) {
    Transform* root = canvas->transform();
    Image* a = Box("A", root, {0.5f, 0.5f}, {400, 400});
    Image* b = Box("B", root, {0.5f, 0.5f}, {400, 400});
    Image* child = Box("AChild", a->transform(), {0.5f, 0.5f}, {100, 100});
    // B is the later sibling, so it covers A together with A's child.
    EXPECT_EQ(EventSystem::RaycastTopmost(kCentre), b->gameObject());

    b->setRaycastTarget(false);  // decoration only
    EXPECT_EQ(EventSystem::RaycastTopmost(kCentre), child->gameObject());
    // 150 pixels to the right is past the child's half width of 50 but within A's 200.
    EXPECT_EQ(EventSystem::RaycastTopmost(kCentre + Vector2{150, 0}), a->gameObject());

    child->gameObject()->SetActive(false);
    EXPECT_EQ(EventSystem::RaycastTopmost(kCentre), a->gameObject());
    // With B not a target and the child inactive, A was the last candidate, so its group leaves
    // nothing to hit.
    a->gameObject()->AddComponent<CanvasGroup>()->setBlocksRaycasts(false);
    EXPECT_EQ(EventSystem::RaycastTopmost(kCentre), nullptr);

    // A canvas with a higher sorting order is on top, whatever the creation order.
    b->setRaycastTarget(true);
    Canvas* overlay = CreateCanvas("Overlay", 10);
    Image* top = Box("Top", overlay->transform(), {0.5f, 0.5f}, {50, 50});
    // At -1 the overlay drops behind the first canvas although it was created later, and B wins
    // again.
    overlay->setSortingOrder(-1);
    EXPECT_EQ(EventSystem::RaycastTopmost(kCentre), b->gameObject());
    overlay->setSortingOrder(10);
    EXPECT_EQ(EventSystem::RaycastTopmost(kCentre), top->gameObject());
    // Outside everything.
    EXPECT_EQ(EventSystem::RaycastTopmost({5, 5}), nullptr);
}

TEST_F(EventSystemTest, MasksClipHitTests) {
    GameObject* view = CreateUIObject("View", canvas->transform());
    RectOf(view)->Place({0.5f, 0.5f}, {200, 200});
    view->AddComponent<RectMask2D>();
    // The item spans x 240 to 840 but the view only 440 to 640, so the probe at x 740 is on the
    // item and clipped. The view has no image, so it is not hit in the item's place.
    Image* inside = Box("Item", view->transform(), {0.5f, 0.5f}, {600, 100});
    EXPECT_EQ(EventSystem::RaycastTopmost(kCentre), inside->gameObject());
    EXPECT_EQ(EventSystem::RaycastTopmost(kCentre + Vector2{200, 0}), nullptr);  // on the item, outside the view
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhenReleasedOverItAndInteractable) {
    int global = 0;
    // The handler is static and refers to a local counter, so it has to be removed before this
    // test returns.
    Button::SetGlobalClickHandler([&] { ++global; });
    Button* ok = MakeButton("Ok", canvas->transform(), {0.5f, 0.5f}, {300, 120});
    TapAt(kCentre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
    EXPECT_EQ(global, 1);

    // Press, slide off, release elsewhere: no click.
    Input::SimulatePointer(true, kCentre);
    Frame();
    EXPECT_TRUE(ok->isPressed());
    // The button covers x 390 to 690 and y 900 to 1020, so (100, 100) is well off it.
    Input::SimulatePointerMove({100, 100});
    Frame();
    Input::SimulatePointer(false, {100, 100});
    Frame();
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(ok->isPressed());

    ok->setInteractable(false);
    TapAt(kCentre);
    EXPECT_EQ(clicks.size(), 1u);
    // A press and release between two frames still clicks.
    ok->setInteractable(true);
    Input::SimulatePointer(true, kCentre);
    Input::SimulatePointer(false, kCentre);
    Frame();
    // Press and release are delivered on separate frames even when both were queued together, so
    // the click needs this second frame.
    Frame();
    EXPECT_EQ(clicks.size(), 2u);
    Button::SetGlobalClickHandler(nullptr);
}

TEST_F(EventSystemTest, PressOnInterfaceNeverReachesTheJoystick) {
    GameObject* area = CreateUIObject("JoystickArea", canvas->transform());
    // The area fills the canvas and is the first sibling, so elements added later lie above it and
    // get the first chance at a press.
    RectOf(area)->Stretch();
    auto* stick = area->AddComponent<FloatingJoystick>();
    MakeButton("Shop", canvas->transform(), {0.5f, 0.5f}, {300, 120});
    // A label over the world does not block the stick.
    GameObject* label = CreateUIObject("Label", canvas->transform());
    RectOf(label)->Place({0.5f, 0.2f}, {600, 100});
    label->AddComponent<Text>()->setText("Money");

    Input::SimulatePointer(true, kCentre);
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    // The pointer leaves the button, which ends 150 pixels from its centre, yet the stick must
    // stay idle: the press decides the owner, not where the pointer goes later.
    Input::SimulatePointerMove(kCentre + Vector2{400, 0});
    Frame();
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->Direction(), Vector2{});
    Input::SimulatePointer(false, kCentre + Vector2{400, 0});
    Frame();

    // Anchor y 0.2 puts the label's pivot at 384, and its box runs from y 364 to 464, so this
    // press is on the label.
    Vector2 labelPoint{540, 1920 * 0.2f};
    Input::SimulatePointer(true, labelPoint);
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    EXPECT_TRUE(stick->isHeld());
    Input::SimulatePointerMove(labelPoint + Vector2{0, 400});
    Frame();
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-4f);
    Input::SimulatePointer(false, labelPoint);
    Frame();
    EXPECT_EQ(stick->Direction(), Vector2{});
    // The Shop press was released at x 940, beyond the button's right edge at 690, so it must not
    // have clicked.
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, TapFindsTheVisibleInteractableElement) {
    // An inactive element with the same name, created first, makes sure the search does not stop
    // at the first match.
    Button* hiddenCopy = MakeButton("Buy", canvas->transform(), {0.5f, 0.5f}, {200, 100}, {0, 300});
    hiddenCopy->gameObject()->SetActive(false);
    Button* buy = MakeButton("Buy", canvas->transform(), {0.5f, 0.5f}, {200, 100});
    std::string why;
    EXPECT_EQ(EventSystem::FindClickable("Buy"), buy->gameObject());
    ASSERT_TRUE(EventSystem::Tap("Buy", why)) << why;
    EXPECT_EQ(clicks, (std::vector<std::string>{"Buy"}));

    auto* group = buy->gameObject()->AddComponent<CanvasGroup>();
    struct Case {
        const char* name;
        std::function<void(bool)> arrange;  // true: break it, false: put it back
        const char* reason;
    };
    // Each arrange call is undone before the next case, so only one obstacle exists at a time and
    // the reason is unambiguous. The off-screen case moves the button's centre to x 540 + 3000 =
    // 3540.
    const Case cases[] = {
        {"Missing", [](bool) {}, "no visible interface element named 'Missing'"},
        {"Buy", [&](bool on) { buy->setInteractable(!on); }, "'Buy' is not interactable"},
        {"Buy", [&](bool on) { group->setInteractable(!on); }, "'Buy' is not interactable"},
        {"Buy", [&](bool on) { group->setAlpha(on ? 0.0f : 1.0f); }, "'Buy' is faded out"},
        {"Buy", [&](bool on) { RectOf(buy)->setAnchoredPosition({on ? 3000.0f : 0.0f, 0}); }, "'Buy' is off screen"},
        {"Buy", [&](bool on) { buy->gameObject()->SetActive(!on); }, "'Buy' is not active"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        c.arrange(true);
        // Two neighbouring cases expect the same text, so a reason left over from the previous one
        // could otherwise pass.
        why.clear();
        EXPECT_FALSE(EventSystem::Tap(c.name, why));
        EXPECT_EQ(why, c.reason);
        c.arrange(false);
        EXPECT_EQ(EventSystem::FindClickable("Buy"), buy->gameObject());
    }
    // Still the single click from the successful tap: the refused ones must not reach the handler.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, DraggingAListCancelsThePressOnItsButton) {
    GameObject* view = CreateUIObject("List", canvas->transform());
    RectOf(view)->Place({0.5f, 0.5f}, {600, 400});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = CreateUIObject("Content", view->transform());
    RectOf(content)->Place({0.5f, 1}, {600, 1200});
    scroll->setContent(RectOf(content));
    MakeButton("Cell", content->transform(), {0.5f, 1}, {500, 150}, {0, -20});

    // The view's top is at 960 + 200 = 1160. The cell starts 20 below it and is 150 high, so its
    // centre is (540, 1065).
    Vector2 cell = RectOf(canvas->gameObject()->transform()->Find("List/Content/Cell")->gameObject())->screenRect().center();
    Input::SimulatePointer(true, cell);
    Frame();
    // Moves 200 pixels up in five frames of 40, so the list sees a continuing drag and not one
    // jump.
    for (int i = 1; i <= 5; ++i) {
        Input::SimulatePointerMove(cell + Vector2{0, 40.0f * i});
        Frame();
    }
    Input::SimulatePointer(false, cell + Vector2{0, 200});
    Frame();
    EXPECT_TRUE(clicks.empty());
    // The content is 1200 high in a 400-high view, so a 200-pixel drag stays within the 800 units
    // of travel. The bound of 150 avoids relying on the exact distance.
    EXPECT_GT(RectOf(content)->anchoredPosition().y, 150.0f);
    // Wheel steps over the list move it back up; the content never leaves the view's top.
    Input::SimulatePointerMove(kCentre);
    Input::SimulateScroll(100);
    Frame();
    EXPECT_NEAR(RectOf(content)->anchoredPosition().y, 0.0f, 0.01f);
    // An offset of 0 lines up the content's top with the view's top, which is 1 on the normalized
    // scale.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(EventSystemTest, SliderAndToggleFollowThePointer) {
    GameObject* track = CreateUIObject("Volume", canvas->transform());
    RectOf(track)->Place({0.5f, 0.5f}, {400, 40});
    track->AddComponent<Image>();
    auto* slider = track->AddComponent<Slider>();
    GameObject* fill = CreateUIObject("Fill", track->transform());
    RectOf(fill)->Stretch();
    // Leaves the track, which carries the slider, as the element that is hit.
    fill->AddComponent<Image>()->setRaycastTarget(false);
    slider->setFillRect(RectOf(fill));
    std::vector<float> values;
    slider->onValueChanged.Add(this, [&](float v) { values.push_back(v); });
    // The track spans x 340 to 740, so x 640 is 300 / 400 = 0.75 along it, and the fill becomes
    // 300 wide. Press and release at one point must report a single change.
    TapAt({540 + 100, 960});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    EXPECT_NEAR(RectOf(fill)->screenRect().width, 300.0f, 0.01f);
    EXPECT_EQ(values.size(), 1u);

    Image* sw = Box("Vibration", canvas->transform(), {0.5f, 0.25f}, {160, 80});
    auto* toggle = sw->gameObject()->AddComponent<Toggle>();
    std::vector<bool> states;
    toggle->onValueChanged.Add(this, [&](bool on) { states.push_back(on); });
    std::string why;
    ASSERT_TRUE(EventSystem::Tap("Vibration", why)) << why;
    ASSERT_TRUE(EventSystem::Tap("Vibration", why)) << why;
    // The toggle starts off, so two taps report on and then off.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}
