// Texture's GPU bookkeeping: copies never share a GPU name, and a dying texture hands its name back.
#include "engine/render/Texture.h"

#include "engine/render/detail/GpuRelease.h"

namespace engine {

Texture::~Texture() {
    if (gpuHandle) detail::QueueTextureRelease(gpuHandle);
}

Texture::Texture(const Texture& o)
    : name(o.name), width_(o.width_), height_(o.height_), pixels_(o.pixels_), filter_(o.filter_), wrap_(o.wrap_) {}

Texture& Texture::operator=(const Texture& o) {
    if (this == &o) return *this;
    name = o.name;
    width_ = o.width_;
    height_ = o.height_;
    pixels_ = o.pixels_;
    filter_ = o.filter_;
    wrap_ = o.wrap_;
    ++version_;
    return *this;
}

}  // namespace engine
