#include "game/ui/SettingsContent.h"

#include "game/art/GameSounds.h"
#include "game/content/ContentNode.h"

namespace game {

namespace {

bool KnownSound(std::string_view name) {
    for (int i = 0; i < static_cast<int>(GameSound::Count); ++i)
        if (name == GameSounds::Name(static_cast<GameSound>(i))) return true;
    return false;
}

// A sound name ("" plays nothing); an unknown one is reported and reads as `def`.
std::string Sound(const ContentNode& n, const std::string& def) {
    std::string name = def;
    if (!n.present() || !n.AsString(name, 64)) return def;
    if (!name.empty() && !KnownSound(name)) {
        n.Unknown("sound", name);
        return def;
    }
    return name;
}

}  // namespace

SoundsDef SettingsContent::Read(const ContentNode& sounds) {
    SoundsDef def;
    def.maxSFXVolume = sounds.Float("maxSFXVolume", def.maxSFXVolume, 0.0f, 1.0f);
    def.channels = sounds.Int("channels", def.channels, 0, SoundsDef::kMaxChannels);
    def.click = Sound(sounds["click"], def.click);
    if (const ContentNode music = sounds["music"]; music.ExpectObject()) {
        def.musicClip = Sound(music["clip"], def.musicClip);
        def.musicVolume = music.Float("volume", def.musicVolume, 0.0f, 1.0f);
    }
    if (const ContentNode effects = sounds["effects"]; effects.ExpectObject()) {
        for (const std::string& key : effects.Keys()) {
            const ContentNode entry = effects[key];
            const auto type = EnumNames<HapticType>::Find(key);
            if (!type) {
                entry.Unknown("haptic type", key);
                continue;
            }
            for (auto& [t, name] : def.effects)
                if (t == *type) name = Sound(entry, name);
        }
    }
    return def;
}

}  // namespace game
