// ParticleSystem: emits, moves and draws many short-lived particles from one object — sparks, coin
// bursts, smoke, glows. Configure the public modules (ParticleModules.h) once, then Play.
//
// Index
//   Modules    main, emission, shape, sizeOverLifetime, colorOverLifetime, rotationOverLifetime,
//              collision, subEmitters, renderer
//   Control    Play, Stop, Pause, Clear, Emit, EmitAt, Simulate
//   State      isPlaying, isEmitting, isPaused, isStopped, isAlive, particleCount, time
//   Collisions GetCollisionEvents (this step's hits), collisionEventCount
//   Particles  GetParticle(i), GetCurrentSize, GetCurrentColor (read-only view)
//
// Frame: every enabled system steps in the Animation phase (after animators) by the frame's scaled
// time (or unscaled, main.useUnscaledTime), and submits its particles in the Render phase (before
// the renderer draws) as one instanced draw of its mesh and material. A step first moves, collides
// and retires the existing particles, then emits the new ones (which so appear at their start
// point), then delivers collision messages, then runs the stop action of a finished system.
//
// Lifecycle: with main.playOnAwake the system restarts (cleared, time 0) each time it becomes enabled;
// on disable it stops and clears. A non-looping system stops emitting after main.duration and stops
// playing once its last particle has died; then main.stopAction runs (Disable switches the object
// off, which is how pooled effects hand their copy back; Callback invokes onStopped).
//
// Memory: the particle, matrix and colour arrays hold main.maxParticles and are allocated when the
// system is enabled, and again only if maxParticles (or collision.maxCollisionEvents) changes;
// steps and draws never allocate.
// Randomness comes from the system's own generator, seeded from the engine's Random at creation
// (so seeded runs repeat) or from randomSeed when useAutoRandomSeed is false.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleModules.h"

namespace engine {

struct Particle {
    Vector3 position;  // in the simulation space (local or world)
    Vector3 velocity;
    Vector3 axis;      // spin axis in Mesh mode
    float rotation = 0.0f;         // degrees
    float angularVelocity = 0.0f;  // degrees per second
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor;
    float normalizedAge() const { return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
};

class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    SizeOverLifetimeModule sizeOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;
    CollisionModule collision;
    SubEmittersModule subEmitters;
    ParticleRendererModule renderer;

    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;  // used by Play from a stopped state when useAutoRandomSeed is false

    // --- Control (withChildren: also every ParticleSystem below this object) --------------------
    // Starts (or resumes) emitting. From a stopped state the cycle restarts at time 0.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless the behaviour clears them.
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes every live particle (playing state unchanged).
    void Clear(bool withChildren = true);
    // Emits `count` particles now from the shape, playing or not (up to the cap).
    void Emit(int count);
    // Emits at a world position (shape ignored, random directions); used by sub-emitters.
    void EmitAt(Vector3 worldPosition, int count, const Color* color = nullptr);
    // Advances this system by `deltaTime` seconds now (tests, warm-up). Does not draw.
    void Simulate(float deltaTime);

    // --- State ----------------------------------------------------------------------------------
    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && count_ == 0; }
    bool IsAlive() const { return playing_ || count_ > 0; }
    int particleCount() const { return count_; }
    float time() const { return time_; }

    // --- Collisions (valid from one step to the next) --------------------------------------------
    int collisionEventCount() const { return eventCount_; }
    // Replaces `out` with this step's hits against `other` (the plane object, or this system's own
    // object when none is set); returns how many. Reserve `out` once to keep it allocation-free.
    int GetCollisionEvents(const GameObject* other, std::vector<ParticleCollisionEvent>& out) const;
    // Copies up to `capacity` of this step's hits; returns how many were copied.
    int GetCollisionEvents(ParticleCollisionEvent* buffer, int capacity) const;

    // --- Particles -------------------------------------------------------------------------------
    const Particle& GetParticle(int index) const { return particles_[index]; }
    float GetCurrentSize(const Particle& p) const;
    Color GetCurrentColor(const Particle& p) const;
    // A particle's position in world space.
    Vector3 GetWorldPosition(const Particle& p) const;

    Action<ParticleSystem&> onStopped;  // main.stopAction == Callback

    // The material drawn when renderer.material is null: unlit, alpha-blended, a soft white dot that
    // particle colours tint. Copy it for a variant (e.g. Additive blending).
    static const MaterialPtr& DefaultMaterial();
    static const TexturePtr& SoftDotTexture();

    // Frame hooks (registered on first use). Public for benchmarks.
    static void SimulateAll();
    static void SubmitAll();
    static int activeCount();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureCapacity();
    void Restart();
    void Step(float dt);
    void EmitFromShape(int count);
    void ProcessBursts(float from, float to, bool inclusiveEnd);
    void UpdateParticles(float dt);
    void RecordHit(Vector3 worldPoint, Vector3 worldVelocity);
    void DeliverCollisionMessages();
    void Finish();
    void Submit();
    void Unregister();
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& fn);

    std::vector<Particle> particles_;
    std::vector<Matrix4x4> matrices_;
    std::vector<Color> colors_;
    std::vector<ParticleCollisionEvent> events_;
    std::array<int32_t, EmissionModule::kMaxBursts> burstFired_{};
    Rng rng_;
    int count_ = 0;
    int eventCount_ = 0;
    float time_ = 0.0f;
    float emitAccumulator_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool stopping_ = false;  // stopped by Stop(); the stop action waits for the last particle
    int32_t registryIndex_ = -1;
};

}  // namespace engine
