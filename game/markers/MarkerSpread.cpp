#include "game/markers/MarkerSpread.h"

#include <algorithm>
#include <cmath>

namespace game::MarkerSpread {

using engine::Vector2;

float ToBorder(Vector2 p, Vector2 min, Vector2 max) {
    const float w = std::max(0.0f, max.x - min.x), h = std::max(0.0f, max.y - min.y);
    const float x = std::clamp(p.x, min.x, max.x), y = std::clamp(p.y, min.y, max.y);
    // The nearest side: bottom, right, top, left, walked counter-clockwise.
    const float dBottom = y - min.y, dRight = max.x - x, dTop = max.y - y, dLeft = x - min.x;
    const float nearest = std::min({dBottom, dRight, dTop, dLeft});
    if (nearest == dBottom) return x - min.x;
    if (nearest == dRight) return w + (y - min.y);
    if (nearest == dTop) return w + h + (max.x - x);
    return 2.0f * w + h + (max.y - y);
}

Vector2 FromBorder(float t, Vector2 min, Vector2 max) {
    const float w = std::max(0.0f, max.x - min.x), h = std::max(0.0f, max.y - min.y);
    const float perimeter = 2.0f * (w + h);
    if (!(perimeter > 0.0f)) return min;
    t = std::fmod(t, perimeter);
    if (t < 0.0f) t += perimeter;
    if (t <= w) return {min.x + t, min.y};
    if (t <= w + h) return {max.x, min.y + (t - w)};
    if (t <= 2.0f * w + h) return {max.x - (t - w - h), max.y};
    return {min.x, max.y - (t - 2.0f * w - h)};
}

void Spread(Vector2* points, int count, Vector2 min, Vector2 max, float gap) {
    const int n = std::min(count, kMaxPoints);
    if (!points || n < 2 || !(gap > 0.0f)) return;
    const float perimeter = 2.0f * (std::max(0.0f, max.x - min.x) + std::max(0.0f, max.y - min.y));
    if (!(perimeter > 0.0f)) return;
    gap = std::min(gap, perimeter / static_cast<float>(n));

    float t[kMaxPoints];
    int order[kMaxPoints];
    for (int i = 0; i < n; ++i) {
        t[i] = ToBorder(points[i], min, max);
        order[i] = i;
    }
    std::sort(order, order + n, [&t](int a, int b) { return t[a] < t[b]; });

    // The border is a loop: cut it in the widest empty stretch, so the markers form one line.
    int first = 0;
    float widest = -1.0f;
    for (int k = 0; k < n; ++k) {
        const float before = k == 0 ? t[order[0]] + perimeter - t[order[n - 1]] : t[order[k]] - t[order[k - 1]];
        if (before > widest) {
            widest = before;
            first = k;
        }
    }
    float x[kMaxPoints];  // the wanted places, in line order, unwrapped past the cut
    int who[kMaxPoints];
    for (int k = 0; k < n; ++k) {
        const int i = order[(first + k) % n];
        who[k] = i;
        x[k] = t[i] + (first + k >= n ? perimeter : 0.0f);
    }

    // Groups of touching markers, each at the start that keeps its members' mean place: a group of
    // m starting at s holds its j-th member at s + j * gap, so s is the mean of x - j * gap.
    float sum[kMaxPoints];
    int size[kMaxPoints], groups = 0;
    for (int k = 0; k < n; ++k) {
        sum[groups] = x[k];
        size[groups] = 1;
        ++groups;
        while (groups > 1) {
            const int a = groups - 2, b = groups - 1;
            const float startA = sum[a] / static_cast<float>(size[a]), startB = sum[b] / static_cast<float>(size[b]);
            if (startA + static_cast<float>(size[a]) * gap <= startB) break;
            sum[a] += sum[b] - static_cast<float>(size[b]) * static_cast<float>(size[a]) * gap;
            size[a] += size[b];
            --groups;
        }
    }
    int k = 0;
    for (int g = 0; g < groups; ++g) {
        const float start = sum[g] / static_cast<float>(size[g]);
        for (int j = 0; j < size[g]; ++j, ++k) points[who[k]] = FromBorder(start + static_cast<float>(j) * gap, min, max);
    }
}

}  // namespace game::MarkerSpread
