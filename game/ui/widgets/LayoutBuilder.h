// LayoutBuilder: makes the scene objects of a layout (LayoutReader) through the widget kinds
// table, and lets a screen's controllers find the elements they bind to by name. An element a
// controller needs but the layout lacks is a content error naming the file and the element.
//
//   BuiltLayout hud = LayoutBuilder::Build(file, canvas->transform());
//   Text* money = hud.Require<Text>("MoneyLabel", "the money label");
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/widgets/LayoutReader.h"

namespace game {

class BuiltLayout {
public:
    BuiltLayout() = default;
    BuiltLayout(engine::GameObject* root, const ContentReader* file) : root_(root), file_(file) {}

    engine::GameObject* root() const { return root_; }
    // "Name" is the first element of that name at any depth (depth first, in sibling order, the root
    // included); "Name/B/C" goes on from there through children named B, then C. Null when none.
    engine::GameObject* Find(std::string_view path) const;
    // As Find, and a missing element is reported against the layout's file; `user` says who needs it.
    engine::GameObject* Require(std::string_view path, std::string_view user) const;
    template <class T>
    T* Require(std::string_view path, std::string_view user) const {
        engine::GameObject* go = Require(path, user);
        if (!go) return nullptr;
        T* c = go->GetComponent<T>();
        if (!c) ReportWrongKind(path, user);
        return c;
    }

    // Adds `action` to the click of the button at `path` (owned by `owner`); a missing button is
    // reported like any missing element.
    template <class F>
    void OnClick(std::string_view path, const engine::Component* owner, F action) const {
        if (auto* b = Require<engine::ui::Button>(path, "its action")) b->onClick.Add(owner, std::move(action));
    }

private:
    void ReportWrongKind(std::string_view path, std::string_view user) const;

    engine::GameObject* root_ = nullptr;
    const ContentReader* file_ = nullptr;
};

class LayoutBuilder {
public:
    // Builds the file's root under `parent` (nothing when the file has no usable root). `file` must
    // outlive the result's Require calls. With `wakeLater` the root is switched off before its
    // components exist, so a controller added to it wakes up only when the caller switches it on.
    static BuiltLayout Build(const LayoutFile& file, engine::Transform* parent, bool wakeLater = false);
    // Builds one of the file's parts under `parent`; a missing part is reported.
    static BuiltLayout BuildPart(const LayoutFile& file, std::string_view part, engine::Transform* parent);
    // Builds one element and its children; inactive elements are switched off once built.
    static engine::GameObject* BuildNode(const LayoutNode& node, engine::Transform* parent, bool wakeLater = false);
};

}  // namespace game
