// The value types and modules that configure a ParticleSystem: constants or random ranges, small
// curves and gradients over a particle's life, and one plain struct per module. All fields are
// public; set them at creation (changing maxParticles later reallocates at the system's next step).
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class GameObject;
class ParticleSystem;

// A constant, or a value picked uniformly between two constants for each particle (or burst).
struct MinMaxCurve {
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}  // NOLINT: reads naturally
    MinMaxCurve(float min, float max) : constantMin(min), constantMax(max) {}
    float constant() const { return constantMax; }
    bool isConstant() const { return constantMin == constantMax; }
    float Evaluate(float random01) const { return constantMin + (constantMax - constantMin) * random01; }
};

// A colour, or a colour picked between two colours (per channel blend) for each particle.
struct MinMaxGradient {
    Color colorMin = Color::white();
    Color colorMax = Color::white();
    MinMaxGradient() = default;
    MinMaxGradient(Color c) : colorMin(c), colorMax(c) {}  // NOLINT
    MinMaxGradient(Color a, Color b) : colorMin(a), colorMax(b) {}
    Color color() const { return colorMax; }
    Color Evaluate(float random01) const { return Color::Lerp(colorMin, colorMax, random01); }
};

// Up to four (time 0..1, value) keys, linear between them, flat outside.
struct ParticleCurve {
    struct Key {
        float time;
        float value;
    };
    std::array<Key, 4> keys{{{0.0f, 1.0f}}};
    int keyCount = 1;
    static ParticleCurve Constant(float v);
    static ParticleCurve Linear(float from, float to);
    // Keys must come in ascending time; extra keys beyond four are dropped.
    static ParticleCurve Keys(std::initializer_list<Key> list);
    float Evaluate(float t) const;
};

// Up to four (time 0..1, colour) keys, linear between them, flat outside. Multiplies start colour.
struct ParticleGradient {
    struct Key {
        float time;
        Color color;
    };
    std::array<Key, 4> keys{{{0.0f, Color::white()}}};
    int keyCount = 1;
    static ParticleGradient Constant(Color c);
    static ParticleGradient Linear(Color from, Color to);
    static ParticleGradient Keys(std::initializer_list<Key> list);
    Color Evaluate(float t) const;
};

enum class ParticleSystemSimulationSpace : uint8_t { Local, World };
enum class ParticleSystemStopAction : uint8_t { None, Disable, Callback };
enum class ParticleSystemStopBehavior : uint8_t { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemShapeType : uint8_t { Sphere, Hemisphere, Cone, Box };
enum class ParticleSystemRenderMode : uint8_t { Billboard, HorizontalBillboard, Mesh };

struct MainModule {
    float duration = 5.0f;  // seconds of one emission cycle
    bool loop = true;
    MinMaxCurve startLifetime = 5.0f;  // seconds
    MinMaxCurve startSpeed = 5.0f;     // units per second along the shape's direction
    MinMaxCurve startSize = 1.0f;      // world units (quad side / mesh scale)
    MinMaxCurve startRotation = 0.0f;  // degrees
    MinMaxGradient startColor = Color::white();
    float gravityModifier = 0.0f;      // x 9.81 units/s^2 downwards
    int32_t maxParticles = 1000;       // alive at once; further emission is dropped
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    bool playOnAwake = true;           // play each time the component becomes enabled
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;  // once stopped and empty
    bool useUnscaledTime = false;
    float simulationSpeed = 1.0f;
};

struct ParticleSystemBurst {
    float time = 0.0f;           // seconds into the cycle
    MinMaxCurve count = 30.0f;   // particles per cycle (rounded)
    int32_t cycleCount = 1;      // repeats; 0 = every repeatInterval for the rest of the cycle
    float repeatInterval = 0.01f;
    float probability = 1.0f;
    ParticleSystemBurst() = default;
    ParticleSystemBurst(float t, MinMaxCurve c, int32_t cycles = 1, float interval = 0.01f)
        : time(t), count(c), cycleCount(cycles), repeatInterval(interval) {}
};

struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleSystemBurst> bursts;  // at most kMaxBursts are used
    static constexpr int kMaxBursts = 8;
    int burstCount() const { return static_cast<int>(bursts.size()); }
    const ParticleSystemBurst& GetBurst(int i) const { return bursts[i]; }
    void SetBurst(int i, const ParticleSystemBurst& b) {
        if (i >= 0 && i < burstCount()) bursts[i] = b;
    }
};

// Where particles start and which way they go, in the system's local frame (after `position` and
// `rotation`). Cones and boxes emit along +y (up).
struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1.0f;
    float radiusThickness = 1.0f;  // 1: anywhere in the volume; 0: on the surface/rim only
    float angle = 25.0f;           // cone half-angle, degrees
    Vector3 boxSize{1, 1, 1};
    Vector3 position;
    Vector3 rotation;              // Euler degrees
    float randomDirectionAmount = 0.0f;  // 0..1 blend towards a random direction
};

struct SizeOverLifetimeModule {
    bool enabled = false;
    ParticleCurve size = ParticleCurve::Constant(1.0f);  // multiplies start size
};

struct ColorOverLifetimeModule {
    bool enabled = false;
    ParticleGradient color = ParticleGradient::Constant(Color::white());  // multiplies start colour
};

struct RotationOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve angularVelocity = 0.0f;  // degrees per second, picked per particle
};

// Collision with a horizontal ground plane at world y = planeHeight (+ planeObject's world y when
// set). Each hit becomes a collision event; at the end of the system's step each enabled component
// of the system's object gets OnParticleCollision(other), and each of the other's components gets
// OnParticleCollision(the system's object), where other is planeObject, or the system's own object
// when none is set. Particles resting on the plane (arriving slower than kRestSpeed) make no events.
struct CollisionModule {
    bool enabled = false;
    float planeHeight = 0.0f;
    Ref<GameObject> planeObject;
    float bounce = 0.5f;        // fraction of the vertical speed kept after a hit
    float dampen = 0.0f;        // fraction of the speed lost per hit
    float lifetimeLoss = 0.0f;  // fraction of the start lifetime lost per hit (1: dies on impact)
    float radiusScale = 0.5f;   // collision radius = current size x radiusScale
    bool sendCollisionMessages = true;
    int32_t maxCollisionEvents = 64;  // kept per step
    static constexpr float kRestSpeed = 0.25f;
};

// Other systems that emit where this one's particles hit the plane or die (nice for sparks).
struct SubEmittersModule {
    bool enabled = false;
    Ref<ParticleSystem> collision;
    Ref<ParticleSystem> death;
    int32_t emitCount = 1;
    bool inheritColor = false;
};

struct ParticleRendererModule {
    bool enabled = true;
    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    MeshPtr mesh;           // Mesh mode (a billboard uses a shared unit quad when null)
    MaterialPtr material;   // null: ParticleSystem::DefaultMaterial() (a soft white dot)
};

struct ParticleCollisionEvent {
    Vector3 intersection;  // world point on the plane
    Vector3 normal;        // world up
    Vector3 velocity;      // world velocity just before the hit
};

}  // namespace engine
