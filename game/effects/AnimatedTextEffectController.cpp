#include "game/effects/AnimatedTextEffectController.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace game {

using engine::Color;
using engine::Vector3;

void AnimatedTextEffectController::OnEnable() {
    if (!tmp_) tmp_.reset(GetComponentInChildren<engine::ui::WorldText>(true));
    if (!tmp_) {
        // Without a label there is nothing to show. Only this copy goes off: its parent is usually the
        // effect pool's object, and switching that off would take every other effect with it.
        gameObject()->SetActive(false);
        return;
    }
    if (firstActivation_) {
        firstActivation_ = false;
        return;
    }
    if (autoActivate || playOnActivation_) Play();
}

void AnimatedTextEffectController::InitText(std::string_view textValue, engine::Transform* _targetToMove) {
    if (!tmp_) tmp_.reset(GetComponentInChildren<engine::ui::WorldText>(true));
    if (engine::ui::WorldText* label = tmp_.get()) label->setText(textValue);
    targetToMove_.reset(_targetToMove);
    if (gameObject()->activeInHierarchy())
        Play();
    else
        playOnActivation_ = true;
}

void AnimatedTextEffectController::Play() {
    engine::Scheduler::Kill(animCor_);
    animCor_ = StartCoroutine(TextAnimation());
}

engine::Routine AnimatedTextEffectController::TextAnimation() {
    engine::ui::WorldText* label = tmp_.get();
    if (!label) co_return;
    Color startColor = label->color();
    startColor.a = 1.0f;
    Color endColor = startColor;
    endColor.a = 0.0f;
    const Vector3 startScale = Vector3::one();
    const Vector3 endScale = Vector3::zero();
    engine::Transform* tr = transform();
    float t = 0.0f;

    if (!targetToMove_) {
        const Vector3 startPos = tr->position();
        const Vector3 endPos = startPos + Vector3{0.0f, kRiseHeight, 0.0f};
        while (t < 1.0f) {
            t += engine::Time::deltaTime() * animSpeed;
            const float k = std::min(t * t, 1.0f);
            label = tmp_.get();
            if (!label) break;  // a label on a child can go on its own
            label->setColor(Color::Lerp(startColor, endColor, k));
            tr->setPosition(Vector3::Lerp(startPos, endPos, t));
            tr->setLocalScale(startScale + (endScale - startScale) * k);
            co_await engine::NextFrame();
        }
    } else {
        float sqrDistance = 100.0f;
        do {
            const float dt = engine::Time::deltaTime();
            if (t < 1.0f) t += dt * animSpeed;
            engine::Transform* target = targetToMove_.get();
            if (!target) break;  // the target went away mid-flight: finish where we are
            const Vector3 goal = target->position();
            tr->setPosition(Vector3::MoveTowards(tr->position(), goal, dt * animSpeed));
            if (sqrDistance < kShrinkSqrDistance)
                tr->setLocalScale(Vector3::MoveTowards(tr->localScale(), endScale, dt * animSpeed));
            sqrDistance = (goal - tr->position()).sqrMagnitude();
            co_await engine::NextFrame();
        } while (sqrDistance > kArriveSqrDistance);
    }

    // Switching off ends this routine once it returns; the restore below still runs first.
    gameObject()->SetActive(false);
    if ((label = tmp_.get())) label->setColor(startColor);
    tr->setLocalScale(startScale);
    playOnActivation_ = false;
}

}  // namespace game
