// Seedable pseudo-random numbers shared by the game (runs repeat under --seed).
// Range(int, int) excludes the upper bound; Range(float, float) includes both bounds.
#pragma once
#include <cstdint>
#include "engine/math/Vector3.h"

namespace engine {

// A small deterministic generator (xoshiro128**): the same seed gives the same numbers everywhere.
class Rng {
public:
    explicit Rng(uint32_t seed = 1) { Seed(seed); }
    void Seed(uint32_t seed);
    uint32_t NextU32();
    float Value01();                               // 0..1 inclusive
    int32_t Range(int32_t min, int32_t maxExclusive);  // min when max <= min
    float Range(float min, float maxInclusive);

private:
    uint32_t s_[4];
};

class Random {
public:
    static void InitState(uint32_t seed);
    static int32_t Range(int32_t min, int32_t maxExclusive);
    static float Range(float min, float maxInclusive);
    static float value();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Rng& generator();
};

}  // namespace engine
