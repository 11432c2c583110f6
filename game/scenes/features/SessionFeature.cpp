// The session (settings.json "session"): checked here with the rest of the content; the start-up
// scene builds the SessionManager from the same keys, before the game scene exists.
#include "game/content/ContentDefs.h"
#include "game/content/ContentNode.h"
#include "game/scenes/Feature.h"

namespace game {

namespace {
void Load(const ContentNode& settings, ContentDefs&) {
    const ContentNode s = settings["session"];
    if (!s.ExpectObject()) return;
    s.Bool("shouldUseSDK", true);
    s.String("socialAppId", "", 128);
    s.String("socialClientToken", "", 128);
    s.Bool("shouldAdaptCamera", true);
    s.Float("sceneTransitionDelayTime", 1.0f, 0.0f, 2.0f);
    for (const char* key : {"defaultCamSize", "iPhoneXSeriesCamSize", "iPadSeriesCamSize", "baseAndroidCameraSize",
                            "minAndroidCameraSize", "maxAndroidCameraSize"})
        s.Float(key, 60.0f, 1.0f, 179.0f);
}
}  // namespace

const Feature& SessionFeature() {
    static const Feature f{.name = "session", .contentFile = "settings", .load = &Load};
    return f;
}

}  // namespace game
