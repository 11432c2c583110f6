// LineRenderer: a ribbon through a list of points (the path guide line over the ground). The ribbon
// lies flat, facing up (+y), so it reads from a top-down camera; its width is in world units and its
// texture runs along the line (u) and across it (v), so scrolling "_BaseMap"'s offset animates it
// (give such a texture TextureWrap::Repeat). Without a material it draws plain white.
//
// Points are world positions when `useWorldSpace`, else local to the object. No allocation once the
// point capacity has been reached.
#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    enum class TextureMode : uint8_t { Stretch, Tile };

    LineRenderer();

    int positionCount() const { return static_cast<int>(points_.size()); }
    void setPositionCount(int n);
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const Vector3* points, int count);
    void SetPositions(const std::vector<Vector3>& points) { SetPositions(points.data(), static_cast<int>(points.size())); }
    int GetPositions(Vector3* out, int capacity) const;

    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void setStartWidth(float w) { startWidth_ = w; dirty_ = true; }
    void setEndWidth(float w) { endWidth_ = w; dirty_ = true; }
    void setWidth(float w) { startWidth_ = endWidth_ = w; dirty_ = true; }
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    void setColor(Color c) { startColor = endColor = c; dirty_ = true; }
    bool useWorldSpace = true;
    bool loop = false;
    TextureMode textureMode = TextureMode::Tile;  // Tile: one texture repeat per world unit (x tile scale)
    float tileLength = 1.0f;
    float heightOffset = 0.02f;  // lifted above the points so it does not fight with the ground

    Bounds bounds() const override;
    // The ribbon, rebuilt when points, widths or colours changed (render system).
    const Mesh& ribbon() const;

private:
    void Rebuild() const;
    std::vector<Vector3> points_;
    float startWidth_ = 0.3f, endWidth_ = 0.3f;
    mutable Mesh ribbon_;
    mutable bool dirty_ = true;
    mutable Color builtStart_, builtEnd_;
    mutable float builtMul_ = 1.0f;
};

}  // namespace engine
