/*
 * Draws text labels at projected world points from one shared list that enabling and disabling
 * maintain. DrawAll picks the projector and calls Draw on each label, which parses the text and
 * runs Layout only when something they depend on has changed. Layout stores quads relative to
 * their line's origin, outline copies first. Draw then works out this frame's line origins and
 * colours, and sends the quads to the draw list in runs that share a texture.
 */
#include "engine/ui/WorldText.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {
std::vector<WorldText*> g_texts;
WorldText::Projector g_projector;

bool CameraProject(Vector3 world, Vector3& screen) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    screen = cam->WorldToScreenPoint(world);
    return true;
}
}  // namespace

void WorldText::SetProjector(Projector p) { g_projector = std::move(p); }

bool WorldText::Project(Vector3 world, Vector3& screen) { return g_projector ? g_projector(world, screen) : CameraProject(world, screen); }

void WorldText::setText(std::string_view t) {
    // Setting the same text again, even every frame, keeps the parsed items and the quads.
    if (t == text_ && parsed_) return;
    text_.assign(t.data(), t.size());
    parsed_ = false;
}

void WorldText::OnEnable() {
    // The search keeps a label from being listed, and so drawn, twice.
    if (std::find(g_texts.begin(), g_texts.end(), this) == g_texts.end()) g_texts.push_back(this);
    Canvas::InstallOverlay();
}

void WorldText::OnDisable() {
    g_texts.erase(std::remove(g_texts.begin(), g_texts.end(), this), g_texts.end());
    visible_ = false;
}

void WorldText::DrawAll(DrawList2D& list) {
    float scale = Canvas::DefaultScaleFactor();
    if (g_projector) {
        for (size_t i = 0; i < g_texts.size(); ++i) g_texts[i]->Draw(list, g_projector, scale);
    } else {
        // Wrapped once, so no std::function is built for each label or frame.
        static const Projector byCamera = CameraProject;
        for (size_t i = 0; i < g_texts.size(); ++i) g_texts[i]->Draw(list, byCamera, scale);
    }
}

// Works in pixels, with canvas and object scale already applied by Draw, and leaves the screen
// position out so that a moving label can reuse the result.
void WorldText::Layout(float size, float outline) {
    quads_.clear();
    lineWidths_.clear();
    Font* regular = Font::Default(false);
    Font* boldFace = Font::Default(true);
    const float A = regular->Ascent(size), D = regular->Descent(size);
    lineHeight_ = A - D + regular->LineGap(size);
    ascent_ = A;
    int lines = 1;
    for (const Text::Item& it : items_) lines += (it.sprite < 0 && it.codepoint == '\n') ? 1 : 0;
    // Line gaps count only between lines: three lines take one A - D plus two line heights.
    blockHeight_ = (A - D) + (lines - 1) * lineHeight_;
    const std::vector<SpritePtr>& sprites = Text::DefaultSpriteTable();
    auto advance = [&](const Text::Item& it) {
        if (it.sprite >= 0) {
            float aspect = it.sprite < static_cast<int>(sprites.size()) && sprites[it.sprite] ? sprites[it.sprite]->aspect() : 1.0f;
            // A square sprite at size 40 advances 44, and its quad starts 2 in, leaving 2 free on
            // both sides.
            return size * aspect + size * 0.1f;
        }
        return (it.bold ? boldFace : regular)->Advance(it.codepoint, size);
    };
    auto lineEnd = [&](size_t i) {
        while (i < items_.size() && !(items_[i].sprite < 0 && items_[i].codepoint == '\n')) ++i;
        return i;
    };
    // The <= gives a trailing line break its own empty line, so "a\n" yields two widths. The loop
    // in pass must step the same way, because Quad::line indexes these widths.
    for (size_t i = 0; i <= items_.size();) {
        const size_t end = lineEnd(i);
        float width = 0;
        for (size_t k = i; k < end; ++k) width += advance(items_[k]);
        lineWidths_.push_back(width);
        i = end + 1;
    }
    // One pass of the text, its quads placed from each line's pen and baseline (which the draw
    // rounds) moved by `offset`.
    auto pass = [&](Vector2 offset, bool main) {
        uint16_t line = 0;
        for (size_t i = 0; i <= items_.size(); ++line) {
            const size_t end = lineEnd(i);
            float pen = offset.x;
            const float base = offset.y;
            for (size_t k = i; k < end; ++k) {
                const Text::Item& it = items_[k];
                if (it.sprite >= 0) {
                    // Sprites get no outline copies. A missing one draws nothing, but the pen
                    // still advances below.
                    if (main && it.sprite < static_cast<int>(sprites.size()) && sprites[it.sprite]) {
                        const Sprite& sp = *sprites[it.sprite];
                        const Vector2 uv0 = sp.UV(sp.rect.x + sp.padding.x, sp.rect.y + sp.padding.y);
                        const Vector2 uv1 = sp.UV(sp.rect.xMax() - sp.padding.z, sp.rect.yMax() - sp.padding.w);
                        quads_.push_back({pen + size * 0.05f, base - size * 0.14f, size * sp.aspect(), size, uv0.x, uv0.y, uv1.x, uv1.y,
                                          sp.texture.get(), line, kSprite, Color::white()});
                    }
                } else {
                    GlyphBox g;
                    Font* f = it.bold ? boldFace : regular;
                    const bool own = main && it.hasColor;
                    // A fully transparent tag colour drops only the main glyph; its outline copies
                    // remain.
                    if (f->Glyph(it.codepoint, size, size, g) && !(own && it.color.a <= 0.0f))
                        quads_.push_back({pen + g.x0, base + g.y0, g.x1 - g.x0, g.y1 - g.y0, g.u0, g.v0, g.u1, g.v1, g.atlas, line,
                                          static_cast<uint8_t>(own ? kOwnColour : main ? kMain : kOutline), it.color});
                }
                pen += advance(it);
            }
            i = end + 1;
        }
    };
    if (outline > 0) {
        // The outline is the text repeated around a circle, with more copies when it is wide. With
        // 8 steps, k = 2 is a quarter turn and shifts the copy straight up by the outline width.
        const int steps = outline > 2.5f ? 12 : 8;
        for (int k = 0; k < steps; ++k) {
            float a = static_cast<float>(k) / steps * 2.0f * Mathf::PI;
            pass({std::cos(a) * outline, std::sin(a) * outline}, false);
        }
    }
    firstMainQuad_ = quads_.size();
    pass({}, true);
    lineOrigins_.resize(lineWidths_.size());
    laidSize_ = size;
    laidOutline_ = outline;
    // Remembers the epoch the quads were built in; Draw lays out again once it differs.
    laidEpoch_ = Graphic::quadEpoch();
    laidOut_ = true;
}

void WorldText::Draw(DrawList2D& list, const Projector& project, float scale) {
    // Cleared first, so each early return below leaves the label reported as not drawn.
    visible_ = false;
    if (text_.empty() || color_.a <= 0.0f) return;
    Vector3 screen;
    if (!project(transform()->position(), screen) || screen.z < 0.0f) return;
    const float objectScale = std::fabs(transform()->lossyScale().x);
    // For example, font size 56 at canvas scale 0.5 and object scale 1 gives 28 pixels.
    float size = fontSize_ * scale * objectScale;
    if (size < 1.0f) return;
    if (!parsed_) {
        Text::ParseRichText(text_, true, bold_, items_);
        parsed_ = true;
        laidOut_ = false;
    }
    const float outline = outlineWidth_ > 0 ? outlineWidth_ * scale * objectScale : 0.0f;
    if (!laidOut_ || size != laidSize_ || outline != laidOutline_ || laidEpoch_ != Graphic::quadEpoch()) Layout(size, outline);

    // Lines centred on the projected point.
    Vector2 centre{screen.x + offset_.x * scale, screen.y + offset_.y * scale};
    float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    const float blockH = blockHeight_;
    // A coarse cull: text width is not consulted, so the centre may lie up to a whole window width
    // outside either side.
    if (centre.y - blockH > H || centre.y + blockH < 0 || centre.x < -W || centre.x > 2 * W) return;
    visible_ = true;

    // With the centre at 300, a block height of 100 and an ascent of 80, the first baseline is
    // 270, putting the block's top at 350.
    float baseline = centre.y + blockH * 0.5f - ascent_;
    for (size_t l = 0; l < lineWidths_.size(); ++l) {
        // Rounding the line origin, not each quad, lands lines on whole pixels while keeping glyph
        // spacing intact.
        lineOrigins_[l] = {std::round(centre.x - lineWidths_[l] * 0.5f), std::round(baseline)};
        baseline -= lineHeight_;
    }
    uint32_t packed[4];
    // The label's alpha multiplies into each role, so fading the label fades outline, sprites and
    // tagged colours together.
    packed[kOutline] = DrawList2D::Pack({outlineColor_.r, outlineColor_.g, outlineColor_.b, outlineColor_.a * color_.a});
    packed[kMain] = DrawList2D::Pack(color_);
    packed[kSprite] = DrawList2D::Pack({1, 1, 1, color_.a});
    // A see-through outline adds nothing (its quads come first).
    size_t q = outlineColor_.a * color_.a > 0.0f ? 0 : firstMainQuad_;
    const size_t n = quads_.size();
    while (q < n) {
        Texture* tex = quads_[q].texture;
        // Extends the run while the texture stays the same, so one AddQuads call covers it without
        // changing the draw order.
        size_t end = q + 1;
        while (end < n && quads_[end].texture == tex) ++end;
        if (Vertex2D* v = list.AddQuads(tex, static_cast<uint32_t>(end - q))) {
            for (; q < end; ++q, v += 4) {
                const Quad& k = quads_[q];
                const Vector2 o = lineOrigins_[k.line];
                const float x0 = o.x + k.x, y0 = o.y + k.y, x1 = x0 + k.w, y1 = y0 + k.h;
                const uint32_t rgba =
                    k.role == kOwnColour ? DrawList2D::Pack({k.own.r, k.own.g, k.own.b, k.own.a * color_.a}) : packed[k.role];
                v[0] = {x0, y0, k.u0, k.v0, rgba};
                v[1] = {x1, y0, k.u1, k.v0, rgba};
                v[2] = {x1, y1, k.u1, k.v1, rgba};
                v[3] = {x0, y1, k.u0, k.v1, rgba};
            }
        }
        // When AddQuads returns null the inner loop never moved q, so this skips the run instead
        // of retrying it forever.
        q = end;
    }
}

}  // namespace engine::ui
