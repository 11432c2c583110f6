/*
 * Combines the enabled groups on an object and its ancestors: one upward walk serves three
 * queries, which multiply alphas or stop at a refusal.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

namespace {
template <class F>
void ForEachGroup(const Transform* t, F&& fn) {
    for (; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled())
                if (!fn(*g)) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Transform* t) {
    float a = 1.0f;
    ForEachGroup(t, [&](const CanvasGroup& g) { a *= g.alpha(); return true; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const Transform* t) {
    bool ok = true;
    // Returning ok ends the walk at the first group that refuses, since no group further up can
    // restore it.
    ForEachGroup(t, [&](const CanvasGroup& g) { ok = ok && g.interactable(); return ok; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const Transform* t) {
    bool ok = true;
    ForEachGroup(t, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts(); return ok; });
    return ok;
}

}  // namespace engine::ui
