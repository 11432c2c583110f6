// Sprite: a rectangle of a texture drawn by the interface, with an optional 9-slice border and a
// padding (soft shadows, glows) that is drawn outside the element's rectangle.
#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Texture.h"

namespace engine::ui {

struct Sprite {
    TexturePtr texture;
    // Pixels of the texture, measured from its first row (texture coordinate v = 0) upwards.
    Rect rect;
    // 9-slice border in pixels (x left, y bottom, z right, w top), measured inward from the content edge.
    Vector4 border;
    // Pixels of `rect` that lie outside the content (x left, y bottom, z right, w top): a shadow drawn
    // around a panel stays outside the element's rectangle, so layout and hit tests see the panel only.
    Vector4 padding;
    // Texture pixels per canvas unit: a 256 px sprite with 2 here is 128 units wide at native size.
    float pixelsPerUnit = 1.0f;
    std::string name;

    float contentWidth() const { return (rect.width - padding.x - padding.z) / pixelsPerUnit; }
    float contentHeight() const { return (rect.height - padding.y - padding.w) / pixelsPerUnit; }
    float aspect() const { return contentHeight() > 0 ? contentWidth() / contentHeight() : 1.0f; }
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // Texture coordinate of a pixel position inside the texture.
    Vector2 UV(float px, float py) const {
        return texture ? Vector2{px / texture->width(), py / texture->height()} : Vector2{};
    }
};

// Sprites are shared and never change once made; an empty pointer means "no sprite".
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine::ui
