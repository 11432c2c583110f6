// Result of an MS-NRBF read or write: ok, or a human-readable reason the bytes (or graph) were refused.
#pragma once

#include <string>
#include <utility>

namespace engine {

class NrbfStatus {
public:
    static NrbfStatus Ok() { return NrbfStatus(); }
    static NrbfStatus Error(std::string reason) { return NrbfStatus(std::move(reason)); }

    bool ok() const { return reason_.empty(); }
    explicit operator bool() const { return ok(); }
    // Empty when ok.
    const std::string& reason() const { return reason_; }

private:
    NrbfStatus() = default;
    explicit NrbfStatus(std::string reason) : reason_(reason.empty() ? "unknown error" : std::move(reason)) {}
    std::string reason_;
};

}  // namespace engine
