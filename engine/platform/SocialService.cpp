/*
 * Keeps one process-wide record of the latest social start-up request and describes it as text.
 * Initialize overwrites the record, marks the state ready, logs the description and only then runs
 * the completion callback. The queries read the same function-local static, and Reset puts it back
 * to its defaults.
 */
#include "engine/platform/SocialService.h"

#include "engine/log/Debug.h"

namespace engine {

namespace {
struct SocialState {
    bool initialized = false;
    SocialInitRecord record;
};
SocialState& State() {
    static SocialState s;
    return s;
}
const char* OnOff(bool v) { return v ? "on" : "off"; }
}  // namespace

void SocialService::Initialize(std::string_view appId, std::string_view clientToken, SocialInitOptions options) {
    SocialState& s = State();
    if (s.initialized) Debug::LogWarning("Social: initialised again; the new options replace the old ones");
    // Read before the record is replaced, or the count would start over: a second call stores 2.
    // Only Reset takes it back to 0.
    const int32_t calls = s.record.initializeCalls + 1;
    s.record = SocialInitRecord{std::string(appId), std::string(clientToken), std::move(options), calls};
    // Set ahead of the callback, so code run from it already finds isInitialized() true.
    s.initialized = true;
    Debug::LogVerbose("Social: initialised, " + Describe());
    // Local service: start-up is immediate. Copy the callback so it may re-initialise safely.
    if (auto done = s.record.options.onInitComplete) done();
}

bool SocialService::isInitialized() { return State().initialized; }

// The reference stays bound to the static record, so a later Initialize or Reset changes what its
// holder reads.
const SocialInitRecord& SocialService::record() { return State().record; }

std::string SocialService::RedactToken(std::string_view token) {
    if (token.empty()) return "[empty]";
    return "[redacted, " + std::to_string(token.size()) + " chars]";
}

std::string SocialService::Describe() {
    const SocialInitRecord& r = State().record;
    const SocialInitOptions& o = r.options;
    return "appId " + (r.appId.empty() ? std::string("[empty]") : r.appId) + ", clientToken " +
           RedactToken(r.clientToken) + ", cookie " + OnOff(o.cookie) + ", logging " + OnOff(o.logging) +
           ", status " + OnOff(o.status) + ", webMarkup " + OnOff(o.webMarkup) + ", frictionlessRequests " +
           OnOff(o.frictionlessRequests) + ", authResponse " + (o.authResponse ? "given" : "none") + ", locale " +
           o.locale + ", hide callback " + (o.onHide ? "set" : "none") + ", completion callback " +
           (o.onInitComplete ? "set" : "none");
}

void SocialService::Reset() { State() = SocialState{}; }

}  // namespace engine
