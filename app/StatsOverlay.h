// StatsOverlay: draw calls, triangles and frame time in a corner of the screen, toggled with F3
// (or shown from the start with --stats). It lives across scene loads.
#pragma once
#include "engine/core/Component.h"

namespace engine::ui {
class Image;
class Text;
}

namespace app {

class StatsOverlay : public engine::Component {
public:
    // Makes the overlay object (hidden unless `visible`).
    static StatsOverlay* Create(bool visible);
    void Update() override;

private:
    engine::Ref<engine::ui::Text> label_;
    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::ui::Image> background_;  // its sprite is set when first shown
    float smoothedMs_ = 16.7f;
    char buffer_[160] = {};
};

}  // namespace app
