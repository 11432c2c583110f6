// LoadingBarController: fills the start-up screen's loading bar over the session manager's
// transition delay, so the player sees the game coming instead of a blank screen.
//
// The fill is a pill inside the track that grows from a circle (its own height) to the track's
// inner width: its ends stay round at every step, which a clipped fill would cut flat. Progress is
// game time since the bar woke up over the delay (the same clock the transition waits on); a delay
// of 0 shows the bar full. The scene that holds it goes away when the game scene is loaded.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class LoadingBarController : public engine::Component {
public:
    // The fill's rectangle (a child of the track, pinned at its left edge) and the seconds to fill.
    void Configure(engine::ui::RectTransform* fill, float seconds);
    // 0..1 of the way to the game scene.
    float progress() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Layout();

    engine::Ref<engine::ui::RectTransform> fill_;
    float seconds_ = 1.0f;
    float elapsed_ = 0.0f;
};

}  // namespace game
