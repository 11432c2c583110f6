#include "game/effects/HealthBarPool.h"

#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldAnchor.h"
#include "game/effects/HealthBarController.h"

namespace game {

void HealthBarPool::Add(Bar bar) {
    if (engine::ui::Slider* s = bar.slider.get()) s->gameObject()->SetActive(false);
    bar.user.reset();
    bars_.push_back(std::move(bar));
}

bool HealthBarPool::Lend(HealthBarController& user) {
    Bar* free = nullptr;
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
    }
    return true;
}

void HealthBarPool::Return(HealthBarController& user) {
    for (Bar& b : bars_) {
        if (b.user.get() != &user) continue;
        b.user.reset();
        if (engine::ui::Slider* s = b.slider.get()) s->gameObject()->SetActive(false);
        if (engine::ui::WorldAnchor* a = b.anchor.get()) a->setTarget(nullptr);
    }
}

int32_t HealthBarPool::lentCount() const {
    int32_t n = 0;
    for (const Bar& b : bars_) n += b.user ? 1 : 0;
    return n;
}

}  // namespace game
