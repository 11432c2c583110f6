/*
 * Projects the target with WorldText::Project and moves the element there, showing or hiding it
 * through its CanvasGroup's alpha.
 */
#include "engine/ui/WorldAnchor.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/WorldText.h"

namespace engine::ui {

void WorldAnchor::Awake() {
    // Screen pixels start at the bottom-left corner: pin to the parent's bottom-left, centred.
    if (RectTransform* rt = RectOf(gameObject())) {
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0.5f, 0.5f});
    }
    CanvasGroup* group = GetComponent<CanvasGroup>();
    group_ = group ? group : gameObject()->AddComponent<CanvasGroup>();
}

void WorldAnchor::Place() {
    // Place may run before Awake has set the group, so it fetches what it lacks.
    if (!group_) Awake();
    if (!canvas_) canvas_ = GetComponentInParent<Canvas>();
    Transform* t = target_.get();
    Canvas* canvas = canvas_.get();
    RectTransform* rt = RectOf(gameObject());
    Vector3 screen;
    onScreen_ = t && canvas && rt && WorldText::Project(t->position() + worldOffset, screen) && screen.z >= 0.0f;
    if (onScreen_) {
        screen_ = {screen.x, screen.y};
        // Pixels become canvas units: at scale 2, pixel 800 gives 400, then canvasOffset is added.
        const float scale = canvas->scaleFactor();
        rt->setAnchoredPosition(Vector2{screen.x / scale, screen.y / scale} + canvasOffset);
    }
    // Hiding by alpha leaves the object active, so LateUpdate can show it again.
    if (CanvasGroup* g = group_.get()) g->setAlpha(onScreen_ ? 1.0f : 0.0f);
}

}  // namespace engine::ui
