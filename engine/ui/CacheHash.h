// The hash the interface's disk caches (sprite atlases, baked fonts) use for their keys and
// checksums: a fast 64-bit mix over words, so checking a multi-megabyte file costs well under a
// millisecond. Not for anything that must resist a deliberate collision.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine::ui {

inline uint64_t CacheHash(const uint8_t* p, size_t n, uint64_t h = 0x9E3779B97F4A7C15ull) {
    auto mix = [&h](uint64_t w) {
        h ^= w;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    };
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        mix(w);
    }
    uint64_t tail = 0;
    for (size_t k = 0; i + k < n; ++k) tail |= static_cast<uint64_t>(p[i + k]) << (8 * k);
    mix(tail ^ (static_cast<uint64_t>(n) << 56));
    return h;
}

inline uint64_t CacheHash(std::string_view s, uint64_t h) {
    return CacheHash(reinterpret_cast<const uint8_t*>(s.data()), s.size(), h);
}

}  // namespace engine::ui
