/*
 * Rotates in local space by a step scaled to frame time; clearing the flag leaves the angle
 * reached.
 */
#include "game/effects/SpinObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace game {

void SpinObj::Update() {
    if (!doSpin) return;
    transform()->Rotate(direction * (spinSpeed * engine::Time::deltaTime()), engine::Space::Self);
}

}  // namespace game
