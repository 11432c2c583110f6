/*
 * Decodes an MS-NRBF byte stream into an NrbfGraph in two stages. The Parser makes one forward
 * pass, checks class declarations against the schema and stores records whose references are still
 * stream ids. Resolve then walks from the root, turns those ids into graph indices and demands
 * that the records form a tree with nothing left over. Both stages share the reader's scratch
 * vectors and id tables, so Read empties them first and runs Resolve only after a complete parse.
 * Checked declarations are remembered between reads, which lets a repeated one be matched by its
 * bytes.
 */
#include "engine/serialization/NrbfReader.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/serialization/detail/NrbfFormat.h"

namespace engine {

using namespace nrbf_detail;

// Parsing stops at the first problem: each step returns false after setting the reason.
#define NRBF_TRY(expr) \
    do {               \
        if (!(expr)) return false; \
    } while (0)

namespace {

const char* RecordTypeName(uint8_t t) {
    switch (t) {
        case kSerializedStreamHeader: return "SerializedStreamHeader";
        case kClassWithId: return "ClassWithId";
        case kSystemClassWithMembers: return "SystemClassWithMembers";
        case kClassWithMembers: return "ClassWithMembers";
        case kSystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
        case kClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
        case kBinaryObjectString: return "BinaryObjectString";
        case kBinaryArray: return "BinaryArray";
        case kMemberPrimitiveTyped: return "MemberPrimitiveTyped";
        case kMemberReference: return "MemberReference";
        case kObjectNull: return "ObjectNull";
        case kMessageEnd: return "MessageEnd";
        case kBinaryLibrary: return "BinaryLibrary";
        case kObjectNullMultiple256: return "ObjectNullMultiple256";
        case kObjectNullMultiple: return "ObjectNullMultiple";
        case kArraySinglePrimitive: return "ArraySinglePrimitive";
        case kArraySingleObject: return "ArraySingleObject";
        case kArraySingleString: return "ArraySingleString";
        case kMethodCall: return "MethodCall";
        case kMethodReturn: return "MethodReturn";
        default: return nullptr;
    }
}

std::string RecordTypeText(uint8_t t) {
    const char* n = RecordTypeName(t);
    return n ? std::string(n) + " (" + std::to_string(t) + ")" : "unknown record type " + std::to_string(t);
}

const char* PrimitiveName(uint8_t p) {
    switch (p) {
        case kPtBoolean: return "Boolean";
        case kPtInt32: return "Int32";
        case kPtSingle: return "Single";
        default: return "another primitive";
    }
}

// A name from the stream as it appears in a reason: cut, so a hostile name cannot make it huge.
std::string Shown(std::string_view name) {
    constexpr size_t kMax = 64;
    if (name.size() <= kMax) return std::string(name);
    return std::string(name.substr(0, kMax)) + "...";
}

// Id table entries: what claimed the id in the top bits, an index below.
enum Tag : uint32_t { kTagRec = 1, kTagString = 2, kTagLibrary = 3, kTagEnumBox = 4 };
// The tag takes the top 3 bits and the index the lower 29, so Entry(kTagString, 5) is 0x40000005.
// Tags start at 1, which leaves the value 0 free to mean an unclaimed id, even for an entry whose
// index is 0.
constexpr uint32_t kTagShift = 29;
constexpr uint32_t kIndexMask = (1u << kTagShift) - 1;
constexpr uint32_t Entry(Tag tag, uint32_t index) { return (static_cast<uint32_t>(tag) << kTagShift) | index; }
constexpr uint32_t TagOf(uint32_t entry) { return entry >> kTagShift; }
constexpr uint32_t IndexOf(uint32_t entry) { return entry & kIndexMask; }

// The smallest record that claims an id is 6 bytes (a BinaryLibrary or BinaryObjectString with an
// empty text), and writers number records from 1, so ids past this cannot be in a sound stream.
uint32_t IdLimit(size_t bytes) { return static_cast<uint32_t>(bytes / 4 + 64); }

}  // namespace

// The reserves match the limits RememberLayout enforces, so the kept layouts do not reallocate
// while a stream is parsed. The per-class tables built below are indexed by class index and spare
// the hot paths a schema lookup.
NrbfReader::NrbfReader(const NrbfSchema& schema) : schema_(schema) {
    knownLayouts_.reserve(kMaxKnownLayouts);
    knownBytes_.reserve(kMaxKnownBytes);
    knownSlots_.reserve(kMaxKnownSlots);
    for (int c = 0; c < schema.classCount(); ++c) {
        memberCounts_.push_back(static_cast<uint32_t>(schema.classDef(c).members.size()));
        arrayTypeNames_.push_back(schema.ArrayTypeName(c));
        std::vector<uint16_t>& refs = referenceMembers_.emplace_back();
        const auto& members = schema.classDef(c).members;
        // Only strings and lists hold stream ids after parsing, so these are the members Resolve
        // has to visit; a class with neither gets an empty list.
        for (size_t m = 0; m < members.size(); ++m)
            if (members[m].kind == NrbfMemberKind::String || members[m].kind == NrbfMemberKind::List)
                refs.push_back(static_cast<uint16_t>(m));
    }
}

// Returns 0 for an unclaimed id. Negative ids have their own table, indexed by magnitude: -5 reads
// negativeIds_[5]. The negation is done in 64 bits because the smallest int32 has no positive
// counterpart. Id 0 reads place 0 of the negative table, which stays empty because Claim refuses
// that id.
uint32_t NrbfReader::Lookup(int32_t id) const {
    if (id > 0) return static_cast<uint32_t>(id) < positiveIds_.size() ? positiveIds_[static_cast<uint32_t>(id)] : 0;
    const int64_t n = -static_cast<int64_t>(id);
    return n < static_cast<int64_t>(negativeIds_.size()) ? negativeIds_[static_cast<size_t>(n)] : 0;
}

// Counts capacity rather than size, since that is what the vectors go on holding after clear().
// The remembered layouts are left out: they are bounded by their own limits and outlive a read.
size_t NrbfReader::scratchBytes() const {
    return metas_.capacity() * sizeof(Meta) + slots_.capacity() * sizeof(Slot) + recs_.capacity() * sizeof(Rec) +
           strs_.capacity() * sizeof(Str) + values_.capacity() * sizeof(NrbfValue) +
           itemRefs_.capacity() * sizeof(ItemRef) + infos_.capacity() * sizeof(MemberInfo) +
           queue_.capacity() * sizeof(uint32_t) +
           (positiveIds_.capacity() + negativeIds_.capacity()) * sizeof(uint32_t);
}

// One pass over the bytes, building records with unresolved references.
class NrbfReader::Parser {
public:
    Parser(NrbfReader& reader, std::span<const uint8_t> bytes) : r_(reader), s_(reader.schema_), in_(bytes) {}

    const std::string& error() const { return error_; }

    // Reads the header and then top-level records until MessageEnd. Inline strings and enumeration
    // boxes are consumed by the member that holds them, so they do not come through this loop.
    // `rootId` is only a number here; whether such a record exists is settled in Resolve, because
    // the root may come anywhere in the stream.
    bool Run(int32_t& rootId) {
        uint8_t rt = 0;
        if (!in_.U8(rt)) return Error("the stream is empty");
        if (rt != kSerializedStreamHeader) return Fail(0, "the stream does not start with a serialization header");
        int32_t headerId = 0, major = 0, minor = 0;
        if (!in_.I32(rootId) || !in_.I32(headerId) || !in_.I32(major) || !in_.I32(minor))
            return Truncated("the serialization header");
        if (major != 1 || minor != 0)
            return Fail(0, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        if (rootId <= 0) return Fail(0, "the header names root id " + std::to_string(rootId));

        for (;;) {
            // Taken before the type byte is read, so that reasons give the byte where the record
            // starts and not where its body does.
            const size_t at = in_.pos();
            if (!in_.U8(rt))
                return Error("the stream ends at byte " + std::to_string(at) + " without a MessageEnd record");
            switch (rt) {
                case kBinaryLibrary: NRBF_TRY(ParseLibrary(at)); break;
                case kClassWithMembersAndTypes: NRBF_TRY(ParseClassRecord(at, false, -1, nullptr)); break;
                case kSystemClassWithMembersAndTypes: NRBF_TRY(ParseClassRecord(at, true, -1, nullptr)); break;
                case kClassWithId: NRBF_TRY(ParseClassWithId(at, -1, nullptr)); break;
                case kBinaryArray: NRBF_TRY(ParseBinaryArray(at)); break;
                case kArraySingleObject: NRBF_TRY(ParseArraySingleObject(at)); break;
                case kBinaryObjectString: {
                    int32_t id = 0;
                    NRBF_TRY(ParseString(at, id));
                    break;
                }
                case kMessageEnd:
                    // MessageEnd must be the last byte; anything after it makes the whole read
                    // fail instead of being ignored.
                    if (!in_.AtEnd())
                        return Fail(at, std::to_string(in_.remaining()) + " bytes follow the MessageEnd record");
                    return true;
                default: return Fail(at, RecordTypeText(rt) + " is not allowed here");
            }
        }
    }

private:
    // The error paths are out of line and marked cold, so the reading steps around them inline.
    [[gnu::cold, gnu::noinline]] bool Error(std::string what) {
        // Returns false so that a failing step can set the reason and leave in one statement,
        // which NRBF_TRY then passes up through the callers.
        error_ = std::move(what);
        return false;
    }
    [[gnu::cold, gnu::noinline]] bool Fail(size_t at, const std::string& what) { return Error("byte " + std::to_string(at) + ": " + what); }
    [[gnu::cold, gnu::noinline]] bool Truncated(const char* what) {
        return Error("the stream is truncated inside " + std::string(what) + " (" + std::to_string(in_.pos()) + " bytes)");
    }

    [[gnu::always_inline]] bool ReadI32(int32_t& v, const char* what) { return in_.I32(v) || Truncated(what); }
    [[gnu::always_inline]] bool ReadU8(uint8_t& v, const char* what) { return in_.U8(v) || Truncated(what); }
    bool ReadName(std::string_view& v, const char* what) {
        // Kept for the bad-length reason, which should point at the length itself; the reader may
        // have moved on by the time the result is known.
        const size_t at = in_.pos();
        switch (in_.String(v)) {
            case ByteReader::StringResult::Ok: return true;
            case ByteReader::StringResult::Truncated: return Truncated(what);
            case ByteReader::StringResult::BadLength: break;
        }
        return Fail(at, std::string("bad string length in ") + what);
    }

    // Claims an id for `entry`; ids are unique across every record kind. The usual id (inside the
    // table of its sign, unclaimed; value boxes take negative ids) is stored at once; the rest is
    // checked below.
    [[gnu::always_inline]] bool Claim(size_t at, int32_t id, uint32_t entry) {
        // The magnitude is formed with unsigned arithmetic, so -5 becomes 5 and the smallest int32
        // becomes 2147483648 without overflow. That value lies beyond the table, so it falls
        // through to ClaimChecked, where the id bound refuses it.
        std::vector<uint32_t>& ids = id > 0 ? r_.positiveIds_ : r_.negativeIds_;
        const uint32_t n = id > 0 ? static_cast<uint32_t>(id) : 0u - static_cast<uint32_t>(id);
        if (id != 0 && n < ids.size() && ids[n] == 0) {
            ids[n] = entry;
            return true;
        }
        return ClaimChecked(at, id, entry);
    }
    __attribute__((noinline)) bool ClaimChecked(size_t at, int32_t id, uint32_t entry) {
        if (id == 0) return Fail(at, "object id 0");
        const int64_t magnitude = id > 0 ? id : -static_cast<int64_t>(id);
        // Checked before the table grows, so one record with a huge id cannot demand a huge table.
        if (magnitude > static_cast<int64_t>(r_.idLimit_))
            return Fail(at, "object id " + std::to_string(id) + " is out of range for a stream of " +
                                std::to_string(in_.size()) + " bytes");
        std::vector<uint32_t>& table = id > 0 ? r_.positiveIds_ : r_.negativeIds_;
        // A table of 100 entries that meets id 100 grows to max(101, 232) = 232 entries, or to the
        // id bound plus one if that is less. The magnitude has already passed the bound, so place
        // n exists after the resize in either case.
        const auto n = static_cast<size_t>(magnitude);
        // Grown in steps, not id by id (ids of a stream mostly count up one at a time); never past
        // the id bound, so a table stays a small multiple of the stream.
        if (n >= table.size()) table.resize(std::min<size_t>(std::max(n + 1, table.size() * 2 + 32), r_.idLimit_ + 1u), 0);
        // The fast path also lands here when the place is taken, so this is where a duplicate of
        // any kind is reported, such as a string reusing a class record's id.
        if (table[n] != 0) return Fail(at, "duplicate object id " + std::to_string(id));
        table[n] = entry;
        return true;
    }

    // A new class or array record, its id claimed.
    [[gnu::always_inline]] bool AddRec(size_t at, RecKind kind, int32_t id, uint32_t& index) {
        // The entry is made with the index the record is about to get, so the push must follow
        // with no other record added in between. If the claim fails, nothing is pushed.
        index = static_cast<uint32_t>(r_.recs_.size());
        NRBF_TRY(Claim(at, id, Entry(kTagRec, index)));
        Rec rec;
        rec.kind = kind;
        rec.id = id;
        // Fits 32 bits because Read refuses streams longer than 268435455 bytes.
        rec.offset = static_cast<uint32_t>(at);
        r_.recs_.push_back(rec);
        return true;
    }

    // A library counts as known from its BinaryLibrary record onwards, so a class or array that
    // names it must come later in the stream.
    bool LibraryKnown(int32_t id) const { return id > 0 && TagOf(r_.Lookup(id)) == kTagLibrary; }

    bool ParseLibrary(size_t at) {
        int32_t id = 0;
        std::string_view name;
        NRBF_TRY(ReadI32(id, "a BinaryLibrary record"));
        NRBF_TRY(ReadName(name, "a BinaryLibrary record"));
        if (id <= 0) return Fail(at, "library id " + std::to_string(id));
        // The name is read past but not kept: later records are only checked for naming an id that
        // belongs to some library, hence the index 0.
        return Claim(at, id, Entry(kTagLibrary, 0));
    }

    // Serves both top-level strings and strings inside a member; `id` hands the claimed id back so
    // the member can refer to it. The text itself is not copied until Resolve meets the first
    // reference.
    bool ParseString(size_t at, int32_t& id) {
        std::string_view text;
        NRBF_TRY(ReadI32(id, "a BinaryObjectString record"));
        NRBF_TRY(ReadName(text, "a BinaryObjectString record"));
        if (id <= 0) return Fail(at, "string id " + std::to_string(id));
        if (!IsValidUtf8(text)) return Fail(at, "string " + std::to_string(id) + " is not valid UTF-8");
        // The index is the current size of strs_, so the push below has to be the next one made.
        NRBF_TRY(Claim(at, id, Entry(kTagString, static_cast<uint32_t>(r_.strs_.size()))));
        Str str;
        // The reader stands just behind the text: 5 bytes ending at position 40 start at 35.
        // Resolve cuts the text out of the same bytes with this offset.
        str.first = static_cast<uint32_t>(in_.pos() - text.size());
        str.size = static_cast<uint32_t>(text.size());
        str.id = id;
        str.offset = static_cast<uint32_t>(at);
        r_.strs_.push_back(str);
        return true;
    }

    // A class record (ClassWithMembersAndTypes, or SystemClassWithMembersAndTypes for a list).
    // `enumIndex` >= 0: the record is the inline box of a member of that enumeration; its value
    // goes to `enumValue`.
    bool ParseClassRecord(size_t at, bool system, int enumIndex, int32_t* enumValue) {
        // Reads the id, then obtains the member layout either from a remembered declaration or by
        // a full check, and from there both ways run alike: keep the layout, claim the id, read
        // the values.
        int32_t id = 0;
        NRBF_TRY(ReadI32(id, "a class record"));
        // Part of the key for remembered layouts. The same bytes can be acceptable as a record yet
        // wrong as the box of a given enumeration, so a match must come from the same situation.
        const int context = system ? kListContext : enumIndex >= 0 ? enumIndex : kRecordContext;
        Meta meta{};
        if (const KnownLayout* known = MatchLayout(context)) {
            in_.Skip(known->byteCount);
            // The name was stored with the declaration's bytes; it is needed here just for the
            // reason ReadLibrary gives when the library is unknown.
            const auto* name = reinterpret_cast<const char*>(r_.knownBytes_.data() + known->firstByte + known->nameOffset);
            NRBF_TRY(ReadLibrary(at, system, std::string_view(name, known->nameSize)));
            meta.kind = known->kind;
            meta.typeIndex = known->typeIndex;
            // The remembered slots are copied to the end of this read's slots, so a layout is used
            // in the same way whichever branch produced it.
            meta.firstSlot = static_cast<uint32_t>(r_.slots_.size());
            meta.slotCount = known->slotCount;
            const auto from = r_.knownSlots_.begin() + known->firstSlot;
            r_.slots_.insert(r_.slots_.end(), from, from + known->slotCount);
        } else {
            NRBF_TRY(ParseDeclaration(at, system, enumIndex, meta));
        }
        const auto metaIndex = static_cast<uint32_t>(r_.metas_.size());
        r_.metas_.push_back(meta);
        // Claimed before the values, so ids met inside them come after it.
        uint32_t rec = 0;
        // metaIndex + 1 is stored so that 0 can mean that a record declares no layout of its own.
        // The first layout of a stream is therefore recorded as 1.
        NRBF_TRY(ClaimObject(at, id, meta, enumIndex >= 0, metaIndex + 1, rec));
        return ParseValues(at, meta, rec, enumValue);
    }

    // A kept declaration whose bytes come next in the stream, whose member libraries this stream has.
    const KnownLayout* MatchLayout(int context) const {
        // The first 8 bytes are compared as one integer to pass over most candidates cheaply. Near
        // the end of the stream fewer than 8 bytes may remain, and a declaration may itself be
        // shorter; in those cases the full comparison below decides alone.
        const uint8_t* next = in_.Peek(8);
        uint64_t head = 0;
        if (next) std::memcpy(&head, next, 8);
        for (const KnownLayout& k : r_.knownLayouts_) {
            if (k.context != context || (next && k.byteCount >= 8 && k.head != head)) continue;
            const uint8_t* p = in_.Peek(k.byteCount);
            if (!p || std::memcmp(p, r_.knownBytes_.data() + k.firstByte, k.byteCount) != 0) continue;
            // The compared bytes contain the member library ids, but a layout may stem from an
            // earlier stream. Equal ids say nothing about whether this stream has declared them,
            // so that is checked anew for each match.
            for (uint8_t i = 0; i < k.libraryCount; ++i)
                if (!LibraryKnown(k.libraries[i])) return nullptr;  // the full check names the problem
            return &k;
        }
        return nullptr;
    }

    // Keeps a declaration that passed every check, while there is room.
    void RememberLayout(int context, const Meta& meta, const uint8_t* bytes, size_t byteCount, std::string_view className) {
        // When any of the three stores is full the declaration is simply not kept. Reading still
        // works, as a later copy of it goes through ParseDeclaration again.
        if (r_.knownLayouts_.size() >= kMaxKnownLayouts || r_.knownBytes_.size() + byteCount > kMaxKnownBytes ||
            r_.knownSlots_.size() + meta.slotCount > kMaxKnownSlots)
            return;
        KnownLayout k{};
        // Collects the library ids that MatchLayout must find again. A declaration with more
        // class-typed members than `libraries` can hold is dropped here, before any of the shared
        // stores has been touched.
        for (const MemberInfo& m : infos_) {
            if (m.binaryType != kBtClass) continue;
            if (k.libraryCount == std::size(k.libraries)) return;
            k.libraries[k.libraryCount++] = m.library;
        }
        k.context = context;
        k.kind = meta.kind;
        k.typeIndex = meta.typeIndex;
        k.firstByte = static_cast<uint32_t>(r_.knownBytes_.size());
        k.byteCount = static_cast<uint32_t>(byteCount);
        // Copies at most 8 bytes; for a shorter declaration the rest of `head` stays zero, and
        // MatchLayout does not use it then.
        std::memcpy(&k.head, bytes, std::min<size_t>(8, byteCount));
        // className is a view into the stream, so subtracting the start of the declaration gives
        // its place inside the copied bytes. The offset stays valid after this stream is gone.
        k.nameOffset = static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(className.data()) - bytes);
        k.nameSize = static_cast<uint32_t>(className.size());
        k.firstSlot = static_cast<uint32_t>(r_.knownSlots_.size());
        k.slotCount = meta.slotCount;
        r_.knownBytes_.insert(r_.knownBytes_.end(), bytes, bytes + byteCount);
        // Takes the slots BuildSlots has just added for this layout, which is why meta.firstSlot
        // must already be set and the check finished.
        const auto from = r_.slots_.begin() + meta.firstSlot;
        r_.knownSlots_.insert(r_.knownSlots_.end(), from, from + meta.slotCount);
        r_.knownLayouts_.push_back(k);
    }

    // A class record's own library (a list's system class names none).
    bool ReadLibrary(size_t at, bool system, std::string_view className) {
        // Returns without consuming anything for a list, because the system class record has no
        // library field.
        if (system) return true;
        int32_t library = 0;
        NRBF_TRY(ReadI32(library, "a class record"));
        if (!LibraryKnown(library))
            return Fail(at, "class '" + Shown(className) + "' names unknown library " + std::to_string(library));
        return true;
    }

    // The declaration of a class record, checked against the schema: `meta` and its slots.
    bool ParseDeclaration(size_t at, bool system, int enumIndex, Meta& meta) {
        // Reads name, member count, member names and member types, checks them against the schema
        // and leaves the layout in `meta` and slots_. The bytes covered are noted from the start,
        // so that a declaration that passes can be remembered and matched whole next time.
        int32_t memberCount = 0;
        std::string_view className;
        const uint8_t* declaration = in_.Peek(0);
        const size_t declarationAt = in_.pos();
        NRBF_TRY(ReadName(className, "a class record"));
        NRBF_TRY(ReadI32(memberCount, "a class record"));

        int expected;
        if (system) {
            meta.kind = MetaKind::List;
            meta.typeIndex = s_.ElementClassOfListTypeName(className);
            if (meta.typeIndex < 0) return Fail(at, "class '" + Shown(className) + "' is not a list of a known record");
            // The three members of a list are its _items, _size and _version, in whatever order
            // the stream declares them.
            expected = 3;
        } else if (enumIndex >= 0) {
            if (className != s_.enumName(enumIndex))
                return Fail(at, "expected a " + s_.enumName(enumIndex) + " value, found class '" + Shown(className) + "'");
            meta.kind = MetaKind::EnumBox;
            meta.typeIndex = enumIndex;
            expected = 1;
        } else {
            meta.kind = MetaKind::Record;
            meta.typeIndex = s_.FindClass(className);
            if (meta.typeIndex < 0) {
                // Separates a known enumeration in the wrong place from a name the schema lacks,
                // purely to give a more useful reason.
                if (s_.FindEnum(className) >= 0) return Fail(at, "enumeration '" + Shown(className) + "' outside a member");
                return Fail(at, "unknown class '" + Shown(className) + "'");
            }
            expected = static_cast<int>(s_.classDef(meta.typeIndex).members.size());
        }
        // The exact count matters for more than the reason text: together with BuildSlots refusing
        // unknown and repeated names, it proves that no schema member is left out. It also bounds
        // the resize below, so a bad count cannot ask for a large allocation.
        if (memberCount != expected)
            return Fail(at, "class '" + Shown(className) + "' has " + std::to_string(memberCount) + " members, expected " +
                                std::to_string(expected));

        // Entries are reused from earlier declarations, so fields such as `primitive`, `typeName`
        // and `library` may hold old values. They must be read only after checking that
        // `binaryType` is one that fills them.
        infos_.resize(static_cast<size_t>(memberCount));
        // Three passes, because the format stores all names first, then all type bytes, then the
        // extra information of those types that have any.
        for (auto& m : infos_) NRBF_TRY(ReadName(m.name, "member names"));
        for (auto& m : infos_) NRBF_TRY(ReadU8(m.binaryType, "member types"));
        for (auto& m : infos_) {
            switch (m.binaryType) {
                case kBtPrimitive:
                case kBtPrimitiveArray: NRBF_TRY(ReadU8(m.primitive, "member types")); break;
                case kBtSystemClass: NRBF_TRY(ReadName(m.typeName, "member types")); break;
                case kBtClass:
                    NRBF_TRY(ReadName(m.typeName, "member types"));
                    NRBF_TRY(ReadI32(m.library, "member types"));
                    break;
                case kBtString:
                case kBtObject:
                case kBtObjectArray:
                case kBtStringArray: break;
                default: return Fail(at, "unknown member type " + std::to_string(m.binaryType));
            }
        }
        // Measured before the class's own library id is read. The id stays outside the remembered
        // bytes, and the matching path reads it separately after skipping them.
        const size_t declarationBytes = in_.pos() - declarationAt;
        NRBF_TRY(ReadLibrary(at, system, className));

        // Set before BuildSlots runs, which uses firstSlot to look back at the slots it has
        // already added.
        meta.firstSlot = static_cast<uint32_t>(r_.slots_.size());
        meta.slotCount = static_cast<uint32_t>(memberCount);
        NRBF_TRY(BuildSlots(at, className, meta));
        // Reached only once the library and all members have passed, so a remembered layout needs
        // no second check against the schema.
        RememberLayout(system ? kListContext : enumIndex >= 0 ? enumIndex : kRecordContext, meta, declaration,
                       declarationBytes, className);
        return true;
    }

    // Reads a record that borrows the layout of an earlier one. It is used for top-level records
    // and, with `enumIndex` at 0 or above, for the inline box of an enumeration member.
    bool ParseClassWithId(size_t at, int enumIndex, int32_t* enumValue) {
        int32_t id = 0, metadataId = 0;
        NRBF_TRY(ReadI32(id, "a ClassWithId record"));
        NRBF_TRY(ReadI32(metadataId, "a ClassWithId record"));
        const uint32_t entry = r_.Lookup(metadataId);
        // Records reach their layout through their Rec, whereas enumeration boxes have no Rec and
        // keep it in the table entry itself. Strings, libraries, arrays and records that borrowed
        // their own layout all end up with 0 and are refused below.
        uint32_t metaPlusOne = 0;
        if (TagOf(entry) == kTagRec) metaPlusOne = r_.recs_[IndexOf(entry)].meta;
        else if (TagOf(entry) == kTagEnumBox) metaPlusOne = IndexOf(entry);
        if (metaPlusOne == 0)
            return Fail(at, "ClassWithId refers to unknown class record " + std::to_string(metadataId));
        // Copied, not referenced: reading the values can meet the first box of an enumeration,
        // which adds to metas_ and may move its storage while this layout is still in use.
        const Meta meta = r_.metas_[metaPlusOne - 1];
        // A box must belong to the enumeration the member expects, and outside a member a box is
        // refused. A record or list layout inside a member fails the first test because its kind
        // differs.
        if (enumIndex >= 0) {
            if (meta.kind != MetaKind::EnumBox || meta.typeIndex != enumIndex)
                return Fail(at, "expected a " + s_.enumName(enumIndex) + " value");
        } else if (meta.kind == MetaKind::EnumBox) {
            return Fail(at, "enumeration '" + s_.enumName(meta.typeIndex) + "' outside a member");
        }
        uint32_t rec = 0;
        // The 0 marks that this record declares no layout, so a further ClassWithId has to name
        // the record that did.
        NRBF_TRY(ClaimObject(at, id, meta, enumIndex >= 0, 0, rec));
        return ParseValues(at, meta, rec, enumValue);
    }

    // The usual later box of an enumeration member: a ClassWithId (its id, the first box's id, the
    // value) naming a box of the right enumeration, read in one step. False, with nothing read,
    // for anything else: the general path then reads it and names any problem.
    bool ReuseEnumBox(size_t at, int enumIndex, int32_t& value) {
        // The 12 bytes are three int32 values, the new id, the declaring box's id and the number.
        // For -2, -1, 7 the box -2 is claimed on the strength of box -1 and `value` becomes 7.
        const uint8_t* p = in_.Peek(12);
        if (!p) return false;
        const int32_t id = ByteReader::I32At(p), metadataId = ByteReader::I32At(p + 4);
        const uint32_t entry = r_.Lookup(metadataId);
        // An index of 0 belongs to a box that itself reused a layout, so it cannot serve as the
        // source of one.
        if (TagOf(entry) != kTagEnumBox || IndexOf(entry) == 0) return false;
        const Meta& meta = r_.metas_[IndexOf(entry) - 1];
        if (meta.kind != MetaKind::EnumBox || meta.typeIndex != enumIndex) return false;
        // All reasons for a claim to fail are tested beforehand, since a claim made and then
        // abandoned would make the general path report a duplicate id.
        if (id == 0 || r_.Lookup(id) != 0) return false;
        const int64_t magnitude = id > 0 ? id : -static_cast<int64_t>(id);
        if (magnitude > static_cast<int64_t>(r_.idLimit_)) return false;
        if (!Claim(at, id, Entry(kTagEnumBox, 0))) return false;
        // The value is taken before the skip, while `p` still corresponds to the reader's
        // position; the skip then consumes the whole box at once.
        value = ByteReader::I32At(p + 8);
        in_.Skip(12);
        return true;
    }

    // `metaPlusOne`: the member information this record declares (0: it reuses another's).
    [[gnu::always_inline]] bool ClaimObject(size_t at, int32_t id, const Meta& meta, bool inlineBox, uint32_t metaPlusOne,
                                            uint32_t& rec) {
        // Boxes may carry negative ids and get no Rec, so `rec` is left untouched for them.
        // Records and lists need a positive id and a Rec, whose index goes back through `rec` for
        // ParseValues to fill.
        if (inlineBox) return Claim(at, id, Entry(kTagEnumBox, metaPlusOne));
        if (id <= 0) return Fail(at, "a top-level record has id " + std::to_string(id));
        NRBF_TRY(AddRec(at, meta.kind == MetaKind::List ? RecKind::List : RecKind::Object, id, rec));
        r_.recs_[rec].typeIndex = static_cast<int16_t>(meta.typeIndex);
        r_.recs_[rec].meta = metaPlusOne;
        return true;
    }

    // Checks the declared member names and types against the schema and records the wire order.
    bool BuildSlots(size_t at, std::string_view className, const Meta& meta) {
        // Goes through the members in stream order and adds one slot for each. A slot says how to
        // read the value and, in `target`, which schema member it belongs to, so a stream that
        // declares members in another order still fills the right places.
        uint32_t seen = 0;  // up to 32 members checked for duplicates by bit; more by search
        for (size_t i = 0; i < infos_.size(); ++i) {
            const MemberInfo& m = infos_[i];
            Slot slot{};
            auto wrongType = [&](const std::string& expected) {
                return Fail(at, "member " + Shown(className) + "." + Shown(m.name) + " is declared as " + Declared(m) +
                                    ", expected " + expected);
            };
            if (meta.kind == MetaKind::EnumBox) {
                if (m.name != kEnumValueMember) return Fail(at, "enumeration member '" + Shown(m.name) + "'");
                if (m.binaryType != kBtPrimitive || m.primitive != kPtInt32) return wrongType("Int32");
                slot = Slot{0, WireType::Int32, -1};
            } else if (meta.kind == MetaKind::List) {
                if (m.name == kListItems) {
                    const std::string& arrayName = r_.arrayTypeNames_[static_cast<size_t>(meta.typeIndex)];
                    if (m.binaryType != kBtClass || m.typeName != arrayName) return wrongType(arrayName);
                    if (!LibraryKnown(m.library))
                        return Fail(at, "member _items names unknown library " + std::to_string(m.library));
                    // Within a list the targets are 0 for _items, 1 for _size and 2 for _version.
                    // ParseValues relies on the 1 to pick out the size.
                    slot = Slot{0, WireType::Items, static_cast<int16_t>(meta.typeIndex)};
                } else if (m.name == kListSize || m.name == kListVersion) {
                    if (m.binaryType != kBtPrimitive || m.primitive != kPtInt32) return wrongType("Int32");
                    slot = Slot{static_cast<int16_t>(m.name == kListSize ? 1 : 2), WireType::Int32, -1};
                } else {
                    return Fail(at, "a list has no member '" + Shown(m.name) + "'");
                }
            } else {
                const auto& members = s_.classDef(meta.typeIndex).members;
                // Members come in declaration order in practice: try that place first.
                int target = i < members.size() && members[i].name == m.name ? static_cast<int>(i)
                                                                              : s_.FindMember(meta.typeIndex, m.name);
                if (target < 0) return Fail(at, "class " + Shown(className) + " has no member '" + Shown(m.name) + "'");
                const NrbfMemberDef& def = members[static_cast<size_t>(target)];
                // If the schema has members A, B and the stream declares B, A, the two slots get
                // targets 1 and 0, and the values are read B first but stored in schema order.
                slot.target = static_cast<int16_t>(target);
                slot.typeIndex = static_cast<int16_t>(def.typeIndex);
                switch (def.kind) {
                    case NrbfMemberKind::Boolean:
                        if (m.binaryType != kBtPrimitive || m.primitive != kPtBoolean) return wrongType("Boolean");
                        slot.type = WireType::Boolean;
                        break;
                    case NrbfMemberKind::Int32:
                        if (m.binaryType != kBtPrimitive || m.primitive != kPtInt32) return wrongType("Int32");
                        slot.type = WireType::Int32;
                        break;
                    case NrbfMemberKind::Single:
                        if (m.binaryType != kBtPrimitive || m.primitive != kPtSingle) return wrongType("Single");
                        slot.type = WireType::Single;
                        break;
                    case NrbfMemberKind::String:
                        if (m.binaryType != kBtString) return wrongType("String");
                        slot.type = WireType::String;
                        break;
                    case NrbfMemberKind::Enum:
                        if (m.binaryType != kBtClass || m.typeName != s_.enumName(def.typeIndex))
                            return wrongType(s_.enumName(def.typeIndex));
                        if (!LibraryKnown(m.library))
                            return Fail(at, "member " + Shown(m.name) + " names unknown library " + std::to_string(m.library));
                        slot.type = WireType::Enum;
                        break;
                    case NrbfMemberKind::List:
                        if (m.binaryType != kBtSystemClass || s_.ElementClassOfListTypeName(m.typeName) != def.typeIndex)
                            return wrongType("a list of " +
                                             (s_.ValidClass(def.typeIndex) ? s_.classDef(def.typeIndex).name : "?"));
                        slot.type = WireType::List;
                        break;
                }
            }
            // Duplicate names would leave another member unset.
            bool duplicate = false;
            // After targets 0 and 2 `seen` is binary 101, so a second 2 finds its bit set. From 32
            // on the bit would not fit, and the slots already added for this layout are searched
            // instead.
            if (slot.target < 32) {
                duplicate = (seen >> slot.target) & 1u;
                seen |= 1u << slot.target;
            } else {
                for (uint32_t k = 0; k < i; ++k)
                    if (r_.slots_[meta.firstSlot + k].target == slot.target) duplicate = true;
            }
            if (duplicate) return Fail(at, "member '" + Shown(m.name) + "' is declared twice");
            // Added one at a time, so that the search above finds exactly i earlier slots starting
            // at meta.firstSlot.
            r_.slots_.push_back(slot);
        }
        return true;
    }

    static std::string Declared(const MemberInfo& m) {
        switch (m.binaryType) {
            case kBtPrimitive: return PrimitiveName(m.primitive);
            case kBtString: return "String";
            case kBtObject: return "Object";
            case kBtSystemClass:
            case kBtClass: return "'" + Shown(m.typeName) + "'";
            case kBtObjectArray: return "Object[]";
            case kBtStringArray: return "String[]";
            case kBtPrimitiveArray: return std::string(PrimitiveName(m.primitive)) + "[]";
            default: return "?";
        }
    }

    // Reads the values in the order of the layout's slots. An enumeration box is a single int32
    // passed out through `enumValue`; a list fills the fields of its Rec; a record fills a run of
    // values_. `rec` has no meaning for a box.
    bool ParseValues(size_t at, const Meta& meta, uint32_t rec, int32_t* enumValue) {
        if (meta.kind == MetaKind::EnumBox) return ReadI32(*enumValue, "an enumeration value");
        if (meta.kind == MetaKind::List) {
            for (uint32_t k = 0; k < meta.slotCount; ++k) {
                const Slot slot = r_.slots_[meta.firstSlot + k];
                if (slot.type == WireType::Items) {
                    const size_t valueAt = in_.pos();
                    uint8_t rt = 0;
                    NRBF_TRY(ReadU8(rt, "a list"));
                    // Even an empty list must refer to an array, so null gets its own reason, and
                    // an array written inline is refused as well.
                    if (rt == kObjectNull) return Fail(valueAt, "a list's _items is null");
                    if (rt != kMemberReference) return Fail(valueAt, "a list's _items is a " + RecordTypeText(rt));
                    int32_t ref = 0;
                    NRBF_TRY(ReadI32(ref, "a MemberReference"));
                    // Kept as a stream id, because the array may follow later in the stream.
                    r_.recs_[rec].itemsRef = ref;
                } else {
                    int32_t v = 0;
                    NRBF_TRY(ReadI32(v, "a list"));
                    // _version falls through here: it has to be consumed to stay in step with the
                    // stream, but its value is dropped.
                    if (slot.target == 1) {
                        if (v < 0) return Fail(at, "a list's _size is " + std::to_string(v));
                        r_.recs_[rec].size = v;
                    }
                }
            }
            return true;
        }

        // The record's members occupy one unbroken run in schema order. The graph later takes over
        // this whole array, so `first` stays valid as the index of the record's first member
        // there.
        const auto first = static_cast<uint32_t>(r_.values_.size());
        r_.recs_[rec].first = first;
        // New places start out as null values. Since the declared members cover the schema
        // exactly, the loop below then writes all of them.
        r_.values_.resize(first + meta.slotCount);
        // Nothing below adds values, so `values` stays put; an enumeration's first box adds slots,
        // so the slot is copied out before the value is read.
        NrbfValue* values = r_.values_.data() + first;
        const Slot* slots = r_.slots_.data() + meta.firstSlot;
        for (uint32_t k = 0; k < meta.slotCount; ++k) {
            const Slot slot = slots[k];
            const size_t valueAt = in_.pos();
            NrbfValue v;
            switch (slot.type) {
                case WireType::Boolean: {
                    uint8_t b = 0;
                    NRBF_TRY(ReadU8(b, "a Boolean member"));
                    // Bytes other than 0 and 1 are refused instead of being read as true.
                    if (b > 1) return Fail(valueAt, "Boolean value " + std::to_string(b));
                    v = NrbfValue::Bool(b != 0);
                    break;
                }
                case WireType::Int32: {
                    // Peek covers all four bytes with one bounds check, and the skip afterwards
                    // cannot run past the end.
                    const uint8_t* p = in_.Peek(4);
                    if (!p) return Truncated("an Int32 member");
                    v = NrbfValue::Int(ByteReader::I32At(p));
                    in_.Skip(4);
                    break;
                }
                case WireType::Single: {
                    const uint8_t* p = in_.Peek(4);
                    if (!p) return Truncated("a Single member");
                    float f;
                    std::memcpy(&f, p, 4);
                    v = NrbfValue::Float(f);
                    in_.Skip(4);
                    break;
                }
                case WireType::String: {
                    uint8_t rt = 0;
                    NRBF_TRY(ReadU8(rt, "a String member"));
                    // Leaves the switch with `v` still null, which is how a null string is
                    // represented.
                    if (rt == kObjectNull) break;
                    int32_t id = 0;
                    if (rt == kBinaryObjectString) {
                        NRBF_TRY(ParseString(valueAt, id));
                    } else if (rt == kMemberReference) {
                        NRBF_TRY(ReadI32(id, "a MemberReference"));
                    } else {
                        return Fail(valueAt, "a String member holds a " + RecordTypeText(rt));
                    }
                    v.kind = NrbfValueKind::String;
                    // For now the union holds the stream id in int32; Resolve replaces it with an
                    // index into the graph's strings. An inline string takes the same way as a
                    // reference, so both are resolved alike.
                    v.int32 = id;  // resolved later
                    break;
                }
                case WireType::Enum: {
                    uint8_t rt = 0;
                    NRBF_TRY(ReadU8(rt, "an enumeration member"));
                    int32_t value = 0;
                    if (rt == kClassWithMembersAndTypes) {
                        NRBF_TRY(ParseClassRecord(valueAt, false, slot.typeIndex, &value));
                        slots = r_.slots_.data() + meta.firstSlot;  // the box's own slots were added
                    } else if (rt == kClassWithId) {
                        // Both ways here borrow an existing layout and add no slots, so `slots`
                        // stays valid, unlike after the branch above.
                        if (!ReuseEnumBox(valueAt, slot.typeIndex, value)) NRBF_TRY(ParseClassWithId(valueAt, slot.typeIndex, &value));
                    } else {
                        return Fail(valueAt, "a " + s_.enumName(slot.typeIndex) + " member holds a " + RecordTypeText(rt));
                    }
                    v = NrbfValue::Enum(value);
                    break;
                }
                case WireType::List: {
                    uint8_t rt = 0;
                    NRBF_TRY(ReadU8(rt, "a list member"));
                    if (rt == kObjectNull) break;
                    // Lists are accepted only by reference; the record itself stands at the top
                    // level and may come before or after this member.
                    if (rt != kMemberReference) return Fail(valueAt, "a list member holds a " + RecordTypeText(rt));
                    int32_t id = 0;
                    NRBF_TRY(ReadI32(id, "a MemberReference"));
                    v.kind = NrbfValueKind::List;
                    v.int32 = id;  // resolved later
                    break;
                }
                case WireType::Items: return Fail(valueAt, "internal: _items outside a list");
            }
            // Writes by schema position, not by stream position. BuildSlots has refused repeated
            // targets, so no member is overwritten.
            values[slot.target] = v;
        }
        return true;
    }

    bool ParseBinaryArray(size_t at) {
        int32_t id = 0, rank = 0, length = 0, library = 0;
        uint8_t arrayType = 0, binaryType = 0;
        std::string_view elementName;
        NRBF_TRY(ReadI32(id, "a BinaryArray record"));
        NRBF_TRY(ReadU8(arrayType, "a BinaryArray record"));
        NRBF_TRY(ReadI32(rank, "a BinaryArray record"));
        // Tested before anything after the rank is read, since the fields that follow depend on
        // the kind and the rank; a plain array of rank 1 has exactly one length.
        if (arrayType != kArraySingle)
            return Fail(at, "array kind " + std::to_string(arrayType) + " is not a plain single-dimension array");
        if (rank != 1) return Fail(at, "array rank " + std::to_string(rank));
        NRBF_TRY(ReadI32(length, "a BinaryArray record"));
        NRBF_TRY(ReadU8(binaryType, "a BinaryArray record"));
        if (binaryType != kBtClass)
            return Fail(at, "an array of element type " + std::to_string(binaryType) + " is not a list's array");
        NRBF_TRY(ReadName(elementName, "a BinaryArray record"));
        NRBF_TRY(ReadI32(library, "a BinaryArray record"));
        const int cls = s_.FindClass(elementName);
        if (cls < 0) return Fail(at, "array of unknown class '" + Shown(elementName) + "'");
        // The element class has already been found in the schema; this further requires that the
        // stream declared the library it names.
        if (!LibraryKnown(library)) return Fail(at, "array names unknown library " + std::to_string(library));
        return ParseArrayItems(at, id, length, cls);
    }

    bool ParseArraySingleObject(size_t at) {
        int32_t id = 0, length = 0;
        NRBF_TRY(ReadI32(id, "an ArraySingleObject record"));
        NRBF_TRY(ReadI32(length, "an ArraySingleObject record"));
        // This record names no element class, so -1 is passed on. Resolve accepts such an array
        // for any list and relies on the check of the individual items.
        return ParseArrayItems(at, id, length, -1);
    }

    // Only references and null runs; nulls cost no memory, however long the run.
    bool ParseArrayItems(size_t at, int32_t id, int32_t length, int elementClass) {
        // Stores references together with their positions and merely counts nulls. `length` is
        // therefore not a measure of memory, and a long array of nulls adds nothing to itemRefs_.
        if (id <= 0) return Fail(at, "a top-level record has id " + std::to_string(id));
        if (length < 0) return Fail(at, "array length " + std::to_string(length));
        uint32_t index;
        NRBF_TRY(AddRec(at, RecKind::Array, id, index));
        r_.recs_[index].typeIndex = static_cast<int16_t>(elementClass);
        r_.recs_[index].size = length;
        r_.recs_[index].first = static_cast<uint32_t>(r_.itemRefs_.size());
        // 64 bits wide so that adding a run cannot overflow: position 1 plus a run of 2147483647
        // gives 2147483648, which is then correctly found to exceed the length.
        int64_t position = 0;
        while (position < length) {
            const size_t itemAt = in_.pos();
            uint8_t rt = 0;
            NRBF_TRY(ReadU8(rt, "array elements"));
            int64_t nulls = 0;
            switch (rt) {
                case kMemberReference: {
                    int32_t ref = 0;
                    NRBF_TRY(ReadI32(ref, "a MemberReference"));
                    // The position is kept because skipped nulls leave gaps; Resolve uses it to
                    // tell a null inside the list from unused room behind it.
                    r_.itemRefs_.push_back(ItemRef{static_cast<int32_t>(position), ref});
                    ++position;
                    continue;
                }
                case kObjectNull: nulls = 1; break;
                case kObjectNullMultiple256: {
                    uint8_t n = 0;
                    NRBF_TRY(ReadU8(n, "an ObjectNullMultiple256 record"));
                    nulls = n;
                    break;
                }
                case kObjectNullMultiple: {
                    int32_t n = 0;
                    NRBF_TRY(ReadI32(n, "an ObjectNullMultiple record"));
                    nulls = n;
                    break;
                }
                default: return Fail(itemAt, "an array element is a " + RecordTypeText(rt));
            }
            // A run of 0 or less would leave the position where it is or move it back, so the loop
            // could not be relied on to advance.
            if (nulls < 1) return Fail(itemAt, "a null run of " + std::to_string(nulls));
            if (position + nulls > length) return Fail(itemAt, "a null run overflows its array");
            position += nulls;
        }
        // `count` covers references and `size` covers places. An array of length 4 with two
        // references and a null run of 2 ends with count 2 and size 4.
        r_.recs_[index].count = static_cast<uint32_t>(r_.itemRefs_.size() - r_.recs_[index].first);
        return true;
    }

    NrbfReader& r_;
    const NrbfSchema& s_;
    ByteReader in_;
    // Bound through r_, which must therefore be declared first. Borrowing the reader's vector lets
    // its storage serve later declarations and later reads.
    std::vector<MemberInfo>& infos_ = r_.infos_;
    std::string error_;
};

// On failure `out` comes back empty, whatever it held before. The scratch vectors are emptied but
// keep their storage for the next read.
NrbfStatus NrbfReader::Read(std::span<const uint8_t> bytes, NrbfGraph& out) {
    out.Clear();
    metas_.clear();
    slots_.clear();
    recs_.clear();
    strs_.clear();
    values_.clear();
    itemRefs_.clear();
    queue_.clear();
    infos_.clear();

    // The limit is 268435455 bytes. It keeps record and string indices inside the 29 bits of an id
    // entry and stream offsets inside 32 bits. The id tables are emptied here as well, since the
    // usual refill further down is not reached.
    if (bytes.size() > (kIndexMask >> 1)) {
        positiveIds_.clear();
        negativeIds_.clear();
        return NrbfStatus::Error("the stream is too large");
    }
    idLimit_ = IdLimit(bytes.size());
    // Writers number records from 1 (value boxes from -1) and every record that claims an id takes
    // at least 6 bytes, so tables this long take each id of a sound stream on the fast path; they
    // are emptied, not freed, between reads (a few kilobytes for a save).
    const size_t ids = std::min<size_t>(bytes.size() / 6 + 2, size_t{idLimit_} + 1);
    // For 6000 bytes this makes 1002 entries while the id bound is 1564. An id of 1200 is thus
    // still accepted, but through ClaimChecked, which grows the table.
    positiveIds_.assign(ids, 0);
    negativeIds_.assign(ids, 0);
    int32_t rootId = 0;
    Parser parser(*this, bytes);
    // Resolve depends on complete tables, so it is skipped when parsing fails and the parser's
    // reason is returned instead.
    NrbfStatus s = parser.Run(rootId) ? Resolve(bytes, rootId, out) : NrbfStatus::Error(parser.error());
    // Resolve adds objects, lists and strings as it walks, so a failure halfway leaves a partial
    // graph that has to be emptied.
    if (!s.ok()) out.Clear();
    // Storage for a save's worth of records is kept; what a large stream needed is given back.
    if (scratchBytes() > kKeptScratchBytes) ReleaseScratch();
    return s;
}

// Swapping with a new, empty vector gives the storage back, which clear() would not do. The
// remembered layouts are not among them and remain usable.
void NrbfReader::ReleaseScratch() {
    auto release = [](auto& v) { std::remove_reference_t<decltype(v)>().swap(v); };
    release(metas_);
    release(slots_);
    release(recs_);
    release(strs_);
    release(values_);
    release(itemRefs_);
    release(infos_);
    release(queue_);
    release(positiveIds_);
    release(negativeIds_);
}

// Walks from the root, checking every reference's target and that the records form a tree.
NrbfStatus NrbfReader::Resolve(std::span<const uint8_t> bytes, int32_t rootId, NrbfGraph& out) {
    // The steps below return false after putting the reason here: the usual, sound path builds no
    // status objects.
    std::string error;
    // Lets a check be written as a single return statement; the loop at the end turns the text
    // into a status.
    auto fail = [&](std::string why) {
        error = std::move(why);
        return false;
    };
    auto idText = [](int32_t id) { return "object " + std::to_string(id); };
    // The entry of a referenced id: a class or array record, or a string.
    auto lookup = [&](int32_t id, uint32_t& entry) -> bool {
        // Negative ids are treated as unknown here: in this reader they can belong only to
        // enumeration boxes, which no member or array element may refer to.
        entry = id > 0 && static_cast<uint32_t>(id) < positiveIds_.size() ? positiveIds_[static_cast<uint32_t>(id)] : 0;
        if (TagOf(entry) == kTagRec) return true;
        switch (TagOf(entry)) {
            case kTagRec:
            case kTagString: return true;
            case kTagEnumBox: return fail("reference to enumeration box " + std::to_string(id));
            case kTagLibrary: return fail("reference to library record " + std::to_string(id));
            default: return fail("reference to unknown " + idText(id));
        }
    };
    // Enforces the tree: the first reference to a record sets its parent, and a second one is an
    // error. It has to run before the target is queued, otherwise a cycle would keep the walk
    // going.
    auto visit = [&](uint32_t target, uint32_t from) -> bool {
        Rec& t = recs_[target];
        if (t.reached == 0) {
            t.reached = 1;
            t.parent = from;
            return true;
        }
        // Climbs from the referring record towards the root. If the target is met on the way, it
        // is its own ancestor and the reason says cycle; if not, it is shared by two holders. The
        // guard limits the climb to the number of records.
        for (uint32_t p = from, guard = 0; p != UINT32_MAX && guard <= recs_.size(); p = recs_[p].parent, ++guard)
            if (p == target) return fail(idText(t.id) + " is part of a reference cycle");
        return fail(idText(t.id) + " is referenced more than once");
    };

    // Must name a class record of the schema's root class; a string, list or array with that id is
    // refused by the check below.
    const uint32_t rootEntry = Lookup(rootId);
    if (TagOf(rootEntry) == 0) return NrbfStatus::Error("the root " + idText(rootId) + " is missing");
    const uint32_t rootRec = IndexOf(rootEntry);
    if (TagOf(rootEntry) != kTagRec || recs_[rootRec].kind != RecKind::Object ||
        recs_[rootRec].typeIndex != schema_.rootClass())
        return NrbfStatus::Error("the root is not a " + schema_.classDef(schema_.rootClass()).name);

    // A record's members stay where they were read; its string and list members are then resolved
    // in place, and the graph takes the whole array at the end.
    auto addObject = [&](uint32_t ri) {
        const Rec& r = recs_[ri];
        return out.AddObjectAt(r.typeIndex, r.first, memberCounts_[static_cast<size_t>(r.typeIndex)]);
    };
    // Marked by hand because nothing refers to the root. A reference back to it then fails in
    // visit like any other second reference.
    recs_[rootRec].reached = 1;
    recs_[rootRec].graphIndex = addObject(rootRec);
    out.SetRoot(recs_[rootRec].graphIndex);
    queue_.push_back(rootRec);

    auto resolveObject = [&](uint32_t ri, const Rec& rec) -> bool {
        const auto& members = schema_.classDef(rec.typeIndex).members;
        for (const uint16_t m : referenceMembers_[static_cast<size_t>(rec.typeIndex)]) {
            // Null members are passed over, since they hold no id to look up.
            const NrbfValue wv = values_[rec.first + m];
            if (wv.kind != NrbfValueKind::String && wv.kind != NrbfValueKind::List) continue;
            const int32_t ref = wv.int32;
            uint32_t entry;
            if (!lookup(ref, entry)) return false;
            auto where = [&] { return schema_.classDef(rec.typeIndex).name + "." + members[m].name; };
            NrbfValue resolved;
            if (wv.kind == NrbfValueKind::String) {
                if (TagOf(entry) != kTagString)
                    return fail("member " + where() + " refers to " + idText(ref) + ", which is not a string");
                Str& str = strs_[IndexOf(entry)];
                // A negative graphIndex means the text is not in the graph yet. The first
                // reference adds it and later ones reuse the index, so a string shared by three
                // members is stored once.
                if (str.graphIndex < 0) {
                    const std::string_view text(reinterpret_cast<const char*>(bytes.data()) + str.first, str.size);
                    str.graphIndex = static_cast<int32_t>(out.AddString(text));
                }
                resolved = NrbfValue::StringRef(static_cast<uint32_t>(str.graphIndex));
            } else {
                const uint32_t ti = IndexOf(entry);
                if (TagOf(entry) != kTagRec || recs_[ti].kind != RecKind::List || recs_[ti].typeIndex != members[m].typeIndex)
                    return fail("member " + where() + " refers to " + idText(ref) + ", which is not a list of " +
                                schema_.classDef(members[m].typeIndex).name);
                if (!visit(ti, ri)) return false;
                // Creates the list empty and queues its record; the items follow when its turn
                // comes in the walk. The member can refer to it at once because its index is
                // already known.
                recs_[ti].graphIndex = out.AddList(members[m].typeIndex);
                resolved = NrbfValue::ListRef(recs_[ti].graphIndex);
                queue_.push_back(ti);
            }
            // Overwrites the stream id with the graph index in the same place, which completes
            // this member without a second array.
            values_[rec.first + m] = resolved;
        }
        return true;
    };

    // Checks a list's array against its _size and adds the items. The first _size places must all
    // hold references and the rest must be null, as in a list whose array has spare room.
    auto resolveList = [&](uint32_t ri, const Rec& rec) -> bool {
        const int elem = rec.typeIndex;
        auto elemName = [&]() -> const std::string& { return schema_.classDef(elem).name; };
        uint32_t entry;
        if (!lookup(rec.itemsRef, entry)) return false;
        const uint32_t ai = IndexOf(entry);
        if (TagOf(entry) != kTagRec || recs_[ai].kind != RecKind::Array || (recs_[ai].typeIndex >= 0 && recs_[ai].typeIndex != elem))
            return fail("the _items of list " + std::to_string(rec.id) + " is not an array of " + elemName());
        // A copy made before visit changes the record, so array.reached below still tells whether
        // another list came to this array earlier.
        const Rec array = recs_[ai];
        if (rec.size > array.size)
            return fail("list " + std::to_string(rec.id) + " has _size " + std::to_string(rec.size) + " but its array holds " +
                        std::to_string(array.size));
        // Lists may share the same empty array, as new .NET lists of one type do.
        if (array.size != 0 || array.reached == 0)
            if (!visit(ai, ri)) return false;
        for (uint32_t k = 0; k < array.count; ++k) {
            const ItemRef ref = itemRefs_[array.first + k];
            if (ref.position >= rec.size) return fail("list " + std::to_string(rec.id) + " has an element past its _size");
            // References are stored in stream order, so reference k must stand at position k. With
            // positions 0 and 2, k = 1 finds 2 and reports the null at 1.
            if (ref.position != static_cast<int32_t>(k))
                return fail("list " + std::to_string(rec.id) + " has a null element at " + std::to_string(k));
            uint32_t itemEntry;
            if (!lookup(ref.id, itemEntry)) return false;
            const uint32_t ti = IndexOf(itemEntry);
            if (TagOf(itemEntry) != kTagRec || recs_[ti].kind != RecKind::Object || recs_[ti].typeIndex != elem)
                return fail("list " + std::to_string(rec.id) + " refers to " + idText(ref.id) + ", which is not a " + elemName());
            // The item's parent is the array, whose own parent is the list, so a climb from the
            // item passes both on its way to the root.
            if (!visit(ti, ai)) return false;
            recs_[ti].graphIndex = addObject(ti);
            // All items of a list are added in this one loop, so they stay together. If other
            // lists grew since this one was created, the first call moves a run of no items, which
            // costs nothing.
            out.AddListItem(rec.graphIndex, recs_[ti].graphIndex);
            queue_.push_back(ti);
        }
        // Catches nulls at the end of the used part, which the loop cannot see: with _size 3 and
        // references at 0 and 1, the missing one is number 2.
        if (static_cast<int32_t>(array.count) < rec.size)
            return fail("list " + std::to_string(rec.id) + " has a null element at " + std::to_string(array.count));
        return true;
    };

    // Breadth-first over a queue that grows during the loop, hence the index instead of an
    // iterator. Array records are not queued, as their list handles them. `rec` is a copy, taken
    // after graphIndex was set, since that happens before a record is queued.
    for (size_t head = 0; head < queue_.size(); ++head) {
        const uint32_t ri = queue_[head];
        const Rec rec = recs_[ri];
        if (rec.kind == RecKind::Object) {
            if (!resolveObject(ri, rec)) return NrbfStatus::Error(std::move(error));
        } else if (rec.kind == RecKind::List) {
            if (!resolveList(ri, rec)) return NrbfStatus::Error(std::move(error));
        }
    }

    // The first record (in stream order) nothing reached.
    int32_t unreachedId = 0;
    // Works as the mark for none found, because the size limit in Read keeps real offsets far
    // below it.
    uint32_t unreachedAt = UINT32_MAX;
    for (const Rec& rec : recs_)
        if (rec.reached == 0 && rec.offset < unreachedAt) {
            unreachedAt = rec.offset;
            unreachedId = rec.id;
        }
    // Strings have no reached flag; one still without a graph index was not referenced by any
    // reached member. Comparing offsets with the result of the first loop gives the earliest
    // leftover of either kind.
    for (const Str& str : strs_)
        if (str.graphIndex < 0 && str.offset < unreachedAt) {
            unreachedAt = str.offset;
            unreachedId = str.id;
        }
    if (unreachedAt != UINT32_MAX)
        return NrbfStatus::Error(idText(unreachedId) + " (byte " + std::to_string(unreachedAt) + ") is not reachable from the root");
    // Done last, because the ids have been replaced inside values_ up to this point. Until the
    // swap the graph's objects point at members it does not hold yet. The old storage comes back
    // into values_ for the next read.
    out.AdoptValues(values_);
    return NrbfStatus::Ok();
}

#undef NRBF_TRY

}  // namespace engine
