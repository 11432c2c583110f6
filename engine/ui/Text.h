// Text: a text label in an element's rectangle — TrueType glyphs, nine alignments, word wrapping,
// best fit between a minimum and maximum size, an outline or a shadow for reading over the world,
// and rich-text tags.
//
// Rich text (when richText is on): <sprite=N> (also <sprite index=N>) draws sprite N of the sprite
// table inline, taking the space of a glyph about one font size tall (sprite 0 is the coin by
// default); <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>; <b> ... </b> bold. Anything else in
// angle brackets is shown as written. "\n" breaks a line.
// Sizes are canvas units (font size = em height). Layout is computed on the CPU and cached; it needs
// no GPU, so tests and the automation harness can read preferred sizes and glyph positions.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// One laid-out character or inline sprite. Positions are local units relative to the element's
// rectangle's lower-left corner.
struct TextChar {
    uint32_t codepoint = 0;  // 0 for a sprite
    int sprite = -1;         // sprite table index, or -1
    bool bold = false;
    bool hasColor = false;   // a <color> tag set `color`
    Color color;
    float x = 0;             // pen position on the baseline
    float baseline = 0;
    float advance = 0;
    int line = 0;
};

struct TextLine {
    int first = 0, count = 0;  // range in chars
    float width = 0;
    float baseline = 0;
};

struct TextLayout {
    std::vector<TextChar> chars;
    std::vector<TextLine> lines;
    float fontSize = 0;  // the size used (after best fit)
    float width = 0;     // widest line
    float height = 0;    // from the first line's ascent to the last line's descent
    bool overflow = false;  // does not fit the rectangle at this size
};

class Text : public Graphic {
public:
    Text() { raycastTarget_ = false; }

    const std::string& text() const { return text_; }
    void setText(std::string_view t);

    float fontSize() const { return fontSize_; }
    void setFontSize(float s);
    bool bold() const { return bold_; }
    void setBold(bool b);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);
    bool wordWrap() const { return wrap_; }
    void setWordWrap(bool w);
    bool richText() const { return rich_; }
    void setRichText(bool r);
    // Line distance as a multiple of the font's own line height.
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s);

    // Best fit: the largest size from maxSize down to minSize (steps of 1) at which the text fits
    // the rectangle without breaking a word; minSize if none does.
    bool bestFit() const { return bestFit_; }
    void setBestFit(bool b);
    float minSize() const { return minSize_; }
    float maxSize() const { return maxSize_; }
    void setBestFitRange(float minSize, float maxSize);

    // Outline around each glyph (width in canvas units, 0 none) and a drop shadow (zero offset none).
    float outlineWidth() const { return outlineWidth_; }
    Color outlineColor() const { return outlineColor_; }
    void setOutline(float width, Color c = Color{0, 0, 0, 0.75f}) { outlineWidth_ = width; outlineColor_ = c; QuadsChanged(); }
    Vector2 shadowOffset() const { return shadowOffset_; }
    Color shadowColor() const { return shadowColor_; }
    void setShadow(Vector2 offset, Color c = Color{0, 0, 0, 0.45f}) { shadowOffset_ = offset; shadowColor_ = c; QuadsChanged(); }

    // Characters shown (glyphs and sprites, tags not counted); -1 shows all. For typewriter effects.
    int maxVisibleCharacters() const { return maxVisible_; }
    void setMaxVisibleCharacters(int n) {
        if (n != maxVisible_) QuadsChanged();
        maxVisible_ = n;
    }
    // Visible characters of the current text (tags removed).
    int characterCount();

    // The font for regular and bold text (null: the default faces).
    void setFonts(Font* regular, Font* bold);
    // The inline sprite table of this label (empty: the shared table).
    void setSpriteTable(std::vector<SpritePtr> sprites);
    static void SetDefaultSpriteTable(std::vector<SpritePtr> sprites);
    static const std::vector<SpritePtr>& DefaultSpriteTable();

    // Width of the text on one line (no wrapping) at fontSize, and its height wrapped at the current
    // rectangle width (or unwrapped when wrapping is off).
    float preferredWidth();
    float preferredHeight();
    // The layout for the current rectangle (recomputed when text, settings or size changed).
    const TextLayout& layout();
    float renderedFontSize() { return layout().fontSize; }

    void Populate(DrawList2D& list, const DrawContext& ctx) override;

protected:
    bool keepsQuads() const override { return true; }

public:

    // Lays out `items` in a box of `width` x `height` (width <= 0: no limit) — the engine of the
    // above, public for measuring strings without a component.
    struct Item {
        uint32_t codepoint = 0;
        int sprite = -1;
        bool bold = false;
        bool hasColor = false;
        Color color;
    };
    static void ParseRichText(std::string_view text, bool rich, bool bold, std::vector<Item>& out);

private:
    void Dirty() {
        dirty_ = true;
        QuadsChanged();
    }
    void Parse();
    bool LayoutAt(float size, float width, float height, bool wrap, TextLayout& out) const;
    float SpriteAdvance(int index, float size) const;
    const SpritePtr* SpriteAt(int index) const;
    Font* FontFor(bool bold) const;

    std::string text_;
    float fontSize_ = 48.0f;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    bool rich_ = true;
    float lineSpacing_ = 1.0f;
    bool bestFit_ = false;
    float minSize_ = 18.0f, maxSize_ = 72.0f;
    float outlineWidth_ = 0.0f;
    Color outlineColor_{0, 0, 0, 0.75f};
    Vector2 shadowOffset_{};
    Color shadowColor_{0, 0, 0, 0.45f};
    int maxVisible_ = -1;
    Font* regular_ = nullptr;
    Font* boldFont_ = nullptr;
    std::vector<SpritePtr> sprites_;

    std::vector<Item> items_;
    bool parsed_ = false;
    bool dirty_ = true;
    Vector2 layoutSize_{-1, -1};
    TextLayout layout_;
    TextLayout scratch_;
};

}  // namespace engine::ui
