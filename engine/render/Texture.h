// Textures made from RGBA8 pixels in memory (sprites drawn by code, font atlases, baked images).
// The pixels are kept on the CPU as well, so headless runs and tests can create and inspect them;
// the active renderer uploads them to the GPU when it first draws them.
// Row 0 of the pixels is texture coordinate v = 0 (OpenGL's convention: the bottom row of an upright image).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFilter : uint8_t { Linear, Nearest };
enum class TextureWrap : uint8_t { Clamp, Repeat };

class Texture {
public:
    Texture(int width, int height, std::vector<uint8_t> rgba, TextureFilter filter = TextureFilter::Linear,
            TextureWrap wrap = TextureWrap::Clamp);
    // Frees the GPU copy (at the renderer's next frame). A copy gets its own upload.
    ~Texture();
    Texture(const Texture& o);
    Texture& operator=(const Texture& o);
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    TextureFilter filter() const { return filter_; }
    TextureWrap wrap() const { return wrap_; }
    // Replaces the pixels (same size); the renderer re-uploads on next use.
    void SetPixels(std::vector<uint8_t> rgba);
    uint32_t version() const { return version_; }
    // Renderer-owned GPU name (0 until uploaded).
    uint32_t gpuHandle = 0;
    uint32_t gpuVersion = 0;
    std::string name;

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    TextureFilter filter_;
    TextureWrap wrap_;
    uint32_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
