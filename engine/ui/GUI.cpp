/*
 * Turns immediate-mode draw calls into screen-space quads in a draw list. RunOnGUI binds the list,
 * runs the components' callbacks and unbinds it, so drawing has an effect only in between. Corners
 * pass through the shared matrix and then a flip of y, and each call's tint is multiplied by the
 * shared colour.
 */
#include "engine/ui/GUI.h"

#include "engine/core/Component.h"
#include "engine/platform/Application.h"
#include "engine/ui/Font.h"

namespace engine::ui {

namespace {
Matrix4x4 g_matrix;
Color g_color = Color::white();
DrawList2D* g_list = nullptr;

// GUI space (top-left origin, y down) through the matrix to screen pixels (bottom-left, y up).
Vector2 ToScreen(Vector2 p) {
    Vector3 q = g_matrix.MultiplyPoint3x4({p.x, p.y, 0});
    // The flip comes after the matrix, which works in y-down space: with the identity matrix on a
    // screen 1080 high, GUI y 100 becomes 980.
    return {q.x, static_cast<float>(Screen::height()) - q.y};
}

void DrawQuad(const Rect& r, Texture* tex, Vector2 uv0, Vector2 uv1, Color c) {
    if (!g_list) return;
    // Corners counter-clockwise on screen from the bottom-left (GUI: the rectangle's lower edge).
    Vector2 p[4] = {ToScreen({r.x, r.yMax()}), ToScreen({r.xMax(), r.yMax()}), ToScreen({r.xMax(), r.y}),
                    ToScreen({r.x, r.y})};
    Vector2 uv[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    g_list->AddQuad(p, uv, c * g_color, tex);
}
}  // namespace

int GUI::depth = 0;

const Matrix4x4& GUI::matrix() { return g_matrix; }
void GUI::setMatrix(const Matrix4x4& m) { g_matrix = m; }
Color GUI::color() { return g_color; }
void GUI::setColor(Color c) { g_color = c; }

void GUI::RotateAroundPivot(float angleDeg, Vector2 pivot) {
    // The new transform goes on the left, so it acts after what the matrix already holds, and the
    // pivot is taken in the space that matrix maps to.
    g_matrix = Matrix4x4::Translate({pivot.x, pivot.y, 0}) * Matrix4x4::Rotate(Quaternion::Euler({0, 0, angleDeg})) *
               Matrix4x4::Translate({-pivot.x, -pivot.y, 0}) * g_matrix;
}

void GUI::ScaleAroundPivot(Vector2 scale, Vector2 pivot) {
    g_matrix = Matrix4x4::Translate({pivot.x, pivot.y, 0}) * Matrix4x4::Scale({scale.x, scale.y, 1}) *
               Matrix4x4::Translate({-pivot.x, -pivot.y, 0}) * g_matrix;
}

void GUI::DrawTexture(const Rect& position, Texture* image, Color tint) {
    DrawQuad(position, image, {0, 0}, {1, 1}, tint);
}

void GUI::DrawSprite(const Rect& position, const Sprite& s, Color tint) {
    DrawQuad(position, s.texture.get(), s.UV(s.rect.x, s.rect.y), s.UV(s.rect.xMax(), s.rect.yMax()), tint);
}

void GUI::Label(const Rect& position, std::string_view text, float fontSize, Color tint) {
    if (!g_list) return;
    Font* f = Font::Default(false);
    float pen = position.x, baseline = position.y + f->Ascent(fontSize);
    // Glyphs are requested at their on-screen size while layout stays in GUI units: fontSize 32
    // under a uniform scale of 2 gives 64, and rotation does not change it.
    float pixelSize = fontSize * std::sqrt(g_matrix.m[0] * g_matrix.m[0] + g_matrix.m[1] * g_matrix.m[1]);
    for (unsigned char ch : text) {
        if (ch == '\n') {
            pen = position.x;
            baseline += (f->Ascent(fontSize) - f->Descent(fontSize) + f->LineGap(fontSize));
            continue;
        }
        // Text is read byte by byte, so a character of two UTF-8 bytes shows as two question
        // marks.
        uint32_t cp = ch < 0x80 ? ch : '?';
        GlyphBox g;
        if (f->Glyph(cp, fontSize, pixelSize, g)) {
            // Glyph boxes are y-up from the baseline; GUI space is y-down.
            Rect r{pen + g.x0, baseline - g.y1, g.x1 - g.x0, g.y1 - g.y0};
            Vector2 p[4] = {ToScreen({r.x, r.yMax()}), ToScreen({r.xMax(), r.yMax()}), ToScreen({r.xMax(), r.y}),
                            ToScreen({r.x, r.y})};
            Vector2 uv[4] = {{g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}, {g.u0, g.v1}};
            g_list->AddQuad(p, uv, tint * g_color, g.atlas);
        }
        pen += f->Advance(cp, fontSize);
    }
}

bool GUI::isDrawing() { return g_list != nullptr; }

void GUI::RunOnGUI(DrawList2D& list) {
    g_list = &list;
    // These resets separate one run from the next; within a run, a matrix or colour left by one
    // component carries over to the following one.
    g_matrix = Matrix4x4::identity();
    g_color = Color::white();
    ComponentLifecycle::RunOnGUI();
    g_matrix = Matrix4x4::identity();
    g_color = Color::white();
    g_list = nullptr;
}

}  // namespace engine::ui
