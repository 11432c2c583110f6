// LogText: makes text taken from a file (a preference key or value, a name read from a save, a file
// name) safe to put into a log line, so that a newline or a terminal escape inside it cannot start a
// forged line or repaint the terminal.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct LogText {
    // Printable ASCII and well-formed UTF-8 pass; backslash and double quote get a backslash;
    // \n \r \t are written so; other control characters (C0, DEL, C1 such as the 8-bit CSI),
    // line and paragraph separators and bidirectional overrides become \xHH or \uHHHH; bytes that
    // are not UTF-8 become \xHH. Past `maxBytes` of input the rest is cut and its length noted.
    static std::string Escape(std::string_view text, size_t maxBytes = 256);
    // Escape() between double quotes.
    static std::string Quote(std::string_view text, size_t maxBytes = 256);
};

}  // namespace engine
