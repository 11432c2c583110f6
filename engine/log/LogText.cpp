/*
 * Walks the input once and copies or escapes one unit at a time: a single ASCII byte, or a whole
 * UTF-8 sequence recognised by DecodeUtf8. A sequence that decodes is copied unless Disruptive
 * picks it out, in which case its code point is written instead. A byte that does not decode is
 * written in hex alone, and the scan resumes at the very next byte.
 */
#include "engine/log/LogText.h"

#include <cstdint>

namespace engine {

namespace {

const char kHex[] = "0123456789abcdef";

void AppendByte(std::string& out, unsigned char c) {
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

// Four digits are enough because the code points Disruptive selects end at 0xFEFF.
void AppendCodePoint(std::string& out, uint32_t cp) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(cp >> shift) & 15];
}

// Length of the well-formed UTF-8 sequence at `p` (n bytes left) and its code point; 0 when the
// bytes there are not one (overlong, surrogate, past U+10FFFF, cut short).
size_t DecodeUtf8(const unsigned char* p, size_t n, uint32_t& cp) {
    // Reads the first byte unchecked, so n must be at least 1.
    const unsigned char c = p[0];
    size_t len;
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1Fu; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0Fu; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07u; }
    else return 0;
    if (n < len) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
        cp = (cp << 6) | (p[k] & 0x3Fu);
    }
    // Smallest code point that needs each length, indexed by len. C0 80 decodes to 0, below 0x80,
    // and is refused as overlong.
    static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Code points that move or hide text on a terminal although they are well-formed.
bool Disruptive(uint32_t cp) {
    return (cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069) || cp == 0x200E || cp == 0x200F || cp == 0xFEFF;
}

}  // namespace

std::string LogText::Escape(std::string_view text, size_t maxBytes) {
    const size_t shown = text.size() > maxBytes ? maxBytes : text.size();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    std::string out;
    out.reserve(shown + 8);
    size_t i = 0;
    while (i < shown) {
        const unsigned char c = p[i];
        if (c >= 0x20 && c < 0x7F) {
            if (c == '\\' || c == '"') out += '\\';
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        switch (c) {
            case '\n': out += "\\n"; ++i; continue;
            case '\r': out += "\\r"; ++i; continue;
            case '\t': out += "\\t"; ++i; continue;
            default: break;
        }
        if (c < 0x80) {
            AppendByte(out, c);
            ++i;
            continue;
        }
        uint32_t cp = 0;
        // Only bytes before the cut are offered, so a character split by maxBytes comes out as
        // \xHH.
        const size_t len = DecodeUtf8(p + i, shown - i, cp);
        if (len == 0) {
            AppendByte(out, c);
            ++i;
        } else if (Disruptive(cp)) {
            AppendCodePoint(out, cp);
            i += len;
        } else {
            out.append(text.data() + i, len);
            i += len;
        }
    }
    // Counts input bytes, not escaped output: 300 bytes with a limit of 256 report 44 more.
    if (text.size() > shown) out += "...(" + std::to_string(text.size() - shown) + " more bytes)";
    return out;
}

std::string LogText::Quote(std::string_view text, size_t maxBytes) { return '"' + Escape(text, maxBytes) + '"'; }

}  // namespace engine
