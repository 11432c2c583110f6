// ParallaxScrollingController: slides the base texture of one of its renderer's materials sideways
// at `scrollSpeed` texture widths per second while the game is Started (running water, drifting
// clouds), wrapping the offset so it stays within one width.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {
class Material;
}

namespace game {

class ParallaxScrollingController : public engine::Component {
public:
    float scrollSpeed = 1.0f;

    // Which of the renderer's materials scrolls; set before the object wakes up.
    void setMatIndex(int _matIndex) { matIndex = _matIndex; }
    engine::Material* scrollingMaterial() const { return scrollingMat; }
    engine::Vector2 currentOffset() const { return currOffset; }

    // Takes this renderer's own copy of the material, so sharing renderers do not scroll with it.
    void Awake() override;
    void Update() override;

private:
    int matIndex = 0;
    engine::Material* scrollingMat = nullptr;  // owned by the renderer on this object
    int HASH_MAIN_TEX = 0;
    engine::Vector2 currOffset{0.0f, 0.0f};
};

}  // namespace game
