/*
 * Builds an image's quads in the element's local space and sends them through the world matrix and
 * the context's extra transform to the draw list. Populate rejects invisible or empty images, then
 * picks the simple, sliced or filled path by type. Simple and filled drawing stretch the sprite's
 * content, without its padding, over the rectangle; slicing keeps the borders at a fixed scale.
 * Setters mark the quads changed so that Populate runs again.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

void AddLocalQuad(DrawList2D& list, const DrawContext& ctx, const Matrix4x4& m, const Vector2 p[4],
                  const Vector2 uv[4], Color c, Texture* tex) {
    Vector2 s[4];
    for (int i = 0; i < 4; ++i) s[i] = ctx.ToScreen(m, p[i]);
    list.AddQuad(s, uv, c, tex);
}

void AddLocalRect(DrawList2D& list, const DrawContext& ctx, const Matrix4x4& m, Rect r, Vector2 uv0, Vector2 uv1,
                  Color c, Texture* tex) {
    // Sliced drawing relies on this to drop cells that have shrunk to nothing.
    if (r.width <= 0 || r.height <= 0) return;
    Vector2 p[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    Vector2 uv[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    AddLocalQuad(list, ctx, m, p, uv, c, tex);
}

}  // namespace

void Image::setSprite(SpritePtr s) {
    // The border is checked before the move, which leaves s empty.
    bool sliced = s && s->hasBorder();
    sprite_ = std::move(s);
    // Only Simple is promoted, so a Filled image stays Filled. The type does not go back when a
    // borderless sprite follows; Populate then draws Sliced as Simple.
    if (sliced && type_ == ImageType::Simple) type_ = ImageType::Sliced;
    QuadsChanged();
}

void Image::setFillAmount(float f) {
    fillAmount_ = Mathf::Clamp01(f);
    type_ = ImageType::Filled;
    QuadsChanged();
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    if (RectTransform* rt = rectTransform()) rt->setSize({sprite_->contentWidth(), sprite_->contentHeight()});
}

void Image::Populate(DrawList2D& list, const DrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = ctx.Tint(color_);
    if (c.a <= 0.0f) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    const Matrix4x4& m = rt->localToWorldMatrix();
    switch (type_) {
        case ImageType::Simple: DrawSimple(list, ctx, m, r, c); break;
        case ImageType::Sliced:
            if (sprite_ && sprite_->hasBorder()) DrawSliced(list, ctx, m, r, c);
            else DrawSimple(list, ctx, m, r, c);
            break;
        case ImageType::Filled: DrawFilled(list, ctx, m, r, c); break;
    }
}

namespace {
// The largest rectangle of the given aspect (width / height) centred in `r`.
Rect FitAspect(Rect r, float aspect) {
    // A 200 x 100 rectangle with aspect 1 is too wide (2 > 1), so the width becomes 100 and x
    // moves in by 50.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
    } else {
        float h = r.width / aspect;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
    }
    return r;
}
}  // namespace

void Image::DrawSimple(DrawList2D& list, const DrawContext& ctx, const Matrix4x4& m, Rect r, Color c) {
    if (!sprite_ || !sprite_->texture) {
        AddLocalRect(list, ctx, m, r, {0, 0}, {1, 1}, c, nullptr);
        return;
    }
    const Sprite& s = *sprite_;
    float cw = s.rect.width - s.padding.x - s.padding.z, ch = s.rect.height - s.padding.y - s.padding.w;
    if (cw <= 0 || ch <= 0) return;
    if (preserveAspect_) r = FitAspect(r, cw / ch);
    // The rectangle is matched to the content, and the padding spills outside it. A sprite 68 wide
    // with 2 of padding on each side has 64 of content; in a rectangle 128 wide kx is 2, so the
    // quad starts 4 to the left and is 136 wide.
    float kx = r.width / cw, ky = r.height / ch;
    Rect d{r.x - s.padding.x * kx, r.y - s.padding.y * ky, s.rect.width * kx, s.rect.height * ky};
    AddLocalRect(list, ctx, m, d, s.UV(s.rect.x, s.rect.y), s.UV(s.rect.xMax(), s.rect.yMax()), c, s.texture.get());
}

void Image::DrawSliced(DrawList2D& list, const DrawContext& ctx, const Matrix4x4& m, Rect r, Color c) {
    const Sprite& s = *sprite_;
    // Local units per texture pixel, which sets the border size whatever the size of the
    // rectangle.
    float k = 1.0f / (s.pixelsPerUnit * ppuMultiplier_);
    // Source columns/rows in texture pixels.
    float sx[4] = {s.rect.x, s.rect.x + s.padding.x + s.border.x, s.rect.xMax() - s.padding.z - s.border.z,
                   s.rect.xMax()};
    float sy[4] = {s.rect.y, s.rect.y + s.padding.y + s.border.y, s.rect.yMax() - s.padding.w - s.border.w,
                   s.rect.yMax()};
    // Borders larger than the rectangle shrink together so the corners never overlap.
    float bl = s.border.x * k, br = s.border.z * k, bb = s.border.y * k, bt = s.border.w * k;
    float fx = (bl + br) > r.width ? r.width / (bl + br) : 1.0f;
    float fy = (bb + bt) > r.height ? r.height / (bb + bt) : 1.0f;
    // One factor serves both axes, so corners keep their proportions. Left and right borders of 30
    // in a width of 40 give 40 / 60, making each 20 and the middle column empty.
    float f = std::min(fx, fy);
    bl *= f; br *= f; bb *= f; bt *= f;
    // Padding shrinks with the borders, since both share the outer cells and must have the same
    // scale there.
    float pk = k * f;
    float dx[4] = {r.x - s.padding.x * pk, r.x + bl, r.xMax() - br, r.xMax() + s.padding.z * pk};
    float dy[4] = {r.y - s.padding.y * pk, r.y + bb, r.yMax() - bt, r.yMax() + s.padding.w * pk};
    Texture* tex = s.texture.get();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            AddLocalRect(list, ctx, m, d, s.UV(sx[i], sy[j]), s.UV(sx[i + 1], sy[j + 1]), c, tex);
        }
}

void Image::DrawFilled(DrawList2D& list, const DrawContext& ctx, const Matrix4x4& m, Rect r, Color c) {
    if (fillAmount_ <= 0.0f) return;
    Texture* tex = nullptr;
    Vector2 uv0{0, 0}, uv1{1, 1};
    Rect d = r;
    if (sprite_ && sprite_->texture) {
        const Sprite& s = *sprite_;
        float cw = s.rect.width - s.padding.x - s.padding.z, ch = s.rect.height - s.padding.y - s.padding.w;
        if (cw <= 0 || ch <= 0) return;
        if (preserveAspect_) r = FitAspect(r, cw / ch);
        float kx = r.width / cw, ky = r.height / ch;
        d = {r.x - s.padding.x * kx, r.y - s.padding.y * ky, s.rect.width * kx, s.rect.height * ky};
        tex = s.texture.get();
        uv0 = s.UV(s.rect.x, s.rect.y);
        uv1 = s.UV(s.rect.xMax(), s.rect.yMax());
    }
    // Maps a local point to its place in the full image, so a partial fill crops the picture
    // instead of squeezing it.
    auto uvAt = [&](Vector2 p) {
        float tx = (p.x - d.x) / d.width, ty = (p.y - d.y) / d.height;
        return Vector2{uv0.x + (uv1.x - uv0.x) * tx, uv0.y + (uv1.y - uv0.y) * ty};
    };
    float f = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Rect part = d;
        if (fillMethod_ == FillMethod::Horizontal) {
            part.width = d.width * f;
            // With a width of 200 and a fill of 0.25, the part is 50 wide and starts at 150,
            // showing u from 0.75 to 1 of the image's span. Any origin other than 1 fills from the
            // left, or from the bottom when vertical.
            if (fillOrigin_ == 1) part.x = d.xMax() - part.width;
        } else {
            part.height = d.height * f;
            if (fillOrigin_ == 1) part.y = d.yMax() - part.height;
        }
        AddLocalRect(list, ctx, m, part, uvAt({part.x, part.y}), uvAt({part.xMax(), part.yMax()}), c, tex);
        return;
    }
    // Radial: a fan from the centre over the rectangle's border, from the origin's direction.
    const float originAngle[4] = {270.0f, 0.0f, 90.0f, 180.0f};
    // Angles run counter-clockwise from the right, so origin 2 starts at 90, the top. The clamp
    // keeps other origin values inside the table.
    float a0 = originAngle[std::clamp(fillOrigin_, 0, 3)];
    float sweep = 360.0f * f * (fillClockwise_ ? -1.0f : 1.0f);
    Vector2 center = d.center();
    float hw = d.width * 0.5f, hh = d.height * 0.5f;
    auto boundary = [&](float deg) {
        float rad = deg * Mathf::Deg2Rad;
        float cs = std::cos(rad), sn = std::sin(rad);
        // The ray stops at whichever side it meets first. In a square with half-size 50, 45
        // degrees gives t of about 70.7, exactly the corner; the large fallback rules out a side
        // the ray runs parallel to.
        float t = std::min(std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e9f, std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e9f);
        return Vector2{center.x + cs * t, center.y + sn * t};
    };
    // Corner directions split the fan so every edge piece is a straight triangle.
    float cornerDeg = std::atan2(hh, hw) * Mathf::Rad2Deg;
    const float corners[4] = {cornerDeg, 180.0f - cornerDeg, 180.0f + cornerDeg, 360.0f - cornerDeg};
    float angles[8];
    int n = 0;
    angles[n++] = a0;
    float lo = std::min(a0, a0 + sweep), hi = std::max(a0, a0 + sweep);
    float inner[8];
    int ni = 0;
    // The sweep can leave 0..360 in either direction, so each corner is also tried one turn
    // earlier and later. The strict comparisons keep a corner that coincides with an end of the
    // sweep from being added twice.
    for (int turn = -1; turn <= 1; ++turn)
        for (float cdeg : corners) {
            float a = cdeg + 360.0f * turn;
            if (a > lo && a < hi && ni < 8) inner[ni++] = a;
        }
    // A tiny insertion sort (ni <= 8).
    for (int i = 1; i < ni; ++i)
        for (int j = i; j > 0 && inner[j - 1] > inner[j]; --j) std::swap(inner[j - 1], inner[j]);
    // The angles must follow the sweep from a0. A clockwise quarter from the top of a square gives
    // 90, 45, 0, hence two triangles.
    if (sweep < 0) std::reverse(inner, inner + ni);
    // Stopping at 7 leaves the last slot for the end angle; a full turn has at most four corners
    // inside it, so none are lost.
    for (int i = 0; i < ni && n < 7; ++i) angles[n++] = inner[i];
    angles[n++] = a0 + sweep;
    Vector2 cuv = uvAt(center);
    for (int i = 0; i + 1 < n; ++i) {
        Vector2 p1 = boundary(angles[i]), p2 = boundary(angles[i + 1]);
        if (sweep < 0) std::swap(p1, p2);  // counter-clockwise winding
        // Repeating the last point makes the quad cover just one triangle.
        Vector2 p[4] = {center, p1, p2, p2};
        Vector2 uv[4] = {cuv, uvAt(p1), uvAt(p2), uvAt(p2)};
        AddLocalQuad(list, ctx, m, p, uv, c, tex);
    }
}

}  // namespace engine::ui
