// OfflineEarnings: what the player's pets earn while the game is closed. On return the game offers
// a share of the earnings per second for the time away, up to a cap, in a welcome-back pop-up; the
// player collects it once and it is credited through MoneyManager like any income.
//
// Kept in the preferences (never in the save file):
//   KEY_LAST_SEEN  string, WallClock::FormatInvariant: the latest moment the game was seen running.
//                  Stamped on return, and on pause, focus loss and quit (a game that is killed
//                  without any of them counts its last session as time away, within the cap). It never moves back: a clock set backwards earns nothing until it has
//                  caught up again, so moving it back and forth earns nothing twice.
//   KEY_PENDING    float: an offer not collected yet (the game was closed with the pop-up open). It
//                  is offered again on the next return, with that return's earnings added, under
//                  the same cap. Collecting removes it.
// Without a last-seen moment (a first run, or the key lost to damage) a return earns nothing and
// only stamps the clock.
//
//   OfflineEarnings::Offer offer = OfflineEarnings::OnReturn(def, earningsPerSecond, now);
//   if (offer.amount > 0) ... show it; on the button: MoneyManager::AddMoney(OfflineEarnings::Collect())
#pragma once
#include <cstdint>
#include <string>

namespace game {

// content/offline.json
struct OfflineEarningsDef {
    float share = 0.25f;          // of the earnings per second, 0..1
    float capHours = 2.0f;        // at most this much time away is paid
    float minAwayMinutes = 5.0f;  // a shorter absence earns nothing (a quick restart is no return)
};

struct OfflineEarnings {
    static constexpr const char* KEY_LAST_SEEN = "key_last_seen";
    static constexpr const char* KEY_PENDING = "key_offline_pending";

    // share x earnings per second x seconds away, the seconds cut to the cap; 0 for an absence
    // shorter than the minimum or negative, and for earnings that are not a positive finite number.
    static float Earned(const OfflineEarningsDef& def, int64_t awaySeconds, float earningsPerSecond);

    struct Offer {
        float amount = 0;          // what the pop-up offers (0: nothing to show)
        int64_t awaySeconds = 0;   // how long the game was closed (0 when unknown or negative)
        bool firstSeen = false;    // no last-seen moment was stored
        bool clockBack = false;    // the clock reads earlier than the last-seen moment
        bool damaged = false;      // a stored value could not be read (warned about)
    };
    // The return at `nowUtc`: reads the stored moment and any pending offer, adds this absence's
    // earnings (pending + earned, at most the cap's worth, never less than the pending offer), stores
    // the result as pending and stamps the clock.
    static Offer OnReturn(const OfflineEarningsDef& def, float earningsPerSecond, int64_t nowUtc);
    // Stamps the last-seen moment with `nowUtc` unless the stored one is later.
    static void Stamp(int64_t nowUtc);
    // The pending offer (0 when none or damaged), removed from the preferences.
    static float Collect();
    // The pending offer as stored, 0 when none or damaged.
    static float Pending();

    // "2h 05m", "12m", "3d 4h", "less than a minute"
    static std::string AwayText(int64_t seconds);
};

}  // namespace game
