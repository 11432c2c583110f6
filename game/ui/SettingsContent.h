// SettingsContent: the sound table (content/sounds.json) read and checked into a SoundsDef (see
// SettingsFactory.h for what each key means).
#pragma once
#include "game/ui/SettingsFactory.h"

namespace game {

class ContentNode;

struct SettingsContent {
    // Missing keys keep the SoundsDef defaults; wrong values, unknown event types and unknown sound
    // names are reported.
    static SoundsDef Read(const ContentNode& sounds);
};

}  // namespace game
