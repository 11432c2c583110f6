/*
 * Turns checked layout nodes into scene objects and finds elements in the result by name.
 * BuildNode makes one element through its widget kind, then recurses into the children; Build and
 * BuildPart run CheckNames once the tree stands, because a name may point at an element made
 * later. Problems go to the layout's ContentReader, which BuiltLayout keeps by pointer for the
 * controllers' own lookups.
 */
#include "game/ui/widgets/LayoutBuilder.h"

#include "engine/ui/PanelTransition.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "game/ui/widgets/BackdropTap.h"
#include "game/ui/widgets/WidgetKinds.h"

namespace game {

using namespace engine;
using namespace engine::ui;

namespace {

// Applies the first placement that fits: stretch, then a lone anchor, then field by field. With
// stretch set, anchors, size and offset are not looked at.
void Place(const LayoutRect& r, RectTransform* rt) {
    if (r.stretch) {
        if (r.pivot) rt->setPivot(*r.pivot);
        rt->Stretch(r.stretch->x, r.stretch->y, r.stretch->z, r.stretch->w);
        return;
    }
    // Without a pivot of its own the anchor serves as the pivot too. A missing size keeps the
    // present size delta, a missing offset becomes zero.
    if (r.anchor && !r.pivot) {
        rt->Place(*r.anchor, r.size.value_or(rt->sizeDelta()), r.offset.value_or(Vector2{}));
        return;
    }
    if (r.anchor) rt->setAnchors(*r.anchor, *r.anchor);
    // Runs after the single anchor, so each corner given here replaces that half and the other
    // stays: anchor (0.5, 0) with anchorMax (0.5, 1) spans (0.5, 0) to (0.5, 1).
    if (r.anchorMin || r.anchorMax) rt->setAnchors(r.anchorMin.value_or(rt->anchorMin()), r.anchorMax.value_or(rt->anchorMax()));
    if (r.pivot) rt->setPivot(*r.pivot);
    if (r.size) rt->setSizeDelta(*r.size);
    if (r.offset) rt->setAnchoredPosition(*r.offset);
}

GameObject* FindByName(Transform* t, std::string_view name) {
    if (t->gameObject()->name() == name) return t->gameObject();
    for (Transform* c : t->children())
        if (GameObject* found = FindByName(c, name)) return found;
    return nullptr;
}

}  // namespace

GameObject* LayoutBuilder::BuildNode(const LayoutNode& node, Transform* parent, bool wakeLater) {
    const WidgetKind* kind = WidgetKinds::Find(node.kind);
    // An unknown kind drops the element with all its children; the parent's loop ignores the null
    // and goes on with the siblings.
    if (!kind) return nullptr;
    GameObject* go = CreateUIObject(node.name, parent);
    if (wakeLater) go->SetActive(false);
    Place(node.rect, RectOf(go));
    kind->build(node, go);
    if (node.safeArea) {
        auto* fit = go->AddComponent<SafeAreaFitter>();
        if (node.rect.stretch) fit->setBaseInsets(node.rect.stretch->x, node.rect.stretch->y, node.rect.stretch->z, node.rect.stretch->w);
    }
    for (const LayoutNode& child : node.children) BuildNode(child, go->transform());
    // Arranging needs the children in place, so it cannot move into build, which runs before they
    // exist.
    if (kind->arrange) kind->arrange(node, go);
    if (node.transition) {
        auto* tr = go->AddComponent<PanelTransition>();
        tr->fromScale = node.transition->fromScale;
        tr->inDuration = node.transition->in;
        tr->outDuration = node.transition->out;
        tr->fade = node.transition->fade;
        // The target may be any descendant, so this waits until the children are built. A name
        // that finds nothing leaves the scale target unset, and CheckNames reports it.
        if (!node.transition->target.empty())
            if (GameObject* target = FindByName(go->transform(), node.transition->target)) tr->setScaleTarget(RectOf(target));
    }
    if (!node.active) go->SetActive(false);
    return go;
}

namespace {
// Transition targets and backdrop buttons are found by name once the whole tree stands; a name
// that finds nothing is a content problem.
void CheckNames(const LayoutNode& node, GameObject* go, const ContentReader& file) {
    if (node.transition && !node.transition->target.empty() && !FindByName(go->transform(), node.transition->target))
        file.Report(node.path + ".transition.target", "no element of that name inside this one");
    if (auto* tap = go->GetComponent<BackdropTap>(); tap && !tap->Resolve())
        file.Report(node.path + ".tapCloses", "no button of that name beside the backdrop");
    // The children built from the layout follow any inner parts the kind made, in layout order.
    const auto& kids = go->transform()->children();
    // Names may repeat, so each search starts after the last match. With objects [Label, A, A] and
    // layout children [A, A], the first A matches index 1 and the second index 2. A child that was
    // left out does not move k, so the ones after it are still found.
    size_t k = 0;
    for (const LayoutNode& child : node.children) {
        size_t at = k;
        while (at < kids.size() && kids[at]->gameObject()->name() != child.name) ++at;
        if (at == kids.size()) continue;  // left out for an error
        CheckNames(child, kids[at]->gameObject(), file);
        k = at + 1;
    }
}
}  // namespace

BuiltLayout LayoutBuilder::Build(const LayoutFile& file, Transform* parent, bool wakeLater) {
    GameObject* root = file.root ? BuildNode(*file.root, parent, wakeLater) : nullptr;
    if (root) CheckNames(*file.root, root, file.file);
    return BuiltLayout(root, &file.file);
}

BuiltLayout LayoutBuilder::BuildPart(const LayoutFile& file, std::string_view part, Transform* parent) {
    const LayoutNode* node = file.Part(part);
    if (!node) {
        // A part left out for an error was reported already; say so only when it was never there.
        if (!file.file.Node("parts." + std::string(part))) file.file.Report("parts." + std::string(part), "missing");
        return BuiltLayout(nullptr, &file.file);
    }
    GameObject* root = BuildNode(*node, parent);
    if (root) CheckNames(*node, root, file.file);
    return BuiltLayout(root, &file.file);
}

GameObject* BuiltLayout::Find(std::string_view path) const {
    if (!root_) return nullptr;
    const size_t slash = path.find('/');
    // Without a slash substr takes the whole path. Just the first element of that name is
    // followed: if the rest of the path is not under it, the result is null even when a later
    // namesake has it.
    GameObject* first = FindByName(root_->transform(), path.substr(0, slash));
    if (!first || slash == std::string_view::npos) return first;
    Transform* t = first->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
}

GameObject* BuiltLayout::Require(std::string_view path, std::string_view user) const {
    GameObject* go = Find(path);
    // Without a root the file's own problems were reported already.
    if (!go && root_ && file_) file_->Report(std::string(path), "no element of that name (needed for " + std::string(user) + ")");
    return go;
}

void BuiltLayout::ReportWrongKind(std::string_view path, std::string_view user) const {
    if (file_) file_->Report(std::string(path), "is not the kind of element " + std::string(user) + " needs");
}

}  // namespace game
