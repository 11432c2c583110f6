// LayoutNode: one element of an interface layout as read from content/ui/*.json — its name, widget
// kind, placement and the kind's own properties, already checked and resolved (colours, sprites).
// The builder turns a tree of these into scene objects; nothing here touches the scene.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace game {

struct LayoutNode;

enum class PropType { Number, Bool, String, Colour, Sprite, Vec2, Vec4, Align, Node };

// What a built element is to the code that binds to it (bit flags; a kind may be several).
enum class UiPart : uint8_t { Any = 0, Text = 1, Image = 2, Button = 4, Joystick = 8, Slider = 16, Scroll = 32 };

// One resolved property value; only the field of its type is meaningful.
struct PropValue {
    PropType type = PropType::Number;
    float number = 0.0f;
    bool flag = false;
    std::string text;
    engine::Color colour;
    engine::ui::SpritePtr sprite;
    engine::Vector4 vec;  // Vec2 uses x, y
    engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter;
    std::shared_ptr<LayoutNode> node;  // a nested element a kind builds itself (a button's label)
};

// Where an element sits in its parent, in canvas units. Unset fields keep the engine's defaults.
struct LayoutRect {
    std::optional<engine::Vector2> anchor;  // one anchor point, also the pivot unless `pivot` is set
    std::optional<engine::Vector2> anchorMin, anchorMax;
    std::optional<engine::Vector2> pivot;
    std::optional<engine::Vector2> size;    // the size delta: the size on a pinned axis
    std::optional<engine::Vector2> offset;  // the anchored position
    std::optional<engine::Vector4> stretch; // insets left, bottom, right, top over the whole parent
};

// How an element looks while it opens and closes (engine::ui::PanelTransition); `target` names the
// descendant that pops (empty: the element itself).
struct LayoutTransition {
    float fromScale = 0.86f;
    float in = 0.22f, out = 0.14f;  // seconds
    bool fade = true;
    std::string target;
};

struct LayoutNode {
    std::string name;
    std::string kind;
    std::string path;  // key path in its file, for messages ("root.children[2]")
    bool active = true;
    bool safeArea = false;  // kept inside the screen's safe area (a stretched element)
    std::optional<LayoutTransition> transition;
    LayoutRect rect;
    std::vector<std::pair<std::string, PropValue>> props;
    std::vector<LayoutNode> children;

    const PropValue* Find(std::string_view key) const {
        for (const auto& [k, v] : props)
            if (k == key) return &v;
        return nullptr;
    }
    float Number(std::string_view key, float def) const {
        const PropValue* v = Find(key);
        return v ? v->number : def;
    }
    bool Flag(std::string_view key, bool def) const {
        const PropValue* v = Find(key);
        return v ? v->flag : def;
    }
    std::string_view Text(std::string_view key, std::string_view def) const {
        const PropValue* v = Find(key);
        return v ? std::string_view(v->text) : def;
    }
    engine::Color Colour(std::string_view key, engine::Color def) const {
        const PropValue* v = Find(key);
        return v ? v->colour : def;
    }
    engine::Vector2 Vec2(std::string_view key, engine::Vector2 def) const {
        const PropValue* v = Find(key);
        return v ? engine::Vector2{v->vec.x, v->vec.y} : def;
    }
    engine::Vector4 Vec4(std::string_view key, engine::Vector4 def) const {
        const PropValue* v = Find(key);
        return v ? v->vec : def;
    }
};

}  // namespace game
