/*
 * Mirrors enabled colliders and rigid bodies into a Bullet world, steps it, and turns the result
 * into transforms and trigger callbacks. A solid collider under a body becomes a part of that
 * body's shape; other active colliders get a static collision object of their own. Enabling,
 * disabling and mode changes update this ownership at once, while moves, resizes and layer changes
 * are picked up by comparing stamps and versions at the next step. Each step syncs in, simulates,
 * writes poses back, compares touching trigger pairs with the previous step's, and runs callbacks
 * last.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMemory.h"
#include "engine/physics/detail/PhysicsRecords.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::FromBt;
using detail::Pose;
using detail::Proxy;
using detail::ShapeKind;
using detail::ToBt;
using detail::WorldShape;

namespace {

// The single world: Instance() creates it on demand, Reset() deletes it.
PhysicsWorld* g_world = nullptr;

// Two Bullet objects may pair up only when the layer matrix lets their layers meet, they do not move
// with the same body, and the pair can do something: a trigger contact needs a body on either side,
// a solid contact needs a dynamic body (nothing pushes kinematic or static things). Static against
// static never pairs, so props lying in triggers and kinematic pets on the ground cost nothing.
bool PairAllowed(const Proxy& a, const Proxy& b) {
    if (a.placeholder || b.placeholder) return false;
    // Equal keys mean the same body, so a body does not trigger its own child triggers. Static
    // objects have a null key and are not excluded here.
    if (a.rbKey && a.rbKey == b.rbKey) return false;
    bool possible = (a.trigger || b.trigger) ? (a.rbKey || b.rbKey) : (a.dynamic || b.dynamic);
    return possible && Physics::LayersCollide(a.layer, b.layer);
}

// Bullet consults this when two boxes start to overlap and then keeps the pair. A change to a
// proxy's layer, trigger or dynamic flag therefore takes effect only after the object is removed
// and added again.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        auto* a = o0 ? static_cast<const Proxy*>(o0->getUserPointer()) : nullptr;
        auto* b = o1 ? static_cast<const Proxy*>(o1->getUserPointer()) : nullptr;
        return a && b && PairAllowed(*a, *b);
    }
};

// Lower limit for half extents and radii, so a collider scaled to zero still gives Bullet a shape
// with some volume.
constexpr float kMinSize = 1e-3f;

ShapeKind KindOf(const WorldShape& s) {
    switch (s.type) {
        case WorldShape::Type::Box: return ShapeKind::Box;
        case WorldShape::Type::Sphere: return ShapeKind::Sphere;
        case WorldShape::Type::Capsule:
            return s.axis == 0 ? ShapeKind::CapsuleX : (s.axis == 2 ? ShapeKind::CapsuleZ : ShapeKind::CapsuleY);
    }
    return ShapeKind::Box;
}

btVector3 BoxHalf(const WorldShape& s) {
    return {std::max(s.halfExtents.x, kMinSize), std::max(s.halfExtents.y, kMinSize), std::max(s.halfExtents.z, kMinSize)};
}
float Radius(const WorldShape& s) { return std::max(s.radius, kMinSize); }
// Bullet measures a capsule between its cap centres, without the caps. Radius 0.5 and total height
// 2 give halfSegment 0.5, hence a length of 1.
float SegmentLength(const WorldShape& s) { return std::max(s.halfSegment, 0.0f) * 2.0f; }

btCollisionShape* NewShape(const WorldShape& s, ShapeKind k) {
    switch (k) {
        case ShapeKind::Box: return new btBoxShape(BoxHalf(s));
        case ShapeKind::Sphere: return new btSphereShape(Radius(s));
        case ShapeKind::CapsuleX: return new btCapsuleShapeX(Radius(s), SegmentLength(s));
        case ShapeKind::CapsuleZ: return new btCapsuleShapeZ(Radius(s), SegmentLength(s));
        case ShapeKind::CapsuleY:
        case ShapeKind::None: break;
    }
    return new btCapsuleShape(Radius(s), SegmentLength(s));
}

// Same concrete class, new sizes, same address: objects and compounds holding the shape stay valid
// and nothing is allocated (a crystal shrinking under strikes resizes its collider every frame).
template <class S, class... A>
void Rebuild(btCollisionShape* shape, A... args) {
    // The cast and destructor call are valid only if the shape really is an S. RefreshShape
    // guarantees this by comparing the shape kind before reshaping.
    S* s = static_cast<S*>(shape);
    s->~S();
    new (s) S(args...);
}

void ReshapeInPlace(btCollisionShape* shape, ShapeKind k, const WorldShape& s) {
    switch (k) {
        case ShapeKind::Box: Rebuild<btBoxShape>(shape, BoxHalf(s)); break;
        case ShapeKind::Sphere: static_cast<btSphereShape*>(shape)->setUnscaledRadius(Radius(s)); break;
        case ShapeKind::CapsuleX: Rebuild<btCapsuleShapeX>(shape, Radius(s), SegmentLength(s)); break;
        case ShapeKind::CapsuleY: Rebuild<btCapsuleShape>(shape, Radius(s), SegmentLength(s)); break;
        case ShapeKind::CapsuleZ: Rebuild<btCapsuleShapeZ>(shape, Radius(s), SegmentLength(s)); break;
        case ShapeKind::None: break;
    }
}

// Absolute tolerance for small values, relative for large ones: two values around 100 may differ
// by about 0.002.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::fabs(a) + std::fabs(b)); }
bool Near(Vector3 a, Vector3 b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }
// The absolute value makes q and -q equal, since both describe the same rotation. For unit
// quaternions the limit is a turn of roughly 0.16 degrees.
bool Near(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f; }

bool SameDims(const WorldShape& a, const WorldShape& b) {
    return a.type == b.type && a.axis == b.axis && Near(a.halfExtents, b.halfExtents) && Near(a.radius, b.radius) &&
           Near(a.halfSegment, b.halfSegment);
}
bool SamePose(const WorldShape& a, const WorldShape& b) { return Near(a.center, b.center) && Near(a.rotation, b.rotation); }
bool SameTransform(const btTransform& a, const btTransform& b) {
    return Near(FromBt(a.getOrigin()), FromBt(b.getOrigin())) && Near(FromBt(a.getRotation()), FromBt(b.getRotation()));
}

// The nearest enabled Rigidbody on the collider's object or above it. A disabled one hides those above.
Rigidbody* FindBody(const Collider* c) {
    for (Transform* t = c->transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb->isActiveAndEnabled() ? rb : nullptr;
    return nullptr;
}

// False while the collider's object or an ancestor is inactive (it is about to be disabled).
bool InActiveTree(const Collider* c) {
    for (Transform* t = c->transform(); t; t = t->parent())
        if (!t->gameObject()->activeInHierarchy()) return false;
    return true;
}

btTransform RigidbodyPose(const Rigidbody* rb) {
    Transform* t = rb->transform();
    return Pose(t->position(), t->rotation());
}

uint64_t PairKey(uint32_t a, uint32_t b) {
    // Ordering the ids gives a pair one key whichever side Bullet lists first: (7, 3) and (3, 7)
    // both give 3 in the high half and 7 in the low half.
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// A contact remembered between steps. The references notice a collider destroyed meanwhile, and
// the ids let PurgePairs match entries without touching the colliders.
struct PairEntry {
    uint64_t key;
    uint32_t idA, idB;
    Ref<Collider> a, b;
};
// Raw pointers are enough here, because candidates are used only inside CollectTriggerContacts,
// where no callback runs.
struct Candidate {
    uint64_t key;
    Collider* a;
    Collider* b;
};
// Queued while contacts are compared and delivered afterwards, when callbacks may already have
// destroyed either collider; hence the references.
struct TriggerEvent {
    uint64_t key;
    Ref<Collider> a, b;
    bool enter;
};

// Linear damping per step equivalent to v *= 1 / (1 + drag * dt), as Bullet applies (1 - d)^dt.
float DampingFor(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    // With drag 1 and dt 0.02 one step keeps 1 / 1.02 = 0.9804 of the speed; raised to the power
    // 50 that is about 0.371, so the damping is about 0.629. Bullet's 0.371^0.02 gives 0.9804
    // again.
    float keep = std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
    return Mathf::Clamp01(1.0f - keep);
}

void SendToObject(GameObject* go, Collider& other, bool enter) {
    Ref<GameObject> self(go);
    Ref<Collider> otherRef(&other);
    // Callbacks may add or remove components or destroy either object, so the loop goes by index,
    // reads the size afresh and checks both references on each turn.
    for (size_t i = 0; self && i < go->components().size(); ++i) {
        if (!otherRef) return;
        Component* c = go->components()[i].get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (enter) c->OnTriggerEnter(other);
        else c->OnTriggerExit(other);
    }
}

void Send(Collider& self, Collider& other, bool enter) {
    GameObject* go = self.gameObject();
    // Looked up before any callback runs, since the first one may reparent or destroy things. The
    // reference then tells whether the body's object survived.
    Rigidbody* rb = self.attachedRigidbody();
    GameObject* rbObject = rb ? rb->gameObject() : nullptr;
    Ref<GameObject> rbRef(rbObject);
    SendToObject(go, other, enter);
    // A collider on the body's own object has been served already; the comparison keeps its
    // components from being called twice.
    if (rbObject && rbObject != go && rbRef) SendToObject(rbObject, other, enter);
}

}  // namespace

// Member order matters: the dispatcher uses config, and the world uses all four parts above it.
// Destruction runs in reverse, so the world goes before the things it points to.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    btSphereShape placeholder{0.05f};

    std::vector<Collider*> colliders;  // enabled, for queries and the sync pass
    std::vector<Collider*> known;      // every collider with a record
    std::vector<Rigidbody*> bodies;    // enabled
    std::vector<Rigidbody*> knownBodies;
    std::vector<PairEntry> pairs, nextPairs;  // trigger contacts touching, sorted by key
    std::vector<Candidate> candidates;
    std::vector<TriggerEvent> events;
    // Ids only count up and are not handed out again when a collider goes, so an old pair entry
    // does not match a newer collider.
    uint32_t nextId = 1;
    int hookId = 0;
    int64_t steps = 0;
    bool filtersDirty = false;

    Impl() {
        world.setGravity(ToBt(Physics::gravity()));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Static colliders are updated when they move; Bullet need not recompute their boxes each step.
        world.setForceUpdateAllAabbs(false);
        pairs.reserve(64);
        nextPairs.reserve(64);
        candidates.reserve(64);
        events.reserve(64);
    }

    // ---- colliders ------------------------------------------------------------------------

    ColliderRecord& EnsureRecord(Collider* c) {
        // Created once and kept while the collider is disabled; ColliderDestroyed or Reset
        // releases it. The Bullet shape is made here, but nothing enters the world yet.
        if (!c->record_) {
            std::unique_ptr<ColliderRecord, detail::ColliderRecordDeleter> r(new ColliderRecord());
            r->owner = c;
            r->id = nextId++;
            r->proxy.kind = Proxy::Kind::Collider;
            r->proxy.collider = c;
            r->knownIndex = static_cast<int32_t>(known.size());
            known.push_back(c);
            const WorldShape& ws = c->worldShape();
            r->shapeKind = KindOf(ws);
            r->shape = NewShape(ws, r->shapeKind);
            r->built = ws;
            r->builtVersion = c->shapeVersion();
            r->builtStamp = c->transform()->changeStamp();
            c->record_ = std::move(r);
        }
        return *c->record_;
    }

    void RemoveOwn(ColliderRecord& r) {
        if (!r.objectInWorld) return;
        world.removeCollisionObject(r.object);
        r.objectInWorld = false;
    }

    void AddOwn(ColliderRecord& r, Collider* c) {
        // Made on first need, so a collider that has only been a body part has no collision
        // object.
        if (!r.object) {
            r.object = new btCollisionObject();
            r.object->setUserPointer(&r.proxy);
        }
        r.object->setCollisionShape(r.shape);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        r.object->setCollisionFlags(flags);
        r.object->setFriction(c->friction());
        r.object->setRestitution(c->bounciness());
        // The pose comes from `built`, not from the transform, so callers must have brought
        // `built` up to date first.
        btTransform pose = Pose(r.built.center, r.built.rotation);
        r.object->setWorldTransform(pose);
        r.object->setInterpolationWorldTransform(pose);
        // Triggers stay awake so that they notice bodies that fall asleep inside them or wake there.
        r.object->forceActivationState(c->isTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        // The group and mask are formal here: with PairFilter installed, Bullet asks the callback
        // instead of comparing them.
        world.addCollisionObject(r.object, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
        r.objectInWorld = true;
    }

    // Brings the Bullet shape in line with the collider's world shape; true when the sizes changed.
    bool RefreshShape(ColliderRecord& r, const WorldShape& ws) {
        ShapeKind k = KindOf(ws);
        if (k == r.shapeKind) {
            // Leaves `built` untouched; the caller still needs the old pose to see whether the
            // collider moved.
            if (SameDims(ws, r.built)) return false;
            ReshapeInPlace(r.shape, k, ws);
            return true;
        }
        // A capsule turned to another axis: a new shape, and whatever holds the old one lets go first.
        bool wasInWorld = r.objectInWorld;
        RemoveOwn(r);
        Rigidbody* partOf = r.partOf;
        if (partOf) DetachBodyShape(*partOf->record_);
        delete r.shape;
        r.shapeKind = k;
        r.shape = NewShape(ws, k);
        // AddOwn reads the pose from `built`, so the new world shape must be stored before the
        // object goes back.
        if (wasInWorld) {
            r.built = ws;
            AddOwn(r, r.owner);
        }
        if (partOf) partOf->record_->shapeDirty = true;
        return true;
    }

    // Shape and pose taken afresh from the collider (before its own object goes into the world).
    void CatchUp(ColliderRecord& r, Collider* c) {
        // Call it while the collider's own object is out of the world, or a change of shape kind
        // would add that object a second time. Storing version and stamp keeps the next
        // SyncColliders from treating the same change as new.
        const WorldShape& ws = c->worldShape();
        RefreshShape(r, ws);
        r.built = ws;
        r.builtVersion = c->shapeVersion();
        r.builtStamp = c->transform()->changeStamp();
    }

    // Decides how a collider takes part: as a piece of its body if it is solid and has one,
    // otherwise as a static object of its own. It can be called again at any time; when nothing
    // changed it returns without touching the Bullet world.
    void Attach(Collider* c) {
        ColliderRecord& r = EnsureRecord(c);
        if (c->registryIndex_ < 0) return;
        if (!InActiveTree(c)) {
            RemoveOwn(r);
            if (r.partOf) RemovePart(r.partOf, c);
            return;
        }
        Rigidbody* rb = FindBody(c);
        bool part = rb && !c->isTrigger();
        int32_t layer = c->gameObject()->layer();
        if (part) {
            // A part must not keep its own object as well, or it would be in the simulation twice.
            RemoveOwn(r);
            if (r.partOf != rb) {
                if (r.partOf) RemovePart(r.partOf, c);
                AddPart(rb, c);
            }
            return;
        }
        if (r.partOf) RemovePart(r.partOf, c);
        bool same = r.objectInWorld && r.proxy.rbKey == rb && r.proxy.trigger == c->isTrigger() && r.proxy.layer == layer;
        if (same) return;
        RemoveOwn(r);
        // A trigger under a body stays a separate object but carries the body as its key. That
        // lets it meet static colliders and keeps it from pairing with its own body.
        r.proxy.rbKey = rb;
        r.proxy.trigger = c->isTrigger();
        r.proxy.layer = layer;
        CatchUp(r, c);
        AddOwn(r, c);
    }

    void AddPart(Rigidbody* rb, Collider* c) {
        BodyRecord& b = *rb->record_;
        b.parts.push_back(c);
        c->record_->partOf = rb;
        // Only marks the body: several parts can be added in a row, and SyncBodies rebuilds the
        // shape once at the next step.
        b.shapeDirty = true;
    }

    void RemovePart(Rigidbody* rb, Collider* c) {
        c->record_->partOf = nullptr;
        if (!rb->record_) return;
        BodyRecord& b = *rb->record_;
        // Keeps the order of the remaining parts. The whole compound is emptied right after, so
        // part indices and child indices do not drift apart.
        b.parts.erase(std::remove(b.parts.begin(), b.parts.end(), c), b.parts.end());
        // The body may still hold the collider's shape; it must let go before the shape can die.
        DetachBodyShape(b);
        b.shapeDirty = true;
    }

    void PurgePairs(uint32_t id) {
        // Forgets contacts without queuing an exit. A pair that still touches at the next step is
        // reported as a new enter, and a pending enter for a purged pair is dropped by
        // PairTouching.
        pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [id](const PairEntry& p) { return p.idA == id || p.idB == id; }),
                    pairs.end());
    }

    // ---- bodies ---------------------------------------------------------------------------

    BodyRecord& EnsureBodyRecord(Rigidbody* rb) {
        if (!rb->record_) {
            std::unique_ptr<BodyRecord, detail::BodyRecordDeleter> b(new BodyRecord());
            b->owner = rb;
            b->proxy.kind = Proxy::Kind::Body;
            b->proxy.rbKey = rb;
            b->knownIndex = static_cast<int32_t>(knownBodies.size());
            knownBodies.push_back(rb);
            // Mass and shape are provisional until BuildBody sets them. There is no motion state,
            // so poses go in and out through the world transform directly.
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &placeholder);
            b->body = new btRigidBody(info);
            b->body->setUserPointer(&b->proxy);
            // Without this flag addRigidBody would overwrite the body's gravity with the world's,
            // and bodies with gravity switched off would fall.
            b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b->proxy.body = b.get();
            rb->record_ = std::move(b);
        }
        return *rb->record_;
    }

    // Takes the body out of the world with a shape that owns nothing, so its parts may change.
    void DetachBodyShape(BodyRecord& b) {
        // The body leaves the world before its shape is swapped, so Bullet holds no pairs or
        // contacts built on the old shape. BuildBody puts it back.
        if (b.inWorld) {
            world.removeRigidBody(b.body);
            b.inWorld = false;
        }
        b.body->setCollisionShape(&placeholder);
        if (b.compound)
            while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    }

    void ApplyMode(BodyRecord& b) {
        Rigidbody* rb = b.owner;
        btRigidBody* body = b.body;
        int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.proxy.dynamic = !rb->isKinematic_;
        if (rb->isKinematic_) {
            // A mass of zero makes Bullet set the static flag, so the flags are written afterwards
            // and leave the body kinematic only.
            body->setMassProps(0.0f, btVector3(0, 0, 0));
            body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        } else {
            // Bullet treats mass 0 as static; the lower limit keeps a dynamic body movable.
            float mass = std::max(rb->mass_, 1e-4f);
            btVector3 inertia(0, 0, 0);
            // Without parts the inertia stays zero, which Bullet reads as infinite: the body can
            // move but torque does not turn it.
            if (!b.proxy.placeholder) body->getCollisionShape()->calculateLocalInertia(mass, inertia);
            body->setCollisionFlags(flags);
            body->setMassProps(mass, inertia);
            body->updateInertiaTensor();
        }
        ApplyParams(b);
    }

    void ApplyParams(BodyRecord& b) {
        Rigidbody* rb = b.owner;
        btRigidBody* body = b.body;
        float dt = Time::fixedDeltaTime();
        body->setDamping(DampingFor(rb->drag_, dt), DampingFor(rb->angularDrag_, dt));
        auto c = rb->constraints_;
        using RC = RigidbodyConstraints;
        // A factor of 0 cancels motion along that world axis, 1 leaves it free.
        body->setLinearFactor({HasFlag(c, RC::FreezePositionX) ? 0.0f : 1.0f, HasFlag(c, RC::FreezePositionY) ? 0.0f : 1.0f,
                               HasFlag(c, RC::FreezePositionZ) ? 0.0f : 1.0f});
        body->setAngularFactor({HasFlag(c, RC::FreezeRotationX) ? 0.0f : 1.0f, HasFlag(c, RC::FreezeRotationY) ? 0.0f : 1.0f,
                                HasFlag(c, RC::FreezeRotationZ) ? 0.0f : 1.0f});
        bool gravity = rb->useGravity_ && !rb->isKinematic_;
        body->setGravity(gravity ? ToBt(Physics::gravity()) : btVector3(0, 0, 0));
        // Kinematic bodies must be stepped to carry their motion; characters must answer input at once.
        if (rb->isKinematic_ || rb->freezeRotation()) body->forceActivationState(DISABLE_DEACTIVATION);
        else if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }

    // Gives the body its shape from its parts and puts it (back) into the world at its transform.
    void BuildBody(BodyRecord& b) {
        Rigidbody* rb = b.owner;
        DetachBodyShape(b);
        btTransform rbPose = RigidbodyPose(rb);
        btTransform inv = rbPose.inverse();
        b.proxy.placeholder = b.parts.empty();
        btCollisionShape* shape = &placeholder;
        // relPose leads from the Rigidbody's transform to the Bullet body's frame. It stays
        // identity for no parts or several parts.
        b.relPose.setIdentity();
        if (b.parts.size() == 1) {
            Collider* p = b.parts[0];
            const WorldShape& ws = p->worldShape();
            shape = p->record_->shape;
            // A lone collider is used directly, with the body frame at its centre. For an
            // unrotated body at (5, 0, 0) and a centre offset of (0, 1, 0) the Bullet body sits at
            // (5, 1, 0); WriteBack undoes the offset.
            b.relPose = inv * Pose(ws.center, ws.rotation);
        } else if (b.parts.size() > 1) {
            // Made once and reused, since DetachBodyShape empties it. Children are added in the
            // order of `parts`, which lets a child index name a collider.
            if (!b.compound) b.compound = new btCompoundShape(false);
            for (Collider* p : b.parts) {
                const WorldShape& ws = p->worldShape();
                b.compound->addChildShape(inv * Pose(ws.center, ws.rotation), p->record_->shape);
            }
            shape = b.compound;
        }
        for (Collider* p : b.parts) {
            p->record_->built = p->worldShape();
            p->record_->builtVersion = p->shapeVersion();
        }
        b.body->setCollisionShape(shape);
        if (!b.parts.empty()) {
            // Bullet keeps one friction and one restitution per body, so the first part's values
            // count for the whole compound.
            b.body->setFriction(b.parts[0]->friction());
            b.body->setRestitution(b.parts[0]->bounciness());
        }
        b.proxy.layer = b.parts.size() == 1 ? b.parts[0]->gameObject()->layer() : rb->gameObject()->layer();
        // Must follow setCollisionShape, as inertia is computed from the shape, and precede
        // addRigidBody, as the pair filter reads the dynamic flag.
        ApplyMode(b);
        btTransform pose = rbPose * b.relPose;
        b.body->setWorldTransform(pose);
        b.body->setInterpolationWorldTransform(pose);
        world.addRigidBody(b.body);
        b.inWorld = true;
        b.shapeDirty = false;
        // Records the transform state the body was built from, so that SyncBodies does not take it
        // for a move.
        b.stamp = rb->transform()->changeStamp();
    }

    // Colliders under `root` (itself included) look again for the body they belong to.
    void ResolveUnder(Transform* root) {
        for (size_t i = 0; i < colliders.size(); ++i) {
            Collider* c = colliders[i];
            // Attach leaves the `colliders` list itself unchanged, so the index stays valid. The
            // whole enabled list is scanned, not just the subtree.
            if (c->transform()->IsChildOf(root)) Attach(c);
        }
    }

    // ---- the step -------------------------------------------------------------------------

    void RefreshFilters() {
        filtersDirty = false;
        for (Collider* c : colliders) {
            ColliderRecord& r = *c->record_;
            if (!r.objectInWorld) continue;
            RemoveOwn(r);
            AddOwn(r, c);
        }
        for (Rigidbody* rb : bodies) {
            BodyRecord& b = *rb->record_;
            if (!b.inWorld) continue;
            world.removeRigidBody(b.body);
            world.addRigidBody(b.body);
        }
    }

    // Carries collider changes made since the last step into Bullet. Parts only mark their body
    // dirty for SyncBodies, which must therefore run afterwards; colliders with their own object
    // are updated here.
    void SyncColliders() {
        for (size_t i = 0; i < colliders.size(); ++i) {
            Collider* c = colliders[i];
            ColliderRecord& r = *c->record_;
            uint32_t stamp = c->transform()->changeStamp();
            bool changed = stamp != r.builtStamp || c->shapeVersion() != r.builtVersion;
            int32_t layer = c->gameObject()->layer();
            if (r.partOf) {
                if (!changed) continue;
                const WorldShape& ws = c->worldShape();
                BodyRecord& b = *r.partOf->record_;
                if (RefreshShape(r, ws)) b.shapeDirty = true;
                // Catches changes that leave the size alone, such as friction or centre. For parts
                // the built version is not stored here; BuildBody does that when it has used the
                // values.
                if (c->shapeVersion() != r.builtVersion) b.shapeDirty = true;
                if (b.parts.size() > 1 && !b.shapeDirty) {
                    // A part moved relative to its body (a child repositioned by code).
                    btTransform rel = RigidbodyPose(r.partOf).inverse() * Pose(ws.center, ws.rotation);
                    // The part's position in `parts` is also its child index in the compound, as
                    // BuildBody adds them in the same order.
                    int index = static_cast<int>(std::find(b.parts.begin(), b.parts.end(), c) - b.parts.begin());
                    if (b.compound && index < b.compound->getNumChildShapes() &&
                        !SameTransform(rel, b.compound->getChildTransform(index)))
                        b.shapeDirty = true;
                }
                r.builtStamp = stamp;
                continue;
            }
            if (!r.objectInWorld) continue;
            if (layer != r.proxy.layer) {
                // The filter reads the layer when the object is added, so it is removed, changed
                // and added again. CatchUp takes in any move of the same step.
                RemoveOwn(r);
                r.proxy.layer = layer;
                CatchUp(r, c);
                AddOwn(r, c);
                continue;
            }
            if (!changed) continue;
            const WorldShape& ws = c->worldShape();
            bool resized = RefreshShape(r, ws);
            // Compared before `built` is overwritten in the next line; afterwards the old pose is
            // lost.
            bool moved = !SamePose(ws, r.built);
            r.built = ws;
            r.builtStamp = stamp;
            r.builtVersion = c->shapeVersion();
            if (!r.objectInWorld) continue;  // re-created by a shape change
            r.object->setFriction(c->friction());
            r.object->setRestitution(c->bounciness());
            if (moved) {
                btTransform pose = Pose(ws.center, ws.rotation);
                r.object->setWorldTransform(pose);
                r.object->setInterpolationWorldTransform(pose);
            }
            // Bullet does not refresh the boxes of inactive objects here, so without this call a
            // moved static collider would still be found at its old place.
            if (moved || resized) world.updateSingleAabb(r.object);
        }
    }

    // Brings each enabled body up to date in a fixed order: rebuild or teleport first, then
    // requested moves, then gathered forces. A move or force thus acts on the body as it will be
    // simulated.
    void SyncBodies() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            Rigidbody* rb = bodies[i];
            BodyRecord& b = *rb->record_;
            Transform* t = rb->transform();
            if (!b.inWorld || b.shapeDirty) {
                BuildBody(b);
            } else {
                int32_t layer = b.parts.size() == 1 ? b.parts[0]->gameObject()->layer() : rb->gameObject()->layer();
                if (layer != b.proxy.layer) {
                    world.removeRigidBody(b.body);
                    b.proxy.layer = layer;
                    world.addRigidBody(b.body);
                }
                if (b.parts.size() == 1) {
                    // The body frame sits on the collider; keep it there if the centre or a child moved.
                    const WorldShape& ws = b.parts[0]->worldShape();
                    btTransform rel = RigidbodyPose(rb).inverse() * Pose(ws.center, ws.rotation);
                    if (!SameTransform(rel, b.relPose)) {
                        b.relPose = rel;
                        // Any value other than the current stamp would do; it forces the branch
                        // below, which places the body with the new relPose.
                        b.stamp = t->changeStamp() - 1;  // teleport below
                    }
                }
                // WriteBack stores the stamp after its own changes, so a difference means that
                // other code moved the transform. Setting the interpolation pose too makes this a
                // jump, not a motion with velocity.
                if (t->changeStamp() != b.stamp) {
                    btTransform pose = RigidbodyPose(rb) * b.relPose;
                    b.body->setWorldTransform(pose);
                    b.body->setInterpolationWorldTransform(pose);
                    b.body->activate(true);
                    world.updateSingleAabb(b.body);
                    b.stamp = t->changeStamp();
                }
            }
            b.moveApplied = false;
            if (rb->hasMovePosition_ || rb->hasMoveRotation_) {
                // If only one of position and rotation was requested, the other is taken from the
                // transform. The flags are cleared, so a request lasts one step.
                Vector3 p = rb->hasMovePosition_ ? rb->movePosition_ : t->position();
                Quaternion q = rb->hasMoveRotation_ ? rb->moveRotation_ : t->rotation();
                rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
                btTransform pose = Pose(p, q) * b.relPose;
                b.body->setWorldTransform(pose);
                if (rb->isKinematic_) {
                    // Bullet derives the kinematic velocity from the last pose to this one.
                    b.moveApplied = true;
                    // Kept exactly as requested for WriteBack, which avoids rounding from a trip
                    // through relPose and back.
                    b.moveTargetPosition = p;
                    b.moveTargetRotation = q;
                } else {
                    // A dynamic body is placed at once: the interpolation pose and the transform
                    // follow, and the new stamp keeps the next step from teleporting it again.
                    b.body->setInterpolationWorldTransform(pose);
                    t->SetPositionAndRotation(p, q);
                    b.stamp = t->changeStamp();
                }
                b.body->activate(true);
            }
            if (rb->pendingForce_ != Vector3::zero()) {
                // Applied at the centre, so it causes no torque. The sum is cleared after use and
                // acts in a single step.
                b.body->applyCentralForce(ToBt(rb->pendingForce_));
                rb->pendingForce_ = Vector3::zero();
                b.body->activate(true);
            }
        }
    }

    void WriteBack() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            Rigidbody* rb = bodies[i];
            BodyRecord& b = *rb->record_;
            if (!b.inWorld) continue;
            Transform* t = rb->transform();
            if (rb->isKinematic_) {
                // Without a requested move the transform is already the source of the pose, so
                // there is nothing to write.
                if (!b.moveApplied) continue;
                t->SetPositionAndRotation(b.moveTargetPosition, b.moveTargetRotation);
                b.moveApplied = false;
            } else {
                // A sleeping body has not moved; skipping it leaves the transform's stamp alone
                // and saves work in the next sync.
                if (!b.body->isActive()) continue;
                btTransform pose = b.body->getWorldTransform() * b.relPose.inverse();
                Vector3 p = FromBt(pose.getOrigin());
                // With rotation frozen only the position is written, so game code stays in charge
                // of where the object faces.
                if (rb->freezeRotation()) t->setPosition(p);
                else t->SetPositionAndRotation(p, FromBt(pose.getRotation()).normalized());
            }
            // The write above changed the stamp; storing it keeps the next SyncBodies from reading
            // the simulation's own result as a teleport.
            b.stamp = t->changeStamp();
        }
    }

    static Collider* ColliderOf(const Proxy* p, int index) {
        if (p->kind == Proxy::Kind::Collider) return p->collider;
        const auto& parts = p->body->parts;
        if (parts.empty()) return nullptr;
        // The contact index names a compound child only when there are several parts. With a
        // single part, or an index out of range, the first part is returned.
        if (index >= 0 && static_cast<size_t>(index) < parts.size() && parts.size() > 1) return parts[static_cast<size_t>(index)];
        return parts[0];
    }

    // Gathers the trigger pairs overlapping now and merges them with the last step's sorted list.
    // Old keys {10, 20} against new keys {20, 30} give an exit for 10, nothing for 20 and an enter
    // for 30.
    void CollectTriggerContacts() {
        candidates.clear();
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            auto* p0 = static_cast<const Proxy*>(m->getBody0()->getUserPointer());
            auto* p1 = static_cast<const Proxy*>(m->getBody1()->getUserPointer());
            if (!p0 || !p1 || !(p0->trigger || p1->trigger)) continue;
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                // Bullet also keeps contact points for shapes that are merely close; only a
                // negative distance is a real overlap.
                if (pt.getDistance() >= 0.0f) continue;
                Collider* a = ColliderOf(p0, pt.m_index0);
                Collider* b = ColliderOf(p1, pt.m_index1);
                if (!a || !b || a == b || !a->record_ || !b->record_) continue;
                // All points are examined, because a compound may touch with several children. The
                // repeats this produces are removed after sorting.
                candidates.push_back({PairKey(a->record_->id, b->record_->id), a, b});
            }
        }
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) { return x.key < y.key; });
        candidates.erase(std::unique(candidates.begin(), candidates.end(),
                                     [](const Candidate& x, const Candidate& y) { return x.key == y.key; }),
                         candidates.end());

        events.clear();
        nextPairs.clear();
        size_t i = 0, j = 0;
        while (i < pairs.size() || j < candidates.size()) {
            if (j == candidates.size() || (i < pairs.size() && pairs[i].key < candidates[j].key)) {
                // Only the old list has this key, so the contact ended; it gets an exit and is not
                // carried over.
                events.push_back({pairs[i].key, pairs[i].a, pairs[i].b, false});
                ++i;
            } else if (i == pairs.size() || candidates[j].key < pairs[i].key) {
                const Candidate& c = candidates[j];
                nextPairs.push_back({c.key, c.a->record_->id, c.b->record_->id, Ref<Collider>(c.a), Ref<Collider>(c.b)});
                events.push_back({c.key, Ref<Collider>(c.a), Ref<Collider>(c.b), true});
                ++j;
            } else {
                nextPairs.push_back(pairs[i]);
                ++i;
                ++j;
            }
        }
        // Swapping keeps the storage of both vectors for the next step. It also makes the new
        // contacts visible to PairTouching before any callback runs.
        pairs.swap(nextPairs);
    }

    bool PairTouching(uint64_t key) const {
        // The binary search needs `pairs` sorted by key; the merge writes it in order, and
        // PurgePairs removes entries without reordering.
        auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const PairEntry& p, uint64_t k) { return p.key < k; });
        return it != pairs.end() && it->key == key;
    }

    void DeliverTriggerEvents() {
        // Exits go out in the first pass and enters in the second, so a collider passing from one
        // trigger to another hears of leaving before arriving.
        for (int pass = 0; pass < 2; ++pass) {
            bool enter = pass == 1;
            for (size_t i = 0; i < events.size(); ++i) {
                TriggerEvent e = events[i];
                if (e.enter != enter) continue;
                Collider* a = e.a.get();
                Collider* b = e.b.get();
                if (!a || !b) continue;
                // An enter whose contact a callback of this step already ended is no longer news.
                if (enter && !PairTouching(e.key)) continue;
                Send(*a, *b, enter);
                // The first half's callbacks may have destroyed or disabled a collider, so the
                // second side is checked again before it is told.
                if (!e.a || !e.b) continue;
                if (enter && !PairTouching(e.key)) continue;
                Send(*b, *a, enter);
            }
        }
        events.clear();
    }
};

// ---- PhysicsWorld ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Defined here because destroying the unique_ptr needs the complete Impl type.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Instance() {
    if (!g_world) {
        detail::InstallBulletMemory();
        g_world = new PhysicsWorld();
        // The hook reads g_world when it runs and holds no pointer of its own; Reset removes it by
        // the stored id.
        g_world->impl_->hookId = FrameLoop::AddHook(FramePhase::Physics, [] {
            if (g_world) g_world->Simulate();
        });
    }
    return *g_world;
}

PhysicsWorld* PhysicsWorld::Existing() { return g_world; }

// Empties the Bullet world before deleting records and then the world itself. Colliders and bodies
// survive as unregistered: index -1 and no record, so they join a new world only when they are
// enabled again.
void PhysicsWorld::Reset() {
    if (g_world) {
        Impl& I = *g_world->impl_;
        FrameLoop::RemoveHook(I.hookId);
        for (Collider* c : I.known) {
            if (!c->record_) continue;
            I.RemoveOwn(*c->record_);
            c->registryIndex_ = -1;
        }
        for (Rigidbody* rb : I.knownBodies) {
            if (!rb->record_) continue;
            I.DetachBodyShape(*rb->record_);
            rb->registryIndex_ = -1;
        }
        // By now the collision objects and bodies have left the Bullet world and the bodies sit on
        // the placeholder, so no live body refers to a collider's shape.
        for (Rigidbody* rb : I.knownBodies) rb->record_.reset();
        for (Collider* c : I.known) c->record_.reset();
        delete g_world;
        g_world = nullptr;
    }
    // Runs after g_world is cleared, so the setters find no world to notify and only restore the
    // defaults.
    Physics::ResetCollisionMatrix();
    Physics::setGravity({0.0f, -9.81f, 0.0f});
    Physics::setQueriesHitTriggers(true);
}

// The order is fixed: colliders before bodies, because they mark bodies dirty; write-back before
// events, so callbacks see the new poses; callbacks last, because they may change the lists used
// above.
void PhysicsWorld::Simulate() {
    Impl& I = *impl_;
    if (I.filtersDirty) I.RefreshFilters();
    I.SyncColliders();
    I.SyncBodies();
    float dt = Time::fixedDeltaTime();
    // One substep whose length equals the time passed, so each call advances the simulation by
    // exactly one fixed step.
    I.world.stepSimulation(dt, 1, dt);
    I.WriteBack();
    I.CollectTriggerContacts();
    ++I.steps;
    I.DeliverTriggerEvents();
}

int32_t PhysicsWorld::colliderCount() const { return static_cast<int32_t>(impl_->colliders.size()); }
int32_t PhysicsWorld::bodyCount() const { return static_cast<int32_t>(impl_->bodies.size()); }
int32_t PhysicsWorld::triggerPairCount() const { return static_cast<int32_t>(impl_->pairs.size()); }
int64_t PhysicsWorld::stepCount() const { return impl_->steps; }

// Returns the list's own storage without copying. The pointer holds only until a collider is
// enabled or disabled.
Collider* const* PhysicsWorld::enabledColliders(size_t& count) const {
    count = impl_->colliders.size();
    return impl_->colliders.data();
}

void PhysicsWorld::ColliderEnabled(Collider* c) {
    Impl& I = *impl_;
    if (c->registryIndex_ >= 0) return;
    c->registryIndex_ = static_cast<int32_t>(I.colliders.size());
    I.colliders.push_back(c);
    I.Attach(c);
}

void PhysicsWorld::ColliderDisabled(Collider* c) {
    Impl& I = *impl_;
    if (c->registryIndex_ < 0) return;
    size_t idx = static_cast<size_t>(c->registryIndex_);
    Collider* last = I.colliders.back();
    // The last entry fills the gap: disabling B in A B C D leaves A D C. If c is itself the last,
    // the -1 written afterwards still wins.
    I.colliders[idx] = last;
    last->registryIndex_ = static_cast<int32_t>(idx);
    I.colliders.pop_back();
    c->registryIndex_ = -1;
    if (ColliderRecord* r = c->record_.get()) {
        I.RemoveOwn(*r);
        if (r->partOf) I.RemovePart(r->partOf, c);
        // The contacts are dropped without an exit callback to the other side.
        I.PurgePairs(r->id);
    }
}

void PhysicsWorld::ColliderDestroyed(Collider* c) {
    Impl& I = *impl_;
    // Disabling comes first, since it needs the record to leave the Bullet world and the body. For
    // an already disabled collider it does nothing.
    ColliderDisabled(c);
    ColliderRecord* r = c->record_.get();
    if (!r) return;
    size_t idx = static_cast<size_t>(r->knownIndex);
    Collider* last = I.known.back();
    I.known[idx] = last;
    // When c is itself the last entry this writes to its own record, which is why the record is
    // released only afterwards.
    last->record_->knownIndex = static_cast<int32_t>(idx);
    I.known.pop_back();
    c->record_.reset();
}

void PhysicsWorld::ColliderModeChanged(Collider* c) {
    if (c->registryIndex_ < 0) return;
    ColliderRecord& r = *c->record_;
    // Trigger contacts of a collider that turns solid (or back) end silently and start over.
    impl_->PurgePairs(r.id);
    impl_->RemoveOwn(r);
    impl_->Attach(c);
}

void PhysicsWorld::BodyEnabled(Rigidbody* rb) {
    Impl& I = *impl_;
    if (rb->registryIndex_ >= 0) return;
    BodyRecord& b = I.EnsureBodyRecord(rb);
    rb->registryIndex_ = static_cast<int32_t>(I.bodies.size());
    I.bodies.push_back(rb);
    b.shapeDirty = true;
    // Solid colliders below that were static or part of a higher body move to this one, and
    // triggers take its key. The body enters the Bullet world at the next SyncBodies.
    I.ResolveUnder(rb->transform());
}

void PhysicsWorld::BodyDisabled(Rigidbody* rb) {
    Impl& I = *impl_;
    if (rb->registryIndex_ < 0) return;
    size_t idx = static_cast<size_t>(rb->registryIndex_);
    Rigidbody* last = I.bodies.back();
    I.bodies[idx] = last;
    last->registryIndex_ = static_cast<int32_t>(idx);
    I.bodies.pop_back();
    rb->registryIndex_ = -1;
    BodyRecord* b = rb->record_.get();
    if (!b) return;
    I.DetachBodyShape(*b);
    // Its colliders now belong to whatever holds them without this body (usually nothing: static).
    for (Collider* c : b->parts)
        if (c->record_) c->record_->partOf = nullptr;
    // partOf was cleared above, so Attach does not call RemovePart, which would erase from the
    // very vector this loop walks.
    for (size_t i = 0; i < b->parts.size(); ++i) I.Attach(b->parts[i]);
    b->parts.clear();
    // Triggers were not in `parts`; they are found by the key that still names this body and
    // attached anew.
    for (size_t i = 0; i < I.colliders.size(); ++i) {
        Collider* c = I.colliders[i];
        if (c->record_ && c->record_->proxy.rbKey == rb) I.Attach(c);
    }
}

void PhysicsWorld::BodyDestroyed(Rigidbody* rb) {
    Impl& I = *impl_;
    BodyDisabled(rb);
    BodyRecord* b = rb->record_.get();
    if (!b) return;
    size_t idx = static_cast<size_t>(b->knownIndex);
    Rigidbody* last = I.knownBodies.back();
    I.knownBodies[idx] = last;
    last->record_->knownIndex = static_cast<int32_t>(idx);
    I.knownBodies.pop_back();
    rb->record_.reset();
}

void PhysicsWorld::BodyModeChanged(Rigidbody* rb) {
    BodyRecord* b = rb->record_.get();
    // A body not yet in the world needs nothing now, because BuildBody applies the mode when it
    // adds it.
    if (!b || !b->inWorld) return;
    bool wasDynamic = b->proxy.dynamic;
    impl_->ApplyMode(*b);
    if (wasDynamic != b->proxy.dynamic) {
        // Which pairs may exist depends on it: let the broadphase find them again.
        impl_->world.removeRigidBody(b->body);
        impl_->world.addRigidBody(b->body);
    }
}

// Only sets a flag, so loading a whole matrix costs one refresh at the next step and not one per
// call.
void PhysicsWorld::FiltersChanged() { impl_->filtersDirty = true; }

void PhysicsWorld::GravityChanged() {
    Impl& I = *impl_;
    I.world.setGravity(ToBt(Physics::gravity()));
    // Bodies ignore the world's gravity and carry their own, so each enabled one is given the new
    // value. ApplyParams also wakes them, or sleeping bodies would not react.
    for (Rigidbody* rb : I.bodies)
        if (rb->record_) I.ApplyParams(*rb->record_);
}

}  // namespace engine
