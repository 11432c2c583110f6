// The player bot: plays a fresh game the way a simple, patient person would, through the harness's
// finger (the stick steered along the walkable route, taps on visible controls) and looking only at
// what the screen shows; prints a JSON line for each milestone and a summary when its time is up.
#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScriptRunner.h"

namespace app {

class PlayerBot {
public:
    enum class Status { Running, Done };

    // Plays for `minutes` of game time; `seed` is only reported (the game's random numbers are seeded
    // by the caller). Milestone lines go to `out`.
    PlayerBot(double minutes, uint32_t seed, std::FILE* out = stdout);

    // Call before each frame: looks at the screen now and then, and steers or taps.
    Status Advance(ScriptHost& host);
    // Prints the summary line (once).
    void Finish();

    // Reads a number in the game's short notation as the money label shows it ("950", "1.2k",
    // "3.45M", "12Qa"; group separators allowed); none when the text is not such a number.
    static std::optional<double> ParseShortNumber(std::string_view text);

    // When each milestone was first reached (seconds of game time).
    const std::map<std::string, double>& milestones() const { return milestones_; }

private:
    // What the bot is doing between two looks at the screen.
    enum class Act { None, Walk, Wait };
    // A shop or upgrade pad, remembered once seen on screen.
    struct Zone {
        float x = 0, z = 0;
        bool visited = false;      // its panel has been open (its price is known)
        int unreachableAt = -1;    // open sections when a walk to it failed; tried again when more open
        double unreachableSince = 0;  // or, for one on the way already walked, after a while
        double price = -1;
        int level = 0;               // upgrade pads: the level its panel showed
        int eggsWithoutNewKind = 0;  // egg shops: eggs in a row that brought no new kind
    };
    struct Spot {
        float x = 0, z = 0;
        bool gone = false;
        int triedAt = -1;  // open sections when a walk to it ended without picking it up
    };
    // A pet in the storage screen's list.
    struct Cell {
        std::string name;
        int tier = 0, index = 0;
        bool equipped = false;
        int rank() const { return tier * 100 + index; }
    };

    void Look(ScriptHost& host, const nlohmann::json& d);
    bool OnScreen(ScriptHost& host, float x, float z, float y = 0.5f) const;
    void Decide(ScriptHost& host, const nlohmann::json& d);
    bool Interrupted(const nlohmann::json& d) const;
    void StorageStep(ScriptHost& host, const nlohmann::json& d);
    bool Tap(ScriptHost& host, const std::string& name, std::string* whyNot = nullptr);
    // Taps a pet in the storage list, turning the wheel over the list when it is scrolled away.
    void TapCell(ScriptHost& host, const std::string& name, const std::string& list);
    void WalkTo(float x, float z, double timeout, std::string why);
    void WalkToObject(const std::string& name, double timeout, std::string why);
    double TimeToWalk(float x, float z, double timeout) const;
    void Wait(double seconds) {
        act_ = Act::Wait;
        waitLeft_ = seconds;
    }
    void StopWalking(ScriptHost& host);
    enum class WalkEnd { Arrived, Failed, Interrupted };
    void WalkEnded(WalkEnd end);
    void Milestone(const std::string& event);
    void Purchased(const std::string& what, double price);
    int OpenSections(const nlohmann::json& d) const;
    bool ZoneUsable(const Zone& z, int openSections) const;

    double minutes_;
    uint32_t seed_;
    std::FILE* out_;
    bool finished_ = false;

    double now_ = 0;        // game time at the last look, plus the frames since
    double startedAt_ = -1; // game time when the game scene first showed
    int64_t frames_ = 0;
    double lastTraceMinute_ = 0;  // the trace shows the balance once a minute

    Act act_ = Act::None;
    std::optional<ScriptRunner> walk_;
    std::string walkWhy_;
    double waitLeft_ = 0;
    // Stall detection: where the player was when the walk last made progress.
    float stallX_ = 0, stallZ_ = 0;
    double stallSince_ = 0;
    bool stalled_ = false;

    // What the bot remembers of the world.
    std::map<std::string, Zone> zones_;
    std::optional<Spot> platform_;
    bool platformReady_ = false;
    std::map<std::string, Spot> loot_;
    float playerX_ = 0, playerZ_ = 0;
    int exploredOpen_ = 0;  // open sections when the way forward last ended at a shut door
    float farthestZ_ = -1e9f;

    // Storage screen visits.
    bool needStorage_ = false;
    bool wantSlot_ = false;
    size_t cells_ = 0;      // pets in the storage list at the last visit
    double slotPrice_ = 0;  // the next slot's price as the storage screen showed it
    int maxSlots_ = 0;
    int storageTaps_ = 0;
    std::set<std::string> untappable_;
    int scrolls_ = 0;  // wheel turns over the pet list in this visit
    bool fusing_ = false;
    std::string lastEggTier_;
    std::set<int> kindsSeen_;  // tier * 100 + index of every kind in the storage list
    int kindsBeforeReveal_ = -1;

    std::string goal_;  // the zone the bot walks to buy at
    bool revealOpen_ = false;
    double tutorialQuietSince_ = -1;  // when the guide last went off (its last step on screen)
    double petAtWorkSince_ = -1;
    std::string lastTutorialTap_;  // the guide's focus last pressed, and when
    double lastTutorialTapAt_ = -1;
    bool guideSeen_ = false;
    double guideWaitingSince_ = -1;
    double revealAt_ = 0;
    int openSections_ = 0;
    bool justClosed_ = false;
    bool unstick_ = false;       // the last walk ran into something: step towards the middle first
    double upgradeSpentSincePet_ = 0;  // spent on upgrades since the last egg or slot
    int panelWaits_ = 0;
    std::string dwellZone_;  // the pad the bot stood on waiting for its panel  // a shop panel was just closed while standing on its pad

    // Purchases and milestones.
    std::map<std::string, double> milestones_;
    std::map<std::string, int> bought_;
    double lastPurchase_ = -1;
    double longestGap_ = 0;
    // The longest stretches per phase (the number of open sections when the stretch began): between
    // two purchases, and with nothing the bot wants affordable.
    static constexpr int kPhases = 16;
    double buyGap_[kPhases] = {};
    double wait_[kPhases] = {};
    int lastPurchasePhase_ = 1;
    double waitingSince_ = 0;  // nothing affordable since then; negative while something is
    int waitingPhase_ = 1;
    void WaitEnded();
    nlohmann::json last_;  // the last look, for the summary
};

}  // namespace app
