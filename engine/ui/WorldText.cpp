#include "engine/ui/WorldText.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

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
    if (t == text_ && parsed_) return;
    text_.assign(t.data(), t.size());
    parsed_ = false;
}

void WorldText::OnEnable() {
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
        static const Projector byCamera = CameraProject;
        for (size_t i = 0; i < g_texts.size(); ++i) g_texts[i]->Draw(list, byCamera, scale);
    }
}

void WorldText::Draw(DrawList2D& list, const Projector& project, float scale) {
    visible_ = false;
    if (text_.empty() || color_.a <= 0.0f) return;
    Vector3 screen;
    if (!project(transform()->position(), screen) || screen.z < 0.0f) return;
    float size = fontSize_ * scale * std::fabs(transform()->lossyScale().x);
    if (size < 1.0f) return;
    if (!parsed_) {
        Text::ParseRichText(text_, true, bold_, items_);
        parsed_ = true;
    }
    // Lines centred on the projected point.
    Font* regular = Font::Default(false);
    Font* boldFace = Font::Default(true);
    const float A = regular->Ascent(size), D = regular->Descent(size);
    const float lineH = A - D + regular->LineGap(size);
    int lines = 1;
    for (const Text::Item& it : items_) lines += (it.sprite < 0 && it.codepoint == '\n') ? 1 : 0;
    const std::vector<SpritePtr>& sprites = Text::DefaultSpriteTable();
    auto advance = [&](const Text::Item& it) {
        if (it.sprite >= 0) {
            float aspect = it.sprite < static_cast<int>(sprites.size()) && sprites[it.sprite] ? sprites[it.sprite]->aspect() : 1.0f;
            return size * aspect + size * 0.1f;
        }
        return (it.bold ? boldFace : regular)->Advance(it.codepoint, size);
    };
    Vector2 centre{screen.x + offset_.x * scale, screen.y + offset_.y * scale};
    float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    float blockH = (A - D) + (lines - 1) * lineH;
    if (centre.y - blockH > H || centre.y + blockH < 0 || centre.x < -W || centre.x > 2 * W) return;
    visible_ = true;

    auto drawPass = [&](Vector2 offset, Color c, bool main) {
        float baseline = centre.y + blockH * 0.5f - A;
        size_t i = 0;
        while (i <= items_.size()) {
            size_t end = i;
            float width = 0;
            while (end < items_.size() && !(items_[end].sprite < 0 && items_[end].codepoint == '\n')) width += advance(items_[end++]);
            float pen = std::round(centre.x - width * 0.5f) + offset.x;
            float base = std::round(baseline) + offset.y;
            for (size_t k = i; k < end; ++k) {
                const Text::Item& it = items_[k];
                if (it.sprite >= 0) {
                    if (main && it.sprite < static_cast<int>(sprites.size()) && sprites[it.sprite]) {
                        const Sprite& s = *sprites[it.sprite];
                        float h = size, w = h * s.aspect();
                        Rect r{pen + size * 0.05f, base - size * 0.14f, w, h};
                        list.AddRect(r, Color{1, 1, 1, color_.a}, s.texture.get(), s.UV(s.rect.x + s.padding.x, s.rect.y + s.padding.y),
                                     s.UV(s.rect.xMax() - s.padding.z, s.rect.yMax() - s.padding.w));
                    }
                } else {
                    GlyphBox g;
                    Font* f = it.bold ? boldFace : regular;
                    if (f->Glyph(it.codepoint, size, size, g)) {
                        Color col = main && it.hasColor ? Color{it.color.r, it.color.g, it.color.b, it.color.a * color_.a} : c;
                        list.AddRect({pen + g.x0, base + g.y0, g.x1 - g.x0, g.y1 - g.y0}, col, g.atlas, {g.u0, g.v0}, {g.u1, g.v1});
                    }
                }
                pen += advance(it);
            }
            baseline -= lineH;
            i = end + 1;
        }
    };
    if (outlineWidth_ > 0) {
        float w = outlineWidth_ * scale * std::fabs(transform()->lossyScale().x);
        Color oc{outlineColor_.r, outlineColor_.g, outlineColor_.b, outlineColor_.a * color_.a};
        int steps = w > 2.5f ? 12 : 8;
        for (int k = 0; k < steps; ++k) {
            float a = static_cast<float>(k) / steps * 2.0f * Mathf::PI;
            drawPass({std::cos(a) * w, std::sin(a) * w}, oc, false);
        }
    }
    drawPass({}, color_, true);
}

}  // namespace engine::ui
