// Interface layouts as data: broken layouts are reported with their file and full key path (all
// problems of a file at once) and still build what is sound; elements are found by name; the
// shipped layouts read without a single problem.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameContent.h"
#include "engine/ui/PanelTransition.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/BackdropTap.h"
#include "game/ui/widgets/LayoutBuilder.h"
#include "game/ui/widgets/LayoutReader.h"
#include "tests/game/core/CoreTestSupport.h"

using namespace engine;
using namespace engine::ui;
using game::BuiltLayout;
using game::ContentReader;
using game::LayoutBuilder;
using game::LayoutFile;
using game::LayoutReader;
using game::LayoutStyles;
using nlohmann::json;

namespace {

class LayoutTest : public game::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Application::SetContentPath(SHARDPAWS_CONTENT_DIR);
        styles = LayoutStyles::Read(ContentReader("ui/styles", json::parse(R"({
            "colours": {"night": "#1c1535", "dim": [0.1, 0.1, 0.2, 0.5]},
            "styles": {"dark": {"kind": "Image", "colour": "night", "sprite": "Pill"}}
        })")));
    }
    LayoutFile Read(const char* text) { return LayoutReader::Read(ContentReader("ui/test", json::parse(text)), styles); }
    // The error lines of the log, without the file's own name in front.
    static std::vector<std::string> Errors(const LogCapture& cap) {
        std::vector<std::string> out;
        for (const LogEntry& e : cap.entries())
            if (e.level == LogLevel::Error) out.push_back(e.message);
        return out;
    }

    LayoutStyles styles;
};

// One broken value per case: the message names the file, the full key path and the problem.
TEST_F(LayoutTest, EachProblemIsReportedWithItsKeyPath) {
    struct Case {
        const char* element;  // the one child of a Panel root
        const char* message;
    };
    const Case cases[] = {
        {R"({"name": "A", "kind": "Lable"})", "root.children[0].kind: unknown kind \"Lable\""},
        {R"({"kind": "Label"})", "root.children[0].name: missing"},
        {R"({"name": "", "kind": "Label"})", "root.children[0].name: expected a non-empty name"},
        {R"({"name": "A", "kind": "Label", "fontSise": 40})", "root.children[0].fontSise: unknown key for kind Label"},
        {R"({"name": "A", "kind": "Label", "fontSize": "big"})", "root.children[0].fontSize: expected a number"},
        {R"({"name": "A", "kind": "Label", "fontSize": 0})", "root.children[0].fontSize: must be above 0"},
        {R"({"name": "A", "kind": "Label", "colour": "teal"})", "root.children[0].colour: unknown colour \"teal\""},
        {R"({"name": "A", "kind": "Label", "colour": "#12345"})", "root.children[0].colour: expected a colour"},
        {R"({"name": "A", "kind": "Label", "colour": {"colour": "night", "alpha": 2}})", "root.children[0].colour: alpha must be 0..1"},
        {R"({"name": "A", "kind": "Image", "sprite": "Donut"})", "root.children[0].sprite: unknown sprite \"Donut\""},
        {R"({"name": "A", "kind": "Label", "align": "Middle"})", "root.children[0].align: expected an alignment"},
        {R"({"name": "A", "kind": "Label", "size": [1, 2, 3]})", "root.children[0].size: expected [x, y]"},
        {R"({"name": "A", "kind": "Label", "stretch": [0, 0, 0]})", "root.children[0].stretch: expected insets"},
        {R"({"name": "A", "kind": "Label", "bestFit": [40, 20]})", "root.children[0].bestFit: expected [smallest, largest]"},
        {R"({"name": "A", "kind": "Label", "style": "light"})", "root.children[0].style: unknown style \"light\""},
        {R"({"name": "A", "kind": "Label", "active": 1})", "root.children[0].active: expected true or false"},
        {R"({"name": "A", "kind": "Button", "label": {"text": "Go", "kind": "Image"}})", "root.children[0].label.kind: must be Label"},
        {R"({"name": "A", "kind": "Button", "label": {"txt": "Go"}})", "root.children[0].label.txt: unknown key for kind Label"},
        {R"({"name": "A", "kind": "Panel", "children": {"name": "B"}})", "root.children[0].children: expected a list"},
        {R"("A")", "root.children[0]: expected an element"},
        {R"({"name": "A", "kind": "Grid", "columns": -2})", "root.children[0].columns: must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        LogCapture cap;
        const std::string text = std::string(R"({"root": {"name": "Root", "kind": "Panel", "children": [)") + c.element + "]}}";
        LayoutFile file = Read(text.c_str());
        const std::vector<std::string> errors = Errors(cap);
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0] + " | " + errors.back());
        EXPECT_EQ(errors[0].rfind("content/ui/test.json: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        ASSERT_TRUE(file.root.has_value());  // the root itself is sound and builds
    }
}

// Every problem of a file is reported in one read, and the sound elements around a broken one build.
TEST_F(LayoutTest, AllProblemsAtOnceAndTheRestStillBuilds) {
    LogCapture cap;
    LayoutFile file = Read(R"({
        "root": {"name": "Root", "kind": "Panel", "stretch": [0, 0, 0, 0], "children": [
            {"name": "Broken", "kind": "Widget", "children": [{"name": "Inside", "kind": "Label"}]},
            {"name": "Money", "kind": "Label", "text": "12", "fontSize": "x", "colour": "night"},
            {"name": "Pill", "style": "dark", "size": [300, 80], "extra": true}
        ]},
        "rooot": {}
    })");
    const std::vector<std::string> errors = Errors(cap);
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_TRUE(cap.Contains("content/ui/test.json: rooot: unknown key", LogLevel::Error));
    EXPECT_TRUE(cap.Contains("root.children[0].kind: unknown kind \"Widget\"", LogLevel::Error));
    EXPECT_TRUE(cap.Contains("root.children[1].fontSize: expected a number", LogLevel::Error));
    EXPECT_TRUE(cap.Contains("root.children[2].extra: unknown key for kind Image", LogLevel::Error));

    Canvas* canvas = CreateCanvas("Interface");
    BuiltLayout built = LayoutBuilder::Build(file, canvas->transform());
    ASSERT_NE(built.root(), nullptr);
    EXPECT_EQ(built.Find("Broken"), nullptr);  // left out, with its children
    EXPECT_EQ(built.Find("Inside"), nullptr);
    Text* money = built.Require<Text>("Money", "a test");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->text(), "12");
    EXPECT_FLOAT_EQ(money->fontSize(), 48.0f);  // the bad size fell back to the default
    EXPECT_EQ(money->color(), Color::Hex(0x1c1535));
    // The style gave the pill its kind, sprite and colour; the element its size.
    Image* pill = built.Require<Image>("Pill", "a test");
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->sprite()->name, "Pill");
    EXPECT_EQ(RectOf(pill)->size(), Vector2(300, 80));
}

TEST_F(LayoutTest, RequireReportsMissingElementsAndWrongKindsByName) {
    LayoutFile file = Read(R"({"root": {"name": "Root", "kind": "Panel", "children": [
        {"name": "Card", "kind": "Card", "title": "Hello", "children": [
            {"name": "OkButton", "kind": "Button", "size": [300, 170], "label": "OK"}]}]}})");
    Canvas* canvas = CreateCanvas("Interface");
    BuiltLayout built = LayoutBuilder::Build(file, canvas->transform());
    LogCapture cap;
    // A name at any depth, then a path below it.
    ASSERT_NE(built.Find("OkButton"), nullptr);
    EXPECT_EQ(built.Require<Text>("Card/Header/Title", "the title")->text(), "Hello");
    EXPECT_EQ(built.Require<Text>("OkButton/Label", "the label")->text(), "OK");
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);

    EXPECT_EQ(built.Require("CloseButton", "closing"), nullptr);
    EXPECT_TRUE(cap.Contains("content/ui/test.json: CloseButton: no element of that name (needed for closing)", LogLevel::Error));
    EXPECT_EQ(built.Require<engine::ui::Button>("Card/Header/Title", "a press"), nullptr);
    EXPECT_TRUE(cap.Contains("Card/Header/Title: is not the kind of element a press needs", LogLevel::Error));
}

// A file that nests without end or lists too many elements is cut off, reported once.
TEST_F(LayoutTest, DepthAndElementCountAreBounded) {
    std::string deep = R"({"name": "Leaf", "kind": "Panel"})";
    for (int i = 0; i < 40; ++i) deep = R"({"name": "N", "kind": "Panel", "children": [)" + deep + "]}";
    LogCapture cap;
    LayoutFile file = Read((R"({"root": )" + deep + "}").c_str());
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
    EXPECT_TRUE(cap.Contains("nested deeper than 24 levels", LogLevel::Error));

    cap.Clear();
    json many = {{"root", {{"name", "Root"}, {"kind", "Panel"}, {"children", json::array()}}}};
    for (int i = 0; i < 3000; ++i) many["root"]["children"].push_back({{"name", "E"}, {"kind", "Panel"}});
    file = LayoutReader::Read(ContentReader("ui/test", many), styles);
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
    EXPECT_TRUE(cap.Contains("more than 2000 elements", LogLevel::Error));
    ASSERT_TRUE(file.root.has_value());
    EXPECT_EQ(file.root->children.size(), 1999u);
}

TEST_F(LayoutTest, GridPlacesItsChildrenInRowsFromTheTopLeft) {
    LayoutFile file = Read(R"({"root": {"name": "Cells", "kind": "Grid", "anchor": [0, 1], "size": [700, 700],
        "columns": 3, "cellSize": [200, 150], "spacing": [20, 10], "children": [
        {"name": "A", "kind": "Panel"}, {"name": "B", "kind": "Panel"}, {"name": "C", "kind": "Panel"},
        {"name": "D", "kind": "Panel"}]}})");
    Canvas* canvas = CreateCanvas("Interface");
    BuiltLayout built = LayoutBuilder::Build(file, canvas->transform());
    const std::pair<const char*, Vector2> expected[] = {{"A", {0, 0}}, {"B", {220, 0}}, {"C", {440, 0}}, {"D", {0, -160}}};
    for (const auto& [name, at] : expected) {
        SCOPED_TRACE(name);
        RectTransform* rt = RectOf(built.Find(name));
        EXPECT_EQ(rt->anchoredPosition(), at);
        EXPECT_EQ(rt->size(), Vector2(200, 150));
    }
}

// The layouts the game ships read without a single problem, and the names the code binds to exist.
TEST_F(LayoutTest, ShippedLayoutsAreClean) {
    LogCapture cap;
    const LayoutStyles shipped = LayoutStyles::Load();
    for (const char* screen : {"hud", "menu", "gameover", "finished", "popup", "settings"}) {
        SCOPED_TRACE(screen);
        LayoutFile file = LayoutReader::Read(screen, shipped);
        EXPECT_TRUE(file.root.has_value());
    }
    EXPECT_EQ(cap.Count(LogLevel::Error) + cap.Count(LogLevel::Warning), 0) << (cap.entries().empty() ? "" : cap.entries()[0].message);
}

// The layouts are part of the content checked at start: their problems are in the run's list (which
// stops the game), a missing screen file included.
TEST(LayoutContentCheck, LayoutProblemsAreListedWithTheRestOfTheContent) {
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/shardpaws-layouts-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path dir = tmpl;
    for (const auto& entry : fs::directory_iterator(SHARDPAWS_CONTENT_DIR))
        fs::copy(entry.path(), dir / entry.path().filename(), fs::copy_options::recursive);
    auto edit = [&](const char* file, auto change) {
        std::ifstream in(dir / file);
        json doc = json::parse(in);
        change(doc);
        std::ofstream(dir / file) << doc.dump(2);
    };
    edit("ui/hud.json", [](json& d) { d["root"]["children"][1]["kind"] = "Imgae"; });
    edit("ui/settings.json", [](json& d) {
        d["rooot"] = json::object();
        d["params"]["rows"][0]["setting"] = "Sfx";
        d["params"]["rows"][1]["colour"] = "blue";
    });
    edit("ui/styles.json", [](json& d) { d["colours"]["night"] = "#1c15"; });
    fs::remove(dir / "ui/popup.json");

    const std::vector<std::string> lines = game::GameContent::Load(dir.string()).lines();
    fs::remove_all(dir);
    auto has = [&](const std::string& start) {
        for (const std::string& l : lines)
            if (l.rfind(start, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(has("content/ui/hud.json: root.children[1].kind: unknown kind \"Imgae\""));
    EXPECT_TRUE(has("content/ui/settings.json: rooot: "));
    EXPECT_TRUE(has("content/ui/settings.json: params.rows[0].setting: unknown setting \"Sfx\""));
    EXPECT_TRUE(has("content/ui/settings.json: params.rows[1].colour: "));
    EXPECT_TRUE(has("content/ui/styles.json: colours.night: "));
    EXPECT_TRUE(has("content/ui/popup.json: "));
    // The palette entry is gone, so the elements that use it are reported too; nothing else is.
    for (const std::string& l : lines) EXPECT_EQ(l.rfind("content/ui/", 0), 0u) << l;
}

}  // namespace

// Every pop-up of the game eases in and out and closes from its backdrop in the same way, and the
// backdrop presses a button that only closes (or, for the welcome-back, the one outcome it has):
// a pop-up whose button is a choice gets no backdrop close from its layout.
TEST_F(LayoutTest, PopUpsShareTheirTransitionAndBackdropClose) {
    const LayoutStyles shipped = LayoutStyles::Load();
    Canvas* canvas = CreateCanvas("Canvas");
    const struct {
        const char* file;
        const char* panel;
        const char* closes;
    } popUps[] = {
        {"popup", "PopUpPanel", "PopUpButton"},
        {"eggshop", "PurchaseEggPanel", "EggCloseButton"},
        {"upgrade", "UpgradePanel", "UpgradeCloseButton"},
        {"slotshop", "PurchaseSlotPanel", "SlotCloseButton"},
        {"settings", "SettingsPanel", "SettingsCloseButton"},
        {"welcomeback", "WelcomeBackPanel", "OfflineCollectButton"},
        {"collection", "CollectionBook", "CollectionCloseButton"},
    };
    for (const auto& p : popUps) {
        SCOPED_TRACE(p.file);
        LogCapture cap;
        const LayoutFile file = LayoutReader::Read(p.file, shipped);
        const BuiltLayout built = LayoutBuilder::Build(file, canvas->transform());
        EXPECT_EQ(cap.Count(LogLevel::Error), 0) << (cap.entries().empty() ? "" : cap.entries()[0].message);
        GameObject* panel = built.Find(p.panel);
        ASSERT_NE(panel, nullptr);
        auto* transition = panel->GetComponent<PanelTransition>();
        ASSERT_NE(transition, nullptr);
        ASSERT_NE(transition->scaleTarget(), nullptr);
        EXPECT_EQ(transition->scaleTarget()->gameObject()->name(), "Card");
        GameObject* backdrop = panel->transform()->Find("Backdrop") ? panel->transform()->Find("Backdrop")->gameObject() : nullptr;
        ASSERT_NE(backdrop, nullptr);
        auto* tap = backdrop->GetComponent<game::BackdropTap>();
        ASSERT_NE(tap, nullptr);
        ASSERT_TRUE(tap->Resolve());
        EXPECT_EQ(tap->target()->gameObject()->name(), p.closes);
    }
}
