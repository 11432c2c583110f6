// WorldText: a text label at a point of the 3D world, always facing the camera (damage numbers,
// door targets, the egg platform's timer). Its object's position is projected through the main
// camera each frame and the text is drawn over the scene, under the canvases; it is hidden while
// the point is behind the camera. The object's scale (x) scales the text, so tweens of the scale
// shrink it.
//
// Its quads are laid out once and kept while its text, size (font size, canvas scale and object
// scale) and outline width stay: a label that only moves, or changes colour or alpha, translates
// and colours its kept quads.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/Text.h"

namespace engine::ui {

class WorldText : public Component {
public:
    const std::string& text() const { return text_; }
    void setText(std::string_view t);
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    // Size in canvas units of the default canvas (so it keeps its look at any window size).
    float fontSize() const { return fontSize_; }
    void setFontSize(float s) { fontSize_ = s; }
    bool bold() const { return bold_; }
    void setBold(bool b) { bold_ = b; }
    void setOutline(float width, Color c = Color{0, 0, 0, 0.8f}) { outlineWidth_ = width; outlineColor_ = c; }
    // Screen offset of the label's centre from the projected point, canvas units.
    Vector2 screenOffset() const { return offset_; }
    void setScreenOffset(Vector2 o) { offset_ = o; }
    // True when the label was drawn in the last overlay pass (in front of the camera).
    bool wasVisible() const { return visible_; }

    // Projection from a world point to screen pixels (x, y) and depth (z, negative behind). The
    // default uses Camera::main(); tests and the headless harness may replace it.
    using Projector = std::function<bool(Vector3 world, Vector3& screen)>;
    static void SetProjector(Projector p);
    // Projects a world point as the labels do (the replaced projector, else the main camera); false
    // without a camera. Other world-anchored interface (WorldAnchor) uses it so both agree.
    static bool Project(Vector3 world, Vector3& screen);

    // Draws every active WorldText (the canvas overlay calls it first).
    static void DrawAll(DrawList2D& list);

    void OnEnable() override;
    void OnDisable() override;

private:
    // A kept glyph or sprite quad: its rectangle from its line's rounded pen and baseline.
    struct Quad {
        float x, y, w, h;
        float u0, v0, u1, v1;
        Texture* texture;
        uint16_t line;
        uint8_t role;  // Role
        Color own;     // a rich-text colour (its alpha before the label's)
    };
    enum Role : uint8_t { kOutline, kMain, kOwnColour, kSprite };
    void Draw(DrawList2D& list, const Projector& project, float scale);
    void Layout(float size, float outline);

    std::string text_;
    Color color_ = Color::white();
    float fontSize_ = 56.0f;
    bool bold_ = true;
    float outlineWidth_ = 4.0f;
    Color outlineColor_{0, 0, 0, 0.8f};
    Vector2 offset_{};
    bool visible_ = false;
    std::vector<Text::Item> items_;
    bool parsed_ = false;
    // The kept layout and what it was made for.
    std::vector<Quad> quads_;
    std::vector<float> lineWidths_;
    std::vector<Vector2> lineOrigins_;  // this draw's rounded pen and baseline per line
    size_t firstMainQuad_ = 0;  // the outline's quads come first
    float ascent_ = 0.0f, blockHeight_ = 0.0f, lineHeight_ = 0.0f;
    float laidSize_ = -1.0f, laidOutline_ = -1.0f;
    uint32_t laidEpoch_ = 0;
    bool laidOut_ = false;
};

}  // namespace engine::ui
