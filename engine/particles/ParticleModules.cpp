/*
 * Builds and samples the small key tables behind particle curves and gradients. The factories fill
 * up to four keys, and both Evaluate methods share EvaluateKeys, passing it the member to read and
 * the way to blend it.
 */
#include "engine/particles/ParticleModules.h"

namespace engine {

namespace {
template <class K, class V, class Lerp>
V EvaluateKeys(const std::array<K, 4>& keys, int count, float t, V K::*value, Lerp lerp) {
    if (count <= 1 || t <= keys[0].time) return keys[0].*value;
    for (int i = 1; i < count; ++i) {
        // Takes the first key at or after t, which is why keys must ascend. With keys (0, 1) and
        // (0.5, 3), t = 0.25 gives f = 0.5 and the value 2.
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return lerp(keys[i - 1].*value, keys[i].*value, f);
        }
    }
    return keys[count - 1].*value;
}
}  // namespace

ParticleCurve ParticleCurve::Constant(float v) {
    ParticleCurve c;
    c.keys[0] = {0.0f, v};
    c.keyCount = 1;
    return c;
}

ParticleCurve ParticleCurve::Linear(float from, float to) { return Keys({{0.0f, from}, {1.0f, to}}); }

ParticleCurve ParticleCurve::Keys(std::initializer_list<Key> list) {
    ParticleCurve c;
    // A new curve already counts one default key, which would otherwise stay in front of the
    // listed ones.
    c.keyCount = 0;
    for (const Key& k : list)
        if (c.keyCount < 4) c.keys[c.keyCount++] = k;
    // An empty list becomes a constant 1, so Evaluate has a key to read.
    if (c.keyCount == 0) c = Constant(1.0f);
    return c;
}

float ParticleCurve::Evaluate(float t) const {
    return EvaluateKeys(keys, keyCount, t, &Key::value, [](float a, float b, float f) { return a + (b - a) * f; });
}

ParticleGradient ParticleGradient::Constant(Color c) {
    ParticleGradient g;
    g.keys[0] = {0.0f, c};
    g.keyCount = 1;
    return g;
}

ParticleGradient ParticleGradient::Linear(Color from, Color to) { return Keys({{0.0f, from}, {1.0f, to}}); }

ParticleGradient ParticleGradient::Keys(std::initializer_list<Key> list) {
    ParticleGradient g;
    g.keyCount = 0;
    for (const Key& k : list)
        if (g.keyCount < 4) g.keys[g.keyCount++] = k;
    // An empty list becomes constant white, which leaves a multiplied colour as it was.
    if (g.keyCount == 0) g = Constant(Color::white());
    return g;
}

Color ParticleGradient::Evaluate(float t) const {
    return EvaluateKeys(keys, keyCount, t, &Key::color, [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
}

}  // namespace engine
