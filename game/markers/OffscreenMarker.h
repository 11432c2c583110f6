// OffscreenMarker: put on an object to have the main camera's OffscreenMarkersCameraScript draw a
// marker for it on the screen border while none of its renderers is in view. It registers once, when
// it first runs; switching its object off or destroying it drops the marker for the rest of the scene.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace game {

class OffscreenMarker : public engine::Component {
public:
    engine::TexturePtr iconTex;
    engine::TexturePtr arrowTex;  // drawn pointing up in its texture
    engine::Color arrowColor = engine::Color::white();

    // "<object name> (OffscreenMarker)", for log lines.
    std::string ToString() const;

protected:
    void Start() override;
};

}  // namespace game
