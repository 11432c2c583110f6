// ListExtensions: two list helpers: append three items, and an in-place Fisher-Yates shuffle with
// one generator shared by every shuffle.
#pragma once
#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Random.h"

namespace game {

struct ListExtensions {
    // The shared generator: made on first use with a time-based seed; reseed it for repeatable runs.
    static engine::Rng& rng() {
        static engine::Rng generator(
            static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        return generator;
    }

    template <class T, class A, class B, class C>
    static void Add3(std::vector<T>& list, A&& a, B&& b, C&& c) {
        list.push_back(std::forward<A>(a));
        list.push_back(std::forward<B>(b));
        list.push_back(std::forward<C>(c));
    }

    // Lists of 0 or 1 items are untouched and draw no number.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        int32_t n = static_cast<int32_t>(list.size());
        while (n > 1) {
            const int32_t k = rng().Range(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }
};

}  // namespace game
