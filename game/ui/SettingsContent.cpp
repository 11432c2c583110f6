/*
 * Builds the sound table by starting from the SoundsDef defaults and overwriting them with what
 * the content holds. Each sound name goes through Sound, which accepts an empty name as silence
 * and falls back for an unknown one. A bad entry is skipped on its own, so the rest of the table
 * is still read.
 */
#include "game/ui/SettingsContent.h"

#include "game/art/GameSounds.h"
#include "game/content/ContentNode.h"

namespace game {

namespace {

// Tries each value from 0 up to Count, so GameSound has to stay contiguous with Count last.
bool KnownSound(std::string_view name) {
    for (int i = 0; i < static_cast<int>(GameSound::Count); ++i)
        if (name == GameSounds::Name(static_cast<GameSound>(i))) return true;
    return false;
}

// A sound name ("" plays nothing); an unknown one is reported and reads as `def`.
std::string Sound(const ContentNode& n, const std::string& def) {
    std::string name = def;
    // A missing key returns before AsString is tried, so it simply means the default.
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
            // Only entries already in the defaults can change. A haptic type that is known but has
            // no entry there gains none.
            for (auto& [t, name] : def.effects)
                if (t == *type) name = Sound(entry, name);
        }
    }
    // Presence is tested first because this section may be left out, and the default events then
    // stand.
    if (const ContentNode events = sounds["events"]; events.present() && events.ExpectObject()) {
        for (const std::string& key : events.Keys()) {
            const ContentNode entry = events[key];
            const auto type = EnumNames<SoundEvent>::Find(key);
            if (!type) {
                entry.Unknown("sound event", key);
                continue;
            }
            if (!entry.ExpectObject()) continue;
            // Starts from EventSound's own defaults and not from the event's existing entry, so
            // fields left out here are not inherited from the entry it replaces.
            SoundsDef::EventSound ev;
            ev.event = *type;
            constexpr size_t kMaxClips = 8;
            const size_t clipCount = entry.List("clips", kMaxClips);
            const ContentNode clips = entry["clips"];
            for (size_t i = 0; i < clipCount; ++i) {
                // An unknown clip falls back to the empty name and is dropped, so three names with
                // one unknown leave two clips.
                std::string name = Sound(clips[i], "");
                if (!name.empty()) ev.clips.push_back(std::move(name));
            }
            ev.volume = entry.Float("volume", ev.volume, 0.0f, 1.0f);
            ev.minGap = entry.Float("minGap", ev.minGap, 0.0f, 5.0f);
            ev.runGap = entry.Float("runGap", ev.runGap, 0.0f, 5.0f);
            // A later entry for the same moment replaces an earlier one.
            bool replaced = false;
            // The search also covers the default events, so the list gains no second entry for the
            // same event.
            for (SoundsDef::EventSound& e : def.events)
                if (e.event == ev.event) {
                    e = ev;
                    replaced = true;
                }
            if (!replaced) def.events.push_back(std::move(ev));
        }
    }
    return def;
}

}  // namespace game
