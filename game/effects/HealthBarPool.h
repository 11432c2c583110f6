// HealthBarPool: the world's health bars — a few bars made at start on a canvas under the HUD,
// lent to the HealthBarControllers that have none wired (one on each crystal) while they are shown
// and handed back when they hide. A lent bar follows its borrower's object (WorldAnchor), so it
// faces the camera at the same readable size everywhere. When every bar is out, one more is made
// (logged); a world where at most the pool's size of bars show at once allocates nothing.
// Bars of neighbouring crystals would cover each other: after the bars are pinned each frame, a bar
// that overlaps one nearer the camera is lifted just above it (the nearer keeps its place), so every
// bar and its caption stay readable.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/MonoSingleton.h"

namespace engine::ui {
class Image;
class Slider;
class Text;
class WorldAnchor;
}  // namespace engine::ui

namespace game {

class HealthBarController;

class HealthBarPool : public MonoSingleton<HealthBarPool> {
public:
    static constexpr const char* kClassName = "HealthBarPool";

    // One bar: the slider is the bar's root object (switched off while in the pool), its fill, the
    // level label, the anchor that pins it over its borrower and the borrower while lent.
    struct Bar {
        engine::Ref<engine::ui::Slider> slider;
        engine::Ref<engine::ui::Image> fill;
        engine::Ref<engine::ui::Text> level;
        engine::Ref<engine::ui::WorldAnchor> anchor;
        engine::Ref<HealthBarController> user;
    };

    // What every lent bar gets: the fill's colours, the caption ("{0}" is the level) and where the
    // bar sits over its borrower's position (world units).
    engine::Gradient gradient;
    std::string levelFormat = "Level {0}";
    engine::Vector3 worldOffset{0.0f, 2.4f, 0.0f};
    // Makes one more bar (its parts filled in) when every bar is out; unset: the pool never grows.
    std::function<bool(Bar& out)> makeBar;

    // A new bar, switched off, joins the pool.
    void Add(Bar bar);
    // Lends a free bar to `user` (its slider, fill and label fields; the look when it has none) and
    // points the bar at the user's object; false when no bar is free and none can be made.
    bool Lend(HealthBarController& user);
    // Takes back the bar lent to `user`, switched off.
    void Return(HealthBarController& user);

    const std::vector<Bar>& bars() const { return bars_; }
    int32_t lentCount() const;

    // Pins the shown bars and lifts those that overlap a nearer one (also run after each frame's
    // movement).
    void StackOverlapping();
    void LateUpdate() override { StackOverlapping(); }

    static constexpr int kMaxStacked = 16;  // shown bars the stacking looks at; any more keep their place
    static constexpr float kStackGap = 6.0f;  // canvas units between a lifted bar and the one under it

private:
    struct Stacked {
        engine::ui::WorldAnchor* anchor = nullptr;
        engine::Vector2 pinned, placed;  // canvas units: where the anchor put it, where it goes
        engine::Vector2 size;            // the bar with its caption above it
        float below = 0.0f;              // from the bar's centre down to the block's bottom
        float depth = 0.0f;
    };

    std::vector<Bar> bars_;
    Stacked stacked_[kMaxStacked];
};

}  // namespace game
