// TriggerScaleChange: a trigger that grows `container` to `targetScale` while a pet stands in it and
// shrinks it back when the pet leaves, at `scaleSpeed` scale units a second. A change of mind half
// way starts from the scale reached. Only the pets' layer counts, and only the first pet in: a
// second pet entering changes nothing, and the first one leaving shrinks the container.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class TriggerScaleChange : public engine::Component {
public:
    engine::Vector3 targetScale{2.0f, 2.0f, 2.0f};
    float scaleSpeed = 2.0f;
    engine::Ref<engine::GameObject> container;  // the object that is scaled

    bool isPlayerInside() const { return playerInside; }
    engine::Vector3 initialScaleValue() const { return initialScale; }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void ScaleTowards(engine::Vector3 target);
    engine::Routine ScaleRoutine(engine::Vector3 target);

    engine::Vector3 initialScale = engine::Vector3::one();
    bool playerInside = false;
    engine::RoutineHandle scaleRoutine;
};

}  // namespace game
