/*
 * Registers the object with the camera script in Start; the script must exist by then, as
 * registration is not retried.
 */
#include "game/markers/OffscreenMarker.h"

#include "engine/core/GameObject.h"
#include "game/markers/OffscreenMarkersCameraScript.h"

namespace game {

std::string OffscreenMarker::ToString() const { return gameObject()->name() + " (OffscreenMarker)"; }

void OffscreenMarker::Start() {
    if (OffscreenMarkersCameraScript* script = OffscreenMarkersCameraScript::Instance()) script->Register(this);
}

}  // namespace game
