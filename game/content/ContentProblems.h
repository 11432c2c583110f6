// ContentProblems: every problem found in the designers' data during one run, one line each,
// "content/<file>.json: <key path>: <problem>", in the order found.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ContentProblems {
public:
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    bool empty() const { return lines_.empty(); }
    size_t size() const { return lines_.size(); }
    const std::vector<std::string>& lines() const { return lines_; }
    void Clear() { lines_.clear(); }
    // Every line as a log error (for callers that carry on with the code's defaults).
    void LogAll() const;

private:
    std::vector<std::string> lines_;
};

}  // namespace game
