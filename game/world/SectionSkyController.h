// SectionSkyController: the sky and the haze follow the view through the world. Each frame it finds
// where the main camera looks at the ground, takes the sky of the section there and, near a gate,
// blends it with the neighbouring section's over the world's sky-blend stretch, so walking through a
// door turns one sky into the next. It writes the camera's sky gradient and the scene's haze (the
// horizon colour, so distant land fades into the sky).
#pragma once
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {
class Transform;
}

namespace game {

struct WorldLayout;

class SectionSkyController : public engine::Component {
public:
    // One section's sky and where the section ends (world z); sections in order along z.
    struct Stop {
        float zMax;
        engine::Color top, horizon;
    };
    struct Sky {
        engine::Color top, horizon;
    };

    // Adds the controller to `parent` with the layout's sections, haze and blend stretch.
    static SectionSkyController* Attach(engine::Transform* parent, const WorldLayout& layout);

    // The sky at world z: the section's own, blended with the next one's over `blend` units centred
    // on the gate between them (a smooth step, half each at the gate). Before the first section's
    // end it is the first's; past the last gate the last's. `stops` must not be empty.
    static Sky At(std::span<const Stop> stops, float blend, float z);

    // The sky last written, and the ground z the view was centred on.
    const Sky& current() const { return current_; }
    float focusZ() const { return focusZ_; }

protected:
    void LateUpdate() override;

private:
    std::vector<Stop> stops_;
    float blend_ = 0.0f, fogStart_ = 0.0f, fogEnd_ = 0.0f;
    Sky current_{};
    float focusZ_ = 0.0f;
};

}  // namespace game
