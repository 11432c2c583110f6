// DrawList2D: screen-space triangles for the interface and immediate-mode drawing, filled during the
// render phase and drawn by the renderer on top of the 3D scene, in the order they were added.
//
// Coordinates are screen pixels with the origin at the bottom-left corner and y up (the same space
// as pointer positions). Each vertex carries a texture coordinate and an RGBA colour; a null texture
// means plain white. Clip rectangles (screen pixels) cut what is drawn until popped.
// The list keeps its memory between frames: no allocation once warm.
//
// A counting list (setCountOnly) keeps only its commands and their index counts, not the vertices:
// what a renderer without a GPU needs to report what it would have drawn.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool Overlaps(const Rect& o) const { return x < o.xMax() && xMax() > o.x && y < o.yMax() && yMax() > o.y; }
};

struct Vertex2D {
    float x, y;
    float u, v;
    uint32_t rgba;  // 0xAABBGGRR (bytes r, g, b, a in memory order)
};

struct DrawCommand2D {
    Texture* texture;    // null: white
    uint32_t firstIndex;
    uint32_t indexCount;
    Rect clip;           // width < 0: no clipping
};

class DrawList2D {
public:
    static uint32_t Pack(Color c);

    // Axis-aligned quad. uv0 is the texture coordinate at the bottom-left corner, uv1 at the top-right.
    void AddRect(const Rect& r, Color color, Texture* tex = nullptr, Vector2 uv0 = {0, 0}, Vector2 uv1 = {1, 1});
    // Arbitrary quad, corners in counter-clockwise order from bottom-left; uvs per corner.
    void AddQuad(const Vector2 p[4], const Vector2 uv[4], Color color, Texture* tex);
    void AddTriangle(Vector2 a, Vector2 b, Vector2 c, Color color);
    // Room for `quads` quads of one texture, as AddQuad would add them one by one: returns their
    // vertices (four a quad, in AddQuad's corner order) for the caller to fill; their indices are
    // written here. A counting list only counts them and returns null.
    Vertex2D* AddQuads(Texture* tex, uint32_t quads);
    void PushClip(const Rect& r);
    void PopClip();
    // Adds everything of `other` (drawn without clips of its own) under this list's current clip, as
    // if its quads had been added here one by one.
    void Append(const DrawList2D& other);

    void Clear();
    bool countOnly() const { return countOnly_; }
    void setCountOnly(bool v) { countOnly_ = v; Clear(); }
    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand2D>& commands() const { return commands_; }

private:
    DrawCommand2D& CommandFor(Texture* tex);
    std::vector<Vertex2D> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawCommand2D> commands_;
    std::vector<Rect> clipStack_;
    bool countOnly_ = false;
};

}  // namespace engine
