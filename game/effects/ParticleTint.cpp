/*
 * Collects particle systems into a list the caller keeps, then recolours from that list. Later
 * calls reuse it while it has entries, so systems added to the object afterwards are not tinted.
 */
#include "game/effects/ParticleTint.h"

namespace game::detail {

void GatherParticleSystems(const engine::GameObject& root, std::vector<engine::Ref<engine::ParticleSystem>>& out) {
    std::vector<engine::ParticleSystem*> found;
    root.GetComponentsInChildren<engine::ParticleSystem>(found, true);
    out.clear();
    out.reserve(found.size());
    for (engine::ParticleSystem* ps : found) out.emplace_back(ps);
}

void SetParticleColors(const engine::GameObject& root, std::vector<engine::Ref<engine::ParticleSystem>>& systems,
                       engine::Color color) {
    if (systems.empty()) GatherParticleSystems(root, systems);
    for (auto& ref : systems) {
        engine::ParticleSystem* ps = ref.get();
        // The list outlives single calls, so a system in it may have been destroyed since.
        if (!ps) continue;
        engine::Color c = color;
        c.a = ps->main.startColor.color().a;
        ps->main.startColor = engine::MinMaxGradient(c);
    }
}

}  // namespace game::detail
