/*
 * Expands a 32-bit seed into four state words and draws numbers by stepping them. The static
 * Random calls share one Rng, so a draw by one caller shifts what later callers get. That
 * generator starts from a fixed seed, so the same calls in the same order repeat the same numbers.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace engine {

static uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

void Rng::Seed(uint32_t seed) {
    uint64_t x = seed;
    for (auto& s : s_) s = SplitMix(x);
    // An all-zero state would stay zero for good, as the step only shifts, rotates and XORs.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Rng::NextU32() {
    auto rotl = [](uint32_t v, int k) { return (v << k) | (v >> (32 - k)); };
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

// Keeps 24 bits, which a float holds exactly. Dividing by 2^24 - 1 makes 1.0 reachable.
float Rng::Value01() { return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1); }

int32_t Rng::Range(int32_t min, int32_t maxExclusive) {
    // An empty range returns min without advancing the generator.
    if (maxExclusive <= min) return min;
    // Subtracting in 64 bits avoids overflow on wide ranges. For 5 to 8 the span is 3, giving 5, 6
    // or 7.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int32_t>(min + static_cast<int64_t>(NextU32() % span));
}

float Rng::Range(float min, float maxInclusive) { return min + (maxInclusive - min) * Value01(); }

Rng& Random::generator() {
    static Rng rng(static_cast<uint32_t>(0x5eed));
    return rng;
}
void Random::InitState(uint32_t seed) { generator().Seed(seed); }
int32_t Random::Range(int32_t min, int32_t maxExclusive) { return generator().Range(min, maxExclusive); }
float Random::Range(float min, float maxInclusive) { return generator().Range(min, maxInclusive); }
float Random::value() { return generator().Value01(); }

Vector3 Random::onUnitSphere() {
    // Uniform on the sphere: uniform z and uniform azimuth.
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 2.0f * Mathf::PI);
    // Max guards the square root against a slightly negative rounding result.
    float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Vector3 Random::insideUnitSphere() {
    // Uniform in the ball: radius as the cube root of a uniform value.
    return onUnitSphere() * std::cbrt(value());
}

Vector2 Random::insideUnitCircle() {
    float a = Range(0.0f, 2.0f * Mathf::PI);
    // Area grows with the radius squared: a value of 0.25 gives radius 0.5, which encloses a
    // quarter of the disc.
    float r = std::sqrt(value());
    return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace engine
