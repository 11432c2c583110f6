/*
 * Turns a designer's file into a checked JSON document that nodes can point into. Load reads the
 * bytes and hands them to Parse, which hands the parsed document to FromDocument; a failure in
 * Load or Parse goes through Failed, which adds one problem and returns a file whose root is
 * absent. File and nodes share one State, and its two sets record by address what readers touched.
 * ReportUnknownKeys compares the document with those sets, so it must run after the readers, or
 * keys they have yet to read are named as unknown.
 */
#include "game/content/ContentFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

namespace game {

namespace {

// Finds where a document stops parsing, without exceptions: the SAX events are ignored, only the
// error's byte offset is kept.
struct ErrorFinder {
    using json = nlohmann::json;
    // Byte offset passed with the error; stays 0 if none is raised.
    size_t position = 0;
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const json::string_t&) { return true; }
    bool string(json::string_t&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(json::string_t&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) {
        position = at;
        // False ends the parse at the first error, so the offset is not overwritten by a later
        // one.
        return false;
    }
};

// Nesting deeper than designers ever write is refused before the parser recurses into it.
constexpr int kMaxDepth = 64;

// Counts open brackets outside strings without checking the syntax: 64 nested levels pass, the
// 65th opening bracket returns true.
bool TooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and brackets after
            // it are not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxDepth) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

// Walks the document alongside the sets. An unseen value gets one line and is not entered, so a
// mistyped key holding a large object gives one problem, not one for each key inside.
void ReportUnread(const ContentFile::State& st, const nlohmann::json& object, const std::string& path) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const nlohmann::json* v = &*it;
        std::string shown = it.key();
        for (char ch : it.key())
            if (static_cast<unsigned char>(ch) < 0x20 || ch == '"' || ch == '\\' || ch == ' ') {
                shown = ContentNode::Quote(it.key());
                break;
            }
        const std::string child = path.empty() ? shown : path + "." + shown;
        if (!st.seen.count(v)) {
            st.problems->Add(st.label + ": " + child + ": unknown key");
            continue;
        }
        std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& n,
                                                                                 const std::string& at) {
            // An object that was looked up but never opened is left alone: its reader took the raw
            // value, and which keys it used is not known here.
            if (n.is_object() && st.opened.count(&n)) ReportUnread(st, n, at);
            if (n.is_array())
                for (size_t i = 0; i < n.size(); ++i)
                    if (st.seen.count(&n[i])) walk(n[i], at + "[" + std::to_string(i) + "]");
        };
        walk(*v, child);
    }
}

}  // namespace

// The node takes a share of the state, so the document outlives this ContentFile while nodes
// exist. After a failure the null value makes each lookup read as absent, adding no further
// problems.
ContentNode ContentFile::root() const {
    return ContentNode(state_, state_->ok ? &state_->doc : nullptr, "");
}

ContentFile ContentFile::Failed(const std::string& label, const std::string& problem, ContentProblems& problems) {
    problems.Add(label + ": " + problem);
    ContentFile f;
    f.state_ = std::make_shared<State>();
    f.state_->label = label;
    // Kept as a plain pointer, so the collector must outlive the file and its nodes.
    f.state_->problems = &problems;
    return f;
}

ContentFile ContentFile::FromDocument(std::string_view name, nlohmann::json document, ContentProblems& problems) {
    ContentFile f;
    f.state_ = std::make_shared<State>();
    f.state_->label = "content/" + std::string(name) + ".json";
    f.state_->problems = &problems;
    // The top must be an object because keys are looked up in it; a list or a bare number leaves
    // ok false.
    if (!document.is_object()) {
        problems.Add(f.state_->label + ": expected an object at the top, found " + std::string(document.type_name()));
        return f;
    }
    f.state_->doc = std::move(document);
    f.state_->ok = true;
    f.state_->opened.insert(&f.state_->doc);
    return f;
}

ContentFile ContentFile::Parse(std::string_view name, std::string_view text, ContentProblems& problems) {
    const std::string label = "content/" + std::string(name) + ".json";
    auto failed = [&](const std::string& problem) { return Failed(label, problem, problems); };
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return failed("empty file");
    if (TooDeep(text)) return failed("nested more than " + std::to_string(kMaxDepth) + " levels deep");
    // The last argument turns exceptions off; malformed text gives a discarded value instead. That
    // value carries no position, hence the second pass with ErrorFinder.
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        ErrorFinder finder;
        nlohmann::json::sax_parse(text.begin(), text.end(), &finder);
        size_t line = 1, column = 1;
        // The parser stops one past the offending character.
        const size_t at = finder.position > 0 ? finder.position - 1 : 0;
        for (size_t i = 0; i < at && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return failed("syntax error at line " + std::to_string(line) + ", column " + std::to_string(column));
    }
    return FromDocument(name, std::move(doc), problems);
}

ContentFile ContentFile::Load(std::string_view dir, std::string_view name, ContentProblems& problems) {
    const std::string label = "content/" + std::string(name) + ".json";
    const std::filesystem::path path = std::filesystem::path(std::string(dir)) / (std::string(name) + ".json");
    auto failed = [&](const std::string& problem) { return Failed(label, problem, problems); };
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Any error while asking for the status is reported as a missing file too.
    if (ec || !std::filesystem::exists(status)) return failed("missing file");
    // A pipe or a device would block or never end; only plain files are read.
    if (!std::filesystem::is_regular_file(status)) return failed("not a regular file");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return failed("cannot be read (" + ec.message() + ")");
    if (size > kMaxBytes) return failed("larger than " + std::to_string(kMaxBytes) + " bytes");
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return failed(std::string("cannot be read (") + std::strerror(errno) + ")");
    // One byte more than the measured size, so a file that grew after the size check can be
    // noticed.
    std::string text(static_cast<size_t>(size) + 1, '\0');
    const size_t n = std::fread(text.data(), 1, text.size(), f);
    // The error flag must be read before fclose, which ends the stream's life.
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) return failed("cannot be read (read error)");
    // Reached when the file measured exactly 1048576 bytes and grew since: the spare byte makes n
    // 1048577.
    if (n > kMaxBytes) return failed("larger than " + std::to_string(kMaxBytes) + " bytes");
    // Drops the unused zero bytes; with one left in, an empty file would not count as blank in
    // Parse.
    text.resize(n);
    return Parse(name, text, problems);
}

void ContentFile::ReportUnknownKeys() const {
    // A failed file has already reported its one problem, and it has no keys to compare.
    if (!state_->ok || !state_->problems) return;
    ReportUnread(*state_, state_->doc, "");
}

}  // namespace game
