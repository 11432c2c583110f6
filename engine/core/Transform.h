// Transform: position, rotation and scale of a GameObject relative to its parent, the hierarchy
// (parent, children in sibling order) and world-space conversions. World values are cached and
// recomputed lazily when the object or an ancestor moves.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    // Local (relative to the parent).
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }

    // World.
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(Vector3 f) { setRotation(Quaternion::LookRotation(f)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDeg, Space space = Space::Self);
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());
    void LookAt(const Transform& target, Vector3 up = Vector3::up()) { LookAt(target.position(), up); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents (null: to the scene root). With worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int32_t childCount() const { return static_cast<int32_t>(children_.size()); }
    Transform* GetChild(int32_t index) const;
    int32_t GetSiblingIndex() const;
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by name, or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();
    const std::vector<Transform*>& children() const { return children_; }

    // Incremented whenever this transform's world pose may have changed (for followers such as bodies).
    uint32_t changeStamp() const { return stamp_; }

private:
    friend class GameObject;
    void MarkDirty();
    void UpdateWorld() const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint32_t stamp_ = 0;

    mutable bool dirty_ = true;
    mutable Matrix4x4 world_;
    mutable Quaternion worldRotation_;
};

}  // namespace engine
