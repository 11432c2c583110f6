/*
 * Turns a list of paint functions into one packed texture plus a sprite for each cell, doing the
 * work on the first request. Get, texture and StandaloneTexture go through Ensure, which tries
 * ReadCache and otherwise calls Paint and then WriteCache. Both routes leave the same texture and
 * records in packed_, and Ensure derives the sprites from those, so later steps need not know
 * where the atlas came from. Definitions, records, sprites and standalone textures share one index
 * order.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/log/Debug.h"
#include "engine/platform/FileUtil.h"
#include "engine/ui/CacheHash.h"

namespace engine::ui {

namespace {

constexpr char kMagic[4] = {'S', 'P', 'A', 'T'};
// Raise this when CellRecord or FileHeader changes: it is stored in the header and mixed into the
// key, so older files count as stale and are painted again.
constexpr uint32_t kFormatVersion = 2;
// Widths tried when packing; the one giving the smallest texture is kept. Heights are rounded up to
// a multiple of 16 only, so the first four mip levels halve exactly and cells keep their gutters.
constexpr int kAtlasWidths[] = {128, 256, 512, 768, 1024};
constexpr int kHeightStep = 16;
constexpr int kMaxAtlasHeight = 8192;

// Copied byte for byte to and from the cache file, so field order and sizes are the file format:
// fourteen 4-byte fields make 56 bytes with no gaps.
struct CellRecord {
    int32_t x, y, w, h;
    float border[4];
    float padding[4];
    float ppu;
    int32_t inset;
};
static_assert(sizeof(CellRecord) == 56);

struct FileHeader {
    char magic[4];
    uint32_t version;
    uint64_t key;
    uint32_t width, height, count, reserved;
};
static_assert(sizeof(FileHeader) == 32);

uint64_t Hash64(const uint8_t* p, size_t n) { return CacheHash(p, n); }
uint64_t HashText(std::string_view s, uint64_t h) { return CacheHash(s, h); }

// One folder shared by all atlases. The function-local static is built on first call, so it is
// ready even if another static initialiser sets it.
std::string& CacheFolder() {
    static std::string folder;
    return folder;
}

// Converts premultiplied floats to straight-alpha bytes; fully transparent pixels take the colour
// of an opaque neighbour so linear filtering never pulls in black fringes.
void WriteCell(std::vector<uint8_t>& dst, int dstW, int ox, int oy, const SpritePainter& P) {
    // A value of -1 marks a pixel whose colour is not yet known.
    std::vector<float> rgb(static_cast<size_t>(P.w) * P.h * 3, -1.0f);
    for (int i = 0; i < P.w * P.h; ++i) {
        float a = P.px[i * 4 + 3];
        // Dividing by alpha undoes the premultiplication: a stored 0.25 at alpha 0.5 is a colour
        // of 0.5. Below the threshold the quotient would be mostly noise.
        if (a > 1e-4f)
            for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = std::min(1.0f, P.px[i * 4 + k] / a);
    }
    // Each pass spreads known colours outwards by one pixel, so three passes reach three pixels.
    // Results go into a copy, otherwise a pixel filled in this pass would feed its neighbours in
    // scan order and smear the colour to one side.
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<float> next = rgb;
        for (int y = 0; y < P.h; ++y)
            for (int x = 0; x < P.w; ++x) {
                int i = y * P.w + x;
                if (rgb[i * 3] >= 0) continue;
                float sum[3] = {0, 0, 0};
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= P.w || ny >= P.h) continue;
                        int j = ny * P.w + nx;
                        if (rgb[j * 3] < 0) continue;
                        for (int k = 0; k < 3; ++k) sum[k] += rgb[j * 3 + k];
                        ++n;
                    }
                if (n)
                    for (int k = 0; k < 3; ++k) next[i * 3 + k] = sum[k] / n;
            }
        rgb.swap(next);
    }
    for (int y = 0; y < P.h; ++y)
        for (int x = 0; x < P.w; ++x) {
            int i = y * P.w + x;
            uint8_t* d = &dst[(static_cast<size_t>(oy + y) * dstW + ox + x) * 4];
            for (int k = 0; k < 3; ++k) {
                // Pixels that no pass reached become white, matching the transparent white Paint
                // puts between cells.
                float v = rgb[i * 3 + k] < 0 ? 1.0f : rgb[i * 3 + k];
                d[k] = static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
            d[3] = static_cast<uint8_t>(std::clamp(P.px[i * 4 + 3], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
}

// Runs fn(0) .. fn(n - 1) on up to kPaintThreads threads (this one included), each taking the next
// index as it finishes one. Cells are painted and written independently, so a fresh start paints
// its atlases in a fraction of the time one thread takes. Without threads (a browser build without
// them, or none to be had) everything runs here.
[[maybe_unused]] constexpr int kPaintThreads = 8;  // unused where the build has no threads
// fn runs on several threads at once, so it may write only to data belonging to its own index. It
// must not throw either, since an exception leaving a worker thread ends the program.
template <class F>
void ForEachIndex(int n, const F& fn) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    for (int i = 0; i < n; ++i) fn(i);
#else
    // hardware_concurrency may return 0 when the count is unknown; that is treated as one core.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int workers = std::min({n, cores, kPaintThreads});
    // The atomic add hands each index to exactly one thread. Relaxed order is enough because the
    // results are read only after the joins.
    std::atomic<int> next{0};
    auto run = [&] {
        for (int i = next.fetch_add(1, std::memory_order_relaxed); i < n; i = next.fetch_add(1, std::memory_order_relaxed))
            fn(i);
    };
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(std::max(0, workers - 1)));
    for (int t = 1; t < workers; ++t) {
        try {
            threads.emplace_back(run);
        } catch (const std::system_error&) {
            break;  // no more threads: the ones started and this one share the rest
        }
    }
    run();
    // The workers hold references to next and fn, so they must finish before this function
    // returns.
    for (std::thread& t : threads) t.join();
#endif
}

}  // namespace

// Filled in two stages: ReadCache or Paint supplies the texture and records, then Ensure sizes and
// fills sprites and leaves the standalone slots empty until asked for.
struct SpriteAtlas::Packed {
    TexturePtr texture;
    std::vector<CellRecord> records;
    std::vector<SpritePtr> sprites;
    std::vector<TexturePtr> standalone;
};

SpriteAtlas::SpriteAtlas(std::string name, std::vector<CellDef> cells, uint64_t recipeHash)
    : name_(std::move(name)), cells_(std::move(cells)), cacheable_(recipeHash != 0) {
    // The hash is chained through the names in order, so renaming, adding or swapping cells
    // changes the key. The paint functions themselves cannot be hashed here; a change in them
    // shows only through recipeHash.
    uint64_t h = HashText(name_, recipeHash ^ kFormatVersion);
    for (const CellDef& c : cells_) h = HashText(c.name ? c.name : "", h);
    key_ = h;
}

// Defined here because the header only declares Packed, and unique_ptr needs the full type to
// delete it.
SpriteAtlas::~SpriteAtlas() = default;

void SpriteAtlas::SetCacheFolder(std::string folder) { CacheFolder() = std::move(folder); }
const std::string& SpriteAtlas::cacheFolder() { return CacheFolder(); }

// An empty result tells Ensure neither to read nor to write.
std::string SpriteAtlas::cachePath() const {
    if (!cacheable_ || CacheFolder().empty()) return {};
    return FileUtil::Join(CacheFolder(), name_ + ".atlas");
}

const char* SpriteAtlas::cellName(int index) const {
    return index >= 0 && index < count() && cells_[static_cast<size_t>(index)].name ? cells_[static_cast<size_t>(index)].name : "?";
}

void SpriteAtlas::Reset() {
    packed_.reset();
    fromCache_ = false;
}

// The returned reference is good until Reset destroys packed_.
SpriteAtlas::Packed& SpriteAtlas::Ensure() {
    if (packed_) return *packed_;
    const std::string path = cachePath();
    fromCache_ = !path.empty() && ReadCache(path);
    if (!fromCache_) {
        Paint();
        if (!path.empty()) WriteCache(path);
    }
    Packed& P = *packed_;
    // Neither ReadCache nor Paint names the texture, so it is done here for both.
    P.texture->name = name_;
    const int n = count();
    P.sprites.resize(static_cast<size_t>(n));
    P.standalone.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const CellRecord& r = P.records[static_cast<size_t>(i)];
        auto s = std::make_shared<Sprite>();
        s->texture = P.texture;
        // The record holds the whole painted cell; the inset comes off each side here. A 64 pixel
        // cell at x 6 with inset 2 gives a rectangle starting at 8 and 60 wide.
        s->rect = {static_cast<float>(r.x + r.inset), static_cast<float>(r.y + r.inset),
                   static_cast<float>(r.w - 2 * r.inset), static_cast<float>(r.h - 2 * r.inset)};
        s->border = {r.border[0], r.border[1], r.border[2], r.border[3]};
        s->padding = {r.padding[0], r.padding[1], r.padding[2], r.padding[3]};
        s->pixelsPerUnit = r.ppu;
        s->name = cellName(i);
        P.sprites[static_cast<size_t>(i)] = std::move(s);
    }
    return P;
}

void SpriteAtlas::Paint() {
    const int n = count();
    // Painting code is pure (each cell paints only into its own painter), so cells paint at once.
    std::vector<std::optional<SpriteCell>> painted(static_cast<size_t>(n));
    // Each thread fills its own slot of a vector that is already full size. The slots are optional
    // because SpriteCell has no default constructor.
    ForEachIndex(n, [&](int i) { painted[static_cast<size_t>(i)].emplace(cells_[static_cast<size_t>(i)].paint()); });
    auto cell = [&](int i) -> const SpriteCell& { return *painted[static_cast<size_t>(i)]; };
    // Shelf packing, tallest first, at each width; the smallest texture wins (the narrower on a tie).
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    // Only the indices are sorted, so pos and the records stay in cell order.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return cell(a).painter.h > cell(b).painter.h; });
    // A wide gutter keeps neighbours apart in the GPU's smaller mip levels too.
    const int gutter = 6;
    std::vector<std::array<int, 2>> pos(static_cast<size_t>(n)), trial(static_cast<size_t>(n));
    int W = 0, H = 0;
    for (const int width : kAtlasWidths) {
        int x = gutter, y = gutter, shelf = 0;
        bool fits = true;
        for (int i : order) {
            const SpritePainter& P = cell(i).painter;
            if (P.w + 2 * gutter > width) fits = false;
            // Starts a new shelf when the cell and its right gutter would cross the edge. With
            // width 128 and cells 50 wide and 40 high, the first two sit at x 6 and 62; the third
            // would end at 174, so it moves to x 6, y 52.
            if (x + P.w + gutter > width) {
                x = gutter;
                y += shelf + gutter;
                shelf = 0;
            }
            trial[static_cast<size_t>(i)] = {x, y};
            x += P.w + gutter;
            shelf = std::max(shelf, P.h);
        }
        // Adds the last shelf and a bottom gutter, then rounds up: 52 + 40 + 6 = 98 becomes 112.
        const int height = std::max(kHeightStep, (y + shelf + gutter + kHeightStep - 1) / kHeightStep * kHeightStep);
        const bool last = width == kAtlasWidths[std::size(kAtlasWidths) - 1];
        if ((!fits || height > kMaxAtlasHeight) && !(last && W == 0)) continue;
        if (W == 0 || static_cast<int64_t>(width) * height < static_cast<int64_t>(W) * H) {
            W = width;
            H = height;
            pos = trial;
        }
    }
    std::vector<uint8_t> px(static_cast<size_t>(W) * H * 4, 0);
    // Alpha stays 0 but the colour is white, so filtering across a cell's edge does not blend in
    // black.
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
    packed_ = std::make_unique<Packed>();
    packed_->records.resize(static_cast<size_t>(n));
    // Cells sit apart in the texture, so they are written at once too.
    ForEachIndex(n, [&](int i) { WriteCell(px, W, pos[static_cast<size_t>(i)][0], pos[static_cast<size_t>(i)][1], cell(i).painter); });
    for (int i = 0; i < n; ++i) {
        const SpriteCell& m = cell(i);
        CellRecord& r = packed_->records[static_cast<size_t>(i)];
        r = CellRecord{pos[static_cast<size_t>(i)][0], pos[static_cast<size_t>(i)][1], m.painter.w, m.painter.h,
                       {m.border.x, m.border.y, m.border.z, m.border.w},
                       {m.padding.x, m.padding.y, m.padding.z, m.padding.w}, m.ppu, m.inset};
    }
    packed_->texture = std::make_shared<Texture>(W, H, std::move(px), TextureFilter::Linear);
}

// Returns true only with packed_ filled; on false packed_ is untouched and Ensure paints. The
// checks run from cheap to costly, and each one makes the reads after it possible.
bool SpriteAtlas::ReadCache(const std::string& path) {
    // A missing file is normal on a first start, so it gives no warning.
    if (!FileUtil::Exists(path)) return false;
    std::string error;
    auto bytes = FileUtil::ReadAll(path, &error);
    auto damaged = [&](std::string_view why) {
        Debug::LogWarning("sprite atlas cache " + path + " is damaged (" + std::string(why) + "); painting it again");
        return false;
    };
    if (!bytes) return damaged(error.empty() ? "unreadable" : error);
    const std::vector<uint8_t>& b = *bytes;
    FileHeader h{};
    if (b.size() < sizeof h + 8) return damaged("too short");
    std::memcpy(&h, b.data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, 4) != 0) return damaged("not an atlas file");
    // Tested before shape and size, because a file from another version may rightly differ in both
    // and should not be reported as damaged.
    if (h.version != kFormatVersion || h.key != key_) return false;  // stale: made by other code
    const bool knownWidth = std::any_of(std::begin(kAtlasWidths), std::end(kAtlasWidths),
                                        [&](int w) { return h.width == static_cast<uint32_t>(w); });
    // The count must match since records are looked up by cell index. The limits on width and
    // height keep the pixel data to at most 1024 x 8192 x 4 bytes, 32 MiB.
    if (h.count != static_cast<uint32_t>(count()) || !knownWidth || h.height == 0 ||
        h.height > static_cast<uint32_t>(kMaxAtlasHeight))
        return damaged("wrong shape");
    const size_t pixelBytes = static_cast<size_t>(h.width) * h.height * 4;
    const size_t expected = sizeof h + static_cast<size_t>(h.count) * sizeof(CellRecord) + pixelBytes + 8;
    // The size must match exactly: 10 cells in a 256 x 128 atlas need 32 + 560 + 131072 + 8 =
    // 131672 bytes. After this the copies below stay within the buffer.
    if (b.size() != expected) return damaged("wrong size");
    uint64_t stored;
    std::memcpy(&stored, b.data() + expected - 8, 8);
    if (Hash64(b.data(), expected - 8) != stored) return damaged("checksum mismatch");
    auto packed = std::make_unique<Packed>();
    packed->records.resize(h.count);
    std::memcpy(packed->records.data(), b.data() + sizeof h, h.count * sizeof(CellRecord));
    for (const CellRecord& r : packed->records) {
        // Compares x with width - w instead of adding x and w, which could overflow on large
        // values. The inset must leave at least one pixel, and ppu must be positive because Sprite
        // divides by it.
        const bool inside = r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x <= static_cast<int32_t>(h.width) - r.w &&
                            r.y <= static_cast<int32_t>(h.height) - r.h && r.inset >= 0 && 2 * r.inset < std::min(r.w, r.h) &&
                            r.ppu > 0.0f;
        if (!inside) return damaged("a cell outside the texture");
    }
    const uint8_t* pixels = b.data() + sizeof h + h.count * sizeof(CellRecord);
    packed->texture = std::make_shared<Texture>(static_cast<int>(h.width), static_cast<int>(h.height),
                                                std::vector<uint8_t>(pixels, pixels + pixelBytes), TextureFilter::Linear);
    // Handed over only after every check has passed, so a rejected file leaves nothing half
    // loaded.
    packed_ = std::move(packed);
    return true;
}

// Needs packed_ to be filled. The layout is header, records, pixels, then an 8-byte checksum,
// which ReadCache expects in that order.
void SpriteAtlas::WriteCache(const std::string& path) const {
    const Packed& P = *packed_;
    FileHeader h{};
    std::memcpy(h.magic, kMagic, 4);
    h.version = kFormatVersion;
    h.key = key_;
    h.width = static_cast<uint32_t>(P.texture->width());
    h.height = static_cast<uint32_t>(P.texture->height());
    h.count = static_cast<uint32_t>(P.records.size());
    const std::vector<uint8_t>& px = P.texture->pixels();
    std::vector<uint8_t> out(sizeof h + P.records.size() * sizeof(CellRecord) + px.size() + 8);
    uint8_t* o = out.data();
    std::memcpy(o, &h, sizeof h);
    std::memcpy(o + sizeof h, P.records.data(), P.records.size() * sizeof(CellRecord));
    std::memcpy(o + sizeof h + P.records.size() * sizeof(CellRecord), px.data(), px.size());
    // Computed once all the other bytes are in place; it covers everything except its own 8 bytes.
    const uint64_t sum = Hash64(out.data(), out.size() - 8);
    std::memcpy(o + out.size() - 8, &sum, 8);
    FileUtil::MakeDirectories(CacheFolder());
    const std::string error = FileUtil::WriteCache(path, out.data(), out.size());
    // A failed write costs only a repaint on a later start; the atlas in memory is still used.
    if (!error.empty()) Debug::LogWarning("sprite atlas cache " + path + " not written: " + error);
}

SpritePtr SpriteAtlas::Get(int index) {
    // Checked before Ensure, so a bad index does not trigger packing.
    if (index < 0 || index >= count()) return nullptr;
    return Ensure().sprites[static_cast<size_t>(index)];
}

TexturePtr SpriteAtlas::texture() { return Ensure().texture; }

// The copy is made once and kept in its slot until Reset. It takes the sprite's rectangle, so
// inset pixels are left out and padding is kept.
TexturePtr SpriteAtlas::StandaloneTexture(int index) {
    if (index < 0 || index >= count()) return nullptr;
    Packed& a = Ensure();
    TexturePtr& slot = a.standalone[static_cast<size_t>(index)];
    if (slot) return slot;
    const Sprite& s = *a.sprites[static_cast<size_t>(index)];
    const int w = static_cast<int>(s.rect.width), h = static_cast<int>(s.rect.height);
    const int x0 = static_cast<int>(s.rect.x), y0 = static_cast<int>(s.rect.y);
    const auto& src = a.texture->pixels();
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    // Copies row by row because the atlas rows are longer than the cell's. In an atlas 256 wide, a
    // rectangle at 6, 6 starts at byte (6 * 256 + 6) * 4 = 6168.
    for (int y = 0; y < h; ++y)
        std::copy_n(&src[(static_cast<size_t>(y0 + y) * a.texture->width() + x0) * 4], static_cast<size_t>(w) * 4,
                    &px[static_cast<size_t>(y) * w * 4]);
    slot = std::make_shared<Texture>(w, h, std::move(px), TextureFilter::Linear);
    slot->name = name_ + "-" + cellName(index);
    return slot;
}

}  // namespace engine::ui
