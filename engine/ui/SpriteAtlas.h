// SpriteAtlas: a set of pictures painted in code, packed into one texture when first asked for, so
// an interface draws them in few batches. Painting is slow (a few hundred milliseconds for a full
// set), so a packed atlas is kept in a cache folder and read back on the next start instead.
//
// Cache: one file per atlas, "<cache folder>/<name>.atlas", written atomically. It is used only when
// its key matches: the key hashes the atlas name, its cell names and the recipe hash the owner passes
// (a hash of the painting code, so changed code never shows stale pictures). A file that is damaged
// (wrong size, bad checksum, rectangles outside the texture) is reported with one warning and
// rebuilt; a stale one is rebuilt quietly. Without a cache folder, or with recipe hash 0, nothing is
// read or written.
//
// Threads: game thread only. Sprites handed out stay valid after Reset (they keep their texture).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpritePainter.h"

namespace engine::ui {

class SpriteAtlas {
public:
    struct CellDef {
        const char* name;
        std::function<SpriteCell()> paint;
    };

    SpriteAtlas(std::string name, std::vector<CellDef> cells, uint64_t recipeHash);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // The cell's sprite (nullptr outside 0..count()-1). Packs the atlas on first use.
    SpritePtr Get(int index);
    TexturePtr texture();
    // A cell copied into a texture of its own (for immediate-mode drawing of whole textures).
    TexturePtr StandaloneTexture(int index);
    int count() const { return static_cast<int>(cells_.size()); }
    const char* cellName(int index) const;
    // Drops the packed atlas; the next Get packs (or reads) it again.
    void Reset();
    // Whether the current atlas was read from the cache rather than painted (tests, start-up log).
    bool fromCache() const { return fromCache_; }
    // The file this atlas is cached in ("" without a cache folder).
    std::string cachePath() const;

    // Where every atlas keeps its cache; "" (the default) turns caching off.
    static void SetCacheFolder(std::string folder);
    static const std::string& cacheFolder();

private:
    struct Packed;
    Packed& Ensure();
    bool ReadCache(const std::string& path);
    void Paint();
    void WriteCache(const std::string& path) const;

    std::string name_;
    std::vector<CellDef> cells_;
    uint64_t key_ = 0;
    bool cacheable_ = false;
    bool fromCache_ = false;
    std::unique_ptr<Packed> packed_;
};

}  // namespace engine::ui
