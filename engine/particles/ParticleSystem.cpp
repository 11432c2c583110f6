/*
 * Runs particle effects on the CPU and draws each system with one instanced mesh call. Enabling a
 * system puts it in a shared registry; SimulateAll steps the registered systems and SubmitAll
 * draws them. Live particles fill slots 0 to count_ - 1 of a preallocated array: spawning appends
 * at the end, and a death moves the last particle into the gap. EnsureCapacity has to size the
 * arrays before anything is emitted, and the matrix and colour arrays share the particle array's
 * indices. Stop and Pause only set flags, which the next step acts on.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFactory.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Enabled systems; holes left by removal during a walk are closed after it.
// Never destroyed: objects torn down during static destruction at exit may still unregister.
std::vector<ParticleSystem*>& Registry() {
    static auto* list = new std::vector<ParticleSystem*>();
    return *list;
}
bool g_walking = false;
bool g_holes = false;
bool g_hooked = false;

constexpr float kGravity = 9.81f;
constexpr float kTau = 6.2831853f;
// One budget covers every burst in a ProcessBursts call. Without it, an endless burst at the
// smallest interval of 0.0001 s would fire 10000 times in a one-second step.
constexpr int kMaxBurstFiringsPerStep = 1000;

// Shared resources live until the process ends; never destroyed, so no GPU release runs after the
// renderer has gone at exit.
const Mesh& DefaultQuad() {
    static const MeshPtr* quad = new MeshPtr(MeshFactory::Quad(Vector2::one(), false));
    return **quad;
}

// Equal slices of z cover equal areas of a sphere, so a uniform z and a uniform angle spread the
// unit vectors evenly. The max stops rounding from handing sqrt a negative number.
Vector3 RandomOnSphere(Rng& rng) {
    const float z = rng.Range(-1.0f, 1.0f), a = rng.Range(0.0f, kTau);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// Depth-first walk over the descendants of t; t's own components are not visited. It iterates the
// live child and component lists, so fn must not add or remove either.
template <class F>
void ForEachChildSystem(Transform* t, F& fn) {
    for (Transform* child : t->children()) {
        for (const auto& c : child->gameObject()->components())
            if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) fn(ps);
        ForEachChildSystem(child, fn);
    }
}
}  // namespace

ParticleSystem::ParticleSystem() : rng_(Random::generator().NextU32()) {}

// OnDisable may have unregistered the system already; Unregister then sees index -1 and returns.
ParticleSystem::~ParticleSystem() { Unregister(); }

// Visits this system first, then those on descendant objects. A second ParticleSystem on the same
// object is not reached.
template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& fn) {
    fn(this);
    if (withChildren && gameObject()) ForEachChildSystem(transform(), fn);
}

// --- Control --------------------------------------------------------------------------------------

void ParticleSystem::EnsureCapacity() {
    // At least one slot exists even if maxParticles is zero or negative. Shrinking drops the
    // particles past the new end; growing keeps the live ones. count_ must stay within the array,
    // because the update and draw loops index by it unchecked.
    const size_t cap = static_cast<size_t>(std::max(1, main.maxParticles));
    if (particles_.size() != cap) {
        particles_.resize(cap);
        matrices_.resize(cap);
        colors_.resize(cap);
        count_ = std::min(count_, static_cast<int>(cap));
    }
    // Zero is allowed here: hits are then not stored and no collision messages go out, but
    // collision sub-emitters still fire.
    const size_t events = static_cast<size_t>(std::max(0, collision.maxCollisionEvents));
    if (events_.size() != events) {
        events_.resize(events);
        eventCount_ = std::min(eventCount_, static_cast<int>(events));
    }
}

// Starts a new cycle without touching count_, so particles left from an earlier run live on.
// Clearing stopping_ also cancels a stop action that was still waiting for them.
void ParticleSystem::Restart() {
    EnsureCapacity();
    time_ = 0.0f;
    emitAccumulator_ = 0.0f;
    burstFired_.fill(0);
    if (!useAutoRandomSeed) rng_.Seed(randomSeed);
    playing_ = emitting_ = true;
    paused_ = stopping_ = false;
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem* s) {
        // Resuming leaves the clock, the seed and the burst counts as they were; only a system
        // that is not playing gets a restart.
        if (s->paused_) {
            s->paused_ = false;
            return;
        }
        if (!s->playing_) s->Restart();
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem* s) {
        // Read before the flags are cleared. Stopping an idle system must not arm the stop action,
        // while one that is already stopping keeps its pending action.
        const bool wasActive = s->playing_ || s->paused_;
        // Dropping paused_ too lets the remaining particles age out; a paused system would return
        // early from Step and never finish.
        s->playing_ = s->emitting_ = s->paused_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s->count_ = 0;
        if (wasActive) s->stopping_ = true;  // the stop action runs once the last particle is gone
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem* s) {
        // A stopped system whose particles are still alive can be paused as well; an empty idle
        // one is left alone.
        if (s->playing_ || s->count_ > 0) s->paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem* s) {
        s->count_ = 0;
        s->eventCount_ = 0;
    });
}

// Works on a stopped system too: Step keeps running while count_ is above zero, so the new
// particles still move and die.
void ParticleSystem::Emit(int count) {
    EnsureCapacity();
    EmitFromShape(count);
}

// The whole time is taken as a single step, scaled by main.simulationSpeed, so a long warm-up is
// coarser than many short calls. Collision messages and the stop action can run from here.
void ParticleSystem::Simulate(float deltaTime) {
    EnsureCapacity();
    Step(deltaTime);
}

// --- Emission -------------------------------------------------------------------------------------

void ParticleSystem::EmitFromShape(int n) {
    const int cap = static_cast<int>(particles_.size());
    if (n <= 0 || count_ >= cap) return;
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    const Quaternion shapeRot = Quaternion::Euler(shape.rotation);
    const float thick = std::clamp(shape.radiusThickness, 0.0f, 1.0f);
    for (int k = 0; k < n && count_ < cap; ++k) {
        Vector3 pos, dir = Vector3::up();
        if (shape.enabled) {
            switch (shape.shapeType) {
                case ParticleSystemShapeType::Sphere:
                case ParticleSystemShapeType::Hemisphere: {
                    dir = RandomOnSphere(rng_);
                    if (shape.shapeType == ParticleSystemShapeType::Hemisphere) dir.y = std::fabs(dir.y);
                    // The cube root spreads points evenly through the volume instead of crowding
                    // the centre. Thickness 0 puts them on the surface and 1 fills the ball;
                    // radius 2 with thickness 0.5 gives distances from 1 to 2.
                    pos = dir * (shape.radius * ((1.0f - thick) + thick * std::cbrt(rng_.Value01())));
                    break;
                }
                case ParticleSystemShapeType::Cone: {
                    const float theta = rng_.Range(0.0f, kTau);
                    // The base is a disc in the xz plane around the y axis. The square root keeps
                    // its density even, since area grows with the square of the radius.
                    const float radial = (1.0f - thick) + thick * std::sqrt(rng_.Value01());
                    pos = Vector3(std::cos(theta), 0.0f, std::sin(theta)) * (shape.radius * radial);
                    // Directions spread with distance from the axis, as if from an apex below.
                    const float frac = shape.radius > 0.0f ? radial : std::sqrt(rng_.Value01());
                    // With angle 30, a particle halfway to the rim tilts 15 degrees and one on the
                    // rim 30. At radius 0 the base has no extent, so frac comes from a separate
                    // draw that fills the cone whatever the thickness.
                    const float a = shape.angle * Mathf::Deg2Rad * frac;
                    dir = {std::sin(a) * std::cos(theta), std::cos(a), std::sin(a) * std::sin(theta)};
                    break;
                }
                case ParticleSystemShapeType::Box:
                    // Braced initialisers are evaluated left to right, so the three draws always
                    // go to x, y and z in that order. The direction stays straight up.
                    pos = {(rng_.Value01() - 0.5f) * shape.boxSize.x, (rng_.Value01() - 0.5f) * shape.boxSize.y,
                           (rng_.Value01() - 0.5f) * shape.boxSize.z};
                    break;
            }
            // 0 keeps the shape's direction and takes no extra draws; 1 makes it fully random.
            // Blending shortens the vector, so it is normalised again to leave the speed to
            // startSpeed alone.
            if (shape.randomDirectionAmount > 0.0f)
                dir = Vector3::Lerp(dir, RandomOnSphere(rng_), shape.randomDirectionAmount).normalized();
            pos = shape.position + shapeRot * pos;
            dir = shapeRot * dir;
        }
        // World-space particles are detached from the emitter at birth. Renormalising keeps the
        // emitter's scale out of their speed; local ones keep local units and follow the
        // transform.
        if (world) {
            pos = toWorld.MultiplyPoint3x4(pos);
            dir = toWorld.MultiplyVector(dir).normalized();
        }
        Particle& p = particles_[count_++];
        p.position = pos;
        p.velocity = dir * main.startSpeed.Evaluate(rng_.Value01());
        // The floor keeps the lifetime above zero, so normalizedAge has a valid divisor.
        p.startLifetime = std::max(0.001f, main.startLifetime.Evaluate(rng_.Value01()));
        p.remainingLifetime = p.startLifetime;
        p.startSize = main.startSize.Evaluate(rng_.Value01());
        p.startColor = main.startColor.Evaluate(rng_.Value01());
        p.rotation = main.startRotation.Evaluate(rng_.Value01());
        // Sampled once at birth, so switching the module on or off later affects only new
        // particles.
        p.angularVelocity = rotationOverLifetime.enabled ? rotationOverLifetime.angularVelocity.Evaluate(rng_.Value01()) : 0.0f;
        p.axis = RandomOnSphere(rng_);
    }
}

void ParticleSystem::EmitAt(Vector3 worldPosition, int n, const Color* color) {
    // Called by other systems' steps, so this one may not have sized its arrays yet.
    EnsureCapacity();
    const int cap = static_cast<int>(particles_.size());
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Matrix4x4 toLocal = world ? Matrix4x4::identity() : transform()->worldToLocalMatrix();
    for (int k = 0; k < n && count_ < cap; ++k) {
        Particle& p = particles_[count_++];
        const Vector3 dir = RandomOnSphere(rng_);
        p.position = world ? worldPosition : toLocal.MultiplyPoint3x4(worldPosition);
        // The direction is not renormalised after conversion, so startSpeed holds in world units:
        // under an emitter scale of 2 the local velocity is halved, and drawing doubles it back.
        p.velocity = (world ? dir : toLocal.MultiplyVector(dir)) * main.startSpeed.Evaluate(rng_.Value01());
        p.startLifetime = std::max(0.001f, main.startLifetime.Evaluate(rng_.Value01()));
        p.remainingLifetime = p.startLifetime;
        p.startSize = main.startSize.Evaluate(rng_.Value01());
        p.startColor = color ? *color : main.startColor.Evaluate(rng_.Value01());
        p.rotation = main.startRotation.Evaluate(rng_.Value01());
        p.angularVelocity = rotationOverLifetime.enabled ? rotationOverLifetime.angularVelocity.Evaluate(rng_.Value01()) : 0.0f;
        p.axis = RandomOnSphere(rng_);
    }
}

void ParticleSystem::ProcessBursts(float from, float to, bool inclusiveEnd) {
    (void)from;  // firings are counted from the cycle start, so nothing before `from` is pending
    if (!emission.enabled) return;
    const int n = std::min(emission.burstCount(), EmissionModule::kMaxBursts);
    int budget = kMaxBurstFiringsPerStep;
    for (int i = 0; i < n; ++i) {
        const ParticleSystemBurst& b = emission.bursts[i];
        const float interval = std::max(b.repeatInterval, 1e-4f);
        // A cycleCount of zero or less repeats until the cycle ends. Firings cut off by the budget
        // stay uncounted, so a later step in the same cycle picks them up.
        while ((b.cycleCount <= 0 || burstFired_[i] < b.cycleCount) && budget-- > 0) {
            const float at = b.time + static_cast<float>(burstFired_[i]) * interval;
            if (inclusiveEnd ? at > to : at >= to) break;
            // Counted before the probability roll, so a failed roll uses up the firing instead of
            // being retried.
            ++burstFired_[i];
            if (b.probability < 1.0f && rng_.Value01() >= b.probability) continue;
            EmitFromShape(static_cast<int>(std::lround(b.count.Evaluate(rng_.Value01()))));
        }
    }
}

// --- Step -----------------------------------------------------------------------------------------

void ParticleSystem::RecordHit(Vector3 worldPoint, Vector3 worldVelocity) {
    // A full buffer drops the event only; the sub-emitter below still fires. A system may not be
    // its own sub-emitter, because EmitAt could resize the array that UpdateParticles is walking.
    if (eventCount_ < static_cast<int>(events_.size()))
        events_[eventCount_++] = ParticleCollisionEvent{worldPoint, Vector3::up(), worldVelocity};
    if (subEmitters.enabled)
        if (ParticleSystem* sub = subEmitters.collision.get(); sub && sub != this)
            sub->EmitAt(worldPoint, subEmitters.emitCount, nullptr);
}

void ParticleSystem::UpdateParticles(float dt) {
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    Matrix4x4 toWorld, toLocal;
    Vector3 gravity(0.0f, -kGravity * main.gravityModifier, 0.0f);
    if (!world) {
        toWorld = transform()->localToWorldMatrix();
        toLocal = toWorld.inverse();
        // Gravity points down in world space, so a rotated or scaled emitter needs it converted
        // before it acts on local velocities.
        gravity = toLocal.MultiplyVector(gravity);
    }
    // The plane is horizontal: only the height of planeObject counts, added to planeHeight, and
    // its rotation is ignored.
    float planeY = collision.planeHeight;
    if (collision.enabled)
        if (GameObject* plane = collision.planeObject.get()) planeY += plane->transform()->position().y;
    ParticleSystem* deathSub = subEmitters.enabled ? subEmitters.death.get() : nullptr;
    if (deathSub == this) deathSub = nullptr;
    // Module values in locals: stores into the particle array could otherwise alias them.
    const bool collide = collision.enabled, sizeCurve = sizeOverLifetime.enabled;
    const ParticleCurve curve = sizeOverLifetime.size;
    const float radiusScale = collision.radiusScale, bounce = collision.bounce,
                keep = 1.0f - std::clamp(collision.dampen, 0.0f, 1.0f), lifetimeLoss = collision.lifetimeLoss;
    Particle* const particles = particles_.data();

    // i advances only past survivors. If slot 1 of 5 dies, particle 4 is copied into it, count_
    // becomes 4 and slot 1 is processed again with its new occupant. Particle order is therefore
    // not kept.
    for (int i = 0; i < count_;) {
        Particle& p = particles[i];
        p.remainingLifetime -= dt;
        bool dead = p.remainingLifetime <= 0.0f;
        if (!dead) {
            // Velocity is updated before position, so a particle moves with its new speed in the
            // same step.
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
            p.rotation += p.angularVelocity * dt;
            if (collide) {
                Vector3 wp = world ? p.position : toWorld.MultiplyPoint3x4(p.position);
                const float r = (sizeCurve ? p.startSize * curve.Evaluate(p.normalizedAge()) : p.startSize) * radiusScale;
                // Tests the lowest point of the particle's sphere. Anything below the plane,
                // however deep, is lifted to rest on it.
                if (wp.y - r < planeY) {
                    Vector3 wv = world ? p.velocity : toWorld.MultiplyVector(p.velocity);
                    const Vector3 incoming = wv;
                    // Slower contacts count as resting: the fall is stopped, but there is no
                    // bounce, damping, event or lifetime loss. Otherwise a settled particle would
                    // report a hit every step.
                    const bool hit = wv.y <= -CollisionModule::kRestSpeed;
                    if (wv.y < 0.0f) {
                        // For a hit at -4 with bounce 0.5 and dampen 0.25, y becomes 2 and then
                        // 1.5; the sideways speed is also cut to 0.75 of its value.
                        wv.y = hit ? -wv.y * bounce : 0.0f;
                        if (hit) wv = wv * keep;
                    }
                    wp.y = planeY + r;
                    p.position = world ? wp : toLocal.MultiplyPoint3x4(wp);
                    p.velocity = world ? wv : toLocal.MultiplyVector(wv);
                    if (hit) {
                        RecordHit(Vector3(wp.x, planeY, wp.z), incoming);
                        // The loss is a share of the starting lifetime: 0.25 of a 2 s particle
                        // costs 0.5 s. A particle killed this way is retired in this same step.
                        p.remainingLifetime -= lifetimeLoss * p.startLifetime;
                        dead = p.remainingLifetime <= 0.0f;
                    }
                }
            }
        }
        if (dead) {
            if (deathSub) {
                // Colour and position are read before the slot is overwritten below.
                const Color c = GetCurrentColor(p);
                deathSub->EmitAt(GetWorldPosition(p), subEmitters.emitCount, subEmitters.inheritColor ? &c : nullptr);
            }
            particles[i] = particles[--count_];
            continue;
        }
        ++i;
    }
}

void ParticleSystem::Step(float dt) {
    // Cleared before the early returns, so a paused system reports no hits from an older step.
    eventCount_ = 0;
    if (paused_ || !gameObject()) return;
    // Reached after Stop with clearing, or Clear while stopping: no particle is left to wait for,
    // so the stop action runs now.
    if (!playing_ && count_ == 0) {
        if (stopping_) Finish();
        return;
    }
    dt *= main.simulationSpeed;
    // Written as a negated test so that NaN becomes 0 along with negative values.
    if (!(dt > 0.0f)) dt = 0.0f;

    if (count_ > 0) UpdateParticles(dt);

    if (playing_ && emitting_) {
        if (emission.enabled) {
            const float rate = emission.rateOverTime.Evaluate(rng_.Value01());
            if (rate > 0.0f) {
                emitAccumulator_ += rate * dt;
                // The fraction carries over, so low rates still emit. At 10 per second and 0.25 s
                // steps, 2.5 emits 2 and keeps 0.5, then 3.0 emits 3. Particles refused by a full
                // array are not owed later.
                const int n = static_cast<int>(emitAccumulator_);
                emitAccumulator_ -= static_cast<float>(n);
                EmitFromShape(n);
            }
        }
        const float duration = std::max(main.duration, 0.01f);
        float t1 = time_ + dt;
        if (t1 < duration) {
            ProcessBursts(time_, t1, false);
            time_ = t1;
        } else if (main.loop) {
            // With duration 1, time_ 0.9 and dt 2.5, t1 is 3.4. The old cycle's bursts finish
            // first, two whole cycles fire in the loop, and the remaining 0.4 opens a fresh cycle.
            ProcessBursts(time_, duration, false);
            t1 -= duration;
            for (int guard = 0; guard < 8 && t1 >= duration; ++guard) {  // frames longer than a cycle
                burstFired_.fill(0);
                ProcessBursts(0.0f, duration, false);
                t1 -= duration;
            }
            // Past eight whole cycles the rest are skipped without bursts; fmod drops them so that
            // time_ stays inside the cycle.
            t1 = std::fmod(t1, duration);
            burstFired_.fill(0);
            ProcessBursts(0.0f, t1, false);
            time_ = t1;
        } else {
            // The end is inclusive because no later step will process bursts: one set exactly at
            // the duration fires here.
            ProcessBursts(time_, duration, true);
            time_ = duration;
            emitting_ = false;
        }
    }

    // Checked after emission, so a final burst keeps the system alive. playing_ drops before the
    // handlers run, and Finish comes last because it may disable the object.
    const bool finished = count_ == 0 && ((playing_ && !emitting_) || stopping_);
    if (finished) playing_ = false;
    DeliverCollisionMessages();
    if (finished) Finish();
}

// Sends one message per component per step, however many hits there were; GetCollisionEvents gives
// the details. Without a plane object, the system's own object is passed as the other party.
void ParticleSystem::DeliverCollisionMessages() {
    if (eventCount_ == 0 || !collision.sendCollisionMessages) return;
    GameObject* self = gameObject();
    GameObject* plane = collision.planeObject.get();
    GameObject& other = plane ? *plane : *self;
    // Index walk: a handler may add components (the vector may grow) or switch objects off.
    const auto& mine = self->components();
    for (size_t i = 0; i < mine.size(); ++i)
        if (Component* c = mine[i].get(); c && c->isActiveAndEnabled()) c->OnParticleCollision(other);
    if (plane && plane != self) {
        const auto& theirs = plane->components();
        for (size_t i = 0; i < theirs.size(); ++i)
            if (Component* c = theirs[i].get(); c && c->isActiveAndEnabled()) c->OnParticleCollision(*self);
    }
}

void ParticleSystem::Finish() {
    // Cleared first, so a callback may call Play or Stop and have its new state kept.
    stopping_ = false;
    switch (main.stopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable: gameObject()->SetActive(false); break;
        case ParticleSystemStopAction::Callback: onStopped.Invoke(*this); break;
    }
}

// --- Queries --------------------------------------------------------------------------------------

int ParticleSystem::GetCollisionEvents(const GameObject* other, std::vector<ParticleCollisionEvent>& out) const {
    out.clear();
    // Picks the same object that DeliverCollisionMessages passes to this system's components, so a
    // handler can hand its argument straight in.
    const GameObject* target = collision.planeObject.get();
    if (!target) target = gameObject();
    if (!other || other != target) return 0;
    out.insert(out.end(), events_.begin(), events_.begin() + eventCount_);
    return eventCount_;
}

int ParticleSystem::GetCollisionEvents(ParticleCollisionEvent* buffer, int capacity) const {
    // A negative capacity copies nothing and is reported as 0.
    const int n = std::min(capacity, eventCount_);
    for (int i = 0; i < n; ++i) buffer[i] = events_[i];
    return n < 0 ? 0 : n;
}

float ParticleSystem::GetCurrentSize(const Particle& p) const {
    return sizeOverLifetime.enabled ? p.startSize * sizeOverLifetime.size.Evaluate(p.normalizedAge()) : p.startSize;
}

Color ParticleSystem::GetCurrentColor(const Particle& p) const {
    return colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.Evaluate(p.normalizedAge()) : p.startColor;
}

Vector3 ParticleSystem::GetWorldPosition(const Particle& p) const {
    return main.simulationSpace == ParticleSystemSimulationSpace::World ? p.position : transform()->TransformPoint(p.position);
}

// --- Drawing --------------------------------------------------------------------------------------

void ParticleSystem::Submit() {
    if (count_ == 0 || !renderer.enabled) return;
    const ParticleSystemRenderMode mode = renderer.renderMode;
    const Mesh& mesh = mode == ParticleSystemRenderMode::Mesh && renderer.mesh ? *renderer.mesh : DefaultQuad();
    const Material& material = renderer.material ? *renderer.material : *DefaultMaterial();
    // Billboards take the camera's axes: the quad faces -z, towards a camera looking along +z.
    const Camera* cam = Camera::main();
    // Without a main camera the quads keep the world axes.
    const Quaternion facing = cam ? cam->transform()->rotation() : Quaternion::identity();
    Vector3 axisX = facing * Vector3::right(), axisY = facing * Vector3::up(), axisZ = facing * Vector3::forward();
    // These axes keep the same handedness as the camera's, so the quad's front side turns upwards
    // rather than being mirrored.
    if (mode == ParticleSystemRenderMode::HorizontalBillboard) {  // lying flat, facing up
        axisX = Vector3::right();
        axisY = Vector3::forward();
        axisZ = Vector3::down();
    }
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[i];
        const Vector3 pos = world ? p.position : toWorld.MultiplyPoint3x4(p.position);
        // Only the position goes through the emitter's matrix; its scale does not change the
        // particle's drawn size.
        const float size = GetCurrentSize(p);
        Matrix4x4& m = matrices_[i];
        if (mode == ParticleSystemRenderMode::Mesh) {
            // A quaternion holds half the angle: a 90 degree spin gives sin and cos of 45 degrees.
            // The axis must be unit length, which RandomOnSphere provides.
            const float half = p.rotation * (0.5f * Mathf::Deg2Rad), sn = std::sin(half);
            m = Matrix4x4::TRS(pos, Quaternion(p.axis.x * sn, p.axis.y * sn, p.axis.z * sn, std::cos(half)),
                               Vector3(size, size, size));
        } else {
            // The quad's two in-plane axes turned by the particle's roll, scaled by its size.
            float c = size, sn = 0.0f;
            if (p.rotation != 0.0f) {
                const float a = p.rotation * Mathf::Deg2Rad;
                c = std::cos(a) * size;
                sn = std::sin(a) * size;
            }
            // With size 2 and a roll of 90 degrees, c is 0 and sn is 2, so the quad's x axis
            // becomes 2 * axisY and its y axis -2 * axisX.
            const Vector3 c0 = axisX * c + axisY * sn, c1 = axisY * c - axisX * sn, c2 = axisZ * size;
            // Filled column by column: three scaled axes, then the translation in elements 12 to
            // 14.
            m.m[0] = c0.x, m.m[1] = c0.y, m.m[2] = c0.z, m.m[3] = 0.0f;
            m.m[4] = c1.x, m.m[5] = c1.y, m.m[6] = c1.z, m.m[7] = 0.0f;
            m.m[8] = c2.x, m.m[9] = c2.y, m.m[10] = c2.z, m.m[11] = 0.0f;
            m.m[12] = pos.x, m.m[13] = pos.y, m.m[14] = pos.z, m.m[15] = 1.0f;
        }
        colors_[i] = GetCurrentColor(p);
    }
    Graphics::DrawMeshInstanced(mesh, material, matrices_.data(), colors_.data(), count_);
}

const TexturePtr& ParticleSystem::SoftDotTexture() {
    static const TexturePtr* tex = new TexturePtr([] {
        constexpr int n = 64;
        std::vector<uint8_t> px(n * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Sampling at texel centres keeps the dot symmetric. Corners lie beyond radius 1
                // and are clamped to it, which makes them fully transparent.
                const float dx = (x + 0.5f) / n * 2.0f - 1.0f, dy = (y + 0.5f) / n * 2.0f - 1.0f;
                const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
                // Halfway out, at r = 0.5, this gives 0.25 * 2 = 0.5, stored as alpha 128.
                const float a = (1.0f - r) * (1.0f - r) * (3.0f - 2.0f * (1.0f - r));  // smooth falloff to the rim
                px[(y * n + x) * 4 + 3] = static_cast<uint8_t>(std::lround(255.0f * a));
            }
        auto t = std::make_shared<Texture>(n, n, std::move(px));
        t->name = "Particle-SoftDot";
        return t;
    }());
    return *tex;
}

const MaterialPtr& ParticleSystem::DefaultMaterial() {
    // Every system without its own material shares this instance, so changing it changes them all.
    static const MaterialPtr* mat = new MaterialPtr([] {
        auto m = std::make_shared<Material>(Color::white(), Material::Shading::Unlit);
        m->name = "Default-Particle";
        m->blend = Material::Blend::Alpha;
        m->doubleSided = true;
        m->mainTexture = SoftDotTexture();
        return m;
    }());
    return *mat;
}

// --- Registry and frame hooks ---------------------------------------------------------------------

void ParticleSystem::OnEnable() {
    if (!g_hooked) {
        g_hooked = true;
        Registry().reserve(256);
        // After the animators (order 0), so particles follow animated emitters this frame.
        FrameLoop::AddHook(FramePhase::Animation, [] { ParticleSystem::SimulateAll(); }, 100);
        // Before the renderer draws (order 0).
        FrameLoop::AddHook(FramePhase::Render, [] { ParticleSystem::SubmitAll(); }, -10);
    }
    // The index doubles as the registered flag, which prevents a second entry for the same system.
    if (registryIndex_ < 0) {
        registryIndex_ = static_cast<int32_t>(Registry().size());
        Registry().push_back(this);
    }
    EnsureCapacity();
    if (main.playOnAwake) {
        // Restart keeps live particles, so they are removed here first.
        count_ = 0;
        Restart();
    }
}

void ParticleSystem::OnDisable() {
    Unregister();
    // Clearing stopping_ discards a pending stop action: disabling a system does not count as
    // finishing it.
    playing_ = emitting_ = paused_ = stopping_ = false;
    count_ = 0;
    eventCount_ = 0;
}

void ParticleSystem::Unregister() {
    if (registryIndex_ < 0) return;
    // During a walk, moving the last entry here could make SimulateAll skip a system, so the slot
    // is only blanked. Otherwise the last entry fills the gap and takes over this index.
    if (g_walking) {
        Registry()[registryIndex_] = nullptr;
        g_holes = true;
    } else {
        ParticleSystem* last = Registry().back();
        Registry()[registryIndex_] = last;
        last->registryIndex_ = registryIndex_;
        Registry().pop_back();
    }
    // Must come last: when this system is itself the last entry, the swap above has just written
    // its old index back.
    registryIndex_ = -1;
}

void ParticleSystem::SimulateAll() {
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    g_walking = true;
    // Indexed with a fresh size each time, because a step may enable systems and reallocate the
    // list. Those added are stepped in this same walk.
    for (size_t i = 0; i < Registry().size(); ++i)
        if (ParticleSystem* s = Registry()[i]) {
            s->EnsureCapacity();
            s->Step(s->main.useUnscaledTime ? unscaled : scaled);
        }
    g_walking = false;
    if (g_holes) {
        g_holes = false;
        // Closes the gaps in order and renumbers the entries: A, null, C becomes A at 0 and C at
        // 1.
        size_t w = 0;
        for (size_t i = 0; i < Registry().size(); ++i)
            if (ParticleSystem* s = Registry()[i]) {
                s->registryIndex_ = static_cast<int32_t>(w);
                Registry()[w++] = s;
            }
        Registry().resize(w);
    }
}

// The registry must not change during this loop, so nothing reached from Submit may enable or
// disable a system.
void ParticleSystem::SubmitAll() {
    for (ParticleSystem* s : Registry())
        if (s) s->Submit();
}

int ParticleSystem::activeCount() {
    int n = 0;
    // Skips blanked slots, so the count is also right when asked for during a walk.
    for (ParticleSystem* s : Registry()) n += s ? 1 : 0;
    return n;
}

}  // namespace engine
