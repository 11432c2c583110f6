// LayoutReader: reads interface layouts from content/ui/ — the shared palette and styles
// (content/ui/styles.json) and one screen per file — into checked LayoutNode trees. Every problem
// is reported as a content error with its file and full key path (an unknown kind or key, a value
// of the wrong type or out of range, a missing name); a bad element is left out, a bad value falls
// back to the kind's default, and reading carries on. The format is described in content/ui/README.md.
//
//   LayoutStyles styles = LayoutStyles::Load();
//   LayoutFile hud = LayoutReader::Read("hud", styles);   // content/ui/hud.json
#pragma once
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/content/ContentReader.h"
#include "game/ui/widgets/LayoutNode.h"

namespace game {

class ContentNode;

// The palette (named colours) and named property sets that every screen's elements may use.
struct LayoutStyles {
    std::map<std::string, engine::Color, std::less<>> colours;
    std::map<std::string, nlohmann::json, std::less<>> styles;

    // content/ui/styles.json; problems are reported and the rest still serves.
    static LayoutStyles Load();
    static LayoutStyles Read(const ContentReader& file);
    // The same from the run's content check at start (problems go to the run's list).
    static LayoutStyles Read(const ContentNode& file);
};

// One screen: the element tree under "root", named extra trees under "parts" that the screen's
// builder places elsewhere (the settings gear on the HUD), and "params", values the screen's
// controller reads itself through `file`.
struct LayoutFile {
    ContentReader file;
    std::optional<LayoutNode> root;
    std::map<std::string, LayoutNode, std::less<>> parts;

    explicit LayoutFile(ContentReader f) : file(std::move(f)) {}
    const LayoutNode* Part(std::string_view name) const;
};

// What a screen's code takes from its layout, so the start's content check finds a renamed or
// mistyped element, or a bad param, before the scene is built.
struct LayoutNeed {
    const char* path;  // as BuiltLayout::Find: "Name" at any depth, "Name/Child/Child" below it
    UiPart part;       // what the element must be (UiPart::Any: any element of that name)
    const char* user;  // who needs it, for the message ("the money label")
};
struct LayoutParam {
    const char* key;  // below "params", dot-separated ("petsInfo.title")
    PropType type;    // Number or String
    float min = -1.0e6f, max = 1.0e6f;  // Number: the accepted range
};
// With any params listed, these are all the screen's params: other keys under "params" are
// reported as unknown.
struct LayoutNeeds {
    std::span<const LayoutNeed> elements;
    std::span<const LayoutParam> params;
};

class LayoutReader {
public:
    // The interface picture of that name: the engine's stock sprites and the game's own (the eggs).
    // Paints the atlas holding it on first use; IsSprite only checks the name.
    static engine::ui::SpritePtr FindSprite(std::string_view name);
    static bool IsSprite(std::string_view name);

    // Caps that keep a damaged or hostile file from building without end.
    static constexpr int kMaxDepth = 24;
    static constexpr int kMaxElements = 2000;

    // content/ui/<screen>.json.
    static LayoutFile Read(std::string_view screen, const LayoutStyles& styles);
    static LayoutFile Read(ContentReader file, const LayoutStyles& styles);
    // Checks one screen file for the run's content check at start: every problem Read would log
    // goes to the run's problem list instead, and so does every element or param of `needs` that
    // the file lacks or has of the wrong kind or type; nothing is kept.
    static void Check(const ContentNode& file, const LayoutStyles& styles, const LayoutNeeds& needs = {});
};

}  // namespace game
