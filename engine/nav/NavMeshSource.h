// NavMeshSource: marks its object's box (centre and size in local space, moved, turned and scaled
// with the transform) as walkable floor, as an obstacle, or as an area of the floor under it
// (Kind::Area with its number, see NavMesh::SetAreaEnabled) for the next NavMesh::Bake.
#pragma once
#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshSource : public Component {
public:
    enum class Kind { Walkable, Obstacle, Area };

    NavMeshSource() = default;
    explicit NavMeshSource(Kind kind, Vector3 size = {1, 1, 1}, Vector3 center = {})
        : kind_(kind), size_(size), center_(center) {}

    Kind kind() const { return kind_; }
    void setKind(Kind k) { kind_ = k; }
    Vector3 size() const { return size_; }
    void setSize(Vector3 s) { size_ = s; }
    Vector3 center() const { return center_; }
    int32_t area() const { return area_; }
    // Also makes it an Area source.
    void setArea(int32_t area) {
        kind_ = Kind::Area;
        area_ = area;
    }
    void setCenter(Vector3 c) { center_ = c; }

    // The box in world space, as the bake reads it.
    NavMeshBox WorldBox() const;

private:
    Kind kind_ = Kind::Walkable;
    Vector3 size_{1, 1, 1};
    Vector3 center_;
    int32_t area_ = 0;
};

}  // namespace engine
