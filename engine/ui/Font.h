// Font: a TrueType face (stb_truetype) with glyph atlases baked on demand for a few pixel sizes, or
// a small built-in bitmap face when no font file can be read, so text always shows something.
//
// Font files: $SHARDPAWS_FONT / $SHARDPAWS_FONT_BOLD, else Font::SetFontPaths, else DejaVu Sans
// (and Bold) under /usr/share/fonts/truetype/dejavu/. A missing file is logged once.
// Baked atlases are cached in a folder (SetCacheFolder; none by default), one file per face and
// size, "font-<face hash>-<size>.bake", keyed by a hash of the font file's bytes, the size, the
// oversampling and the baked characters. A stale file is baked again quietly; a damaged one (wrong
// shape or size, bad checksum, a glyph box outside the atlas) with one warning. Either is rewritten.
// Metrics are in pixels of the requested size (the em size), y up from the baseline; layout uses
// exact outline metrics, drawing uses the nearest baked atlas at or above the drawn pixel size.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::ui {

struct GlyphBox {
    float x0, y0, x1, y1;  // quad relative to the pen on the baseline, pixels at the requested size
    float u0, v0, u1, v1;  // texture coordinates of (x0, y0) and (x1, y1)
    Texture* atlas = nullptr;
};

class Font {
public:
    // The shared faces (never null: the bitmap face stands in).
    static Font* Default(bool bold = false);
    // Replaces the font files to use (empty: keep the default); takes effect for faces loaded after.
    static void SetFontPaths(const std::string& regular, const std::string& bold);
    // Drops loaded faces and atlases (tests, font path changes).
    static void Reset();
    // Where baked atlases are kept between runs ("" turns the cache off).
    static void SetCacheFolder(std::string folder);
    static const std::string& cacheFolder();

    // Loads a face from a file; null (with a logged warning) if it cannot be read.
    static std::unique_ptr<Font> Load(const std::string& path);
    static std::unique_ptr<Font> BuiltIn();
    ~Font();

    bool isBitmap() const { return bitmap_; }
    const std::string& path() const { return path_; }
    bool HasGlyph(uint32_t codepoint) const;
    // Horizontal advance of a character at a size, and kerning between two characters.
    float Advance(uint32_t codepoint, float size) const;
    float Kerning(uint32_t a, uint32_t b, float size) const;
    float Ascent(float size) const { return ascent_ * size; }
    float Descent(float size) const { return descent_ * size; }  // negative
    float LineGap(float size) const { return lineGap_ * size; }
    // Where to draw a glyph drawn at `pixelSize` screen pixels, with the glyph box scaled to `size`
    // layout units. False for characters with no outline (space).
    bool Glyph(uint32_t codepoint, float size, float pixelSize, GlyphBox& out);
    // How many of this face's atlases were read from the cache rather than baked (tests, start-up).
    int bakesFromCache() const { return bakesFromCache_; }

private:
    struct Baked;
    Font() = default;
    Baked* BakedFor(float pixelSize);
    Baked* BakedForBucket(float pixelSize);
    uint32_t Resolve(uint32_t codepoint) const;
    // Baking one size: the cache key and file, packing and drawing every glyph, the cache file.
    uint64_t BakeKey(float bucket, int oversample) const;
    std::string BakeCachePath(float bucket) const;
    bool Bake(float bucket, int oversample, Baked& baked, std::vector<uint8_t>& alpha, int& w, int& h) const;
    bool ReadBake(const std::string& path, uint64_t key, Baked& baked, std::vector<uint8_t>& alpha, int& w, int& h) const;
    void WriteBake(const std::string& path, uint64_t key, const Baked& baked, const std::vector<uint8_t>& alpha, int w,
                   int h) const;
    // The glyph of a codepoint the face bakes (0: none), from the table made at load.
    int GlyphIndex(uint32_t codepoint) const;

    std::string path_;
    std::vector<uint8_t> data_;
    uint64_t contentHash_ = 0;  // of the font file's bytes
    int bakesFromCache_ = 0;
    void* info_ = nullptr;  // stbtt_fontinfo
    float unitScale_ = 1.0f;  // font units to em
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0.0f;
    bool bitmap_ = false;
    bool hasKerning_ = false;
    // Per baked codepoint (32..255, then the extra ones): its glyph and advance in em, looked up
    // once at load, since every label asks for them character by character each frame.
    std::vector<int> glyphs_;
    std::vector<float> advances_;
    std::vector<std::unique_ptr<Baked>> baked_;
    // The size asked for last and its atlas: a label asks for one size glyph after glyph.
    float lastAskedSize_ = -1.0f;
    Baked* lastBaked_ = nullptr;
};

}  // namespace engine::ui
