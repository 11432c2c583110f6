// Gradient: colours keyed at times in 0..1, read anywhere in between by blending the two keys around
// it (before the first key reads the first colour, after the last the last). Reading never allocates.
#pragma once
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct Gradient {
    struct Key {
        float time = 0.0f;
        Color color;
    };
    std::vector<Key> keys;  // ascending by time

    Color Evaluate(float t) const {
        if (keys.empty()) return Color::white();
        if (t <= keys.front().time) return keys.front().color;
        for (size_t i = 1; i < keys.size(); ++i) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            if (t <= b.time) {
                const float span = b.time - a.time;
                return span > 0.0f ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
            }
        }
        return keys.back().color;
    }
};

}  // namespace engine
