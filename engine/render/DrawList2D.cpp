/*
 * Collects coloured, textured triangles into shared vertex and index arrays, split into commands
 * by texture and clip rectangle. Every shape goes through CommandFor, which extends the last
 * command or opens a new one, and then raises that command's index count by what it adds. In
 * counting mode the arrays stay empty and only those counts grow. The pixel storage of Texture
 * lives here as well.
 */
#include "engine/render/DrawList2D.h"

#include <algorithm>

namespace engine {

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, TextureFilter filter, TextureWrap wrap)
    : width_(width), height_(height), pixels_(std::move(rgba)), filter_(filter), wrap_(wrap) {
    // Makes the buffer exactly four bytes a pixel, so 2 x 2 holds 16: short input is padded with
    // zeros, long input is cut, and a negative side counts as 0.
    pixels_.resize(static_cast<size_t>(std::max(0, width_)) * static_cast<size_t>(std::max(0, height_)) * 4u, 0);
}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
    // The texture's size is fixed at construction, so new pixels are fitted to the old byte count.
    rgba.resize(pixels_.size(), 0);
    pixels_ = std::move(rgba);
    ++version_;
}

uint32_t DrawList2D::Pack(Color c) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. Opaque red packs to 0xFF0000FF.
    auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

// Merges only with the last command, since joining an earlier one would change the drawing order:
// textures A, B, A make three commands. The reference points into commands_, so use it before
// another command is added.
DrawCommand2D& DrawList2D::CommandFor(Texture* tex) {
    Rect clip = clipStack_.empty() ? Rect{0, 0, -1, -1} : clipStack_.back();
    if (!commands_.empty()) {
        DrawCommand2D& last = commands_.back();
        bool sameClip = last.clip.x == clip.x && last.clip.y == clip.y && last.clip.width == clip.width &&
                        last.clip.height == clip.height;
        if (last.texture == tex && sameClip) return last;
    }
    commands_.push_back({tex, static_cast<uint32_t>(indices_.size()), 0, clip});
    return commands_.back();
}

void DrawList2D::AddRect(const Rect& r, Color color, Texture* tex, Vector2 uv0, Vector2 uv1) {
    Vector2 p[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    Vector2 uv[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    AddQuad(p, uv, color, tex);
}

void DrawList2D::AddQuad(const Vector2 p[4], const Vector2 uv[4], Color color, Texture* tex) {
    // Tested before CommandFor, so an invisible quad neither opens a command nor splits a batch.
    if (color.a <= 0.0f) return;
    DrawCommand2D& cmd = CommandFor(tex);
    if (countOnly_) {
        cmd.indexCount += 6;
        return;
    }
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    uint32_t rgba = Pack(color);
    for (int i = 0; i < 4; ++i) vertices_.push_back({p[i].x, p[i].y, uv[i].x, uv[i].y, rgba});
    // Two triangles share the diagonal from corner 0 to corner 2: base 8 gives 8, 9, 10 and 8, 10,
    // 11.
    const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), idx, idx + 6);
    cmd.indexCount += 6;
}

// The pointer is good only until vertices are next added, as growth may move the array. Colours
// are unknown here, so transparent quads are counted too.
Vertex2D* DrawList2D::AddQuads(Texture* tex, uint32_t quads) {
    if (quads == 0) return nullptr;
    DrawCommand2D& cmd = CommandFor(tex);
    cmd.indexCount += 6 * quads;
    if (countOnly_) return nullptr;
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    const size_t firstIndex = indices_.size();
    vertices_.resize(base + size_t{4} * quads);
    indices_.resize(firstIndex + size_t{6} * quads);
    uint32_t* idx = indices_.data() + firstIndex;
    for (uint32_t q = 0, v = base; q < quads; ++q, v += 4, idx += 6) {
        idx[0] = v, idx[1] = v + 1, idx[2] = v + 2;
        idx[3] = v, idx[4] = v + 2, idx[5] = v + 3;
    }
    return vertices_.data() + base;
}

void DrawList2D::AddTriangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
    if (color.a <= 0.0f) return;
    DrawCommand2D& cmd = CommandFor(nullptr);
    if (countOnly_) {
        cmd.indexCount += 3;
        return;
    }
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    uint32_t rgba = Pack(color);
    vertices_.push_back({a.x, a.y, 0, 0, rgba});
    vertices_.push_back({b.x, b.y, 0, 0, rgba});
    vertices_.push_back({c.x, c.y, 0, 0, rgba});
    const uint32_t idx[3] = {base, base + 1, base + 2};
    indices_.insert(indices_.end(), idx, idx + 3);
    cmd.indexCount += 3;
}

void DrawList2D::PushClip(const Rect& r) {
    if (!clipStack_.empty()) {
        const Rect& o = clipStack_.back();
        float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        float x1 = std::min(r.xMax(), o.xMax()), y1 = std::min(r.yMax(), o.yMax());
        // A nested clip can only shrink the outer one: x 80..150 within 0..100 leaves 80..100.
        // Rectangles that do not meet get size 0, not a negative width, which would mean no
        // clipping.
        clipStack_.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
    } else {
        clipStack_.push_back(r);
    }
}

void DrawList2D::PopClip() {
    // A pop without a matching push is ignored.
    if (!clipStack_.empty()) clipStack_.pop_back();
}

void DrawList2D::Append(const DrawList2D& other) {
    if (other.countOnly_ && !countOnly_) return;  // a counting list has no vertices to give
    // Taken before anything is copied, because the incoming vertices all go in after the loop.
    // With 8 vertices already here, an incoming index 3 becomes 11.
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (const DrawCommand2D& c : other.commands_) {
        DrawCommand2D& cmd = CommandFor(c.texture);
        cmd.indexCount += c.indexCount;
        if (countOnly_ || other.countOnly_) continue;
        // Written in place (no growth check per index), so the loop runs in vector registers.
        const size_t at = indices_.size(), count = c.indexCount;
        indices_.resize(at + count);
        uint32_t* __restrict out = indices_.data() + at;
        const uint32_t* __restrict in = other.indices_.data() + c.firstIndex;
        for (size_t i = 0; i < count; ++i) out[i] = in[i] + base;
    }
    if (!countOnly_) vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
}

// The capacity and the counting mode survive, while clips left on the stack are dropped so they
// cannot cut the next frame.
void DrawList2D::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clipStack_.clear();
}

}  // namespace engine
