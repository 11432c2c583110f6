#include "engine/routines/Scheduler.h"

#include <cstring>
#include <new>

#include "engine/core/Component.h"
#include "engine/time/Time.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A frame waiting in the pool is poisoned (all but its free-list link), so the sanitizer still catches
// code that touches a routine after it ended.
#define SHARDPAWS_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define SHARDPAWS_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define SHARDPAWS_POISON(p, n) ((void)(p), (void)(n))
#define SHARDPAWS_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

// ---- frame pool ------------------------------------------------------------------------------

namespace {
constexpr std::size_t kClassSizes[] = {128, 256, 512, 1024, 2048, 4096};
constexpr int kClassCount = sizeof(kClassSizes) / sizeof(kClassSizes[0]);
struct FreeNode {
    FreeNode* next;
};
FreeNode* g_free[kClassCount] = {};
std::size_t g_live = 0;

int ClassOf(std::size_t size) {
    for (int i = 0; i < kClassCount; ++i)
        if (size <= kClassSizes[i]) return i;
    return -1;
}

// Frames above the largest class (a routine with a big local array) are pooled by their exact size:
// every frame of one coroutine function has the same size, so there are only a few such lists.
struct BigList {
    std::size_t size;
    FreeNode* head;
};
std::vector<BigList>& BigLists() {
    static auto* lists = new std::vector<BigList>();  // never freed: outlives static teardown
    return *lists;
}
BigList& BigListFor(std::size_t size) {
    auto& lists = BigLists();
    for (BigList& l : lists)
        if (l.size == size) return l;
    lists.push_back({size, nullptr});
    return lists.back();
}
}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    ++g_live;
    int c = ClassOf(size);
    FreeNode*& head = c < 0 ? BigListFor(size).head : g_free[c];
    const std::size_t block = c < 0 ? size : kClassSizes[c];
    if (FreeNode* n = head) {
        head = n->next;
        SHARDPAWS_UNPOISON(n, block);
        return n;
    }
    return ::operator new(block);
}

void RoutineFramePool::Release(void* p, std::size_t size) {
    --g_live;
    int c = ClassOf(size);
    FreeNode*& head = c < 0 ? BigListFor(size).head : g_free[c];
    const std::size_t block = c < 0 ? size : kClassSizes[c];
    auto* n = static_cast<FreeNode*>(p);
    n->next = head;
    head = n;
    if (block > sizeof(FreeNode))
        SHARDPAWS_POISON(reinterpret_cast<char*>(p) + sizeof(FreeNode), block - sizeof(FreeNode));
}

std::size_t RoutineFramePool::liveFrames() { return g_live; }

// ---- scheduler -------------------------------------------------------------------------------

namespace {
struct Slot {
    Routine::Handle handle;
    uint32_t generation = 1;
    Ref<Component> owner;
    bool hasOwner = false;
    bool keepWhenInactive = false;
    bool running = false;        // inside a resume right now
    bool killRequested = false;  // killed while running: destroyed when the resume returns
    const char* tag = nullptr;
};

std::vector<Slot> g_slots(1);        // slot 0 is never used
std::vector<uint32_t> g_freeSlots;
std::vector<RoutineHandle> g_order;  // live routines in start order
bool g_orderHasHoles = false;
int32_t g_running = 0;

bool Live(RoutineHandle h) {
    return h.slot != 0 && h.slot < g_slots.size() && g_slots[h.slot].generation == h.generation &&
           g_slots[h.slot].handle;
}

void Free(uint32_t slot) {
    Slot& s = g_slots[slot];
    Routine::Handle h = s.handle;
    s.handle = {};
    s.generation++;
    s.owner.reset();
    s.hasOwner = false;
    s.tag = nullptr;
    s.running = false;
    s.killRequested = false;
    g_freeSlots.push_back(slot);
    g_orderHasHoles = true;
    --g_running;
    if (h) h.destroy();  // runs the routine's locals' destructors
}

// Resumes one routine and finishes it if it returned or was killed meanwhile.
void Resume(uint32_t slot) {
    Slot& s = g_slots[slot];
    s.running = true;
    // The routine either ends or writes its next wait in full; only the kind must not read as a
    // wait that is still pending.
    s.handle.promise().wait.kind = WaitKind::None;
    s.handle.resume();
    Slot& after = g_slots[slot];  // g_slots may have grown during the resume
    after.running = false;
    if (after.killRequested || after.handle.done()) Free(slot);
}

// Waits that run no game code; `frame`, `gameTime` and `realTime` do not change during a tick.
bool ReadyWithoutCode(const WaitState& w, int32_t frame, float gameTime, float realTime) {
    switch (w.kind) {
        case WaitKind::None: return true;
        case WaitKind::Frame: return frame > w.frame;
        case WaitKind::GameSeconds: return frame > w.frame && gameTime >= w.until;
        case WaitKind::RealSeconds: return frame > w.frame && realTime >= w.until;
        case WaitKind::Routine: return !Live(w.other);
        case WaitKind::Until:
        case WaitKind::While: break;
    }
    return true;
}
}  // namespace

bool WaitForRoutine::await_ready() const noexcept { return !Live(other); }

RoutineHandle Scheduler::Start(Component* owner, Routine r, const char* tag, bool keepWhenInactive) {
    Routine::Handle h = r.release();
    if (!h) return {};
    uint32_t slot;
    if (!g_freeSlots.empty()) {
        slot = g_freeSlots.back();
        g_freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(g_slots.size());
        g_slots.push_back({});
    }
    Slot& s = g_slots[slot];
    s.handle = h;
    s.owner.reset(owner);
    s.hasOwner = owner != nullptr;
    s.keepWhenInactive = keepWhenInactive;
    s.tag = tag;
    ++g_running;
    RoutineHandle handle{slot, s.generation};
    g_order.push_back(handle);
    const size_t orderIndex = g_order.size() - 1;
    Resume(slot);
    if (Live(handle)) return handle;
    // Ended in its first step and started nothing after itself: take it off the order at once, so
    // routines started and finished outside the frame loop leave no holes behind.
    if (g_order.size() == orderIndex + 1) g_order.pop_back();
    return {};
}

void Scheduler::Kill(RoutineHandle h) {
    if (!Live(h)) return;
    Slot& s = g_slots[h.slot];
    if (s.running) {
        s.killRequested = true;
        return;
    }
    Free(h.slot);
}

bool Scheduler::IsRunning(RoutineHandle h) { return Live(h) && !g_slots[h.slot].killRequested; }

void Scheduler::KillAllOwnedBy(const Component* owner, bool includeKeepWhenInactive) {
    for (uint32_t i = 1; i < g_slots.size(); ++i) {
        Slot& s = g_slots[i];
        if (!s.handle || !s.hasOwner) continue;
        Component* o = s.owner.get();
        if (o != owner && o != nullptr) continue;
        if (o == nullptr || includeKeepWhenInactive || !s.keepWhenInactive) Kill({i, s.generation});
    }
}

void Scheduler::KillTagged(const Component* owner, const char* tag) {
    for (uint32_t i = 1; i < g_slots.size(); ++i) {
        Slot& s = g_slots[i];
        if (s.handle && s.tag && s.owner.get() == owner && std::strcmp(s.tag, tag) == 0) Kill({i, s.generation});
    }
}

bool Scheduler::HasTagged(const Component* owner, const char* tag) {
    for (uint32_t i = 1; i < g_slots.size(); ++i) {
        const Slot& s = g_slots[i];
        if (s.handle && !s.killRequested && s.tag && s.owner.get() == owner && std::strcmp(s.tag, tag) == 0) return true;
    }
    return false;
}

int32_t Scheduler::runningCount() { return g_running; }

// The owner is not looked up here: an owner ends its routines in its own destroy and deactivate
// steps (Component::DestroyNow, GameObject deactivation), so a routine that is still live has a
// live owner.
void Scheduler::Tick() {
    const int32_t frame = Time::frameCount();
    const float gameTime = Time::time(), realTime = Time::unscaledTime();
    const size_t count = g_order.size();  // routines started during this tick wait for the next one
    for (size_t i = 0; i < count; ++i) {
        const RoutineHandle h = g_order[i];
        Slot& s = g_slots[h.slot];
        // A freed slot has a new generation, so a match means the routine is live.
        if (s.generation != h.generation || s.running) continue;
        const WaitState& w = s.handle.promise().wait;
        if (w.kind != WaitKind::Until && w.kind != WaitKind::While) {
            if (ReadyWithoutCode(w, frame, gameTime, realTime)) Resume(h.slot);
            continue;
        }
        if (frame <= w.frame) continue;
        // A wait condition may end this very routine (switch its owner off, kill it): it counts as
        // running meanwhile, so the kill waits until the check is over.
        s.running = true;
        const bool ready = w.predicate(w.predicateArg);
        Slot& after = g_slots[h.slot];  // the condition may have started routines (g_slots may grow)
        after.running = false;
        if (after.killRequested) Free(h.slot);
        else if (ready) Resume(h.slot);
    }
    if (g_orderHasHoles) {
        size_t w = 0;
        for (size_t i = 0; i < g_order.size(); ++i)
            if (Live(g_order[i])) g_order[w++] = g_order[i];
        g_order.resize(w);
        g_orderHasHoles = false;
    }
}

void Scheduler::Clear() {
    for (uint32_t i = 1; i < g_slots.size(); ++i)
        if (g_slots[i].handle) Free(i);
    g_order.clear();
    g_orderHasHoles = false;
}

}  // namespace engine
