// The start-up screen's texts and colours (startup.json): checked here with the rest of the
// content; the start-up scene builds its title and loading bar from the same keys, before the game
// scene exists.
#include "game/content/ContentDefs.h"
#include "game/content/ContentNode.h"
#include "game/scenes/Feature.h"

namespace game {

namespace {
void Load(const ContentNode& startup, ContentDefs&) {
    if (!startup.ExpectObject()) return;
    // Short enough to stay readable on one line of a narrow phone.
    startup.String("title", "", 24);
    startup.String("tagline", "", 48);
    startup.String("loading", "", 32);
    for (const char* key : {"background", "glow", "text", "outline", "track", "fill"})
        startup.Colour(key, engine::Color::white());
}
}  // namespace

const Feature& StartupFeature() {
    static const Feature f{.name = "startup", .contentFile = "startup", .load = &Load};
    return f;
}

}  // namespace game
