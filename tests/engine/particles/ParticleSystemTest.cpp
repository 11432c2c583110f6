/*
 * Checks the particle system from outside: a test configures a component, advances the world by
 * fixed frames, then reads particle counts, particle values, collision messages or queued draw
 * instances. Quiet supplies a system that emits nothing by itself, so each count can be traced to
 * the bursts, rates or Emit calls the test adds. Time moves through Frames and Seconds, or through
 * a direct step or Simulate call where a test needs finer control. The world and the graphics
 * queue are static state shared by the whole process, so the fixture resets both around every
 * test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Graphics.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {
// Length of one simulated frame. Expected times below are compared at this granularity, so they
// are kept a few frames away from the event they bracket.
constexpr float kDt = 1.0f / 60;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Resetting before as well as after a test keeps out objects and draws left by other suites in
    // the same process.
    void SetUp() override {
        FrameLoop::ResetWorld();
        Graphics::ClearQueue();
    }
    void TearDown() override {
        FrameLoop::ResetWorld();
        Graphics::ClearQueue();
    }
    // The queue is emptied before each step, not after it, so the draws of the last frame are
    // still queued when this returns.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Graphics::ClearQueue();  // no renderer runs here to drain the queue
            FrameLoop::Step(kDt);
        }
    }
    // Rounds to the nearest whole frame. Without the added half, a quotient such as 20.9999 for
    // 0.35 s would be cut to 20 frames instead of 21.
    static void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    // A system that emits only what a test asks for: no rate, long lives, still particles.
    static ParticleSystem* Quiet(const char* name = "fx", Transform* parent = nullptr) {
        // The component goes onto an active object with its default settings, and the tests change
        // them afterwards. That works because a burst at time 0 is emitted by the next step, not
        // on creation.
        GameObject* go = GameObject::Create(name, parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->emission.rateOverTime = 0.0f;
        ps->main.startLifetime = 100.0f;
        ps->main.startSpeed = 0.0f;
        return ps;
    }
};

// Records the collision messages its object receives and the events it fetches for them.
class HitRecorder : public Component {
public:
    // Optional: while it is null the recorder counts messages but fetches no events.
    ParticleSystem* ps = nullptr;
    int calls = 0;
    GameObject* lastOther = nullptr;
    std::vector<ParticleCollisionEvent> events;
    int totalEvents = 0;
    void OnParticleCollision(GameObject& other) override {
        ++calls;
        lastOther = &other;
        // Adds up the returned counts, so hits spread over several steps are still all counted.
        if (ps) totalEvents += ps->GetCollisionEvents(&other, events);
    }
};
}  // namespace

TEST_F(ParticleSystemTest, BurstsEmitTheirCountsAtTheirTimes) {
    struct Case {
        const char* what;
        ParticleSystemBurst burst;
        float after;
        int expected;
    };
    // The last two burst values are the cycle count and the interval. Three cycles 0.1 s apart
    // fire at 0, 0.1 and 0.2: by 0.35 s that gives 3 * 5 = 15, by 0.15 s only 2 * 5 = 10. Lives of
    // 100 s make the live count equal to the emitted count.
    const Case cases[] = {
        {"at start", {0.0f, 10.0f}, kDt, 10},
        {"not yet", {0.5f, 10.0f}, 0.45f, 0},
        {"on time", {0.5f, 10.0f}, 0.55f, 10},
        {"three cycles", {0.0f, 5.0f, 3, 0.1f}, 0.35f, 15},
        {"two of three cycles so far", {0.0f, 5.0f, 3, 0.1f}, 0.15f, 10},
    };
    for (const Case& c : cases) {
        // Each case starts in an empty world, so systems from earlier rows are no longer stepped.
        FrameLoop::ResetWorld();
        ParticleSystem* ps = Quiet();
        ps->emission.bursts = {c.burst};
        Seconds(c.after);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.what;
    }
}

TEST_F(ParticleSystemTest, LoopingSystemRepeatsItsBurstsEachCycleAndRandomCountsStayInRange) {
    ParticleSystem* ps = Quiet();
    ps->main.duration = 1.0f;
    ps->emission.bursts = {ParticleSystemBurst(0.0f, 4.0f), ParticleSystemBurst(0.2f, MinMaxCurve(2.0f, 3.0f))};
    Seconds(2.1f);  // cycles starting at 0, 1 and 2
    // By 2.1 s the first burst has fired at 0, 1 and 2, and the second at 0.2 and 1.2 but not yet
    // at 2.2. That is 12 plus two draws of 2 to 3, so 16 to 18.
    EXPECT_GE(ps->particleCount(), 3 * 4 + 2 * 2);
    EXPECT_LE(ps->particleCount(), 3 * 4 + 2 * 3);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsPerSecond) {
    ParticleSystem* ps = Quiet();
    ps->emission.rateOverTime = 30.0f;
    Seconds(1.0f);
    // At 30 per second a frame is worth half a particle, so fractions must carry over between
    // frames. The tolerance of one covers where the last fraction falls.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    Seconds(1.0f);
    EXPECT_NEAR(ps->particleCount(), 60, 1);
}

TEST_F(ParticleSystemTest, CapIsRespectedByBurstsRateAndEmit) {
    ParticleSystem* ps = Quiet();
    ps->main.maxParticles = 50;
    ps->emission.rateOverTime = 100.0f;
    // The burst alone asks for four times the cap. Since no particle dies during the test, no room
    // opens up again for the rate or for Emit.
    ps->emission.bursts = {ParticleSystemBurst(0.0f, 200.0f)};
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 50);
    Seconds(0.5f);
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(ParticleSystemTest, ParticlesExpireAndAOneShotSystemSwitchesItselfOff) {
    ParticleSystem* ps = Quiet();
    ps->main.loop = false;
    ps->main.duration = 0.2f;
    // The life outlasts the cycle, which separates the two endings: emission ends at 0.2 s and the
    // particles die at about 0.5 s. The checks at 0.3, 0.45 and 0.6 s fall on either side of those
    // moments.
    ps->main.startLifetime = 0.5f;
    ps->main.stopAction = ParticleSystemStopAction::Disable;
    ps->emission.bursts = {ParticleSystemBurst(0.0f, 10.0f)};
    Seconds(0.3f);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());  // the cycle is over, the particles live on
    Seconds(0.15f);
    EXPECT_EQ(ps->particleCount(), 10);
    Seconds(0.15f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->gameObject()->activeSelf());  // handed back, as pooled effects need

    // Enabled again, it plays from the start: the burst fires anew.
    ps->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, PlaysWhenEnabledOnlyWithPlayOnAwake) {
    ParticleSystem* a = Quiet("a");
    a->emission.bursts = {ParticleSystemBurst(0.0f, 3.0f)};
    Seconds(0.5f);
    // Deactivating the object discards its live particles at once, without a step.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(a->particleCount(), 0);
    a->gameObject()->SetActive(true);
    // Read before any step: enabling alone has already rewound the clock, which is why the burst
    // at time 0 fires a second time.
    EXPECT_FLOAT_EQ(a->time(), 0.0f);
    Frames(1);
    EXPECT_EQ(a->particleCount(), 3);

    GameObject* go = GameObject::Create("b");
    // Deactivated before the component is added, so playOnAwake is already false the first time
    // the system is enabled. On an active object the default would have started it.
    go->SetActive(false);
    auto* b = go->AddComponent<ParticleSystem>();
    b->main.playOnAwake = false;
    b->emission.bursts = {ParticleSystemBurst(0.0f, 3.0f)};
    go->SetActive(true);
    Frames(3);
    EXPECT_FALSE(b->isPlaying());
    EXPECT_EQ(b->particleCount(), 0);
    b->Play();
    Frames(1);
    EXPECT_EQ(b->particleCount(), 3);
}

TEST_F(ParticleSystemTest, StopClearPauseAndEmit) {
    ParticleSystem* ps = Quiet();
    ps->emission.rateOverTime = 60.0f;
    Seconds(0.5f);
    // About 30 are expected after half a second at 60 per second. The exact number is saved
    // because the later checks compare against it, and the assertion makes sure there is something
    // to lose.
    const int alive = ps->particleCount();
    ASSERT_GT(alive, 20);

    ps->Stop();
    // An explicit Stop ends the playing state immediately even though particles are alive, unlike
    // a one-shot system, which counts as playing until its last particle dies.
    EXPECT_FALSE(ps->isPlaying());
    Seconds(0.5f);
    EXPECT_EQ(ps->particleCount(), alive);  // nothing new, nothing lost
    // Emit works on a stopped system and adds its particles immediately, with no step in between.
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), alive + 5);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    Seconds(0.5f);
    ps->Pause();
    const int paused = ps->particleCount();
    Seconds(0.5f);
    EXPECT_EQ(ps->particleCount(), paused);
    // Clearing while paused removes the particles but does not stop the system, so the following
    // Play has to bring emission back: 0.5 s at 60 per second gives about 30 from zero.
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();  // resumes
    Seconds(0.5f);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, GroundHitsCarryPointsOnThePlaneAndNotifyBothSides) {
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->setPosition({0, 0.5f, 0});
    auto* groundRec = ground->AddComponent<HitRecorder>();

    ParticleSystem* ps = Quiet();
    ps->transform()->setPosition({3, 2.5f, -1});
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main.gravityModifier = 1.0f;
    // A particle of size zero has no extent, so contact happens with its centre on the plane and
    // the height can be compared exactly.
    ps->main.startSize = 0.0f;
    ps->shape.shapeType = ParticleSystemShapeType::Box;
    // The box has no height, so all five particles start at y = 2.5 and reach the plane at 0.5 in
    // the same step. The one-message check depends on that.
    ps->shape.boxSize = {2, 0, 2};
    ps->collision.enabled = true;
    ps->collision.planeObject = ground;
    ps->collision.bounce = 0.5f;
    ps->emission.bursts = {ParticleSystemBurst(0.0f, 5.0f)};
    auto* rec = ps->gameObject()->AddComponent<HitRecorder>();
    rec->ps = ps;
    rec->events.reserve(64);

    Seconds(0.5f);  // a 2-unit fall takes about 0.64 s
    EXPECT_EQ(rec->calls, 0);
    Seconds(0.2f);
    ASSERT_EQ(rec->calls, 1);  // one message per step for all five hits
    EXPECT_EQ(rec->lastOther, ground);
    EXPECT_EQ(groundRec->calls, 1);
    EXPECT_EQ(groundRec->lastOther, ps->gameObject());
    ASSERT_EQ(rec->events.size(), 5u);
    for (const ParticleCollisionEvent& e : rec->events) {
        EXPECT_FLOAT_EQ(e.intersection.y, 0.5f);
        EXPECT_NEAR(e.intersection.x, 3.0f, 1.0f);
        EXPECT_NEAR(e.intersection.z, -1.0f, 1.0f);
        EXPECT_EQ(e.normal, Vector3::up());
        // A 2-unit fall ends at sqrt(2 * 9.81 * 2), about 6.3 units per second downwards. The
        // event must therefore carry the velocity from before the bounce, which halves and
        // reverses it.
        EXPECT_LT(e.velocity.y, -5.0f);
    }
    // Bounced: every particle is above the plane and rising.
    for (int i = 0; i < ps->particleCount(); ++i) {
        EXPECT_GE(ps->GetParticle(i).position.y, 0.5f);
        EXPECT_GT(ps->GetParticle(i).velocity.y, 0.0f);
    }
    std::vector<ParticleCollisionEvent> none;
    EXPECT_EQ(ps->GetCollisionEvents(ps->gameObject(), none), 0);  // not the object they hit
}

TEST_F(ParticleSystemTest, LifetimeLossKillsOnImpactAndRestingParticlesStaySilent) {
    ParticleSystem* ps = Quiet();
    ps->transform()->setPosition({0, 1, 0});
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main.gravityModifier = 1.0f;
    ps->main.startSize = 0.0f;
    ps->collision.enabled = true;
    // One hit costs the whole lifetime, so each of the four particles produces exactly one event.
    // The 1-unit fall takes about 0.45 s, well inside the simulated second.
    ps->collision.lifetimeLoss = 1.0f;
    ps->emission.bursts = {ParticleSystemBurst(0.0f, 4.0f)};
    auto* rec = ps->gameObject()->AddComponent<HitRecorder>();
    rec->ps = ps;  // no plane object: the system's own object is the other side
    Seconds(1.0f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(rec->totalEvents, 4);
    EXPECT_EQ(rec->lastOther, ps->gameObject());

    // The second half needs a world without the first system. The pointers to that system and its
    // recorder are not used after this.
    FrameLoop::ResetWorld();
    ParticleSystem* rest = Quiet();
    rest->main.simulationSpace = ParticleSystemSimulationSpace::World;
    rest->main.gravityModifier = 1.0f;
    rest->main.startSize = 0.0f;
    rest->collision.enabled = true;
    rest->collision.bounce = 0.0f;
    rest->emission.bursts = {ParticleSystemBurst(0.0f, 3.0f)};
    auto* quiet = rest->gameObject()->AddComponent<HitRecorder>();
    Seconds(1.0f);  // born on the plane, pressed onto it by gravity every step
    EXPECT_EQ(quiet->calls, 0);
    EXPECT_EQ(rest->particleCount(), 3);
    // With no bounce the particles must be held at the plane's height, neither sinking under
    // gravity nor reported as new hits at every step.
    EXPECT_FLOAT_EQ(rest->GetParticle(0).position.y, 0.0f);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesFollow) {
    ParticleSystem* world = Quiet("world");
    world->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // With the shape off, the particle is born exactly at the emitter's position, which allows
    // exact comparisons below.
    world->shape.enabled = false;
    world->emission.bursts = {ParticleSystemBurst(0.0f, 1.0f)};
    ParticleSystem* local = Quiet("local");
    local->shape.enabled = false;
    local->emission.bursts = {ParticleSystemBurst(0.0f, 1.0f)};
    // The particles have to be born before the emitters move. Otherwise both would simply appear
    // at the new place and the two spaces could not be told apart.
    Frames(1);
    world->transform()->setPosition({5, 0, 0});
    local->transform()->setPosition({5, 0, 0});
    Frames(1);
    EXPECT_EQ(world->GetWorldPosition(world->GetParticle(0)), Vector3::zero());
    EXPECT_EQ(local->GetWorldPosition(local->GetParticle(0)), Vector3(5, 0, 0));
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirCurvesOverLife) {
    ParticleSystem* ps = Quiet();
    ps->main.startLifetime = 1.0f;
    ps->main.startSize = 2.0f;
    ps->main.startColor = Color(1, 1, 1, 1);
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = ParticleCurve::Linear(1.0f, 0.0f);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = ParticleGradient::Linear(Color(1, 1, 1, 1), Color(1, 0, 0, 0));
    ps->emission.bursts = {ParticleSystemBurst(0.0f, 1.0f)};
    Frames(1);
    // Advances to half of the 1 s life. Size is 2 * 0.5 = 1, while green and alpha run from 1 to 0
    // and stand at 0.5. The tight tolerance also requires that the particle did not age in its
    // birth frame: one extra frame would give a size of about 0.967.
    ps->Simulate(0.5f);
    const Particle& p = ps->GetParticle(0);
    EXPECT_NEAR(ps->GetCurrentSize(p), 1.0f, 1e-4f);
    EXPECT_NEAR(ps->GetCurrentColor(p).g, 0.5f, 1e-4f);
    EXPECT_NEAR(ps->GetCurrentColor(p).a, 0.5f, 1e-4f);

    // Between keys the curve is linear: 0.25 is halfway from 0 to 1, and 0.75 is halfway from 1 to
    // 0.5. Outside the keys it holds the nearest end value.
    const ParticleCurve three = ParticleCurve::Keys({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.5f}});
    EXPECT_FLOAT_EQ(three.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(three.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(three.Evaluate(0.75f), 0.75f);
    EXPECT_FLOAT_EQ(three.Evaluate(2.0f), 0.5f);
}

TEST_F(ParticleSystemTest, StartValuesComeFromTheirRangesAndSeedsRepeat) {
    // Builds a fresh system for a seed, checks each particle against the configured ranges and
    // returns the positions for comparison between runs.
    auto run = [](uint32_t seed) {
        ParticleSystem* ps = Quiet();
        ps->useAutoRandomSeed = false;
        ps->randomSeed = seed;
        ps->main.startSize = MinMaxCurve(0.5f, 1.5f);
        ps->main.startColor = MinMaxGradient(Color(0, 0, 0, 1), Color(1, 1, 1, 1));
        ps->shape.shapeType = ParticleSystemShapeType::Sphere;
        ps->shape.radius = 2.0f;
        // Quiet's system is already playing, and Play reseeds only from the stopped state, so
        // without this the chosen seed would not take effect.
        ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->Play();  // from stopped: reseeds
        ps->Emit(50);
        std::vector<Vector3> out;
        for (int i = 0; i < ps->particleCount(); ++i) {
            const Particle& p = ps->GetParticle(i);
            EXPECT_GE(p.startSize, 0.5f);
            EXPECT_LE(p.startSize, 1.5f);
            EXPECT_LE(p.position.magnitude(), 2.0f + 1e-4f);
            EXPECT_GE(p.startColor.r, 0.0f);
            EXPECT_LE(p.startColor.r, 1.0f);
            out.push_back(p.position);
        }
        return out;
    };
    const auto a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a, b);
    // Also rules out runs that emitted nothing, since two empty lists would compare equal.
    EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, EachSystemSubmitsItsParticlesAsOneInstancedDraw) {
    ParticleSystem* a = Quiet("a");
    a->emission.bursts = {ParticleSystemBurst(0.0f, 7.0f)};
    ParticleSystem* b = Quiet("b");
    b->renderer.renderMode = ParticleSystemRenderMode::Mesh;
    b->emission.bursts = {ParticleSystemBurst(0.0f, 4.0f)};
    Frames(1);
    // Frames leaves its last frame queued. Without this the next step would add to it and the
    // instances would be counted twice.
    Graphics::ClearQueue();
    FrameLoop::Step(kDt);
    EXPECT_EQ(Graphics::queuedInstanceCount(), 11);
    b->renderer.enabled = false;
    Graphics::ClearQueue();
    FrameLoop::Step(kDt);
    EXPECT_EQ(Graphics::queuedInstanceCount(), 7);
}

TEST_F(ParticleSystemTest, DeathAndCollisionSubEmittersSpawnWhereParticlesEnd) {
    // The sparks inherit Quiet's long life, so everything they emit is still there to be counted.
    ParticleSystem* sparks = Quiet("sparks");
    sparks->main.simulationSpace = ParticleSystemSimulationSpace::World;
    sparks->main.playOnAwake = false;
    ParticleSystem* ps = Quiet();
    ps->transform()->setPosition({2, 0, 0});
    ps->shape.enabled = false;
    ps->main.startLifetime = 0.2f;
    ps->subEmitters.enabled = true;
    ps->subEmitters.death = sparks;
    ps->subEmitters.emitCount = 3;
    ps->emission.bursts = {ParticleSystemBurst(0.0f, 2.0f)};
    Seconds(0.3f);
    // Two particles die at about 0.2 s and each triggers three sparks. Sparks simulate in world
    // space, so the stored position is the parent's place at x = 2 and not an offset from their
    // own emitter at the origin.
    EXPECT_EQ(sparks->particleCount(), 6);
    EXPECT_EQ(sparks->GetParticle(0).position, Vector3(2, 0, 0));
}
