/*
 * Stores each pose relative to the parent and derives the world pose on demand. Setters,
 * world-space ones included, end up writing local values and marking the subtree dirty; world
 * reads go through UpdateWorld, which refreshes dirty ancestors first. SetParent is the step that
 * touches the most state: child lists, the scene's root list, scene ownership, the local pose and
 * the active state, in that order.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/log/Debug.h"

namespace engine {

Transform::Transform() = default;
Transform::~Transform() = default;

void Transform::MarkDirty() {
    ++stamp_;
    if (dirty_) {
        // Children may still be clean if they were read after this one went dirty.
        for (Transform* c : children_)
            if (!c->dirty_) c->MarkDirty();
        return;
    }
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

// Const because it only fills the mutable cache. The recursion climbs until it meets a clean
// ancestor, so repeated reads cost nothing. Rotation is cached as its own product, which keeps
// scale out of it.
void Transform::UpdateWorld() const {
    if (!dirty_) return;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        parent_->UpdateWorld();
        world_ = parent_->world_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::setLocalRotation(Quaternion q) {
    // Normalized because repeated products, as in Rotate, slowly drift from unit length.
    localRotation_ = q.normalized();
    MarkDirty();
}
void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

Vector3 Transform::position() const {
    UpdateWorld();
    return {world_.at(0, 3), world_.at(1, 3), world_.at(2, 3)};
}

void Transform::setPosition(Vector3 p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::setRotation(Quaternion q) {
    // World rotation is parent * local, so the local one is the parent's inverse times the world
    // one.
    setLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    setPosition(p);
    setRotation(q);
}

// Multiplies scales axis by axis and ignores rotation: x scales of 3 here and 2 on the parent give
// 6. With rotated, unevenly scaled ancestors this is only an approximation.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::Translate(Vector3 d, Space space) {
    // TransformDirection only rotates, so a Self move covers the same world distance whatever the
    // scale.
    setPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(Vector3 e, Space space) {
    Quaternion q = Quaternion::Euler(e);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (d.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(d, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // would make a cycle
    if (newParent && newParent->gameObject()->destroying_) {
        // Its memory goes at the end of the frame; a child left under it would point at nothing.
        Debug::LogError("'" + name() + "' cannot be parented to '" + newParent->name() + "', which is destroyed");
        return;
    }
    // Read before parent_ changes, since all three are computed through the current parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    GameObject* go = gameObject();
    Scene* oldScene = go ? go->scene() : nullptr;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else if (oldScene) {
        oldScene->RemoveRoot(go);
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (go) {
        // A transform detached from its parent stays in its scene and becomes a root there.
        Scene* target = parent_ ? parent_->gameObject()->scene() : oldScene;
        if (target && target != oldScene) Scene::MoveObjectTree(go, target);
        if (!parent_ && target) target->AddRoot(go);
    }
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
        localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * wr).normalized() : wr;
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // Undoes the new parent's scale: world scale 6 under a parent of 2 gives 3. A zero parent
        // axis gives 0 instead of a division by zero.
        localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
    }
    // Needed even when the local values were kept, because under another parent they mean another
    // world pose.
    MarkDirty();
    // Comes last because enable steps may run from here, and they should see the finished links
    // and pose.
    if (go) go->RefreshActive(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::GetChild(int32_t index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

int32_t Transform::GetSiblingIndex() const {
    if (!parent_) {
        GameObject* go = gameObject();
        return go && go->scene() ? go->scene()->RootIndexOf(go) : 0;
    }
    auto& sib = parent_->children_;
    return static_cast<int32_t>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int32_t index) {
    if (!parent_) {
        GameObject* go = gameObject();
        if (go && go->scene()) go->scene()->SetRootIndex(go, index);
        return;
    }
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after removal: of three siblings two remain, so index 3 becomes 2, the end.
    // SetAsLastSibling counts on this.
    index = std::clamp<int32_t>(index, 0, static_cast<int32_t>(sib.size()));
    sib.insert(sib.begin() + index, this);
    ++stamp_;
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() : 1 << 30); }

// Direct children are tried before deeper ones. For "Arm/Hand", Arm must be a direct child, but
// Hand may be anywhere below it; if one Arm has no Hand, the next child named Arm is tried.
Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject()->name() == head) {
            if (slash == std::string_view::npos) return c;
            if (Transform* t = c->Find(path.substr(slash + 1))) return t;
        }
    }
    if (slash == std::string_view::npos) {
        for (Transform* c : children_)
            if (Transform* t = c->Find(path)) return t;
    }
    return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace engine
