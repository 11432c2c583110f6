// SocialService: the local stand-in for the social-platform SDK. Initialize records the application
// id, the client token and the start-up options so that tests and the state dump can inspect them;
// it completes at once and calls the completion callback, if one was given.
//
// The client token is a secret: it is kept in memory only, and every log line or description shows
// it redacted (its length, never its characters).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct SocialInitOptions {
    bool cookie = true;
    bool logging = true;
    bool status = true;
    bool webMarkup = false;            // parse social mark-up in web pages
    bool frictionlessRequests = true;
    std::optional<std::string> authResponse;  // none: no stored sign-in
    std::string locale = "en_US";
    std::function<void(bool shown)> onHide;   // told when the platform covers or uncovers the game
    std::function<void()> onInitComplete;
};

struct SocialInitRecord {
    std::string appId;
    std::string clientToken;
    SocialInitOptions options;
    int32_t initializeCalls = 0;
};

class SocialService {
public:
    // Records the start-up options (the latest call wins; a second call logs a warning). Empty
    // identifiers are accepted as they are.
    static void Initialize(std::string_view appId, std::string_view clientToken, SocialInitOptions options);
    static bool isInitialized();
    // What the last Initialize was given.
    static const SocialInitRecord& record();

    // "[redacted, N chars]" ("[empty]" for an empty token): safe to log.
    static std::string RedactToken(std::string_view token);
    // The recorded options as one line, token redacted.
    static std::string Describe();

    static void Reset();
};

}  // namespace engine
