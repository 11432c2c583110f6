// Routines: C++20 coroutines that run on the Scheduler, one step per frame, interleaving only at waits.
//
//   Routine Blink(Transform* t) {            // a member or free function; never a capturing lambda
//       co_await WaitForSeconds(0.5f);       // game time (scaled by Time::timeScale)
//       co_await WaitForSecondsRealtime(1);  // real time
//       co_await NextFrame();                // one frame
//       co_await WaitUntil([&] { return done; });
//       co_await WaitWhile([&] { return busy; });
//       co_await WaitForRoutine(handle);     // until another routine has finished
//   }
//   RoutineHandle h = component->StartCoroutine(Blink(t));   // runs to its first wait at once
//
// Frames come from a pool: no heap allocation per start or per wait once warm. Parameters are copied
// into the frame; pass pointers or Refs to scene objects, and check Refs after each wait.
#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

#include "engine/time/Time.h"

namespace engine {

enum class WaitKind : uint8_t { None, Frame, GameSeconds, RealSeconds, Until, While, Routine };

struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool empty() const { return slot == 0; }
    explicit operator bool() const { return slot != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Pool of coroutine frames by size class (frames above the largest class by their exact size).
// Memory returns to the pool, never to the system.
struct RoutineFramePool {
    static void* Allocate(std::size_t size);
    static void Release(void* p, std::size_t size);
    static std::size_t liveFrames();
};

struct WaitState {
    WaitKind kind = WaitKind::None;
    float until = 0.0f;        // time to resume at (seconds waits)
    int32_t frame = 0;         // frame the wait began in: never resume in the same frame
    bool (*predicate)(void*) = nullptr;
    void* predicateArg = nullptr;
    RoutineHandle other;
};

inline WaitState MakeWait(WaitKind kind, float until, int32_t frame) {
    WaitState w;
    w.kind = kind;
    w.until = until;
    w.frame = frame;
    return w;
}

class Routine {
public:
    struct promise_type {
        WaitState wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* p, std::size_t size) { RoutineFramePool::Release(p, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    // Hands the coroutine to its new owner (the scheduler).
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

namespace detail {
// Inline: every wait reads the clock as it suspends, a call per resume otherwise.
inline int32_t CurrentFrame() { return Time::frameCount(); }
inline float CurrentGameTime() { return Time::time(); }
inline float CurrentRealTime() { return Time::unscaledTime(); }
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::WaitBase {
    // The scheduler reads only the kind and the frame of a frame wait.
    void await_suspend(Routine::Handle h) const noexcept {
        WaitState& w = h.promise().wait;
        w.kind = WaitKind::Frame;
        w.frame = detail::CurrentFrame();
    }
};

struct WaitForSeconds : detail::WaitBase {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = MakeWait(WaitKind::GameSeconds, detail::CurrentGameTime() + seconds, detail::CurrentFrame());
    }
};

struct WaitForSecondsRealtime : detail::WaitBase {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = MakeWait(WaitKind::RealSeconds, detail::CurrentRealTime() + seconds, detail::CurrentFrame());
    }
};

template <class F>
struct WaitPredicate : detail::WaitBase {
    F fn;
    bool resumeWhen;
    WaitPredicate(F f, bool when) : fn(static_cast<F&&>(f)), resumeWhen(when) {}
    static bool Check(void* self) {
        auto* w = static_cast<WaitPredicate*>(self);
        return static_cast<bool>(w->fn()) == w->resumeWhen;
    }
    bool await_ready() { return static_cast<bool>(fn()) == resumeWhen; }
    void await_suspend(Routine::Handle h) noexcept {
        WaitState& w = h.promise().wait;
        w = MakeWait(resumeWhen ? WaitKind::Until : WaitKind::While, 0.0f, detail::CurrentFrame());
        w.predicate = &Check;
        w.predicateArg = this;
    }
};

// Resumes in the first frame (after this one) in which `fn()` is true.
template <class F>
WaitPredicate<F> WaitUntil(F fn) { return WaitPredicate<F>(static_cast<F&&>(fn), true); }
// Resumes in the first frame (after this one) in which `fn()` is false.
template <class F>
WaitPredicate<F> WaitWhile(F fn) { return WaitPredicate<F>(static_cast<F&&>(fn), false); }

struct WaitForRoutine : detail::WaitBase {
    RoutineHandle other;
    explicit WaitForRoutine(RoutineHandle h) : other(h) {}
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const noexcept {
        WaitState& w = h.promise().wait;
        w = MakeWait(WaitKind::Routine, 0.0f, detail::CurrentFrame());
        w.other = other;
    }
};

}  // namespace engine
