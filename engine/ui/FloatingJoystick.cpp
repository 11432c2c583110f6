/*
 * Turns a simulated input, a pointer press or the movement keys into one direction per stick, and
 * draws the stick from the same state. Enabled sticks add themselves to a shared list that
 * ProcessAll walks, and each pass picks its source in that order of priority. Press and simulation
 * both go through SetFromOffset, which places the knob and applies the clamp and the dead zone.
 * Populate reads what the last Process left and moves only the picture, not the direction.
 */
#include "engine/ui/FloatingJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Sprites.h"

namespace engine {

namespace {
std::vector<FloatingJoystick*> g_sticks;
}

void FloatingJoystick::OnEnable() {
    // A stick listed twice would be processed twice per pass and fade at double speed.
    if (std::find(g_sticks.begin(), g_sticks.end(), this) == g_sticks.end()) g_sticks.push_back(this);
    ui::EventSystem::Install();
}

void FloatingJoystick::OnDisable() {
    g_sticks.erase(std::remove(g_sticks.begin(), g_sticks.end(), this), g_sticks.end());
    // Once off the list the stick gets no further Process, so a direction left here would stay
    // readable while it is disabled.
    held_ = false;
    direction_ = {};
    shown_ = 0.0f;
}

void FloatingJoystick::ProcessAll() {
    for (size_t i = 0; i < g_sticks.size(); ++i) g_sticks[i]->Process();
}

float FloatingJoystick::RadiusPixels() const {
    const ui::RectTransform* rt = rectTransform();
    float s = rt ? std::fabs(rt->lossyScale().x) : 1.0f;
    // The result is at least one pixel, which keeps the division in SetFromOffset finite. A zero
    // scale counts as 1; radius 130 at scale 0.5 gives 65.
    return std::max(1.0f, radius_ * (s > 0 ? s : 1.0f));
}

void FloatingJoystick::SetFromOffset(Vector2 offset, float radiusPx) {
    // With radius 100, an offset of (90, 120) becomes (0.9, 1.2), length 1.5, and is cut to (0.6,
    // 0.8); the knob then sits 60 right and 80 up.
    Vector2 v = offset / radiusPx;
    float m = v.magnitude();
    if (m > 1.0f) v = v / m;
    knob_ = center_ + v * radiusPx;
    // The knob moves inside the dead zone too. Past it the direction is not rescaled, so it starts
    // at the dead zone's length rather than at zero.
    direction_ = m < deadZone_ ? Vector2{} : v;
}

void FloatingJoystick::SetSimulatedDirection(Vector2 d) {
    simulated_ = true;
    simulatedInput_ = d;
}

void FloatingJoystick::ClearSimulated() {
    simulated_ = false;
    simulatedInput_ = {};
    if (!held_) direction_ = {};
}

void FloatingJoystick::Process() {
    float r = RadiusPixels();
    if (simulated_) {
        // The harness holds the stick at its home position, through the same clamp and dead zone.
        held_ = false;
        if (const ui::RectTransform* rt = rectTransform()) {
            Rect sr = rt->screenRect();
            center_ = {sr.x + sr.width * home_.x, sr.y + sr.height * home_.y};
        }
        // Multiplying by r makes a simulated length of 1 mean full deflection, whatever the scale.
        SetFromOffset(simulatedInput_ * r, r);
    } else {
        if (Input::GetPointerDown() && !ui::EventSystem::IsPressOnUI()) {
            Vector2 p = Input::pointerPosition();
            const ui::RectTransform* rt = rectTransform();
            // An element with no transform or no width takes presses anywhere.
            bool inside = !rt || rt->rect().width <= 0 || rt->ContainsScreenPoint(p);
            if (inside) {
                held_ = true;
                ++presses_;
                center_ = knob_ = p;
            }
        }
        // Tested after the press, so a tap that starts and ends within one pass still counts in
        // presses_ but leaves nothing held.
        if (held_ && (!Input::GetPointer() || Input::GetPointerUp())) {
            held_ = false;
            direction_ = {};
        }
        if (held_) {
            SetFromOffset(Input::pointerPosition() - center_, r);
        } else {
            direction_ = {};
            if (keyboard_) {
                Vector2 k{};
                if (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow)) k.x -= 1;
                if (Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow)) k.x += 1;
                if (Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow)) k.y -= 1;
                if (Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow)) k.y += 1;
                // Opposite keys cancel, and a diagonal such as (1, 1) becomes about (0.71, 0.71),
                // no faster than a straight move.
                direction_ = k.normalized();
            }
        }
    }
    float target = (held_ || simulated_) ? 1.0f : 0.0f;
    float step = Time::unscaledDeltaTime() / 0.12f;
    // Fading in takes at least 0.34 per pass, so the stick is full after three passes at most;
    // fading out takes 0.12 seconds.
    shown_ = target > shown_ ? std::min(target, shown_ + std::max(step, 0.34f)) : std::max(target, shown_ - step);
}

Vector2 FloatingJoystick::drawnCenter() const {
    const ui::RectTransform* rt = rectTransform();
    if (!rt) return center_;
    const Rect sr = rt->screenRect();
    if (sr.width <= 0 || sr.height <= 0) return center_;
    const float reach = drawnReach();
    const float s = std::fabs(rt->lossyScale().y);
    const float x0 = sr.x + reach, x1 = sr.xMax() - reach;
    // With floor_ 200, scale 0.5 and a reach of 80, the centre stays at least 180 pixels above the
    // element's bottom.
    const float y0 = sr.y + std::max(reach, floor_ * (s > 0 ? s : 1.0f) + reach), y1 = sr.yMax() - reach;
    // An element too small for the whole base centres it on that axis.
    Vector2 c = center_;
    c.x = x0 <= x1 ? std::clamp(c.x, x0, x1) : sr.center().x;
    c.y = y0 <= y1 ? std::clamp(c.y, y0, y1) : sr.center().y;
    return c;
}

void FloatingJoystick::Populate(DrawList2D& list, const ui::DrawContext& ctx) {
    if (shown_ <= 0.0f) return;
    float r = RadiusPixels();
    float a = shown_ * color_.a;
    using ui::SpriteId;
    auto draw = [&](SpriteId id, Vector2 c, float radius, Color col) {
        ui::SpritePtr s = ui::Sprites::Get(id);
        if (!s) return;
        // The circle sprites have a 2-pixel padding; keep the disc itself at `radius`.
        float k = radius * 2.0f / std::max(1.0f, s->rect.width - s->padding.x - s->padding.z);
        Rect d{c.x - radius - s->padding.x * k, c.y - radius - s->padding.y * k, s->rect.width * k, s->rect.height * k};
        Vector2 p0 = ctx.post.Apply({d.x, d.y}), p1 = ctx.post.Apply({d.xMax(), d.yMax()});
        list.AddRect({p0.x, p0.y, p1.x - p0.x, p1.y - p0.y}, ctx.Tint(col), s->texture.get(), s->UV(s->rect.x, s->rect.y),
                     s->UV(s->rect.xMax(), s->rect.yMax()));
    };
    // Alpha is 1 here because a already carries color_.a.
    Color tint{color_.r, color_.g, color_.b, 1.0f};
    const Vector2 base = drawnCenter();
    const Vector2 knob = base + (knob_ - center_);
    draw(SpriteId::Shadow, base + Vector2{0, -r * 0.06f}, r * kShadowReach, Color{0, 0, 0, 0.18f * a});
    draw(SpriteId::Circle, base, r, Color{0.10f, 0.12f, 0.22f, 0.32f * a} * tint);
    draw(SpriteId::Ring, base, r, Color{1, 1, 1, 0.7f * a} * tint);
    float kr = r * 0.46f;
    draw(SpriteId::Shadow, knob + Vector2{0, -kr * 0.18f}, kr * 1.3f, Color{0, 0, 0, 0.30f * a});
    draw(SpriteId::Circle, knob, kr, Color{1, 1, 1, 0.92f * a} * tint);
}

}  // namespace engine
