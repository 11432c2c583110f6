/*
 * Turns the gap between two wall-clock readings into a capped amount that waits in the preferences
 * until it is claimed. OnReturn drives it: LastSeen fetches the stored moment, Earned prices the
 * absence, CapAmount bounds the sum with an older offer, and Stamp moves the moment on. Collect
 * later hands the stored amount out and removes it. The functions share no state except the two
 * preference keys, so the order inside OnReturn matters: stamping before reading the moment would
 * make each absence zero.
 */
#include "game/progress/OfflineEarnings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/log/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/time/WallClock.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// The default 2 hours give 7200. std::clamp passes NaN through, so the finite test turns an
// unusable cap into 0 before the integer conversion, which would be undefined for NaN.
int64_t CapSeconds(const OfflineEarningsDef& def) {
    const double cap = std::clamp(static_cast<double>(def.capHours), 0.0, 24.0 * 365.0) * 3600.0;
    return std::isfinite(cap) ? static_cast<int64_t>(cap) : 0;
}

// Prices an absence exactly as long as the cap: share 0.25 at 10 per second over 7200 s gives
// 18000.
float CapAmount(const OfflineEarningsDef& def, float earningsPerSecond) {
    return OfflineEarnings::Earned(def, CapSeconds(def), earningsPerSecond);
}

// The stored last-seen moment; nullopt when absent (firstSeen) or unreadable (damaged).
std::optional<int64_t> LastSeen(bool& firstSeen, bool& damaged) {
    switch (PlayerPrefs::StateOf(OfflineEarnings::KEY_LAST_SEEN)) {
        case PlayerPrefs::KeyState::Absent: firstSeen = true; return std::nullopt;
        case PlayerPrefs::KeyState::Unknown:
            // Damage to the whole file also reads Unknown; only a stored entry that is lost counts.
            if (!PlayerPrefs::HasKey(OfflineEarnings::KEY_LAST_SEEN)) {
                // Counts as a first run, so there is no warning and no damaged flag.
                firstSeen = true;
                return std::nullopt;
            }
            break;
        case PlayerPrefs::KeyState::Present: {
            const std::string text = PlayerPrefs::GetString(OfflineEarnings::KEY_LAST_SEEN);
            if (std::optional<int64_t> t = engine::WallClock::ParseInvariant(text)) return t;
            break;
        }
    }
    damaged = true;
    engine::Debug::LogWarning("Offline earnings: the last-seen time in the preferences cannot be read; nothing is paid for this absence");
    return std::nullopt;
}

}  // namespace

float OfflineEarnings::Earned(const OfflineEarningsDef& def, int64_t awaySeconds, float earningsPerSecond) {
    // The negated comparison also rejects NaN, which a plain "<= 0" would let through.
    if (!(earningsPerSecond > 0.0f) || !std::isfinite(earningsPerSecond)) return 0.0f;
    if (awaySeconds <= 0 || static_cast<double>(awaySeconds) < static_cast<double>(def.minAwayMinutes) * 60.0) return 0.0f;
    // The minimum was tested on the whole absence; only the paid part is cut. Three hours away
    // under a 2-hour cap pays 7200 of 10800 seconds.
    const int64_t paid = std::min(awaySeconds, CapSeconds(def));
    const double share = std::clamp(static_cast<double>(def.share), 0.0, 1.0);
    const double earned = share * static_cast<double>(earningsPerSecond) * static_cast<double>(paid);
    // Computed in double and limited here, so a huge rate yields the largest float instead of
    // overflowing the conversion.
    return static_cast<float>(std::min(earned, static_cast<double>(std::numeric_limits<float>::max())));
}

float OfflineEarnings::Pending() {
    if (!PlayerPrefs::HasKey(KEY_PENDING)) return 0.0f;
    const float v = PlayerPrefs::GetFloat(KEY_PENDING, 0.0f);
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}

OfflineEarnings::Offer OfflineEarnings::OnReturn(const OfflineEarningsDef& def, float earningsPerSecond, int64_t nowUtc) {
    Offer offer;
    const std::optional<int64_t> last = LastSeen(offer.firstSeen, offer.damaged);
    float pending = 0.0f;
    if (PlayerPrefs::HasKey(KEY_PENDING)) {
        // The -1 default fails the range test below, so a key that exists but yields no value is
        // reported as damaged, not taken for an empty offer.
        const float stored = PlayerPrefs::GetFloat(KEY_PENDING, -1.0f);
        if (std::isfinite(stored) && stored >= 0.0f) {
            pending = stored;
        } else {
            offer.damaged = true;
            engine::Debug::LogWarning("Offline earnings: the pending amount in the preferences cannot be read; it is dropped");
        }
    }
    // Stays 0 without a stored moment. With the clock set back, awaySeconds remains 0 and Earned
    // returns 0 too.
    float earned = 0.0f;
    if (last) {
        if (nowUtc < *last) offer.clockBack = true;
        else offer.awaySeconds = nowUtc - *last;
        earned = Earned(def, offer.awaySeconds, earningsPerSecond);
    }
    // With a cap worth 18000, pending 15000 plus 9000 earned becomes 18000. The outer max protects
    // an older offer: 20000 stored at a higher rate stays 20000.
    offer.amount = std::max(pending, std::min(pending + earned, CapAmount(def, earningsPerSecond)));
    if (offer.amount > 0.0f) PlayerPrefs::SetFloat(KEY_PENDING, offer.amount);
    else PlayerPrefs::DeleteKey(KEY_PENDING);
    // A damaged or backwards moment is not replaced by an earlier one: only a later one moves it.
    if (offer.damaged && !last) PlayerPrefs::SetString(KEY_LAST_SEEN, engine::WallClock::FormatInvariant(nowUtc));
    else Stamp(nowUtc);
    return offer;
}

// An equal or later stored moment is kept; an absent or unparsable one is overwritten.
void OfflineEarnings::Stamp(int64_t nowUtc) {
    if (PlayerPrefs::StateOf(KEY_LAST_SEEN) == PlayerPrefs::KeyState::Present)
        if (std::optional<int64_t> last = engine::WallClock::ParseInvariant(PlayerPrefs::GetString(KEY_LAST_SEEN)))
            if (*last >= nowUtc) return;
    PlayerPrefs::SetString(KEY_LAST_SEEN, engine::WallClock::FormatInvariant(nowUtc));
}

// Reads before deleting, so a second call returns 0. The caller must credit the result, since
// nothing else holds it afterwards.
float OfflineEarnings::Collect() {
    const float amount = Pending();
    PlayerPrefs::DeleteKey(KEY_PENDING);
    return amount;
}

// Shows the two largest units and drops the rest: 7500 s is 125 minutes, so "2h 05m"; 273600 s is
// 76 hours, so "3d 4h". Negative input takes the first branch.
std::string OfflineEarnings::AwayText(int64_t seconds) {
    if (seconds < 60) return "less than a minute";
    const int64_t minutes = seconds / 60, hours = minutes / 60, days = hours / 24;
    if (days > 0) return std::to_string(days) + "d " + std::to_string(hours % 24) + "h";
    if (hours > 0) {
        const int64_t m = minutes % 60;
        return std::to_string(hours) + "h " + (m < 10 ? "0" : "") + std::to_string(m) + "m";
    }
    return std::to_string(minutes) + "m";
}

}  // namespace game
