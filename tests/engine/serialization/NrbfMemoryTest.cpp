// What the reader holds while it reads a hostile stream just under the save's size cap: a small
// multiple of the stream's size, whatever the stream is made of. Every heap allocation of this test
// program is counted (live bytes and their peak), so nothing the reader allocates is missed.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>

#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "engine/serialization/NrbfTestSchema.h"

namespace {
size_t g_live = 0;
size_t g_peak = 0;

void* Counted(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    g_live += malloc_usable_size(p);
    if (g_live > g_peak) g_peak = g_live;
    return p;
}
void Uncounted(void* p) {
    if (!p) return;
    g_live -= malloc_usable_size(p);
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return Counted(n); }
void* operator new[](std::size_t n) { return Counted(n); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { Uncounted(p); }

using namespace engine;
using nrbf_test::Bytes;

namespace {

constexpr size_t kStreamBytes = 4u << 20;  // the save's size cap

// Header (root 1) and library 2, then `fill` appends records while `id` counts up, until the
// stream is near kStreamBytes; then MessageEnd.
std::vector<uint8_t> Stream(const std::function<void(Bytes&, int32_t&)>& fill) {
    Bytes b;
    b.u8(0).i32(1).i32(-1).i32(1).i32(0);
    b.u8(12).i32(2).str(nrbf_test::kLib);
    int32_t id = 3;
    while (b.b.size() < kStreamBytes - 64) fill(b, id);
    b.u8(11);
    return b.b;
}

// The Item class record (id 3, enum box -4), so later ClassWithId records can reuse it.
void ItemClass(Bytes& b) {
    b.u8(5).i32(3).str("Item").i32(4).str("id").str("color").str("name").str("on");
    b.u8(0).u8(4).u8(1).u8(0).u8(8).str("Color").i32(2).u8(1).i32(2);
    b.i32(0).u8(5).i32(-4).str("Color").i32(1).str("value__").u8(0).u8(8).i32(2).i32(0).u8(10).u8(0);
}

TEST(NrbfMemoryTest, HostileStreamsCostASmallMultipleOfTheirSize) {
    nrbf_test::SampleSchema s;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool accepted;
    };
    std::vector<Case> cases;
    cases.push_back({"empty strings", Stream([](Bytes& b, int32_t& id) { b.u8(6).i32(id++).u8(0); }), false});
    cases.push_back({"libraries", Stream([](Bytes& b, int32_t& id) { b.u8(12).i32(id++).u8(0); }), false});
    cases.push_back({"empty arrays", Stream([](Bytes& b, int32_t& id) { b.u8(16).i32(id++).i32(0); }), false});
    cases.push_back({"records", Stream([](Bytes& b, int32_t& id) {
                         if (id == 3) {
                             ItemClass(b);
                             id = 5;
                         }
                         b.u8(1).i32(id).i32(3).i32(id).u8(1).i32(-(id + 1)).i32(-4).i32(1).u8(10).u8(1);
                         id += 2;
                     }),
                     false});
    cases.push_back({"array of references", Stream([](Bytes& b, int32_t& id) {
                         if (id == 3) {
                             b.u8(16).i32(3).i32(static_cast<int32_t>(kStreamBytes / 5));
                             id = 4;
                         }
                         b.u8(9).i32(id++);
                     }),
                     false});
    {   // A sound stream of that size: one list of small records.
        NrbfGraph g;
        const uint32_t root = g.AddObject(s.schema, s.root);
        const uint32_t list = g.AddList(s.item);
        g.member(root, 1) = NrbfValue::ListRef(list);
        const uint32_t name = g.AddString("");
        for (int i = 0; i < 110000; ++i) {
            const uint32_t o = g.AddObject(s.schema, s.item);
            g.member(o, 1) = NrbfValue::Enum(i % 3);
            g.member(o, 2) = NrbfValue::StringRef(name);
            g.AddListItem(list, o);
        }
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(NrbfWriter(s.schema).Write(g, bytes).ok());
        ASSERT_LE(bytes.size(), kStreamBytes);
        cases.push_back({"a sound list", std::move(bytes), true});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NrbfReader reader(s.schema);
        NrbfGraph g;
        const size_t before = g_live;
        g_peak = g_live;
        const NrbfStatus st = reader.Read(c.bytes, g);
        const double ratio = static_cast<double>(g_peak - before) / static_cast<double>(c.bytes.size());
        std::printf("  %-20s %7zu bytes: peak %8zu bytes held while reading (%.2fx), %s\n", c.name, c.bytes.size(),
                    g_peak - before, ratio, st.ok() ? "accepted" : st.reason().c_str());
        EXPECT_EQ(st.ok(), c.accepted) << st.reason();
        EXPECT_LT(ratio, 10.0);
        // A reader that met a large stream does not keep that much storage for the rest of the run.
        EXPECT_LE(reader.scratchBytes(), 1u << 20);
    }
}

}  // namespace
