// RGBA colour, four floats in 0..1 (linear blend; no colour-space conversion).
#pragma once
#include <cstdint>
#include "engine/math/Mathf.h"

namespace engine {

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // From 0xRRGGBB (opaque) or with an explicit alpha.
    static constexpr Color Hex(uint32_t rgb, float a = 1.0f) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

// The colour with its red, green and blue scaled by `k` (darker below 1, lighter above); alpha kept.
constexpr Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// The colour with another alpha.
constexpr Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace engine
