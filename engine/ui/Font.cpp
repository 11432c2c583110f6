/*
 * Supplies text metrics and textured glyph quads, from a TrueType face through stb_truetype or
 * from a bitmap face rasterised with stb_easy_font. Default finds and keeps one face per weight,
 * and Load tabulates glyph numbers and advances so that measuring text needs no atlas. Glyph
 * rounds the drawn size to a bucket, whose atlas is read from the cache folder or baked on first
 * use and then kept as long as the face. The quads borrow the atlas pointer from the face, so they
 * must not outlive it.
 */
#include "engine/ui/Font.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "engine/log/Debug.h"
#include "engine/platform/FileUtil.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/CacheHash.h"

namespace engine::ui {

namespace {

// Characters baked into every atlas: ASCII, Latin-1, and the few symbols the game's texts use.
const int kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC,
                                0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2713, 0x2715, 0x221E};
// Must stay ascending: BakedForBucket takes the first entry that is large enough, and the last one
// serves every larger size.
const float kBucketSizes[] = {16, 24, 32, 48, 64, 96, 128, 176};

std::string g_regularPath, g_boldPath, g_cacheFolder;

// Baked-atlas cache file: header, the packed boxes of the ASCII/Latin-1 range and of the extra
// codepoints, the coverage bytes (rows top-down, as the packer writes them), and a checksum of all
// that comes before it.
constexpr char kBakeMagic[4] = {'S', 'P', 'F', 'B'};
// Raise this when the file layout or the way glyphs are baked changes; ReadBake then treats older
// files as stale and they are baked again.
constexpr uint32_t kBakeVersion = 1;

// Copied to and from the file as raw memory, so the field order is the file format. The fields add
// up to 32 bytes with no padding between them.
struct BakeHeader {
    char magic[4];
    uint32_t version;
    uint64_t key;
    uint32_t width, height, ascii, extra;
};
// Both structs are stored byte for byte, so a change in either size would shift all that follows
// in the file; the build stops instead.
static_assert(sizeof(BakeHeader) == 32);
static_assert(sizeof(stbtt_packedchar) == 28);

// Atlas sizes to try, smallest first: a size is taken when every glyph fits.
constexpr int kAtlasSizes[][2] = {{256, 256}, {512, 256}, {512, 512}, {1024, 512}, {1024, 1024},
                                  {2048, 1024}, {2048, 2048}, {4096, 2048}, {4096, 4096}};
// Index 0 is the regular face and 1 the bold one. g_loaded records that the search for a face has
// been made, and Reset clears it.
std::unique_ptr<Font> g_default[2];
bool g_loaded[2] = {false, false};

bool FileExists(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return f.good();
}

}  // namespace

// One atlas at one bucket size. A TrueType face fills the two box lists, the bitmap face only the
// cell grid. The texture stays null when baking failed, and Glyph then reports nothing to draw.
struct Font::Baked {
    float pixelSize = 0;
    TexturePtr texture;
    std::vector<stbtt_packedchar> ascii;   // 32..255
    std::vector<stbtt_packedchar> extra;   // kExtraCodepoints
    // Bitmap face: per character cell in the atlas (x, y, w, h in pixels, top-down) for 32..126.
    int cellW = 0, cellH = 0, cols = 0;
};

// The header keeps info_ as a void pointer, so the real type must be restored for the delete. It
// is null for the bitmap face, where the delete does nothing.
Font::~Font() { delete static_cast<stbtt_fontinfo*>(info_); }

void Font::SetCacheFolder(std::string folder) { g_cacheFolder = std::move(folder); }
const std::string& Font::cacheFolder() { return g_cacheFolder; }

void Font::SetFontPaths(const std::string& regular, const std::string& bold) {
    g_regularPath = regular;
    g_boldPath = bold;
}

// Pointers handed out by Default or Glyph dangle after this, so callers must ask again; the next
// Default call repeats the search with the paths set by then.
void Font::Reset() {
    for (int i = 0; i < 2; ++i) {
        g_default[i].reset();
        g_loaded[i] = false;
    }
    Graphic::InvalidateAllQuads();  // kept glyph quads point into the dropped atlases
}

// Tries the environment variable, then the configured path, then the system's DejaVu file, and
// keeps the first that loads. The result stands until Reset, so later changes to the paths are not
// noticed before that.
Font* Font::Default(bool bold) {
    int i = bold ? 1 : 0;
    if (!g_loaded[i]) {
        g_loaded[i] = true;
        std::vector<std::string> candidates;
        if (const char* env = std::getenv(bold ? "SHARDPAWS_FONT_BOLD" : "SHARDPAWS_FONT"); env && *env)
            candidates.push_back(env);
        const std::string& set = bold ? g_boldPath : g_regularPath;
        if (!set.empty()) candidates.push_back(set);
        candidates.push_back(bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                  : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        // A bold face falls back to the regular one before the bitmap face.
        if (bold) {
            if (const char* env = std::getenv("SHARDPAWS_FONT"); env && *env) candidates.push_back(env);
            candidates.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        }
        for (const std::string& p : candidates) {
            // An absent candidate is passed over quietly here, whereas Load would log a warning
            // for it.
            if (!FileExists(p)) continue;
            // A file that exists but cannot be parsed leaves the slot null, and the search goes on
            // with the next candidate.
            if ((g_default[i] = Load(p))) break;
        }
        if (!g_default[i]) {
            // Shared by both weights and not cleared by Reset, so the message appears once per
            // run.
            static bool warned = false;
            if (!warned) {
                warned = true;
                Debug::LogWarning("Font: no TrueType font found (install fonts-dejavu-core or set SHARDPAWS_FONT); "
                                  "using the built-in bitmap font");
            }
            g_default[i] = BuiltIn();
        }
    }
    return g_default[i].get();
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::string error;
    auto read = FileUtil::ReadAll(path, &error);
    if (!read) {
        Debug::LogWarning("Font: cannot open " + path + (error.empty() ? "" : " (" + error + ")"));
        return nullptr;
    }
    std::vector<uint8_t> data = std::move(*read);
    auto* info = new stbtt_fontinfo;
    // The size test comes first so that stb_truetype does not read the file's leading table from a
    // shorter buffer.
    if (data.size() < 12 || !stbtt_InitFont(info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        delete info;
        Debug::LogWarning("Font: not a TrueType font: " + path);
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->path_ = path;
    // Hashed before the move below, which takes the bytes out of data.
    font->contentHash_ = CacheHash(data.data(), data.size());
    font->data_ = std::move(data);
    info->data = font->data_.data();  // the vector moved; keep the pointer right
    // From here the font owns info and its destructor frees it; the failure path above has to
    // delete it by hand.
    font->info_ = info;
    // Metrics are kept in em and multiplied by the asked size later. With 2048 units to the em, an
    // advance of 1024 is stored as 0.5 and gives 10 pixels at size 20.
    font->unitScale_ = stbtt_ScaleForMappingEmToPixels(info, 1.0f);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &asc, &desc, &gap);
    font->ascent_ = asc * font->unitScale_;
    font->descent_ = desc * font->unitScale_;
    font->lineGap_ = gap * font->unitScale_;
    font->hasKerning_ = info->kern != 0 || info->gpos != 0;
    // Slots below 256 are indexed by the codepoint itself, with the first 32 left at zero; the
    // extra codepoints follow in list order, so U+2014, second in the list, has slot 257.
    const size_t slots = 256 + std::size(kExtraCodepoints);
    font->glyphs_.assign(slots, 0);
    font->advances_.assign(slots, 0.0f);
    for (size_t k = 32; k < slots; ++k) {
        const int cp = k < 256 ? static_cast<int>(k) : kExtraCodepoints[k - 256];
        const int glyph = stbtt_FindGlyphIndex(info, cp);
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(info, glyph, &adv, &lsb);
        font->glyphs_[k] = glyph;
        font->advances_[k] = adv * font->unitScale_;
    }
    return font;
}

// Zero is TrueType's missing glyph, so the same answer covers control characters, codepoints
// outside the baked set and characters the face lacks.
int Font::GlyphIndex(uint32_t cp) const {
    if (cp < 256) return cp >= 32 ? glyphs_[cp] : 0;
    const int* extra = std::find(std::begin(kExtraCodepoints), std::end(kExtraCodepoints), static_cast<int>(cp));
    return extra != std::end(kExtraCodepoints) ? glyphs_[256 + static_cast<size_t>(extra - std::begin(kExtraCodepoints))] : 0;
}

std::unique_ptr<Font> Font::BuiltIn() {
    std::unique_ptr<Font> font(new Font());
    font->bitmap_ = true;
    font->path_ = "(built-in)";
    // The bitmap face is 10 units to the em: capitals 7 tall, descenders 2 or 3 below.
    font->ascent_ = 0.8f;
    font->descent_ = -0.3f;
    font->lineGap_ = 0.1f;
    return font;
}

// Advance, Kerning and Glyph all substitute through here, so a missing character is measured and
// drawn as the same question mark.
uint32_t Font::Resolve(uint32_t cp) const { return HasGlyph(cp) ? cp : '?'; }

bool Font::HasGlyph(uint32_t cp) const {
    if (bitmap_) return cp >= 32 && cp < 127;
    return GlyphIndex(cp) != 0;
}

float Font::Advance(uint32_t cp, float size) const {
    cp = Resolve(cp);
    if (bitmap_) {
        char s[2] = {static_cast<char>(cp), 0};
        // stb_easy_font measures in its own units, ten to the em here: a width of 6 at size 20
        // gives 12 pixels.
        return stb_easy_font_width(s) * 0.1f * size;
    }
    // A resolved codepoint is baked or '?', so it has its slot in the table.
    if (cp < 256) return advances_[cp] * size;
    const int* extra = std::find(std::begin(kExtraCodepoints), std::end(kExtraCodepoints), static_cast<int>(cp));
    return advances_[256 + static_cast<size_t>(extra - std::begin(kExtraCodepoints))] * size;
}

float Font::Kerning(uint32_t a, uint32_t b, float size) const {
    if (bitmap_ || !hasKerning_) return 0.0f;
    // stb_truetype answers in font units, hence the same unitScale_ as for the advances.
    return stbtt_GetGlyphKernAdvance(static_cast<stbtt_fontinfo*>(info_), GlyphIndex(Resolve(a)), GlyphIndex(Resolve(b))) *
           unitScale_ * size;
}

// The remembered pointer stays good while other sizes are added, because baked_ holds each atlas
// through its own unique_ptr and growing the vector does not move the atlas.
Font::Baked* Font::BakedFor(float pixelSize) {
    if (pixelSize == lastAskedSize_ && lastBaked_) return lastBaked_;
    lastAskedSize_ = pixelSize;
    lastBaked_ = BakedForBucket(pixelSize);
    return lastBaked_;
}

Font::Baked* Font::BakedForBucket(float pixelSize) {
    // Starts at the largest bucket for sizes beyond the table. The 0.92 allows a slight
    // enlargement before stepping up: 26 pixels needs 23.92 and uses 24, while 27 needs 24.84 and
    // uses 32.
    float bucket = kBucketSizes[std::size(kBucketSizes) - 1];
    for (float b : kBucketSizes)
        if (b >= pixelSize * 0.92f) {
            bucket = b;
            break;
        }
    // 20 is the em height of this atlas, 10 units at 2 pixels each.
    if (bitmap_) bucket = 20;  // one atlas: the bitmap face is scaled as it is
    // Exact comparison of floats works because both sides are copies of the same constants.
    for (auto& b : baked_)
        if (b->pixelSize == bucket) return b.get();

    auto baked = std::make_unique<Baked>();
    baked->pixelSize = bucket;
    if (bitmap_) {
        // Each character rasterised at 2 pixels per unit into a 16-column grid.
        const int scale = 2, cw = 8 * scale, chh = 11 * scale, cols = 16, rows = 6;
        // Cells are 16 by 22 pixels, so the atlas is 256 by 132, and its 96 cells hold the 95
        // characters from 32 to 126.
        int w = cw * cols, h = chh * rows;
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
        char buf[4096];
        for (int c = 32; c < 127; ++c) {
            // For 'A', code 65, idx is 33: column 1, row 2, so its cell starts at (16, 44).
            int idx = c - 32, cx = (idx % cols) * cw, cy = (idx / cols) * chh;
            char s[2] = {static_cast<char>(c), 0};
            int quads = stb_easy_font_print(0, 0, s, nullptr, buf, sizeof buf);
            for (int q = 0; q < quads; ++q) {
                // A quad is four vertices of 16 bytes: three floats and a colour. Floats 0 and 1
                // are the first corner, and 8 and 9 belong to the third vertex, the opposite
                // corner.
                float* v = reinterpret_cast<float*>(buf + q * 64);
                int x0 = static_cast<int>(v[0] * scale), y0 = static_cast<int>(v[1] * scale);
                int x1 = static_cast<int>(v[8] * scale), y1 = static_cast<int>(v[9] * scale);
                // Clipping to the cell keeps a glyph from spilling into its neighbours.
                for (int y = std::max(0, y0); y < std::min(chh, y1); ++y)
                    for (int x = std::max(0, x0); x < std::min(cw, x1); ++x) {
                        // Rows stored bottom-up (texture v grows upwards).
                        int ty = h - 1 - (cy + y);
                        uint8_t* p = &px[(static_cast<size_t>(ty) * w + cx + x) * 4];
                        p[0] = p[1] = p[2] = p[3] = 255;
                    }
            }
        }
        // Empty pixels become white with zero alpha, so linear filtering at a glyph's edge fades
        // the alpha without darkening the colour.
        for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
        baked->texture = std::make_shared<Texture>(w, h, std::move(px), TextureFilter::Linear);
        baked->texture->name = "font-builtin";
        baked->cellW = cw;
        baked->cellH = chh;
        baked->cols = cols;
    } else {
        // Sizes up to 48 are drawn at double horizontal resolution, which smooths small text at
        // fractional positions but takes twice the atlas width. The value is part of the key, so
        // it must be settled before the cache is read.
        const int over = bucket <= 48 ? 2 : 1;
        std::vector<uint8_t> alpha;
        int w = 0, h = 0;
        const std::string cache = BakeCachePath(bucket);
        // A stale or damaged file ends up in the other branch, where the fresh bake overwrites it.
        // Bake reassigns both box lists, so anything a rejected read left in them is gone.
        if (!cache.empty() && ReadBake(cache, BakeKey(bucket, over), *baked, alpha, w, h)) {
            ++bakesFromCache_;
        } else {
            if (Bake(bucket, over, *baked, alpha, w, h) && !cache.empty()) WriteBake(cache, BakeKey(bucket, over), *baked, alpha, w, h);
        }
        // w is still 0 when neither the cache nor the baking gave an atlas.
        if (w > 0) {
            std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
            for (int y = 0; y < h; ++y) {
                const uint8_t* row = &alpha[static_cast<size_t>(y) * w];
                // The packer's rows run top-down and the texture's bottom-up, so row 0 goes to h -
                // 1.
                uint8_t* p = &px[static_cast<size_t>(h - 1 - y) * w * 4];
                for (int x = 0; x < w; ++x, p += 4) {
                    p[0] = p[1] = p[2] = 255;
                    p[3] = row[x];
                }
            }
            baked->texture = std::make_shared<Texture>(w, h, std::move(px), TextureFilter::Linear);
            baked->texture->name = "font-" + std::to_string(static_cast<int>(bucket));
        }
    }
    // Kept even without a texture, so a failed bake is not tried again for every glyph.
    baked_.push_back(std::move(baked));
    return baked_.back().get();
}

// Chains two hashes: the extra codepoints, seeded with the font's content hash and the version,
// then the size, oversampling and file length. A change in any of these gives a key that ReadBake
// refuses.
uint64_t Font::BakeKey(float bucket, int over) const {
    uint64_t h = CacheHash(reinterpret_cast<const uint8_t*>(kExtraCodepoints), sizeof kExtraCodepoints,
                                   contentHash_ ^ kBakeVersion);
    const int32_t params[3] = {static_cast<int32_t>(bucket * 16.0f), over, static_cast<int32_t>(data_.size())};
    return CacheHash(reinterpret_cast<const uint8_t*>(params), sizeof params, h);
}

// The name holds only the face and the bucket. A new version, character list or oversampling
// therefore maps to the same file, which the key exposes as stale and WriteBake replaces. An empty
// result means no caching.
std::string Font::BakeCachePath(float bucket) const {
    if (g_cacheFolder.empty() || bitmap_) return {};
    char name[64];
    std::snprintf(name, sizeof name, "font-%016llx-%d.bake", static_cast<unsigned long long>(contentHash_),
                  static_cast<int>(bucket));
    return FileUtil::Join(g_cacheFolder, name);
}

bool Font::Bake(float bucket, int over, Baked& baked, std::vector<uint8_t>& alpha, int& w, int& h) const {
    auto* info = static_cast<stbtt_fontinfo*>(info_);
    // Both lists get their final size before their addresses go into the ranges; resizing them
    // later would leave stb_truetype writing through dead pointers.
    baked.ascii.assign(224, stbtt_packedchar{});
    baked.extra.assign(std::size(kExtraCodepoints), stbtt_packedchar{});
    stbtt_pack_range ranges[2] = {};
    // Size the em, not the ascent-to-descent span, so layout and drawing agree.
    ranges[0].font_size = STBTT_POINT_SIZE(bucket);
    ranges[0].first_unicode_codepoint_in_range = 32;
    ranges[0].num_chars = 224;
    ranges[0].chardata_for_range = baked.ascii.data();
    ranges[1].font_size = STBTT_POINT_SIZE(bucket);
    // The cast only satisfies the field's type; the packer reads the codepoints and does not write
    // them.
    ranges[1].array_of_unicode_codepoints = const_cast<int*>(kExtraCodepoints);
    ranges[1].num_chars = static_cast<int>(std::size(kExtraCodepoints));
    ranges[1].chardata_for_range = baked.extra.data();
    std::vector<stbrp_rect> rects(static_cast<size_t>(ranges[0].num_chars + ranges[1].num_chars));
    // The boxes are packed without drawing until a size holds them all; the glyphs are drawn once.
    for (const auto& size : kAtlasSizes) {
        const bool last = &size == &kAtlasSizes[std::size(kAtlasSizes) - 1];
        stbtt_pack_context pc;
        // No pixel buffer exists yet, so this pass only arranges boxes. The 1 is the padding in
        // pixels between glyphs, which keeps linear filtering from picking up a neighbour. Each
        // successful begin needs its PackEnd, also on the way to the next size.
        if (!stbtt_PackBegin(&pc, nullptr, size[0], size[1], 0, 1, nullptr)) return false;
        stbtt_PackSetOversampling(&pc, static_cast<unsigned>(over), 1);
        const int n = stbtt_PackFontRangesGatherRects(&pc, info, ranges, 2, rects.data());
        stbtt_PackFontRangesPackRects(&pc, rects.data(), n);
        const bool all = std::all_of(rects.begin(), rects.begin() + n, [](const stbrp_rect& r) { return r.was_packed != 0; });
        // The largest size is accepted even when some boxes did not fit. Those glyphs keep their
        // zeroed boxes, which Glyph reports as nothing to draw.
        if (!all && !last) {
            stbtt_PackEnd(&pc);
            continue;
        }
        w = size[0];
        h = size[1];
        alpha.assign(static_cast<size_t>(w) * h, 0);
        // The context was begun without pixels, so the buffer is attached only now, already
        // cleared and with rows exactly w bytes long.
        pc.pixels = alpha.data();
        stbtt_PackFontRangesRenderIntoRects(&pc, info, ranges, 2, rects.data());
        stbtt_PackEnd(&pc);
        return true;
    }
    return false;
}

// Returns false without a warning when the file is absent or stale, and with one when it is
// damaged. The checks run from cheap to costly, and each makes the next read possible within
// bounds.
bool Font::ReadBake(const std::string& path, uint64_t key, Baked& baked, std::vector<uint8_t>& alpha, int& w, int& h) const {
    if (!FileUtil::Exists(path)) return false;
    std::string error;
    auto bytes = FileUtil::ReadAll(path, &error);
    auto damaged = [&](std::string_view why) {
        Debug::LogWarning("Font: baked cache " + path + " is damaged (" + std::string(why) + "); baking it again");
        return false;
    };
    if (!bytes) return damaged(error.empty() ? "unreadable" : error);
    const std::vector<uint8_t>& b = *bytes;
    BakeHeader hd{};
    // Room for the header and the trailing checksum is needed before either is read.
    if (b.size() < sizeof hd + 8) return damaged("too short");
    std::memcpy(&hd, b.data(), sizeof hd);
    if (std::memcmp(hd.magic, kBakeMagic, 4) != 0) return damaged("not a baked font");
    // Checked before the shape, so a file from another version is called stale rather than
    // damaged.
    if (hd.version != kBakeVersion || hd.key != key) return false;  // stale: another face, size or code
    // Accepting only sizes the baker can produce also bounds the products below, so a wild header
    // cannot overflow the expected length.
    const bool knownSize = std::any_of(std::begin(kAtlasSizes), std::end(kAtlasSizes), [&](const auto& s) {
        return hd.width == static_cast<uint32_t>(s[0]) && hd.height == static_cast<uint32_t>(s[1]);
    });
    if (!knownSize || hd.ascii != 224 || hd.extra != std::size(kExtraCodepoints)) return damaged("wrong shape");
    const size_t boxes = (hd.ascii + hd.extra) * sizeof(stbtt_packedchar);
    const size_t pixels = static_cast<size_t>(hd.width) * hd.height;
    // For a 256 by 256 atlas: 32 for the header, 241 boxes of 28 bytes (6748), 65536 pixels and 8
    // for the checksum, 72324 in all.
    const size_t expected = sizeof hd + boxes + pixels + 8;
    if (b.size() != expected) return damaged("wrong size");
    uint64_t stored;
    std::memcpy(&stored, b.data() + expected - 8, 8);
    if (CacheHash(b.data(), expected - 8) != stored) return damaged("checksum mismatch");
    baked.ascii.resize(hd.ascii);
    baked.extra.resize(hd.extra);
    std::memcpy(baked.ascii.data(), b.data() + sizeof hd, hd.ascii * sizeof(stbtt_packedchar));
    std::memcpy(baked.extra.data(), b.data() + sizeof hd + hd.ascii * sizeof(stbtt_packedchar), hd.extra * sizeof(stbtt_packedchar));
    // The right and bottom edges are exclusive, so they may equal the atlas size. The finite test
    // keeps broken offsets from reaching the quads that Glyph builds.
    auto inside = [&](const stbtt_packedchar& c) {
        return c.x0 <= c.x1 && c.y0 <= c.y1 && c.x1 <= hd.width && c.y1 <= hd.height && std::isfinite(c.xoff) &&
               std::isfinite(c.yoff) && std::isfinite(c.xoff2) && std::isfinite(c.yoff2) && std::isfinite(c.xadvance);
    };
    if (!std::all_of(baked.ascii.begin(), baked.ascii.end(), inside) || !std::all_of(baked.extra.begin(), baked.extra.end(), inside))
        return damaged("a glyph outside the atlas");
    const uint8_t* px = b.data() + sizeof hd + boxes;
    // alpha, w and h are set only after every check has passed, so a rejected file leaves w at 0
    // for the caller.
    alpha.assign(px, px + pixels);
    w = static_cast<int>(hd.width);
    h = static_cast<int>(hd.height);
    return true;
}

// Must lay the parts out as ReadBake expects them: header, ASCII boxes, extra boxes, coverage,
// checksum. A failed write costs only a warning, since the atlas in memory is used either way.
void Font::WriteBake(const std::string& path, uint64_t key, const Baked& baked, const std::vector<uint8_t>& alpha, int w,
                     int h) const {
    BakeHeader hd{};
    std::memcpy(hd.magic, kBakeMagic, 4);
    hd.version = kBakeVersion;
    hd.key = key;
    hd.width = static_cast<uint32_t>(w);
    hd.height = static_cast<uint32_t>(h);
    hd.ascii = static_cast<uint32_t>(baked.ascii.size());
    hd.extra = static_cast<uint32_t>(baked.extra.size());
    const size_t boxes = (baked.ascii.size() + baked.extra.size()) * sizeof(stbtt_packedchar);
    std::vector<uint8_t> out(sizeof hd + boxes + alpha.size() + 8);
    uint8_t* o = out.data();
    std::memcpy(o, &hd, sizeof hd);
    std::memcpy(o + sizeof hd, baked.ascii.data(), baked.ascii.size() * sizeof(stbtt_packedchar));
    std::memcpy(o + sizeof hd + baked.ascii.size() * sizeof(stbtt_packedchar), baked.extra.data(),
                baked.extra.size() * sizeof(stbtt_packedchar));
    std::memcpy(o + sizeof hd + boxes, alpha.data(), alpha.size());
    // Taken last, over everything but its own 8 bytes, so the header and boxes must already be in
    // place.
    const uint64_t sum = CacheHash(out.data(), out.size() - 8);
    std::memcpy(o + out.size() - 8, &sum, 8);
    FileUtil::MakeDirectories(g_cacheFolder);
    const std::string error = FileUtil::WriteCache(path, out.data(), out.size());
    if (!error.empty()) Debug::LogWarning("Font: baked cache " + path + " not written: " + error);
}

// pixelSize chooses the atlas and size scales the quad: size 20 drawn at 40 pixels uses the 48
// bucket, with k = 20 / 48, about 0.42.
bool Font::Glyph(uint32_t cp, float size, float pixelSize, GlyphBox& out) {
    cp = Resolve(cp);
    if (cp == ' ' || cp == 0xA0) return false;
    Baked* b = BakedFor(pixelSize);
    if (!b || !b->texture) return false;
    const float tw = static_cast<float>(b->texture->width()), th = static_cast<float>(b->texture->height());
    if (bitmap_) {
        int idx = static_cast<int>(cp) - 32;
        float cx = static_cast<float>((idx % b->cols) * b->cellW), cy = static_cast<float>((idx / b->cols) * b->cellH);
        float k = size * 0.1f / 2.0f;  // cell pixels (2 per unit) to layout units
        // At size 20, k is 1 and the quad is the cell itself: 16 wide, from 14 above the baseline
        // to 8 below.
        out.x0 = 0;
        out.x1 = b->cellW * k;
        out.y1 = 7.0f * 2.0f * k;  // baseline sits 7 units below the cell top
        out.y0 = out.y1 - b->cellH * k;
        out.u0 = cx / tw;
        out.u1 = (cx + b->cellW) / tw;
        // Texture v grows upwards while cy counts from the top, so the top of the cell gets the
        // larger v.
        out.v1 = 1.0f - cy / th;
        out.v0 = 1.0f - (cy + b->cellH) / th;
        out.atlas = b->texture.get();
        return true;
    }
    const stbtt_packedchar* pc = nullptr;
    if (cp >= 32 && cp < 256) {
        pc = &b->ascii[cp - 32];
    } else {
        for (size_t i = 0; i < std::size(kExtraCodepoints); ++i)
            if (kExtraCodepoints[i] == static_cast<int>(cp)) pc = &b->extra[i];
    }
    // An empty box means a glyph without an outline or one that found no place in the atlas.
    if (!pc || pc->x1 <= pc->x0) return false;
    // Packed boxes are in atlas pixels at the bucket size, y down; scale them to the asked size.
    float k = size / b->pixelSize;
    // The offsets are in bucket pixels even when the atlas box is oversampled, so one factor
    // serves both axes; the doubled width shows only in u0 and u1.
    out.x0 = pc->xoff * k;
    out.x1 = pc->xoff2 * k;
    // stb_truetype counts y downwards from the baseline, so the signs flip and the ends swap. With
    // yoff -30 and yoff2 2 in the 48 bucket, size 24 gives y1 = 15 and y0 = -1.
    out.y0 = -pc->yoff2 * k;
    out.y1 = -pc->yoff * k;
    out.u0 = pc->x0 / tw;
    out.u1 = pc->x1 / tw;
    out.v0 = 1.0f - pc->y1 / th;
    out.v1 = 1.0f - pc->y0 / th;
    out.atlas = b->texture.get();
    return true;
}

}  // namespace engine::ui
