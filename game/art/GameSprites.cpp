/*
 * Paints one egg picture for each pet tier in code and hands them out as sprites from a shared
 * atlas. Egg clamps the tier and asks the atlas for the entry at that index; each entry has a
 * function that runs MakeEgg with its own tier. MakeEgg paints in layers from back to front, so
 * the order of its fills decides what covers what, and it takes its base colour from TierColor.
 */
#include "game/art/GameSprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpritePainter.h"

// The build passes a hash of the painting code, so a cached atlas of older code is never used.
#ifndef SHARDPAWS_ART_HASH
#define SHARDPAWS_ART_HASH 0
#endif

namespace game {

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::paint;

namespace {

using Painter = SpritePainter;
using Made = SpriteCell;

// Eggs: a shaded egg in the tier's colour with a pattern per tier, highlight and outline.
Made MakeEgg(int tier) {
    const int cw = 150, ch = 190, pad = 12;
    Made m{Painter(cw + 2 * pad, ch + 2 * pad), {}, {}};
    Painter& P = m.painter;
    // Y grows upwards, and the centre sits at 42% of the height so that the upper half is the
    // longer one. The half heights come to 106.2 above and 75.8 below, so the body runs from 16 to
    // 198 in a cell 214 high.
    Vector2 c{P.w * 0.5f, pad + ch * 0.42f};
    const float rx = cw * 0.5f - 4, ryTop = ch * 0.58f - 4, ryBottom = ch * 0.42f - 4;
    auto eggF = [=](Vector2 p) {
        float dy = p.y - c.y;
        float ry = dy > 0 ? ryTop : ryBottom;
        // Narrower towards the top.
        float k = dy > 0 ? 1.0f - 0.18f * (dy / ryTop) : 1.0f;
        // Zero on the outline and negative inside, in shares of the egg's size and not in pixels.
        // At the centre line both halves have k = 1 and ey = 0, so they join without a step.
        float ex = (p.x - c.x) / (rx * k), ey = dy / ry;
        return std::sqrt(ex * ex + ey * ey) - 1.0f;
    };
    Sdf egg = Implicit(eggF);
    Color base = GameSprites::TierColor(tier);
    Color light = Mix(base, Color::white(), 0.45f), dark = Mul(base, 0.62f);
    Color pattern = Mix(base, Color::white(), 0.7f);
    P.Shadow(Grow(egg, -6), {0, -5}, 7, WithA(kShadow, 0.32f));
    P.Fill(Grow(egg, 4), Mul(base, 0.38f));  // outline
    const float top = c.y + ryTop, bottom = c.y - ryBottom;
    P.Fill(egg, [=](Vector2 p) {
        // Light from the upper left, with a rounded falloff towards the lower right.
        float tx = (p.x - (c.x - rx * 0.35f)) / (rx * 1.6f);
        float ty = (p.y - (top - ryTop * 0.45f)) / ((top - bottom) * 0.9f);
        float d = std::sqrt(tx * tx + ty * ty);
        return d < 0.5f ? Mix(light, base, d / 0.5f) : Mix(base, dark, Clamp01((d - 0.5f) / 0.6f));
    });
    // Patterns by tier.
    if (tier == 0 || tier == 2) {
        const Vector2 spots[] = {{-0.42f, 0.28f}, {0.38f, 0.52f}, {0.05f, -0.18f}, {0.45f, -0.35f}, {-0.30f, -0.55f}, {-0.05f, 0.78f}};
        const float sizes[] = {0.16f, 0.12f, 0.18f, 0.11f, 0.13f, 0.09f};
        for (int i = 0; i < 6; ++i) {
            // Places are shares of the half axes: the first spot lands at x 87 - 0.42 * 71 = 57.2
            // and y 91.8 + 0.28 * 106.2 = 121.5.
            Vector2 sc{c.x + spots[i].x * rx, c.y + spots[i].y * (spots[i].y > 0 ? ryTop : ryBottom)};
            float r = sizes[i] * rx;
            P.FillClipped([=](Vector2 p) { return SdCircle(p, sc, r); }, egg, Solid(WithA(pattern, 0.9f)));
        }
    }
    if (tier >= 1) {
        // A zigzag band around the middle.
        float y0 = c.y + (tier == 2 ? 0.10f : 0.0f) * ryTop;
        auto zig = [=](float x) {
            // A triangle wave 22 pixels long, mirrored about the centre: 5.5 pixels out it gives
            // 5.5, at 11 it peaks at 11, and at 22 it is back to 0.
            float t = std::fmod(std::fabs(x - c.x) / 22.0f, 1.0f);
            return (t < 0.5f ? t : 1.0f - t) * 22.0f;
        };
        Sdf band = [=](Vector2 p) {
            float z = zig(p.x);
            float lo = y0 - 14 + z, hi = y0 + 14 + z;
            return std::max(lo - p.y, p.y - hi);
        };
        P.FillClipped(Grow(band, 3), egg, Solid(WithA(dark, 0.6f)));
        P.FillClipped(band, egg, Solid(tier == 3 ? Color::Hex(0xFFF3B0) : pattern));
    }
    // Highlight.
    Sdf hl = Implicit([=](Vector2 p) {
        float ex = (p.x - (c.x - rx * 0.42f)) / (rx * 0.16f), ey = (p.y - (c.y + ryTop * 0.45f)) / (ryTop * 0.26f);
        return std::sqrt(ex * ex + ey * ey) - 1.0f;
    });
    P.FillClipped(hl, egg, Solid(Color(1, 1, 1, 0.65f)));
    if (tier == 3) {
        // Sparkles on the legendary egg.
        const Vector2 sp[] = {{0.48f, 0.62f}, {-0.55f, -0.30f}, {0.30f, -0.62f}};
        const float ss[] = {16, 11, 9};
        for (int i = 0; i < 3; ++i) {
            Vector2 sc{c.x + sp[i].x * rx, c.y + sp[i].y * (sp[i].y > 0 ? ryTop : ryBottom)};
            float r = ss[i];
            Sdf spark = Implicit([=](Vector2 p) {
                // The square roots pull the sides inwards into a four-pointed star: its tips reach
                // r along the axes, but on the diagonal the edge is only r / 4 out each way.
                float dx = std::fabs(p.x - sc.x) / r, dy = std::fabs(p.y - sc.y) / r;
                return std::sqrt(dx) + std::sqrt(dy) - 1.0f;
            });
            P.Fill(spark, Color(1, 1, 0.92f, 0.95f));
        }
    }
    m.padding = {static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(pad)};
    return m;
}

}  // namespace

SpriteAtlas& GameSprites::SharedAtlas() {
    // Built on the first call and then kept. Egg looks pictures up by position, so the entries
    // must stay in tier order.
    static SpriteAtlas atlas("game-sprites",
                             {{"EggCommon", [] { return MakeEgg(0); }},
                              {"EggRare", [] { return MakeEgg(1); }},
                              {"EggEpic", [] { return MakeEgg(2); }},
                              {"EggLegendary", [] { return MakeEgg(3); }}},
                             SHARDPAWS_ART_HASH);
    return atlas;
}

SpritePtr GameSprites::Egg(int tier) { return SharedAtlas().Get(std::clamp(tier, 0, kTierCount - 1)); }

Color GameSprites::TierColor(int tier) {
    static const uint32_t colours[kTierCount] = {0x6CC644, 0x2E9BF0, 0xA35BEA, 0xFFB21E};
    return Color::Hex(colours[std::clamp(tier, 0, kTierCount - 1)]);
}

}  // namespace game
