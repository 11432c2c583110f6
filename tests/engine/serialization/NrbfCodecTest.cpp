// The writer's exact layout and the reader's acceptance and refusals, on hand-made byte fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "tests/engine/serialization/NrbfTestSchema.h"

using namespace engine;
using nrbf_test::Bytes;
using nrbf_test::kLib;
using nrbf_test::kListName;

namespace {

// Root{money 7.5, items [Item{1, Color 2, "a", true}, Item{2, Color 0, the same "a", false}], count 3,
// flag true}, laid out record by record as the platform's formatter writes it.
struct Fixture {
    // One buffer per record or group of records, so a test can swap or damage a single part and
    // leave the others sound. Parts refer to each other by object id, not by position.
    Bytes header, library, root, list, array, item5, item6, end;

    Fixture() {
        // Header record: root object id 1, header id -1, format version 1.0. The id has to match
        // the Root record below.
        header.u8(0).i32(1).i32(-1).i32(1).i32(0);
        // Declares the library under id 2, which the class records and the array then quote.
        library.u8(12).i32(2).str(kLib);
        // A class record carries its own layout: object id 1, name, member count and member names,
        // followed by the types and then the values in the same order.
        root.u8(5).i32(1).str("Root").i32(4).str("money").str("items").str("count").str("flag");
        root.u8(0).u8(3).u8(0).u8(0);  // Primitive, SystemClass, Primitive, Primitive
        // Extra type information for the members: the list's class name, then 8 for Int32 and 1
        // for Boolean. Money's 11 for Single comes first.
        root.u8(11).str(kListName).u8(8).u8(1);
        root.i32(2);                                    // library id
        root.f32(7.5f).u8(9).i32(3).i32(3).u8(1);       // money, ref list 3, count, flag
        list.u8(4).i32(3).str(kListName).i32(3).str("_items").str("_size").str("_version");
        list.u8(4).u8(0).u8(0).str("Item[]").i32(2).u8(8).u8(8);
        list.u8(9).i32(4).i32(2).i32(2);                // _items -> 4, _size 2, _version 2
        // Object 4 is a one-dimensional array of length 4 with element class Item from library 2.
        // The length is the list's capacity, not its size.
        array.u8(7).i32(4).u8(0).i32(1).i32(4).u8(4).str("Item").i32(2);
        array.u8(9).i32(5).u8(9).i32(6).u8(13).u8(2);   // two refs, then 2 nulls
        item5.u8(5).i32(5).str("Item").i32(4).str("id").str("color").str("name").str("on");
        // Member types are primitive, class, string, primitive. Then come Int32, the enumeration's
        // name with its library, Boolean, and last the library of Item itself.
        item5.u8(0).u8(4).u8(1).u8(0).u8(8).str("Color").i32(2).u8(1).i32(2);
        item5.i32(1);
        // An enumeration value is stored as a small object with one Int32 field. It sits inline in
        // the member and has a negative id.
        item5.u8(5).i32(-7).str("Color").i32(1).str("value__").u8(0).u8(8).i32(2).i32(2);  // enum box
        item5.u8(6).i32(8).str("a");
        item5.u8(1);
        // Object 6 names object 5 as the source of its layout, so names and types are not repeated
        // and only the values follow.
        item6.u8(1).i32(6).i32(5);
        item6.i32(2);
        item6.u8(1).i32(-9).i32(-7).i32(0);             // second enum box reuses the first's layout
        item6.u8(9).i32(8);                              // the shared string
        item6.u8(0);
        end.u8(11);
    }
    // Stream order: the header has to come first and the end record last.
    std::vector<uint8_t> Join() const {
        Bytes all;
        all.add(header).add(library).add(root).add(list).add(array).add(item5).add(item6).add(end);
        return all.b;
    }
};

class NrbfCodecTest : public ::testing::Test {
protected:
    nrbf_test::SampleSchema s;

    // The graph the fixture holds.
    NrbfGraph Sample(int items = 2) {
        // The first object added acts as the root, and member() takes the position of the member
        // in the schema: money, items, count, flag.
        NrbfGraph g;
        uint32_t root = g.AddObject(s.schema, s.root);
        g.member(root, 0) = NrbfValue::Float(7.5f);
        uint32_t list = g.AddList(s.item);
        g.member(root, 1) = NrbfValue::ListRef(list);
        g.member(root, 2) = NrbfValue::Int(3);
        g.member(root, 3) = NrbfValue::Bool(true);
        // Added once and referenced by all items, which is what makes the writer emit one string
        // record and then references to it.
        uint32_t a = g.AddString("a");
        for (int i = 0; i < items; ++i) {
            uint32_t it = g.AddObject(s.schema, s.item);
            g.member(it, 0) = NrbfValue::Int(i + 1);
            // Only the first item gets Color 2 and a true flag; later ones get 0 and false,
            // matching the fixture when there are two.
            g.member(it, 1) = NrbfValue::Enum(i == 0 ? 2 : 0);
            g.member(it, 2) = NrbfValue::StringRef(a);
            g.member(it, 3) = NrbfValue::Bool(i == 0);
            g.AddListItem(list, it);
        }
        return g;
    }

    // Builds a new reader for each call, so no class layout kept from an earlier stream can affect
    // the result.
    NrbfStatus Read(const std::vector<uint8_t>& bytes, NrbfGraph& g) { return NrbfReader(s.schema).Read(bytes, g); }
    // Turns a read into text that can be compared: the refusal's reason, or a marker if the stream
    // was taken. It also checks that the graph is left empty, so calling it on a sound stream
    // fails the test.
    std::string Refusal(const std::vector<uint8_t>& bytes) {
        NrbfGraph g;
        NrbfStatus st = Read(bytes, g);
        EXPECT_EQ(g.objectCount(), 0u) << "a refused stream leaves no records";
        return st.ok() ? std::string("<accepted>") : st.reason();
    }
};

void ExpectSampleGraph(const nrbf_test::SampleSchema& s, const NrbfGraph& g) {
    // The root and two items; the list, the string and the enumeration boxes are not counted as
    // objects. ASSERT leaves this helper before the indexing below, but the calling test goes on.
    ASSERT_EQ(g.objectCount(), 3u);
    const uint32_t root = g.root();
    EXPECT_EQ(g.object(root).classIndex, s.root);
    EXPECT_EQ(g.member(root, 0).single, 7.5f);
    EXPECT_EQ(g.member(root, 2).int32, 3);
    EXPECT_TRUE(g.member(root, 3).boolean);
    ASSERT_EQ(g.member(root, 1).kind, NrbfValueKind::List);
    const auto& items = g.list(g.member(root, 1).index).items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(g.member(items[0], 0).int32, 1);
    EXPECT_EQ(g.member(items[0], 1).kind, NrbfValueKind::Enum);
    EXPECT_EQ(g.member(items[0], 1).int32, 2);
    EXPECT_EQ(g.string(g.member(items[0], 2).index), "a");
    EXPECT_TRUE(g.member(items[0], 3).boolean);
    EXPECT_EQ(g.member(items[1], 0).int32, 2);
    EXPECT_EQ(g.member(items[1], 1).int32, 0);
    // One string object, shared.
    EXPECT_EQ(g.member(items[1], 2).index, g.member(items[0], 2).index);
    EXPECT_FALSE(g.member(items[1], 3).boolean);
}

TEST_F(NrbfCodecTest, WriterProducesTheFormattersLayoutByteForByte) {
    std::vector<uint8_t> out;
    ASSERT_TRUE(NrbfWriter(s.schema).Write(Sample(), out).ok());
    // Compares the whole stream, so any change in record order, ids or null runs shows up here.
    EXPECT_EQ(out, Fixture().Join());
}

TEST_F(NrbfCodecTest, ReaderDecodesTheHandMadeFixture) {
    NrbfGraph g;
    NrbfStatus st = Read(Fixture().Join(), g);
    ASSERT_TRUE(st.ok()) << st.reason();
    ExpectSampleGraph(s, g);
}

TEST_F(NrbfCodecTest, NullListAndNullStringAndEmptyListRoundTrip) {
    NrbfWriter writer(s.schema);
    NrbfReader reader(s.schema);
    std::vector<uint8_t> bytes;
    NrbfGraph back;

    NrbfGraph nullList;
    // Nothing is set on the root, and a member that was never set is written as its empty form:
    // the list comes back null.
    nullList.AddObject(s.schema, s.root);
    ASSERT_TRUE(writer.Write(nullList, bytes).ok());
    ASSERT_TRUE(reader.Read(bytes, back).ok());
    EXPECT_TRUE(back.member(back.root(), 1).isNull());

    NrbfGraph empty;
    uint32_t r = empty.AddObject(s.schema, s.root);
    empty.member(r, 1) = NrbfValue::ListRef(empty.AddList(s.item));
    ASSERT_TRUE(writer.Write(empty, bytes).ok());
    // An empty list has a length-0 array and no null run.
    Bytes emptyArray;
    // The array is the last record before the end marker, so its bytes and the closing 11 can be
    // compared with the tail of the stream.
    emptyArray.u8(7).i32(4).u8(0).i32(1).i32(0).u8(4).str("Item").i32(2).u8(11);
    // Guards the step back from bytes.end() on the next line, which would leave the buffer if the
    // output were shorter.
    ASSERT_GE(bytes.size(), emptyArray.b.size());
    EXPECT_TRUE(std::equal(emptyArray.b.begin(), emptyArray.b.end(), bytes.end() - static_cast<long>(emptyArray.b.size())));
    ASSERT_TRUE(reader.Read(bytes, back).ok());
    ASSERT_EQ(back.member(back.root(), 1).kind, NrbfValueKind::List);
    EXPECT_TRUE(back.list(back.member(back.root(), 1).index).items.empty());

    NrbfGraph nullName = Sample(1);
    // A null string and a null list are kept apart from empty ones: this one must come back as
    // null.
    nullName.member(nullName.list(0).items[0], 2) = NrbfValue::Null();
    ASSERT_TRUE(writer.Write(nullName, bytes).ok());
    ASSERT_TRUE(reader.Read(bytes, back).ok());
    EXPECT_TRUE(back.member(back.list(0).items[0], 2).isNull());
}

TEST_F(NrbfCodecTest, ArrayCapacityDoublesFromFourAndTheTailIsANullRun) {
    // tail holds the bytes expected for the unused slots. A single null is the byte 10, a run of
    // up to 255 is 13 and a byte, and a longer run is 14 and a little-endian Int32. Size 513 gives
    // capacity 1024 and 511 nulls, hence FF 01 00 00.
    struct Case { int size; int32_t capacity; std::vector<uint8_t> tail; };
    const Case cases[] = {
        {1, 4, {13, 3}},
        {3, 4, {10}},
        {4, 4, {}},
        {5, 8, {13, 3}},
        {257, 512, {13, 255}},
        {513, 1024, {14, 0xFF, 0x01, 0, 0}},
    };
    NrbfWriter writer(s.schema);
    NrbfReader reader(s.schema);
    for (const Case& c : cases) {
        EXPECT_EQ(NrbfWriter::ListCapacity(static_cast<size_t>(c.size)), c.capacity);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(writer.Write(Sample(c.size), bytes).ok());
        // The last element reference (id 4 + size) is followed by the null run, then the first item.
        Bytes expect;
        // Items take ids from 5 upwards, so the last of them has id 4 + size: for five items that
        // is 9.
        expect.u8(9).i32(4 + c.size);
        expect.b.insert(expect.b.end(), c.tail.begin(), c.tail.end());
        // Including the start of the first item pins the run from both sides; a missing or an
        // extra null would break the match.
        expect.u8(5).i32(5);
        EXPECT_NE(std::search(bytes.begin(), bytes.end(), expect.b.begin(), expect.b.end()), bytes.end())
            << "size " << c.size;
        NrbfGraph back;
        ASSERT_TRUE(reader.Read(bytes, back).ok()) << "size " << c.size;
        EXPECT_EQ(back.list(0).items.size(), static_cast<size_t>(c.size));
    }
    // An empty list gets no slots at all; the minimum of four starts with the first element.
    EXPECT_EQ(NrbfWriter::ListCapacity(0), 0);
}

TEST_F(NrbfCodecTest, ReaderAcceptsTheOtherFormsADotNetWriterMayUse) {
    struct Variant { const char* name; Fixture f; };
    std::vector<Variant> variants;

    {   // Another library name and id: class names decide.
        Fixture f;
        // The id stays 2, so the class records still find their library; the text of the name is
        // what differs.
        f.library = Bytes().u8(12).i32(2).str("Renamed, Version=9.9.9.9, Culture=neutral, PublicKeyToken=null");
        variants.push_back({"renamed library", f});
    }
    {   // ArraySingleObject instead of BinaryArray.
        Fixture f;
        // This record has just an id and a length, with no element class, so what the array holds
        // shows only from the objects it refers to.
        f.array = Bytes().u8(16).i32(4).i32(4).u8(9).i32(5).u8(9).i32(6).u8(13).u8(2);
        variants.push_back({"ArraySingleObject", f});
    }
    {   // Nulls as ObjectNull records and as ObjectNullMultiple, and a capacity far above the size.
        Fixture f;
        // Two single nulls fill the same two slots as the fixture's run of 2.
        f.array = Bytes().u8(7).i32(4).u8(0).i32(1).i32(4).u8(4).str("Item").i32(2).u8(9).i32(5).u8(9).i32(6).u8(10).u8(10);
        variants.push_back({"ObjectNull pair", f});
        Fixture g;
        // Length 1048576 with two references leaves a run of 1048574 nulls. The list must still
        // come out with the two items that _size states.
        g.array = Bytes().u8(7).i32(4).u8(0).i32(1).i32(1 << 20).u8(4).str("Item").i32(2).u8(9).i32(5).u8(9).i32(6)
                      .u8(14).i32((1 << 20) - 2);
        variants.push_back({"large capacity", g});
    }
    {   // The shared string written at top level after its uses (references point forward).
        Fixture f;
        f.item5 = Bytes();
        f.item5.u8(5).i32(5).str("Item").i32(4).str("id").str("color").str("name").str("on");
        f.item5.u8(0).u8(4).u8(1).u8(0).u8(8).str("Color").i32(2).u8(1).i32(2).i32(1);
        f.item5.u8(5).i32(-7).str("Color").i32(1).str("value__").u8(0).u8(8).i32(2).i32(2);
        // Refers to string 8 before any record has defined it, so the reader has to resolve the
        // reference after the string has arrived.
        f.item5.u8(9).i32(8).u8(1);
        f.end = Bytes().u8(6).i32(8).str("a").u8(11);
        variants.push_back({"forward string", f});
    }
    {   // The library before... the root placed after the records it refers to.
        Fixture f;
        Bytes moved = f.root;
        f.root = Bytes();
        // The header still names object 1 as root, so the reader must not expect it to be the
        // first object in the stream.
        f.end = Bytes().add(moved).u8(11);
        variants.push_back({"root last", f});
    }
    for (const Variant& v : variants) {
        NrbfGraph g;
        NrbfStatus st = Read(v.f.Join(), g);
        // ASSERT, since a refused stream leaves an empty graph and comparing it would only bury
        // the reason.
        ASSERT_TRUE(st.ok()) << v.name << ": " << st.reason();
        ExpectSampleGraph(s, g);
    }
}

TEST_F(NrbfCodecTest, DamagedStreamsAreRefusedWithAReason) {
    // reason is a part of the message, not the whole text; it is searched for in what the reader
    // reports.
    struct Case { const char* name; std::vector<uint8_t> bytes; const char* reason; };
    std::vector<Case> cases;
    // Joins the fixture on the spot, so the caller can go on changing or drop its copy.
    auto add = [&](const char* name, const Fixture& f, const char* reason) { cases.push_back({name, f.Join(), reason}); };

    { Fixture f; f.end.u8(0); add("trailing byte", f, "follow the MessageEnd"); }
    { Fixture f; f.end = Bytes(); add("no MessageEnd", f, "without a MessageEnd"); }
    { Fixture f; f.end = Bytes().u8(21).u8(11); add("MethodCall", f, "MethodCall (21) is not allowed"); }
    { Fixture f; f.end = Bytes().u8(2).u8(11); add("untyped class record", f, "SystemClassWithMembers (2)"); }
    { Fixture f; f.header = Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0); add("version 2.0", f, "unsupported format version"); }
    { Fixture f; f.header = Bytes().u8(0).i32(5).i32(-1).i32(1).i32(0); add("root is an Item", f, "root is not a Root"); }
    { Fixture f; f.header = Bytes().u8(0).i32(42).i32(-1).i32(1).i32(0); add("root missing", f, "root object 42 is missing"); }
    {   // A class the schema does not know: the reader never builds arbitrary types.
        Fixture f;
        // The record is well formed and has no members, so the name is the sole ground for
        // refusing it.
        f.end = Bytes().u8(5).i32(50).str("System.Diagnostics.Process").i32(0).i32(2).u8(11);
        add("foreign class", f, "unknown class 'System.Diagnostics.Process'");
    }
    {   // Wrong member count.
        Fixture f;
        // One type byte, four id bytes and five for the prefixed name make 10, the low byte of the
        // member count. It turns 4 into 5.
        f.root.b[1 + 4 + 5] = 5;  // after type, id, "Root" (1 + 4 bytes)
        add("member count", f, "has 5 members, expected 4");
    }
    {   // count declared as Single.
        Fixture f;
        Bytes r;
        r.u8(5).i32(1).str("Root").i32(4).str("money").str("items").str("count").str("flag");
        // The type of count is 11 (Single) where the fixture has 8 (Int32). Both take four bytes,
        // so the values after it still line up.
        r.u8(0).u8(3).u8(0).u8(0).u8(11).str(kListName).u8(11).u8(1).i32(2);
        r.f32(7.5f).u8(9).i32(3).i32(3).u8(1);
        f.root = r;
        add("wrong member type", f, "member Root.count is declared as Single, expected Int32");
    }
    {   // A string member holding a reference to the list.
        Fixture f;
        // The last reference is to 3, the list, in the place where the item's name belongs.
        f.item6 = Bytes().u8(1).i32(6).i32(5).i32(2).u8(1).i32(-9).i32(-7).i32(0).u8(9).i32(3).u8(0);
        add("string refers to list", f, "which is not a string");
    }
    { Fixture f; f.root.b[f.root.b.size() - 9] = 99; add("unknown id", f, "reference to unknown object 99"); }
    { Fixture f; f.item6.b[1] = 5; add("duplicate id", f, "duplicate object id 5"); }
    {   // Enumeration boxes are never referenced.
        Fixture f;
        // The box with id -7 does exist in the stream, but it is not entered among the objects
        // that can be referenced.
        f.item6 = Bytes().u8(1).i32(6).i32(5).i32(2).u8(1).i32(-9).i32(-7).i32(0).u8(9).i32(-7).u8(0);
        add("reference to enum box", f, "reference to unknown object -7");
    }
    { Fixture f; f.item6.b[f.item6.b.size() - 1] = 2; add("bad boolean", f, "Boolean value 2"); }
    {   // The item referenced from the array twice.
        Fixture f;
        // Both slots refer to item 5. A string may be shared, an item may not.
        f.array = Bytes().u8(7).i32(4).u8(0).i32(1).i32(4).u8(4).str("Item").i32(2).u8(9).i32(5).u8(9).i32(5).u8(13).u8(2);
        // The list record ends with _size and _version, four bytes each, so the byte eight from
        // the end is the low byte of _size. The value 2 agrees with the two references.
        f.list.b[f.list.b.size() - 8] = 2;
        add("shared item", f, "object 5 is referenced more than once");
    }
    {   // An extra record nobody refers to.
        Fixture f;
        // Item 20 is complete and valid, with its own enumeration box and a null name; the one
        // thing wrong with it is that no list holds it.
        f.end = Bytes().u8(1).i32(20).i32(5).i32(3).u8(1).i32(-21).i32(-7).i32(1).u8(10).u8(0).u8(11);
        add("unreachable", f, "object 20 (byte");
    }
    { Fixture f; f.list.b[f.list.b.size() - 8] = 5; add("_size over length", f, "has _size 5 but its array holds 4"); }
    { Fixture f; f.list.b[f.list.b.size() - 8] = 1; add("element past _size", f, "element past its _size"); }
    { Fixture f; f.list.b[f.list.b.size() - 8] = 3; add("null element", f, "null element at 2"); }
    {   // Negative, overflowing and zero null runs.
        Fixture f;
        // Two references and a run of 3 need five slots, but the array has four.
        f.array = Bytes().u8(7).i32(4).u8(0).i32(1).i32(4).u8(4).str("Item").i32(2).u8(9).i32(5).u8(9).i32(6).u8(13).u8(3);
        add("null run overflow", f, "null run overflows");
        Fixture g;
        g.array = Bytes().u8(7).i32(4).u8(0).i32(1).i32(4).u8(4).str("Item").i32(2).u8(9).i32(5).u8(9).i32(6).u8(14).i32(-2);
        add("negative null run", g, "null run of -2");
        Fixture h;
        h.array = Bytes().u8(7).i32(4).u8(0).i32(1).i32(-1).u8(4).str("Item").i32(2).u8(11);
        add("negative length", h, "array length -1");
    }
    {   // Arrays that are not a list's array.
        Fixture f;
        // Kind 2 with rank 2 and lengths 2 by 2. The total of four elements would fit, but a
        // list's array has one dimension.
        f.array = Bytes().u8(7).i32(4).u8(2).i32(2).i32(2).i32(2).u8(4).str("Item").i32(2);
        add("rectangular", f, "array kind 2");
        Fixture g;
        g.array = Bytes().u8(15).i32(4).i32(4).u8(8).i32(0).i32(0).i32(0).i32(0);
        add("primitive array", g, "ArraySinglePrimitive (15) is not allowed");
    }
    {   // Enumeration record at top level.
        Fixture f;
        // A positive id and a place of its own in the stream, whereas an enumeration value is
        // accepted only inside a member.
        f.end = Bytes().u8(5).i32(30).str("Color").i32(1).str("value__").u8(0).u8(8).i32(2).i32(1).u8(11);
        add("enum at top level", f, "enumeration 'Color' outside a member");
    }
    {   // An Item where the enum member should be: wrong class in the box.
        Fixture f;
        // Box -9 takes its layout from object 5, an Item, where the fixture uses the Color box -7.
        f.item6 = Bytes().u8(1).i32(6).i32(5).i32(2).u8(1).i32(-9).i32(5).i32(0).u8(9).i32(8).u8(0);
        add("box of the wrong class", f, "expected a Color value");
    }
    {   // A string whose length runs past the end, and a length prefix with a bad fifth byte.
        Fixture f;
        // The prefix holds seven bits per byte, low bits first: FF 01 gives 127 + 128 = 255
        // characters, while a single byte is left in the stream.
        f.end = Bytes().u8(6).i32(40).u8(0xFF).u8(0x01).u8(11);
        add("long string", f, "truncated");
        Fixture g;
        // After four bytes 28 bits are used up, so a fifth byte of 7F would push the length beyond
        // 32 bits.
        g.end = Bytes().u8(6).i32(40).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x7F).u8(11);
        add("bad length prefix", g, "bad string length");
    }
    {   // Invalid UTF-8 in a value.
        Fixture f;
        // The item ends with the letter and the boolean, so the letter is the second byte from the
        // end. 0xC0 never occurs in valid UTF-8.
        f.item5.b[f.item5.b.size() - 2] = 0xC0;  // the "a" of "u8(6).i32(8).str("a")"
        add("bad utf-8", f, "not valid UTF-8");
    }
    {   // A library id that was never declared.
        Fixture f;
        Bytes r;
        r.u8(5).i32(1).str("Root").i32(4).str("money").str("items").str("count").str("flag");
        // Ends with library id 7, while the stream declares only id 2.
        r.u8(0).u8(3).u8(0).u8(0).u8(11).str(kListName).u8(8).u8(1).i32(7);
        r.f32(7.5f).u8(9).i32(3).i32(3).u8(1);
        f.root = r;
        add("unknown library", f, "unknown library 7");
    }
    cases.push_back({"empty", {}, "empty"});

    // A reader that has read sound streams (and keeps their checked class layouts) refuses each
    // one for the same reason as a new reader, and reads the sound stream again after it.
    NrbfReader warm(s.schema);
    NrbfGraph g;
    const std::vector<uint8_t> good = Fixture().Join();
    ASSERT_TRUE(warm.Read(good, g).ok());
    for (const Case& c : cases) {
        const std::string reason = Refusal(c.bytes);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": got \"" << reason << "\"";
        const NrbfStatus again = warm.Read(c.bytes, g);
        // Compares the full text, not just the searched part, so state kept from earlier reads
        // cannot alter the verdict or its wording.
        EXPECT_EQ(again.ok() ? std::string("<accepted>") : again.reason(), reason) << c.name;
        // Reading the sound stream after each refusal shows that the failed read left nothing
        // behind in the reader or in g.
        EXPECT_TRUE(warm.Read(good, g).ok()) << c.name;
        ExpectSampleGraph(s, g);
    }
}

TEST_F(NrbfCodecTest, EveryTruncationIsRefused) {
    const std::vector<uint8_t> full = Fixture().Join();
    // Stops one short of the full length. The last cut lacks just the end record, so even a stream
    // with all its objects is refused.
    for (size_t n = 0; n < full.size(); ++n) {
        std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<long>(n));
        EXPECT_NE(Refusal(cut), "<accepted>") << "cut at " << n;
    }
}

TEST_F(NrbfCodecTest, RandomByteDamageNeverCrashesAndNeverYieldsAnInconsistentGraph) {
    const std::vector<uint8_t> full = Fixture().Join();
    // A fixed seed repeats the same edits on each run, so the edit number in a failure message is
    // enough to reproduce it.
    std::mt19937 rng(1234);
    NrbfReader reader(s.schema);
    NrbfWriter writer(s.schema);
    NrbfGraph g;
    std::vector<uint8_t> again;
    for (int i = 0; i < 20000; ++i) {
        std::vector<uint8_t> bytes = full;
        const int edits = 1 + static_cast<int>(rng() % 3);
        // Two edits may hit the same byte, and a new byte may equal the old one, so some of these
        // streams remain sound and are accepted.
        for (int e = 0; e < edits; ++e) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        const NrbfStatus st = reader.Read(bytes, g);
        if (st.ok()) {
            // Whatever was accepted is a valid graph: it writes again.
            EXPECT_TRUE(writer.Write(g, again).ok());
        }
        // The reader keeps checked class layouts between reads; a new one comes to the same verdict.
        NrbfGraph fresh;
        const NrbfStatus first = NrbfReader(s.schema).Read(bytes, fresh);
        ASSERT_EQ(first.ok(), st.ok()) << "edit " << i;
        // Accepted streams have no reason to compare.
        if (!st.ok()) {
            ASSERT_EQ(first.reason(), st.reason()) << "edit " << i;
        }
    }
}

TEST(NrbfTreeTest, CyclesAndSharedListsAreRefused) {
    // Node { kids: List<Node> } lets a stream try to loop back to the root.
    NrbfSchema schema("T, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    // The list's element class is the class itself, which is what makes a cycle possible at all;
    // in the sample schema an item cannot hold a list.
    const int node = schema.AddClass("Node");
    schema.AddMember(node, "kids", NrbfMemberKind::List, node);
    schema.SetRootClass(node);
    const std::string listName = schema.ListTypeName(node);
    // Builds a root whose list has one element, the object with the given id: 5 is a separate
    // child node, 1 is the root itself.
    auto stream = [&](int32_t item) {
        Bytes b;
        b.u8(0).i32(1).i32(-1).i32(1).i32(0).u8(12).i32(2).str(schema.libraryName());
        b.u8(5).i32(1).str("Node").i32(1).str("kids").u8(3).str(listName).i32(2).u8(9).i32(3);
        b.u8(4).i32(3).str(listName).i32(3).str("_items").str("_size").str("_version");
        b.u8(4).u8(0).u8(0).str("Node[]").i32(2).u8(8).u8(8).u8(9).i32(4).i32(1).i32(1);
        b.u8(7).i32(4).u8(0).i32(1).i32(1).u8(4).str("Node").i32(2).u8(9).i32(item);
        // Present for either argument. With stream(1) nothing refers to it, yet the cycle is the
        // reason the test expects.
        b.u8(1).i32(5).i32(1).u8(10);  // node 5, no kids
        b.u8(11);
        return b.b;
    };
    NrbfReader reader(schema);
    NrbfGraph g;
    ASSERT_TRUE(reader.Read(stream(5), g).ok());
    EXPECT_EQ(g.objectCount(), 2u);
    NrbfStatus st = reader.Read(stream(1), g);
    EXPECT_NE(st.reason().find("object 1 is part of a reference cycle"), std::string::npos) << st.reason();

    // The writer refuses the same shapes instead of writing them.
    NrbfGraph bad;
    uint32_t root = bad.AddObject(schema, node);
    uint32_t list = bad.AddList(node);
    bad.member(root, 0) = NrbfValue::ListRef(list);
    // Puts the root into its own list, the same loop that stream(1) describes.
    bad.AddListItem(list, root);
    std::vector<uint8_t> out;
    EXPECT_FALSE(NrbfWriter(schema).Write(bad, out).ok());
    // A refused write must not leave a partial stream in the buffer.
    EXPECT_TRUE(out.empty());
    NrbfGraph twice;
    root = twice.AddObject(schema, node);
    uint32_t child = twice.AddObject(schema, node);
    list = twice.AddList(node);
    twice.member(root, 0) = NrbfValue::ListRef(list);
    // The child gets the list it is itself an element of, so the list has two owners: the root and
    // the child.
    twice.member(child, 0) = NrbfValue::ListRef(list);
    twice.AddListItem(list, child);
    EXPECT_NE(NrbfWriter(schema).Write(twice, out).reason().find("list is referenced more than once"), std::string::npos);
}

TEST_F(NrbfCodecTest, WriterRefusesGraphsThatDoNotMatchTheSchema) {
    NrbfWriter writer(s.schema);
    std::vector<uint8_t> out;
    NrbfGraph wrongKind = Sample();
    // The member is declared as Int32 and now holds a Float. The message has to name the class and
    // the member.
    wrongKind.member(wrongKind.root(), 2) = NrbfValue::Float(1.0f);
    EXPECT_NE(writer.Write(wrongKind, out).reason().find("Root.count"), std::string::npos);
    NrbfGraph wrongRoot;
    // The object is valid by itself, but as the first one added it becomes the root, and the
    // schema wants a Root there.
    wrongRoot.AddObject(s.schema, s.item);
    EXPECT_NE(writer.Write(wrongRoot, out).reason().find("expected Root"), std::string::npos);
    NrbfGraph none;
    EXPECT_FALSE(writer.Write(none, out).ok());
}

TEST_F(NrbfCodecTest, FloatBitsSurviveExactly) {
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), -0.0f, 1e-45f, 3.4028235e38f};
    NrbfWriter writer(s.schema);
    NrbfReader reader(s.schema);
    for (float v : values) {
        // No items are needed, since the value travels in the root's money member.
        NrbfGraph g = Sample(0);
        g.member(g.root(), 0) = NrbfValue::Float(v);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(writer.Write(g, bytes).ok());
        NrbfGraph back;
        ASSERT_TRUE(reader.Read(bytes, back).ok());
        const float r = back.member(back.root(), 0).single;
        // Compares the bits because == would not do: NaN is unequal to itself, and -0.0 equals 0.0
        // although the sign bit differs.
        EXPECT_EQ(std::memcmp(&r, &v, 4), 0);
    }
}

}  // namespace
