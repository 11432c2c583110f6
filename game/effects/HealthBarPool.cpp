/*
 * Keeps every bar in one list and marks a bar as lent by its borrower reference, so lending and
 * returning change that mark and never remove an entry. Lending copies the bar's parts into the
 * borrower's fields and aims the anchor at its object, but leaves the slider switched off. A
 * separate pass over the lent, visible bars measures them into a scratch array, sorts that by
 * depth and lifts the overlapping ones through their anchors' canvas offset.
 */
#include "game/effects/HealthBarPool.h"

#include <cmath>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldAnchor.h"
#include "engine/ui/WorldText.h"
#include "game/effects/HealthBarController.h"

namespace game {

void HealthBarPool::Add(Bar bar) {
    if (engine::ui::Slider* s = bar.slider.get()) s->gameObject()->SetActive(false);
    bar.user.reset();
    bars_.push_back(std::move(bar));
}

bool HealthBarPool::Lend(HealthBarController& user) {
    Bar* free = nullptr;
    // A bar already lent to this same user also matches, so a repeated call can hand back the bar
    // it holds.
    for (Bar& b : bars_) {
        // A bar whose borrower was destroyed without handing it back is free again.
        if (b.slider && (!b.user || b.user.get() == &user)) {
            free = &b;
            break;
        }
    }
    if (!free && makeBar) {
        Bar made;
        if (makeBar(made) && made.slider) {
            Add(std::move(made));
            // Taken only after the push, because growing the vector may move its bars and leave
            // older pointers dangling.
            free = &bars_.back();
            engine::Debug::Log("Every health bar is shown: the pool grows to " + std::to_string(bars_.size()));
        }
    }
    if (!free) return false;
    free->user = &user;
    user.healthBar = free->slider;
    user.healthBarImg = free->fill;
    user.levelTMP = free->level;
    // Only a borrower without a look of its own takes the pool's (copied once, not per showing).
    if (user.healthBarColorGradient.keys.empty()) user.healthBarColorGradient = gradient;
    if (user.levelFormat != levelFormat) user.levelFormat = levelFormat;
    if (engine::ui::WorldAnchor* a = free->anchor.get()) {
        a->setTarget(user.transform());
        a->worldOffset = worldOffset;
        // Drops the lift the bar may still carry from its previous borrower.
        a->canvasOffset = {};
    }
    return true;
}

// Undoes only the pool's side: the borrower's slider, fill and label fields still point at the bar
// afterwards. A user without a bar matches nothing.
void HealthBarPool::Return(HealthBarController& user) {
    for (Bar& b : bars_) {
        if (b.user.get() != &user) continue;
        b.user.reset();
        if (engine::ui::Slider* s = b.slider.get()) s->gameObject()->SetActive(false);
        if (engine::ui::WorldAnchor* a = b.anchor.get()) a->setTarget(nullptr);
    }
}

void HealthBarPool::StackOverlapping() {
    int n = 0;
    for (Bar& b : bars_) {
        engine::ui::WorldAnchor* a = b.anchor.get();
        engine::ui::Slider* slider = b.slider.get();
        if (!b.user || !a || !slider || !slider->gameObject()->activeInHierarchy() || !a->target()) continue;
        // Last frame's lift must go before placing, or it would be measured as part of the pinned
        // position.
        a->canvasOffset = {};
        a->Place();
        engine::Vector3 screen;
        // A bar skipped here stays at its plain pinned place and lifts no other bar.
        if (!a->onScreen() || n >= kMaxStacked ||
            !engine::ui::WorldText::Project(a->target()->position() + a->worldOffset, screen))
            continue;
        const engine::ui::RectTransform* rt = engine::ui::RectOf(slider->gameObject());
        const engine::Vector2 bar = rt->size();
        const engine::ui::Text* level = b.level.get();
        const float caption = level && level->gameObject()->activeSelf() && !level->text().empty()
                                  ? std::fabs(level->rectTransform()->anchoredPosition().y) + level->rectTransform()->size().y
                                  : 0.0f;
        Stacked& s = stacked_[n++];
        s.anchor = a;
        s.pinned = s.placed = rt->anchoredPosition();
        s.size = {bar.x, bar.y + caption};
        s.below = bar.y * 0.5f;
        s.depth = screen.z;
    }
    // Nearest first: a nearer bar keeps its place, a farther one makes way.
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && stacked_[j].depth < stacked_[j - 1].depth; --j) std::swap(stacked_[j], stacked_[j - 1]);
    // The nearest bar, at index 0, never moves. Entries before i are already final, so each bar is
    // tested only against settled ones.
    for (int i = 1; i < n; ++i) {
        Stacked& s = stacked_[i];
        // Each lift clears one bar; a lifted bar may then meet another, so look again (at most once
        // per bar placed before it).
        for (int pass = 0; pass < i; ++pass) {
            bool lifted = false;
            for (int j = 0; j < i; ++j) {
                const Stacked& o = stacked_[j];
                const float bottom = s.placed.y - s.below, top = bottom + s.size.y;
                const float otherBottom = o.placed.y - o.below, otherTop = otherBottom + o.size.y;
                const bool apart = std::fabs(s.placed.x - o.placed.x) >= (s.size.x + o.size.x) * 0.5f || bottom >= otherTop ||
                                   top <= otherBottom;
                if (apart) continue;
                // With a nearer bar centred at y 100, below 10 and block height 30, its top is
                // 120; this bar, also with below 10, goes to 120 + 6 + 10 = 136, so its bottom
                // sits at 126.
                s.placed.y = otherTop + kStackGap + s.below;
                lifted = true;
            }
            if (!lifted) break;
        }
        if (s.placed.y != s.pinned.y) {
            s.anchor->canvasOffset = s.placed - s.pinned;
            s.anchor->Place();
        }
    }
}

int32_t HealthBarPool::lentCount() const {
    int32_t n = 0;
    for (const Bar& b : bars_) n += b.user ? 1 : 0;
    return n;
}

}  // namespace game
