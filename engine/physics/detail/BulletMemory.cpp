#include "engine/physics/detail/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstdlib>

namespace engine::detail {

namespace {
// Every block starts with a 16-byte header holding its size class, so the free side knows its list.
constexpr size_t kHeader = 16;
constexpr int kClasses = 9;  // 32 .. 8192 bytes, header included
constexpr uint32_t kLarge = 0xffffffffu;
#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every block goes back to the system, so use-after-free inside Bullet stays visible.
constexpr bool kReuse = false;
#else
constexpr bool kReuse = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock* g_free[kClasses] = {};
size_t g_reserved = 0;
bool g_installed = false;

size_t ClassSize(int c) { return size_t{32} << c; }

void* PoolAlloc(size_t size) {
    size_t total = size + kHeader;
    int c = 0;
    while (c < kClasses && ClassSize(c) < total) ++c;
    unsigned char* block;
    if (c == kClasses || !kReuse) {
        block = static_cast<unsigned char*>(std::malloc(total));
        if (!block) return nullptr;
        *reinterpret_cast<uint32_t*>(block) = kLarge;
        return block + kHeader;
    }
    if (FreeBlock* f = g_free[c]) {
        g_free[c] = f->next;
        block = reinterpret_cast<unsigned char*>(f);
    } else {
        block = static_cast<unsigned char*>(std::malloc(ClassSize(c)));
        if (!block) return nullptr;
        g_reserved += ClassSize(c);
    }
    *reinterpret_cast<uint32_t*>(block) = static_cast<uint32_t>(c);
    return block + kHeader;
}

void PoolFree(void* p) {
    if (!p) return;
    unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
    uint32_t c = *reinterpret_cast<uint32_t*>(block);
    if (c == kLarge) {
        std::free(block);
        return;
    }
    FreeBlock* f = reinterpret_cast<FreeBlock*>(block);
    f->next = g_free[c];
    g_free[c] = f;
}
}  // namespace

void InstallBulletMemory() {
    if (g_installed) return;
    g_installed = true;
    btAlignedAllocSetCustom(PoolAlloc, PoolFree);
}

size_t BulletMemoryReserved() { return g_reserved; }

}  // namespace engine::detail
