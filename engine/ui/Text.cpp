/*
 * Turns a string with inline tags into positioned characters and then into textured quads. Parse
 * makes items from the string, LayoutAt places them in lines at one font size, layout caches the
 * result for the current box, and Populate draws it. Setters that change what the items hold also
 * clear parsed_, while the others only call Dirty. Trial layouts for best fit and the preferred
 * sizes go into scratch_, so they do not overwrite the cached layout. The default sprite table is
 * shared by all texts without a table of their own.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/ui/Sprites.h"

namespace engine::ui {

namespace {

std::vector<SpritePtr> g_defaultSprites;
bool g_defaultSpritesSet = false;
// Holds the generation plus one, so that 0 is free to mark a table set by the game.
unsigned g_defaultSpritesGeneration = 0;  // the stock atlas the built-in table's coin came from

// Decodes one UTF-8 sequence at s[i]; invalid bytes read as U+FFFD and advance by one.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t c = b(i);
    if (c < 0x80) { ++i; return c; }
    // Counts the continuation bytes announced by the lead byte; -1 means the byte cannot start a
    // sequence.
    int n = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (n < 0) { ++i; return 0xFFFD; }
    // Keeps the lead byte's payload: 5, 4 or 3 bits for one, two or three continuation bytes. For
    // C3 A9 this leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = c & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
        if (i + k >= s.size() || (b(i + k) & 0xC0) != 0x80) { ++i; return 0xFFFD; }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    i += static_cast<size_t>(n) + 1;
    return cp;
}

// Takes six digits, or eight with the alpha last, after an optional #. On failure the output is
// untouched, so another parser can be tried next. Eight digits just fill the 32 bits: FF000080
// splits into the colour FF0000 and an alpha of 128 / 255.
bool ParseHexColor(std::string_view v, Color& out) {
    if (!v.empty() && v[0] == '#') v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return false;
    uint32_t x = 0;
    for (char ch : v) {
        int d = (ch >= '0' && ch <= '9') ? ch - '0' : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10 : -1;
        if (d < 0) return false;
        x = (x << 4) | static_cast<uint32_t>(d);
    }
    if (v.size() == 6) out = Color::Hex(x);
    else out = Color::Hex(x >> 8, (x & 0xFF) / 255.0f);
    return true;
}

bool ParseNamedColor(std::string_view v, Color& out) {
    struct N { const char* n; uint32_t c; };
    static const N names[] = {{"white", 0xFFFFFF}, {"black", 0x000000}, {"red", 0xFF3B30}, {"green", 0x34C759},
                              {"blue", 0x0A84FF}, {"yellow", 0xFFD60A}, {"orange", 0xFF9F0A}, {"purple", 0xBF5AF2}};
    for (const N& n : names)
        if (v == n.n) { out = Color::Hex(n.c); return true; }
    return false;
}

// Six digits at most keep the value far from overflow. Signs are refused, so a tag can never
// produce a negative index, which would mark the item as a glyph.
bool ParseInt(std::string_view v, int& out) {
    if (v.empty() || v.size() > 6) return false;
    int x = 0;
    for (char ch : v) {
        if (ch < '0' || ch > '9') return false;
        x = x * 10 + (ch - '0');
    }
    out = x;
    return true;
}

// Dropping quotes as well as spaces lets a tag's value be written with or without them.
std::string_view Trim(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '"')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '"')) v.remove_suffix(1);
    return v;
}

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

}  // namespace

// One pass over the string. A recognised tag changes the state or adds a sprite item; everything
// else, including unknown or unclosed tags, becomes ordinary characters.
void Text::ParseRichText(std::string_view text, bool rich, bool bold, std::vector<Item>& out) {
    out.clear();
    Color colors[8];
    int colorDepth = 0;
    int boldDepth = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            size_t close = text.find('>', i + 1);
            // The length limit lets a lone < in running text stay text even if a > follows much
            // later.
            if (close != std::string_view::npos && close - i < 64) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                int n = 0;
                Color c;
                if (tag.substr(0, 7) == "sprite=" && ParseInt(Trim(tag.substr(7)), n)) {
                    Item it;
                    it.sprite = n;
                    out.push_back(it);
                } else if (tag.substr(0, 13) == "sprite index=" && ParseInt(Trim(tag.substr(13)), n)) {
                    Item it;
                    it.sprite = n;
                    out.push_back(it);
                } else if (tag.substr(0, 6) == "color=" &&
                           (ParseHexColor(Trim(tag.substr(6)), c) || ParseNamedColor(Trim(tag.substr(6)), c))) {
                    // Colours nested deeper than eight are counted but not stored, so the closing
                    // tags still pair up; text at that depth uses the eighth colour.
                    if (colorDepth < 8) colors[colorDepth] = c;
                    ++colorDepth;
                } else if (tag == "/color") {
                    // A surplus closing tag is ignored, so the depth never goes below zero.
                    if (colorDepth > 0) --colorDepth;
                } else if (tag == "b") {
                    ++boldDepth;
                } else if (tag == "/b") {
                    if (boldDepth > 0) --boldDepth;
                } else {
                    // Nothing was consumed, so the code below reads the < as a plain character and
                    // the tag's text stays visible.
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        uint32_t cp = DecodeUtf8(text, i);
        // Dropping carriage returns makes CR LF count as one line break.
        if (cp == '\r') continue;
        if (cp == '\t') cp = ' ';
        Item it;
        it.codepoint = cp;
        it.bold = bold || boldDepth > 0;
        if (colorDepth > 0) {
            it.hasColor = true;
            it.color = colors[std::min(colorDepth, 8) - 1];
        }
        out.push_back(it);
    }
}

void Text::setText(std::string_view t) {
    if (t == text_) return;
    text_.assign(t.data(), t.size());
    parsed_ = false;
    Dirty();
}
void Text::setFontSize(float s) { if (s != fontSize_) { fontSize_ = s; Dirty(); } }
// The bold flag is stored in each item, so the text has to be parsed again and not just laid out.
// The same holds for setRichText.
void Text::setBold(bool b) { if (b != bold_) { bold_ = b; parsed_ = false; Dirty(); } }
void Text::setAlignment(TextAnchor a) { if (a != alignment_) { alignment_ = a; Dirty(); } }
void Text::setWordWrap(bool w) { if (w != wrap_) { wrap_ = w; Dirty(); } }
void Text::setRichText(bool r) { if (r != rich_) { rich_ = r; parsed_ = false; Dirty(); } }
void Text::setLineSpacing(float s) { if (s != lineSpacing_) { lineSpacing_ = s; Dirty(); } }
void Text::setBestFit(bool b) { if (b != bestFit_) { bestFit_ = b; Dirty(); } }
// The limits may come in either order, and the lower one is raised to at least 1.
void Text::setBestFitRange(float mn, float mx) {
    minSize_ = std::max(1.0f, std::min(mn, mx));
    maxSize_ = std::max(mn, mx);
    Dirty();
}
// A null pointer selects the default font of that weight. The pointers are kept as they are, so
// the fonts must outlive their use here.
void Text::setFonts(Font* regular, Font* bold) { regular_ = regular; boldFont_ = bold; Dirty(); }
void Text::setSpriteTable(std::vector<SpritePtr> sprites) { sprites_ = std::move(sprites); Dirty(); }

void Text::SetDefaultSpriteTable(std::vector<SpritePtr> sprites) {
    g_defaultSprites = std::move(sprites);
    g_defaultSpritesSet = true;
    g_defaultSpritesGeneration = 0;
    // The table is shared, so quads of any text may show its sprites.
    Graphic::InvalidateAllQuads();
}

const std::vector<SpritePtr>& Text::DefaultSpriteTable() {
    // The built-in table (the coin) follows the stock atlas when that is drawn again; a table the
    // game set stays as it was given.
    if (!g_defaultSpritesSet || (g_defaultSpritesGeneration != 0 && g_defaultSpritesGeneration != Sprites::generation() + 1)) {
        g_defaultSpritesSet = true;
        g_defaultSprites = {Sprites::Coin()};
        g_defaultSpritesGeneration = Sprites::generation() + 1;
    }
    return g_defaultSprites;
}

Font* Text::FontFor(bool bold) const {
    // A missing bold font falls back to the default bold one, not to the regular font set here.
    if (bold) return boldFont_ ? boldFont_ : Font::Default(true);
    return regular_ ? regular_ : Font::Default(false);
}

// Gives null for an index outside the table and for an empty entry. The pointer leads into the
// table and is good only until that table changes.
const SpritePtr* Text::SpriteAt(int index) const {
    const std::vector<SpritePtr>& table = sprites_.empty() ? DefaultSpriteTable() : sprites_;
    if (index < 0 || index >= static_cast<int>(table.size()) || !table[index]) return nullptr;
    return &table[index];
}

// Inline sprites are one font size tall, as wide as their aspect makes them, plus a little air.
float Text::SpriteAdvance(int index, float size) const {
    const SpritePtr* s = SpriteAt(index);
    // A missing sprite still takes the room of a square one.
    float aspect = s ? (*s)->aspect() : 1.0f;
    return size * aspect + size * 0.1f;
}

void Text::Parse() {
    if (parsed_) return;
    ParseRichText(text_, rich_, bold_, items_);
    parsed_ = true;
}

// Line breaks and inline sprites count as one each. LayoutAt makes one character per item, so the
// count is in the same units as maxVisible_.
int Text::characterCount() {
    Parse();
    return static_cast<int>(items_.size());
}

// Needs parsed items and writes only to its output, so several sizes can be tried on one text.
// Lines are broken first with x starting at 0, then measured, then moved into place. Returns
// whether the text fits the box without a cut word.
bool Text::LayoutAt(float size, float boxW, float boxH, bool wrap, TextLayout& out) const {
    out.chars.clear();
    out.lines.clear();
    out.fontSize = size;
    Font* regular = FontFor(false);
    const float A = regular->Ascent(size), D = regular->Descent(size), G = regular->LineGap(size);
    // The descent counts as negative below the baseline. An ascent of 15, a descent of -5 and a
    // gap of 2 give a line step of 22 at a spacing of 1.
    const float lineH = (A - D + G) * lineSpacing_;
    // Zero switches wrapping off, which also applies to a box without width.
    const float wrapW = wrap ? boxW : 0.0f;
    const float eps = 0.01f;
    bool brokeWord = false;

    int line = 0;
    int lineStart = 0;   // first char of the current line
    int lastSpace = -1;  // last space on the current line
    float pen = 0;
    uint32_t prev = 0;
    bool prevBold = false;
    for (const Item& it : items_) {
        TextChar ch;
        ch.codepoint = it.codepoint;
        ch.sprite = it.sprite;
        ch.bold = it.bold;
        ch.hasColor = it.hasColor;
        ch.color = it.color;
        if (it.sprite < 0 && it.codepoint == '\n') {
            ch.x = pen;
            ch.line = line;
            out.chars.push_back(ch);
            ++line;
            pen = 0;
            lineStart = static_cast<int>(out.chars.size());
            lastSpace = -1;
            // Forgetting the previous character prevents kerning across a line break; sprites do
            // the same below.
            prev = 0;
            continue;
        }
        float adv;
        if (it.sprite >= 0) {
            adv = SpriteAdvance(it.sprite, size);
            prev = 0;
        } else {
            Font* f = FontFor(it.bold);
            adv = f->Advance(it.codepoint, size);
            // Kerning pairs exist only within one font, so a change of weight skips it.
            if (prev && prevBold == it.bold) pen += f->Kerning(prev, it.codepoint, size);
            prev = it.codepoint;
            prevBold = it.bold;
        }
        int index = static_cast<int>(out.chars.size());
        bool space = it.sprite < 0 && IsSpace(it.codepoint);
        // Spaces never start a new line and may hang over the edge. Requiring a character already
        // on the line keeps a glyph wider than the box from leaving an empty line before it.
        if (wrapW > 0 && !space && pen + adv > wrapW + eps && index > lineStart) {
            int breakAt;  // first char of the new line
            if (lastSpace >= lineStart) {
                breakAt = lastSpace + 1;
            } else {
                breakAt = index;  // a word longer than the line: cut it
                // A cut word counts as not fitting, so best fit prefers a smaller size that keeps
                // words whole.
                brokeWord = true;
            }
            ++line;
            // The word begun on the old line moves to the new line's start. If it began at 80 and
            // the pen is at 95, its first character goes to 0 and the pen to 15. With nothing to
            // move, the pen itself returns to 0.
            float shift = breakAt < index ? out.chars[breakAt].x : pen;
            for (int k = breakAt; k < index; ++k) {
                out.chars[k].x -= shift;
                out.chars[k].line = line;
            }
            pen -= shift;
            lineStart = breakAt;
            lastSpace = -1;
        }
        ch.x = pen;
        ch.advance = adv;
        ch.line = line;
        out.chars.push_back(ch);
        if (space) lastSpace = index;
        pen += adv;
    }

    // Lines: widths without trailing spaces.
    const int lineCount = line + 1;
    out.lines.resize(static_cast<size_t>(lineCount));
    // The output is reused between calls, so old counts and widths must be cleared.
    for (int l = 0; l < lineCount; ++l) out.lines[l] = TextLine{};
    for (int k = 0; k < static_cast<int>(out.chars.size()); ++k) {
        const TextChar& ch = out.chars[k];
        TextLine& ln = out.lines[ch.line];
        if (ln.count == 0) ln.first = k;
        ln.count = k - ln.first + 1;
        bool blank = ch.sprite < 0 && (IsSpace(ch.codepoint) || ch.codepoint == '\n');
        // A line break belongs to its line's characters but, like trailing spaces, adds no width,
        // so alignment ignores both.
        if (!blank) ln.width = std::max(ln.width, ch.x + ch.advance);
    }
    out.width = 0;
    for (const TextLine& ln : out.lines) out.width = std::max(out.width, ln.width);
    // The gap counts only between lines: three lines of 20 with a step of 22 are 64 high. An empty
    // text still has the height of one line.
    out.height = (A - D) + (lineCount - 1) * lineH;

    // Placement in the box (local units from its lower-left corner).
    int col = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    // The anchors run row by row from the upper left, so the quotient is the row and the remainder
    // the column. With y pointing up, bottom alignment puts the top at the text's own height, and
    // the last descent then rests on 0.
    float top = row == 0 ? boxH : row == 1 ? (boxH + out.height) * 0.5f : out.height;
    for (int l = 0; l < lineCount; ++l) {
        TextLine& ln = out.lines[l];
        ln.baseline = top - A - l * lineH;
        float x0 = col == 0 ? 0.0f : col == 1 ? (boxW - ln.width) * 0.5f : boxW - ln.width;
        for (int k = ln.first; k < ln.first + ln.count; ++k) {
            out.chars[k].x += x0;
            out.chars[k].baseline = ln.baseline;
        }
    }
    // With wrapping on, the width is not tested, since the line breaks have already dealt with it.
    bool fits = !brokeWord && out.height <= boxH + eps && (wrap || out.width <= boxW + eps);
    out.overflow = !fits;
    return fits;
}

const TextLayout& Text::layout() {
    Parse();
    Vector2 sz{};
    if (RectTransform* rt = rectTransform()) sz = rt->size();
    // The size is compared as well, because the rectangle can change without any setter here being
    // called.
    if (!dirty_ && sz == layoutSize_) return layout_;
    dirty_ = false;
    layoutSize_ = sz;
    if (bestFit_) {
        int lo = static_cast<int>(std::floor(minSize_)), hi = static_cast<int>(std::floor(maxSize_));
        while (lo < hi) {
            // Searches for the largest whole size that fits, assuming smaller sizes fit whenever a
            // larger one does. Rounding up is needed to finish: with 10 and 11 left, rounding down
            // would try 10 forever.
            int mid = (lo + hi + 1) / 2;
            if (LayoutAt(static_cast<float>(mid), sz.x, sz.y, wrap_, scratch_)) lo = mid;
            else hi = mid - 1;
        }
        // The trials went to scratch_, so the chosen size is laid out once more. If nothing
        // fitted, this is the minimum size and the layout is marked as overflowing.
        LayoutAt(static_cast<float>(lo), sz.x, sz.y, wrap_, layout_);
    } else {
        LayoutAt(fontSize_, sz.x, sz.y, wrap_, layout_);
    }
    return layout_;
}

// The widest line with only the explicit breaks, at the set font size even when best fit is on.
float Text::preferredWidth() {
    Parse();
    LayoutAt(fontSize_, 0.0f, 0.0f, false, scratch_);
    return scratch_.width;
}

// Wraps at the rectangle's present width, so the width has to be settled before the height is
// asked for.
float Text::preferredHeight() {
    Parse();
    float w = 0;
    if (RectTransform* rt = rectTransform()) w = rt->size().x;
    LayoutAt(fontSize_, w, 0.0f, wrap_, scratch_);
    return scratch_.height;
}

void Text::Populate(DrawList2D& list, const DrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    const TextLayout& L = layout();
    if (L.chars.empty()) return;
    const Matrix4x4& m = rt->localToWorldMatrix();
    // Screen pixels per local unit, for choosing the glyph atlas and snapping.
    float ppu = std::sqrt(m.m[0] * m.m[0] + m.m[1] * m.m[1]) * std::fabs(ctx.post.a);
    float pixelSize = L.fontSize * std::max(ppu, 0.01f);
    Rect r = rt->rect();
    bool axisAligned = m.m[1] == 0.0f && m.m[4] == 0.0f && ctx.post.b == 0.0f && ctx.post.c == 0.0f;
    // A negative limit shows everything. The layout always covers the whole text, so revealing it
    // bit by bit never moves a word to another line.
    int visible = maxVisible_ < 0 ? static_cast<int>(L.chars.size())
                                  : std::min(maxVisible_, static_cast<int>(L.chars.size()));

    Color base = color_;
    // Draws the visible characters once. The shadow and outline passes supply one colour for all
    // glyphs and skip the sprites, which would otherwise be drawn several times.
    auto drawGlyphs = [&](Vector2 offset, Color override, bool useOverride) {
        for (int k = 0; k < visible; ++k) {
            const TextChar& ch = L.chars[k];
            if (ch.sprite >= 0) {
                if (useOverride) continue;
                const SpritePtr* sp = SpriteAt(ch.sprite);
                if (!sp || !(*sp)->texture) continue;
                const Sprite& s = **sp;
                float h = L.fontSize, w = h * s.aspect();
                float x = r.x + ch.x + L.fontSize * 0.05f, y = r.y + ch.baseline - L.fontSize * 0.14f;
                // The padding of the sprite (its shadow) is drawn around the content box.
                float kx = w / std::max(1.0f, s.rect.width - s.padding.x - s.padding.z);
                // The scale is taken from the content without padding. A sprite 180 wide with 10
                // of padding on each side, drawn 32 wide, gets 0.2 units per pixel and 2 units of
                // padding around it. The lower bound prevents a division by zero.
                float ky = h / std::max(1.0f, s.rect.height - s.padding.y - s.padding.w);
                Vector2 p[4] = {{x - s.padding.x * kx, y - s.padding.y * ky},
                                {x + w + s.padding.z * kx, y - s.padding.y * ky},
                                {x + w + s.padding.z * kx, y + h + s.padding.w * ky},
                                {x - s.padding.x * kx, y + h + s.padding.w * ky}};
                Vector2 uv0 = s.UV(s.rect.x, s.rect.y), uv1 = s.UV(s.rect.xMax(), s.rect.yMax());
                Vector2 uv[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
                Vector2 sp4[4];
                for (int i = 0; i < 4; ++i) sp4[i] = ctx.ToScreen(m, p[i]);
                // White keeps the sprite's own colours; only the text's opacity is passed on.
                list.AddQuad(sp4, uv, ctx.Tint(Color{1, 1, 1, base.a}), s.texture.get());
                continue;
            }
            if (ch.codepoint == '\n' || IsSpace(ch.codepoint)) continue;
            GlyphBox g;
            if (!FontFor(ch.bold)->Glyph(ch.codepoint, L.fontSize, pixelSize, g)) continue;
            Color c = useOverride ? override
                                  : (ch.hasColor ? Color{ch.color.r, ch.color.g, ch.color.b, ch.color.a * base.a} : base);
            float ox = r.x + ch.x + offset.x, oy = r.y + ch.baseline + offset.y;
            Vector2 origin = ctx.ToScreen(m, {ox, oy});
            Vector2 snap{};
            // All four corners move by the same fraction of a pixel, so the glyph lands on the
            // pixel grid without changing its shape. Under rotation or skew this would make
            // letters jump, so it is left out there.
            if (axisAligned) snap = Vector2{std::round(origin.x) - origin.x, std::round(origin.y) - origin.y};
            Vector2 p[4] = {{ox + g.x0, oy + g.y0}, {ox + g.x1, oy + g.y0}, {ox + g.x1, oy + g.y1}, {ox + g.x0, oy + g.y1}};
            Vector2 uv[4] = {{g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}, {g.u0, g.v1}};
            Vector2 sp4[4];
            for (int i = 0; i < 4; ++i) sp4[i] = ctx.ToScreen(m, p[i]) + snap;
            list.AddQuad(sp4, uv, ctx.Tint(c), g.atlas);
        }
    };

    if (shadowOffset_.x != 0 || shadowOffset_.y != 0)
        drawGlyphs(shadowOffset_, Color{shadowColor_.r, shadowColor_.g, shadowColor_.b, shadowColor_.a * base.a}, true);
    if (outlineWidth_ > 0) {
        Color oc{outlineColor_.r, outlineColor_.g, outlineColor_.b, outlineColor_.a * base.a};
        // The outline consists of copies set in a circle. Above 2.5 screen pixels, eight copies
        // would show gaps between them, so sixteen are used.
        int steps = outlineWidth_ * ppu > 2.5f ? 16 : 8;
        for (int i = 0; i < steps; ++i) {
            float a = static_cast<float>(i) / steps * 2.0f * Mathf::PI;
            drawGlyphs({std::cos(a) * outlineWidth_, std::sin(a) * outlineWidth_}, oc, true);
        }
    }
    // Comes last, so the text itself lies over its shadow and outline.
    drawGlyphs({}, {}, false);
}

}  // namespace engine::ui
