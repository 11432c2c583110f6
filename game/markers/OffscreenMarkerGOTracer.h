// OffscreenMarkerGOTracer: put on an object to have it marked on the screen border while it is out of
// view. Registered with OffscreenMarkersUIManager each time the component is switched on (its object
// or itself), unregistered each time it is switched off, so switching it is how a builder moves a
// marker from one object to another.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace game {

class OffscreenMarkersUIManager;

class OffscreenMarkerGOTracer : public engine::Component {
public:
    engine::ui::SpritePtr _iconSprite;
    engine::ui::SpritePtr _arrowSprite;
    engine::Color _arrowColor = engine::Color::white();

    // The manager registered with (looked up on first use).
    OffscreenMarkersUIManager* offscreenMarkersUIManager() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<OffscreenMarkersUIManager> offscreenMarkersUIManager_;
};

}  // namespace game
