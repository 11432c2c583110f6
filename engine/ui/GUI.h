// GUI: immediate-mode drawing for components' OnGUI, called once a frame during the render phase
// (the only pass is the repaint). Drawn over the canvases.
//
// Coordinates are GUI space: screen pixels with the origin at the TOP-left corner and y down, as
// immediate-mode overlays have it; GUI::matrix maps GUI space before drawing (reset to identity each
// frame). Save the matrix, change it, draw, then put it back.
#pragma once
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class GUI {
public:
    static const Matrix4x4& matrix();
    static void setMatrix(const Matrix4x4& m);
    // Multiplies the matrix by a rotation of `angleDeg` (clockwise on screen) about a GUI point.
    static void RotateAroundPivot(float angleDeg, Vector2 pivot);
    static void ScaleAroundPivot(Vector2 scale, Vector2 pivot);
    // Tint applied to everything drawn (multiplied with each call's colour).
    static Color color();
    static void setColor(Color c);
    // Kept for code that orders immediate-mode layers; drawing follows call order.
    static int depth;

    // Draws a whole texture stretched over a GUI-space rectangle (x, y: top-left corner).
    static void DrawTexture(const Rect& position, Texture* image, Color tint = Color::white());
    static void DrawSprite(const Rect& position, const Sprite& sprite, Color tint = Color::white());
    // Text with the default font, top-left aligned in the rectangle.
    static void Label(const Rect& position, std::string_view text, float fontSize = 32.0f,
                      Color tint = Color::white());

    // Whether OnGUI is running now (drawing outside it does nothing).
    static bool isDrawing();
    // Calls OnGUI on every enabled component that has one, with `list` as the target (the overlay
    // does this).
    static void RunOnGUI(DrawList2D& list);
};

}  // namespace engine::ui
