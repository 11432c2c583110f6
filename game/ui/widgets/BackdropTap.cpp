/*
 * Turns a tap on the backdrop into a press of another button. The click handler resolves that
 * button by name on the first tap and keeps it, so later taps skip the search.
 */
#include "game/ui/widgets/BackdropTap.h"

#include "engine/core/GameObject.h"

namespace game {

namespace {
engine::ui::Button* FindButton(engine::Transform* t, std::string_view name, const engine::Transform* skip) {
    if (t == skip) return nullptr;
    // A match without a Button does not end the search; its children are still tried.
    if (t->gameObject()->name() == name)
        if (auto* b = t->gameObject()->GetComponent<engine::ui::Button>()) return b;
    for (engine::Transform* c : t->children())
        if (auto* b = FindButton(c, name, skip)) return b;
    return nullptr;
}
}  // namespace

// Each step up searches the whole ancestor again, leaving out just the backdrop's own subtree.
bool BackdropTap::Resolve() {
    if (target_) return true;
    for (engine::Transform* up = transform()->parent(); up; up = up->parent())
        if (auto* b = FindButton(up, targetName_, transform())) {
            target_.reset(b);
            return true;
        }
    return false;
}

void BackdropTap::OnPointerClick(const engine::ui::PointerEventData&) {
    if (!enabled() || !Resolve()) return;
    engine::ui::Button* close = target_.get();
    // Press checks that the button can be pressed now, as a finger on it would.
    if (close && close->gameObject()->activeInHierarchy()) close->Press();
}

}  // namespace game
