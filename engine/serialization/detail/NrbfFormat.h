// Wire constants of MS-NRBF and the little-endian byte helpers shared by the writer and reader.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace engine::nrbf_detail {

// The number is the byte that opens a record in the stream, so no value may be renumbered.
enum RecordType : uint8_t {
    kSerializedStreamHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
    kMethodCall = 21,
    kMethodReturn = 22,
};

// Says how a member's type is described. The primitive, class and primitive-array kinds need
// further type information after this byte, so a wrong value makes a reader misread what follows.
enum BinaryType : uint8_t {
    kBtPrimitive = 0,
    kBtString = 1,
    kBtObject = 2,
    kBtSystemClass = 3,
    kBtClass = 4,
    kBtObjectArray = 5,
    kBtStringArray = 6,
    kBtPrimitiveArray = 7,
};

// The numbering has a hole at 4, so the values are spelled out rather than counted up.
enum PrimitiveType : uint8_t {
    kPtBoolean = 1,
    kPtByte = 2,
    kPtChar = 3,
    kPtDecimal = 5,
    kPtDouble = 6,
    kPtInt16 = 7,
    kPtInt32 = 8,
    kPtInt64 = 9,
    kPtSByte = 10,
    kPtSingle = 11,
    kPtTimeSpan = 12,
    kPtDateTime = 13,
    kPtUInt16 = 14,
    kPtUInt32 = 15,
    kPtUInt64 = 16,
    kPtNull = 17,
    kPtString = 18,
};

enum BinaryArrayType : uint8_t {
    kArraySingle = 0,
    kArrayJagged = 1,
    kArrayRectangular = 2,
    kArraySingleOffset = 3,
    kArrayJaggedOffset = 4,
    kArrayRectangularOffset = 5,
};

// These are names of .NET private fields, matched by name on reading; they must stay exactly as
// spelled.
constexpr std::string_view kEnumValueMember = "value__";
constexpr std::string_view kListItems = "_items";
constexpr std::string_view kListSize = "_size";
constexpr std::string_view kListVersion = "_version";

// Appends to a vector the caller owns and must keep alive. Nothing is cleared first, so several
// writers can continue one stream.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}
    void U8(uint8_t v) { out_.push_back(v); }
    // Shifting an unsigned copy gives low byte first on any host: 1 becomes 01 00 00 00, and -1
    // becomes FF FF FF FF.
    void I32(int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                        static_cast<uint8_t>(u >> 24)};
        out_.insert(out_.end(), b, b + 4);
    }
    // Sends the bit pattern, not a converted number: 1.0f is 0x3F800000 and comes out as 00 00 80
    // 3F.
    void F32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        I32(static_cast<int32_t>(u));
    }
    // LengthPrefixedString: UTF-8 byte count in 7-bit groups, low first, then the bytes.
    void String(std::string_view s) {
        uint32_t n = static_cast<uint32_t>(s.size());
        // The high bit marks that another group follows. A length of 300 writes AC (low seven bits
        // 0x2C plus the mark), then 02; an empty string writes a single 00.
        while (n >= 0x80) {
            out_.push_back(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        out_.push_back(static_cast<uint8_t>(n));
        out_.insert(out_.end(), s.begin(), s.end());
    }

private:
    std::vector<uint8_t>& out_;
};

// A cursor over borrowed bytes. U8, I32 and F32 return false without moving when too few bytes are
// left; String may already have consumed its length prefix when it fails.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> in) : in_(in) {}
    size_t size() const { return in_.size(); }
    size_t pos() const { return pos_; }
    // Relies on pos_ never passing the end; otherwise the unsigned subtraction would wrap to a
    // huge count.
    size_t remaining() const { return in_.size() - pos_; }
    bool AtEnd() const { return pos_ == in_.size(); }

    bool U8(uint8_t& v) {
        if (remaining() < 1) return false;
        v = in_[pos_++];
        return true;
    }
    bool I32(int32_t& v) {
        if (remaining() < 4) return false;
        uint32_t u = static_cast<uint32_t>(in_[pos_]) | static_cast<uint32_t>(in_[pos_ + 1]) << 8 |
                     static_cast<uint32_t>(in_[pos_ + 2]) << 16 | static_cast<uint32_t>(in_[pos_ + 3]) << 24;
        pos_ += 4;
        v = static_cast<int32_t>(u);
        return true;
    }
    // The next `n` bytes without reading them, or null when fewer are left.
    const uint8_t* Peek(size_t n) const { return remaining() >= n ? in_.data() + pos_ : nullptr; }
    // Moves without a check: the caller must already know that `n` bytes are left, for instance
    // from a Peek of the same size.
    void Skip(size_t n) { pos_ += n; }
    // Decodes from a pointer with four readable bytes and leaves the cursor alone, so a block can
    // be checked once with Peek, decoded in place and then skipped.
    static int32_t I32At(const uint8_t* p) {
        return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                    static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
    }
    bool F32(float& v) {
        int32_t i;
        if (!I32(i)) return false;
        std::memcpy(&v, &i, 4);
        return true;
    }
    // Truncated means the input ended inside the prefix or the text; BadLength means the prefix
    // encodes more than 31 bits.
    enum class StringResult { Ok, Truncated, BadLength };
    // A view into the input; nothing is copied. The length is checked against the bytes left.
    StringResult String(std::string_view& s) {
        uint32_t n = 0;
        for (int i = 0; i < 5; ++i) {
            uint8_t b;
            if (!U8(b)) return StringResult::Truncated;
            if (i == 4) {
                // The fifth byte carries the top bits of a 31-bit length only.
                if (b > 0x07) return StringResult::BadLength;
                // Four groups of seven bits fill bits 0 to 27, so the fifth starts at 28.
                n |= static_cast<uint32_t>(b) << 28;
                break;
            }
            n |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (n > 0x7FFFFFFFu) return StringResult::BadLength;
        if (n > remaining()) return StringResult::Truncated;
        // The view is valid only while the input buffer lives. Its bytes are not checked as UTF-8
        // here; IsValidUtf8 does that separately.
        s = std::string_view(reinterpret_cast<const char*>(in_.data() + pos_), n);
        pos_ += n;
        return StringResult::Ok;
    }

private:
    std::span<const uint8_t> in_;
    size_t pos_ = 0;
};

// True when `s` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view s);

}  // namespace engine::nrbf_detail
