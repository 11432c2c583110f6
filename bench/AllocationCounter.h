// Counts every heap allocation of a benchmark program, to check that steady-state work allocates
// nothing. Include it in exactly one .cpp of the program (each bench/*.cpp is its own program).
//
// To find an allocation: a bench sets bench::TraceAllocations(true) around the work it checks, and
// with SHARDPAWS_ALLOC_TRACE set in the environment each allocation then prints its call stack
// (addresses; `addr2line -f -C -e BINARY` names them).
#pragma once
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> g_allocations{0};
inline std::atomic<bool> g_trace{false};
inline long Allocations() { return g_allocations.load(std::memory_order_relaxed); }
inline void TraceAllocations(bool on) { g_trace.store(on && std::getenv("SHARDPAWS_ALLOC_TRACE"), std::memory_order_relaxed); }

inline void Counted(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    static thread_local bool inside = false;
    if (!g_trace.load(std::memory_order_relaxed) || inside) return;
    inside = true;
    void* frames[24];
    const int depth = backtrace(frames, 24);
    char line[64];
    const int len = __builtin_snprintf(line, sizeof line, "allocation of %zu bytes from:\n", n);
    (void)!write(2, line, static_cast<size_t>(len));
    backtrace_symbols_fd(frames, depth, 2);
    inside = false;
}
}  // namespace bench

[[gnu::noinline]] void* operator new(std::size_t n) {
    bench::Counted(n);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n) {
    bench::Counted(n);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Out of line, so the compiler cannot pair an inlined free with a built-in new and warn.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
