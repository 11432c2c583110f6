/*
 * Computes the sky for the spot the camera looks at and writes it to the camera and the scene's
 * fog. Attach copies what it needs from the layout, so the layout need not outlive the call, and
 * LateUpdate feeds those stops to At every frame.
 */
#include "game/world/SectionSkyController.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/world/WorldBuilder.h"

namespace game {

using engine::Color;

SectionSkyController* SectionSkyController::Attach(engine::Transform* parent, const WorldLayout& layout) {
    auto* sky = parent->gameObject()->AddComponent<SectionSkyController>();
    sky->stops_.reserve(layout.sections.size());
    for (const SectionLayout& s : layout.sections) sky->stops_.push_back({s.zMax, s.skyTop, s.skyHorizon});
    sky->blend_ = layout.skyBlend;
    sky->fogStart_ = layout.fogStart;
    sky->fogEnd_ = layout.fogEnd;
    if (!sky->stops_.empty()) sky->current_ = {sky->stops_.front().top, sky->stops_.front().horizon};
    return sky;
}

SectionSkyController::Sky SectionSkyController::At(std::span<const Stop> stops, float blend, float z) {
    const float half = blend * 0.5f;
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        const float gate = stops[i].zMax;
        // The first gate whose blend stretch is not yet passed decides, which is why the stops
        // must be in order along z.
        if (z >= gate + half) continue;
        // The test on half also keeps a blend of 0 from reaching the division below.
        if (z <= gate - half || half <= 0.0f) return {stops[i].top, stops[i].horizon};
        // With a gate at 60 and a blend of 20, z = 55 gives (55 - 50) / 20 = 0.25, which the
        // smooth step lowers to about 0.16.
        const float t = engine::Mathf::SmoothStep(0.0f, 1.0f, (z - (gate - half)) / blend);
        return {Color::Lerp(stops[i].top, stops[i + 1].top, t), Color::Lerp(stops[i].horizon, stops[i + 1].horizon, t)};
    }
    return {stops.back().top, stops.back().horizon};
}

void SectionSkyController::LateUpdate() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || stops_.empty()) return;
    // Where the middle of the view meets the ground (y = 0); a camera looking level or up uses its
    // own position.
    const engine::Vector3 pos = cam->transform()->position(), fwd = cam->transform()->forward();
    // Follows the view ray down to y = 0. From height 12 along (0, -0.6, 0.8) that takes 12 / 0.6
    // = 20 units, so the focus lies 16 ahead of the camera.
    focusZ_ = fwd.y < -0.05f ? pos.z + fwd.z * (pos.y / -fwd.y) : pos.z;
    current_ = At(stops_, blend_, focusZ_);
    cam->skyTop = current_.top;
    cam->skyHorizon = current_.horizon;
    engine::LightingSettings& light = engine::RenderSystem::lighting();
    light.fogColor = current_.horizon;
    light.fogStart = fogStart_;
    light.fogEnd = fogEnd_;
}

}  // namespace game
