/*
 * Turns a graph of records into an MS-NRBF stream by walking it breadth first from the root. Write
 * emits the header and the library, then drains a queue: an object queues its lists, a list queues
 * its item array, and an array queues the objects in it. An id is taken from one counter when a
 * record is first referenced, so references to queued records point forward to records written
 * later. The per-write tables remember which strings and class declarations already have an id,
 * and which lists and objects are already claimed.
 */
#include "engine/serialization/NrbfWriter.h"

#include <algorithm>

#include "engine/serialization/detail/NrbfFormat.h"

namespace engine {

using namespace nrbf_detail;

namespace {

// Picks the shortest record for the run: one null takes 1 byte, 2 to 255 take 2 bytes, more take
// 5. A run of 3 becomes ObjectNullMultiple256 with count 3; a run of 424 needs the 32-bit form, as
// its count does not fit a byte.
void WriteNullRun(ByteWriter& w, int64_t count) {
    if (count <= 0) return;
    if (count == 1) {
        w.U8(kObjectNull);
    } else if (count <= 255) {
        w.U8(kObjectNullMultiple256);
        w.U8(static_cast<uint8_t>(count));
    } else {
        w.U8(kObjectNullMultiple);
        w.I32(static_cast<int32_t>(count));
    }
}

std::string Describe(const NrbfSchema& s, int cls, int member) {
    return s.classDef(cls).name + "." + s.classDef(cls).members[static_cast<size_t>(member)].name;
}

}  // namespace

// The type names are built once and looked up by class index while writing, so the schema's
// classes must all be declared before the writer is constructed. A class added later would have no
// entry here.
NrbfWriter::NrbfWriter(const NrbfSchema& schema) : schema_(schema) {
    for (int c = 0; c < schema.classCount(); ++c) {
        listTypeNames_.push_back(schema.ListTypeName(c));
        arrayTypeNames_.push_back(schema.ArrayTypeName(c));
    }
}

// Follows the growth of a .NET list filled by Add: 4, then doubled until the size fits, so 5 items
// give 8 and 600 give 1024. The doubling runs in 64 bits because it can pass INT32_MAX: a size of
// 1073741825 reaches 2147483648, and the size itself is used instead. The size must fit an int32,
// which WriteList checks before it queues the array.
int32_t NrbfWriter::ListCapacity(size_t size) {
    if (size == 0) return 0;
    int64_t cap = 4;
    while (cap < static_cast<int64_t>(size)) cap *= 2;
    if (cap > INT32_MAX) cap = static_cast<int64_t>(size);
    return static_cast<int32_t>(cap);
}

NrbfStatus NrbfWriter::Write(const NrbfGraph& graph, std::vector<uint8_t>& out) {
    out.clear();
    if (graph.objectCount() == 0) return NrbfStatus::Error("the graph has no root record");
    if (graph.root() >= graph.objectCount()) return NrbfStatus::Error("the root index is out of range");
    if (graph.object(graph.root()).classIndex != schema_.rootClass())
        return NrbfStatus::Error("the root record is a " + schema_.classDef(graph.object(graph.root()).classIndex).name +
                                 ", expected " + schema_.classDef(schema_.rootClass()).name);

    const size_t classes = static_cast<size_t>(schema_.classCount());
    queue_.clear();
    // Zero means "not written yet" in the id tables. That works because ids start at 1 and
    // enumeration boxes use negative ones, so no real id is 0.
    stringIds_.assign(graph.stringCount(), 0);
    listSeen_.assign(graph.listCount(), 0);
    objectSeen_.assign(graph.objectCount(), 0);
    classMetaIds_.assign(classes, 0);
    listMetaIds_.assign(classes, 0);
    enumMetaIds_.assign(static_cast<size_t>(schema_.enumCount()), 0);

    ByteWriter w(out);
    w.U8(kSerializedStreamHeader);
    // This is the root's id, written before any id is handed out. It has to equal the first value
    // nextId_ gives below, or the header would point at another record.
    w.I32(1);
    w.I32(-1);
    w.I32(1);
    w.I32(0);

    nextId_ = 1;
    const int32_t rootId = nextId_++;
    libraryId_ = nextId_++;
    w.U8(kBinaryLibrary);
    w.I32(libraryId_);
    w.String(schema_.libraryName());

    // The root counts as referenced from the start, so a list that holds it is refused instead of
    // writing it a second time.
    objectSeen_[graph.root()] = 1;
    queue_.push_back(Pending{PendingKind::Object, graph.root(), rootId});
    // Indexing rather than iterating keeps the loop valid while the Write functions append to the
    // queue. It ends even for a graph with cycles, because a list or object is queued at most once
    // and a list brings just one array.
    for (size_t head = 0; head < queue_.size(); ++head) {
        const Pending p = queue_[head];  // copy: the queue grows while writing
        NrbfStatus s = NrbfStatus::Ok();
        switch (p.kind) {
            case PendingKind::Object: s = WriteObject(graph, p.index, p.id, out); break;
            case PendingKind::List: s = WriteList(graph, p.index, p.id, out); break;
            case PendingKind::Array: s = WriteArray(graph, p.index, p.id, out); break;
        }
        if (!s.ok()) {
            // Records before the failing one are already in the buffer, so it is emptied and the
            // caller never gets a partial stream.
            out.clear();
            return s;
        }
    }
    w.U8(kMessageEnd);
    return NrbfStatus::Ok();
}

NrbfStatus NrbfWriter::WriteObject(const NrbfGraph& graph, uint32_t object, int32_t id, std::vector<uint8_t>& out) {
    ByteWriter w(out);
    const int cls = graph.object(object).classIndex;
    const NrbfClassDef& def = schema_.classDef(cls);
    // Members are read by their position in the schema below, so the record must have exactly as
    // many as its class declares.
    if (graph.object(object).memberCount != def.members.size())
        return NrbfStatus::Error("record " + def.name + " has the wrong number of members");

    // The first record of a class carries the full declaration, and its own id then stands for
    // that declaration. Later records of the class name that id and skip straight to their values.
    if (classMetaIds_[static_cast<size_t>(cls)] == 0) {
        classMetaIds_[static_cast<size_t>(cls)] = id;
        w.U8(kClassWithMembersAndTypes);
        w.I32(id);
        w.String(def.name);
        w.I32(static_cast<int32_t>(def.members.size()));
        for (const auto& m : def.members) w.String(m.name);
        for (const auto& m : def.members) {
            switch (m.kind) {
                case NrbfMemberKind::Boolean:
                case NrbfMemberKind::Int32:
                case NrbfMemberKind::Single: w.U8(kBtPrimitive); break;
                case NrbfMemberKind::String: w.U8(kBtString); break;
                case NrbfMemberKind::Enum: w.U8(kBtClass); break;
                case NrbfMemberKind::List: w.U8(kBtSystemClass); break;
            }
        }
        // The extra type details follow as a separate pass after all the type bytes. Members
        // Int32, String and List give three type bytes, then one primitive byte, nothing for the
        // string, and the list's type name.
        for (const auto& m : def.members) {
            switch (m.kind) {
                case NrbfMemberKind::Boolean: w.U8(kPtBoolean); break;
                case NrbfMemberKind::Int32: w.U8(kPtInt32); break;
                case NrbfMemberKind::Single: w.U8(kPtSingle); break;
                case NrbfMemberKind::String: break;
                case NrbfMemberKind::Enum:
                    w.String(schema_.enumName(m.typeIndex));
                    w.I32(libraryId_);
                    break;
                case NrbfMemberKind::List:
                    // AddMember accepts a list whose element class is not declared yet, so an
                    // index that never became valid is caught here, before it is used to look up
                    // the type name.
                    if (!schema_.ValidClass(m.typeIndex))
                        return NrbfStatus::Error("the schema's list member " + def.name + "." + m.name +
                                                 " names no class");
                    w.String(listTypeNames_[static_cast<size_t>(m.typeIndex)]);
                    break;
            }
        }
        w.I32(libraryId_);
    } else {
        w.U8(kClassWithId);
        w.I32(id);
        w.I32(classMetaIds_[static_cast<size_t>(cls)]);
    }

    for (size_t i = 0; i < def.members.size(); ++i) {
        const NrbfMemberDef& m = def.members[i];
        // The value's kind must match the declaration exactly, since the reader of the stream
        // relies on the declared layout to know how many bytes follow. Only strings and lists may
        // be null.
        const NrbfValue& v = graph.member(object, static_cast<int>(i));
        auto wrongKind = [&] {
            return NrbfStatus::Error("member " + Describe(schema_, cls, static_cast<int>(i)) +
                                     " holds a value of the wrong kind");
        };
        switch (m.kind) {
            case NrbfMemberKind::Boolean:
                if (v.kind != NrbfValueKind::Boolean) return wrongKind();
                w.U8(v.boolean ? 1 : 0);
                break;
            case NrbfMemberKind::Int32:
                if (v.kind != NrbfValueKind::Int32) return wrongKind();
                w.I32(v.int32);
                break;
            case NrbfMemberKind::Single:
                if (v.kind != NrbfValueKind::Single) return wrongKind();
                w.F32(v.single);
                break;
            case NrbfMemberKind::String: {
                if (v.isNull()) {
                    w.U8(kObjectNull);
                    break;
                }
                if (v.kind != NrbfValueKind::String) return wrongKind();
                if (v.index >= graph.stringCount()) return NrbfStatus::Error("a string index is out of range");
                // Sharing goes by string index in the graph, not by text: the first use writes the
                // string in place with a new id, and later uses of that index write a reference to
                // it.
                int32_t& sid = stringIds_[v.index];
                if (sid != 0) {
                    w.U8(kMemberReference);
                    w.I32(sid);
                } else {
                    sid = nextId_++;
                    w.U8(kBinaryObjectString);
                    w.I32(sid);
                    w.String(graph.string(v.index));
                }
                break;
            }
            case NrbfMemberKind::Enum: {
                if (v.kind != NrbfValueKind::Enum) return wrongKind();
                // The box takes the next number from the shared counter and negates it, so with
                // nextId_ at 5 the box is -5 and the next record gets 6. Its size stays unique
                // among all ids.
                const int32_t boxId = -(nextId_++);
                int32_t& meta = enumMetaIds_[static_cast<size_t>(m.typeIndex)];
                if (meta == 0) {
                    meta = boxId;
                    w.U8(kClassWithMembersAndTypes);
                    w.I32(boxId);
                    w.String(schema_.enumName(m.typeIndex));
                    w.I32(1);
                    w.String(kEnumValueMember);
                    w.U8(kBtPrimitive);
                    w.U8(kPtInt32);
                    w.I32(libraryId_);
                } else {
                    w.U8(kClassWithId);
                    w.I32(boxId);
                    w.I32(meta);
                }
                // Both forms end just before the box's single Int32 member, so the value follows
                // here in place and nothing is queued.
                w.I32(v.int32);
                break;
            }
            case NrbfMemberKind::List: {
                if (v.isNull()) {
                    w.U8(kObjectNull);
                    break;
                }
                if (v.kind != NrbfValueKind::List) return wrongKind();
                if (v.index >= graph.listCount()) return NrbfStatus::Error("a list index is out of range");
                if (graph.list(v.index).elementClass != m.typeIndex)
                    return NrbfStatus::Error("member " + Describe(schema_, cls, static_cast<int>(i)) +
                                             " holds a list of the wrong element class");
                // Checked before an id is taken, as a second reference would queue the same list
                // and write it twice under different ids.
                if (listSeen_[v.index]) return NrbfStatus::Error("a list is referenced more than once");
                listSeen_[v.index] = 1;
                const int32_t lid = nextId_++;
                w.U8(kMemberReference);
                w.I32(lid);
                queue_.push_back(Pending{PendingKind::List, v.index, lid});
                break;
            }
        }
    }
    return NrbfStatus::Ok();
}

NrbfStatus NrbfWriter::WriteList(const NrbfGraph& graph, uint32_t list, int32_t id, std::vector<uint8_t>& out) {
    ByteWriter w(out);
    const NrbfGraph::List l = graph.list(list);
    const size_t t = static_cast<size_t>(l.elementClass);
    // The size is written as an int32 and handed to ListCapacity, so a longer list is refused
    // before anything is written for it.
    if (l.items.size() > static_cast<size_t>(INT32_MAX)) return NrbfStatus::Error("a list is too long");
    if (listMetaIds_[t] == 0) {
        listMetaIds_[t] = id;
        w.U8(kSystemClassWithMembersAndTypes);
        w.I32(id);
        w.String(listTypeNames_[t]);
        w.I32(3);
        w.String(kListItems);
        w.String(kListSize);
        w.String(kListVersion);
        w.U8(kBtClass);
        w.U8(kBtPrimitive);
        w.U8(kBtPrimitive);
        w.String(arrayTypeNames_[t]);
        // This library belongs to the type of the items array, not to the list: a system class
        // record carries no library id of its own.
        w.I32(libraryId_);
        w.U8(kPtInt32);
        w.U8(kPtInt32);
    } else {
        w.U8(kClassWithId);
        w.I32(id);
        w.I32(listMetaIds_[t]);
    }
    const int32_t arrayId = nextId_++;
    w.U8(kMemberReference);
    w.I32(arrayId);
    // The array is queued under the list's index, because WriteArray takes the items from that
    // same list.
    queue_.push_back(Pending{PendingKind::Array, list, arrayId});
    const auto size = static_cast<int32_t>(l.items.size());
    w.I32(size);
    // A list filled by Add from empty has counted one change per element.
    w.I32(size);
    return NrbfStatus::Ok();
}

NrbfStatus NrbfWriter::WriteArray(const NrbfGraph& graph, uint32_t list, int32_t id, std::vector<uint8_t>& out) {
    ByteWriter w(out);
    const NrbfGraph::List l = graph.list(list);
    const int32_t capacity = ListCapacity(l.items.size());
    w.U8(kBinaryArray);
    w.I32(id);
    w.U8(kArraySingle);
    w.I32(1);
    // The length is the capacity, not the item count. A list of 5 writes length 8, five references
    // and a null run of 3; an empty list writes length 0 and nothing after it.
    w.I32(capacity);
    w.U8(kBtClass);
    w.String(schema_.classDef(l.elementClass).name);
    w.I32(libraryId_);
    for (uint32_t item : l.items) {
        // The range check has to come first, since the class check and objectSeen_ below are
        // indexed with the item.
        if (item >= graph.objectCount()) return NrbfStatus::Error("a list item index is out of range");
        if (graph.object(item).classIndex != l.elementClass)
            return NrbfStatus::Error("a list of " + schema_.classDef(l.elementClass).name + " holds a " +
                                     schema_.classDef(graph.object(item).classIndex).name);
        if (objectSeen_[item]) return NrbfStatus::Error("a record is referenced more than once");
        objectSeen_[item] = 1;
        const int32_t oid = nextId_++;
        w.U8(kMemberReference);
        w.I32(oid);
        queue_.push_back(Pending{PendingKind::Object, item, oid});
    }
    // Fills the slots past the last item, so that references and nulls together add up to the
    // length declared above. A full array leaves a count of 0, which writes nothing.
    WriteNullRun(w, static_cast<int64_t>(capacity) - static_cast<int64_t>(l.items.size()));
    return NrbfStatus::Ok();
}

}  // namespace engine
