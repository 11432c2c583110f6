// GameSounds: every sound the game makes, synthesised in code at 48 kHz — short, soft, tuned to one
// key (E major for rewards, with the music in F) so that sounds stacking up stay pleasant.
//
// Get returns a shared, cached clip, on the game thread. With a real output its samples are made on
// first Get (the music loop takes the longest, a few tens of milliseconds); on the null device the clip
// only knows its length and makes nothing unless something reads its samples. Designer data names
// sounds with the strings of Name().
#pragma once
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace game {

enum class GameSound : int {
    Coin,           // "coin": bright two-tone ding
    Pop,            // "pop": a bubbly pop for panels and eggs
    Click,          // "click": soft interface tap
    Hatch,          // "hatch": sparkly rising arpeggio
    Fuse,           // "fuse": whoosh into a chime
    CloseMenu,      // "close_menu": soft descending blip
    Upgrade,        // "upgrade": rising chime
    Error,          // "error": low, soft double buzz (denied)
    MoneyCollect0,  // "money_collect_0".."money_collect_4": one tink, a step higher each
    MoneyCollect1,
    MoneyCollect2,
    MoneyCollect3,
    MoneyCollect4,
    MusicLoop,      // "music_loop": four bars of pad, bass and plucks at 80 bpm, stereo, seamless
    Strike,         // "strike": a glassy tick, a pet's blow on a crystal (short: it repeats a lot)
    Break,          // "break": a crystal shattering, glints over a soft thump
    Purchase,       // "purchase": two coins and a bright chord, money well spent
    Count
};

class GameSounds {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kMoneyCollectVariants = 5;
    static constexpr float kMusicBpm = 80.0f;
    static constexpr int kMusicBars = 4;  // of 4/4: the loop lasts kMusicBars * 4 * 60 / kMusicBpm seconds

    // The cached clip of a sound (nullptr for Count); deferred, at its true length, on the null device.
    static engine::AudioClipPtr Get(GameSound sound);
    // A fresh copy with its samples made, not cached.
    static engine::AudioClipPtr Make(GameSound sound);
    // The tink for the `stackIndex`-th pickup of a quick run (0 first): it climbs, then holds at the top.
    static engine::AudioClipPtr MoneyCollect(int stackIndex);
    static const char* Name(GameSound sound);
    // By Name(); nullptr (no log) for an unknown name.
    static engine::AudioClipPtr FindByName(std::string_view name);
    // Drops the cached clips (playing ones stay alive until they end).
    static void ClearCache();
};

}  // namespace game
