// WidgetKinds: the table of interface widget kinds a layout may use (`Panel`, `Image`, `Label`,
// `Button`, `Card`, `Switch`, `Slider`, `Joystick`, `Grid`, `Scroll`): for each, the properties it
// accepts (checked by the layout reader) and the step that gives a freshly made element its
// components and inner parts (run by the layout builder). The full list is in content/ui/README.md.
//
// Adding a kind: one row in the table in WidgetKinds.cpp with its properties and build step.
#pragma once
#include <span>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/ui/widgets/LayoutNode.h"

namespace game {

struct PropDef {
    const char* key;
    PropType type;
    // For PropType::Node: the kind of the nested element and its name when the layout gives none,
    // and the fixed inner part the builder puts it in (null: the element itself).
    const char* nestedKind = nullptr;
    const char* nestedName = nullptr;
    const char* nestedParent = nullptr;
};

struct WidgetKind {
    const char* name;
    std::span<const PropDef> props;
    // Adds the kind's components (and fixed inner parts) to `go`, whose rectangle is already placed.
    void (*build)(const LayoutNode& node, engine::GameObject* go);
    // Runs once the element's children exist (kinds that place or adopt their children); may be null.
    void (*arrange)(const LayoutNode& node, engine::GameObject* go) = nullptr;
    // What the built element is (UiPart bits), for the start's check of what code binds to.
    uint8_t parts = 0;
};

class WidgetKinds {
public:
    static const WidgetKind* Find(std::string_view name);
    static std::span<const WidgetKind> All();
    // Keys every element accepts, whatever its kind.
    static std::span<const char* const> CommonKeys();
    // What the element `node` becomes when built (UiPart bits): its kind's parts, and a picture for
    // a Panel that has a sprite or a colour.
    static uint8_t PartsOf(const LayoutNode& node);
};

}  // namespace game
