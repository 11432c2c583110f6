#include "app/PlayerBot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/progress/MoneyManager.h"

namespace app {

namespace {
// How often the bot looks at the screen (frames): a person reacts in about a quarter of a second.
constexpr int kLookEvery = 15;
// A walk that has not moved the player this far in kStallSeconds has run into something.
constexpr float kStallDistance = 0.4f;
constexpr double kStallSeconds = 2.0;
// Eggs in a row from one shop that brought no new kind before the bot stops counting that egg as
// useful (it buys it again only when nothing else is worth buying).
constexpr int kEggsBeforeBored = 5;
// The reveal's continue button is pressed after the player had a moment to look.
constexpr double kRevealLook = 1.5;
// A tutorial (the guide's pointer or the path line) that stays off this long is over
// (the first gold can take half a minute to fall between two of its steps).
constexpr double kTutorialQuiet = 30.0;
// The guide's steps follow each other after a short pause; the bot does not act in between.
constexpr double kBetweenGuideSteps = 2.0;
constexpr int kMaxStorageTaps = 40;
constexpr int kFuseAmount = 5;
constexpr int kMagnetLevelsWanted = 8;
// An upgrade is worth buying before the egg the bot saves for while it costs at most this share of it.
constexpr double kUpgradeShare = 0.25;
// Between two pets bought (eggs or slots) the bot spends at most this share of the egg's price on
// upgrades: spare change while it saves.
constexpr double kUpgradeBudget = 0.5;
// Walks are given the time a walk at this pace (units a second, below the player's speed to allow
// for the route's bends) takes, plus some slack, when that is longer than the time a walk asks for.
constexpr double kWalkPace = 4.0;
constexpr double kWalkSlack = 8.0;
// A shop on a way the player has walked, that a walk could not reach, is tried again after this long.
constexpr double kRetryBlockedAfter = 60.0;

const char* const kTiers[] = {"Common", "Rare", "Epic", "Legendary"};
int TierRank(const std::string& tier) {
    for (int i = 0; i < 4; ++i)
        if (tier == kTiers[i]) return i;
    return -1;
}

const nlohmann::json& At(const nlohmann::json& j, std::string_view key) {
    static const nlohmann::json null;
    if (!j.is_object()) return null;
    auto it = j.find(key);
    return it == j.end() ? null : *it;
}
bool Bool(const nlohmann::json& j, std::string_view key) {
    const nlohmann::json& v = At(j, key);
    return v.is_boolean() && v.get<bool>();
}
double Num(const nlohmann::json& j, std::string_view key, double fallback = 0) {
    const nlohmann::json& v = At(j, key);
    return v.is_number() ? v.get<double>() : fallback;
}
std::string Str(const nlohmann::json& j, std::string_view key) {
    const nlohmann::json& v = At(j, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

std::string Fixed(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
double Round1(double v) { return std::round(v * 10.0) / 10.0; }

// SHARDPAWS_BOT_TRACE=1 prints each decision on stderr, for tuning the policy.
bool Tracing() {
    static const bool on = std::getenv("SHARDPAWS_BOT_TRACE") != nullptr;
    return on;
}
}  // namespace

PlayerBot::PlayerBot(double minutes, uint32_t seed, std::FILE* out) : minutes_(minutes), seed_(seed), out_(out) {}

std::optional<double> PlayerBot::ParseShortNumber(std::string_view text) {
    std::string digits;
    size_t i = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            any = true;
        } else if (c == '.') {
            digits += c;
        } else if (c == ',' || c == ' ') {
            continue;  // group separators
        } else {
            break;
        }
    }
    if (!any) return std::nullopt;
    const std::string_view suffix = text.substr(i);
    double scale = 0;
    for (size_t k = 0; k < game::MoneyManager::kShortNotations.size(); ++k)
        if (suffix == game::MoneyManager::kShortNotations[k]) scale = std::pow(1000.0, static_cast<double>(k));
    if (scale == 0) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(digits.c_str(), &end);
    if (end != digits.c_str() + digits.size()) return std::nullopt;
    return v * scale;
}

PlayerBot::Status PlayerBot::Advance(ScriptHost& host) {
    if (finished_) return Status::Done;
    ++frames_;
    const double dt = host.frameSeconds ? host.frameSeconds() : 1.0 / 60.0;
    now_ += dt;
    if (act_ == Act::Wait) waitLeft_ -= dt;

    // A walk steers every frame; the bot looks at the screen only now and then.
    if (act_ == Act::Walk && walk_) {
        const ScriptRunner::Status s = walk_->Advance(host);
        if (s == ScriptRunner::Status::Failed && Tracing())
            std::fprintf(stderr, "bot %.1f: walk failed: %s\n", now_, walk_->failure().c_str());
        // A stick covered by something that came up (a guide's backdrop, a panel) says nothing about the way.
        const bool covered = s == ScriptRunner::Status::Failed && walk_->failure().find("lands on") != std::string::npos;
        if (s != ScriptRunner::Status::Running)
            WalkEnded(s == ScriptRunner::Status::Finished ? WalkEnd::Arrived
                      : covered                           ? WalkEnd::Interrupted
                                                          : WalkEnd::Failed);
    }
    const bool idle = act_ == Act::None || (act_ == Act::Wait && waitLeft_ <= 0);
    if (!idle && frames_ % kLookEvery != 0) return Status::Running;

    const nlohmann::json d = host.dump ? host.dump() : nlohmann::json::object();
    now_ = Num(d, "time", now_);
    if (startedAt_ < 0 && Str(d, "gameState") == "Started") startedAt_ = now_;
    if (startedAt_ >= 0 && now_ - startedAt_ >= minutes_ * 60.0) {
        StopWalking(host);
        last_ = d;
        return Status::Done;
    }
    Look(host, d);
    if (act_ != Act::None && !(act_ == Act::Wait && waitLeft_ <= 0)) {
        if (!Interrupted(d) && !stalled_) return Status::Running;
        if (act_ == Act::Walk) {
            StopWalking(host);
            WalkEnded(stalled_ ? WalkEnd::Failed : WalkEnd::Interrupted);
        }
    }
    act_ = Act::None;
    stalled_ = false;
    Decide(host, d);
    last_ = d;
    return Status::Running;
}

bool PlayerBot::OnScreen(ScriptHost& host, float x, float z, float y) const {
    if (!host.screenPoint) return true;
    const auto p = host.screenPoint({x, y, z});
    return p && p->x >= 0.0f && p->x <= 1.0f && p->y >= 0.0f && p->y <= 1.0f;
}

int PlayerBot::OpenSections(const nlohmann::json& d) const {
    int n = 0;
    for (const auto& s : At(d, "sections"))
        if (Bool(s, "unlocked")) ++n;
    return n;
}

void PlayerBot::Milestone(const std::string& event) {
    if (milestones_.count(event)) return;
    milestones_[event] = now_;
    nlohmann::json line = {{"t", Round1(now_)}, {"event", event}};
    std::fprintf(out_, "%s\n", line.dump().c_str());
    std::fflush(out_);
}

void PlayerBot::Purchased(const std::string& what, double price) {
    ++bought_[what];
    const double gap = now_ - std::max(lastPurchase_, 0.0);
    if (lastPurchase_ >= 0) longestGap_ = std::max(longestGap_, gap);
    double& phaseGap = buyGap_[std::clamp(lastPurchasePhase_, 0, kPhases - 1)];
    phaseGap = std::max(phaseGap, gap);
    lastPurchase_ = now_;
    lastPurchasePhase_ = openSections_;
    upgradeSpentSincePet_ = what == "upgrade" ? upgradeSpentSincePet_ + price : 0;
    if (what == "egg") Milestone("firstEgg");
    if (what == "upgrade") Milestone("firstUpgrade");
    if (what == "slot") Milestone("firstSlot");
}

// Everything the bot takes in from one look: what is on screen is remembered, milestones noted.
void PlayerBot::Look(ScriptHost& host, const nlohmann::json& d) {
    const nlohmann::json& player = At(d, "player");
    if (player.is_object()) {
        playerX_ = static_cast<float>(Num(player, "x"));
        playerZ_ = static_cast<float>(Num(player, "z"));
        farthestZ_ = std::max(farthestZ_, playerZ_);
    }
    for (const auto& z : At(At(d, "shops"), "zones")) {
        const std::string name = Str(z, "name");
        const float x = static_cast<float>(Num(z, "x")), zz = static_cast<float>(Num(z, "z"));
        if (!name.empty() && !zones_.count(name) && OnScreen(host, x, zz)) zones_[name] = Zone{x, zz};
    }
    const nlohmann::json& platform = At(d, "eggPlatform");
    if (platform.is_object()) {
        const float x = static_cast<float>(Num(platform, "x")), z = static_cast<float>(Num(platform, "z"));
        if (OnScreen(host, x, z)) {
            platform_ = Spot{x, z};
            platformReady_ = Bool(platform, "canCollect");  // its label reads "available"
        }
    }
    for (const auto& e : At(d, "lootEggs")) {
        const float x = static_cast<float>(Num(e, "x")), z = static_cast<float>(Num(e, "z"));
        if (!OnScreen(host, x, z)) continue;
        const std::string key = std::to_string(static_cast<int>(Num(e, "section"))) + "." +
                                std::to_string(static_cast<int>(Num(e, "id")));
        auto it = loot_.find(key);
        if (!Bool(e, "collectable")) {
            loot_[key] = Spot{x, z, true, 1 << 20};
        } else if (it == loot_.end()) {
            loot_[key] = Spot{x, z};
        } else if (it->second.gone && it->second.triedAt < openSections_) {
            it->second.gone = false;  // a door has opened since the way there ended
        }
    }

    if (Tracing() && static_cast<int>(now_ / 60.0) != static_cast<int>(lastTraceMinute_ / 60.0)) {
        lastTraceMinute_ = now_;
        std::fprintf(stderr, "bot %.1f: money %s earning %s kinds %d\n", now_, Str(d, "moneyLabel").c_str(),
                     Str(d, "earningsLabel").c_str(), static_cast<int>(Num(d, "petsUnlocked")));
    }

    // Milestones.
    const nlohmann::json& sections = At(d, "sections");
    bool all = sections.is_array() && !sections.empty();
    for (size_t i = 0; i < sections.size(); ++i) {
        const bool open = Bool(sections[i], "unlocked");
        if (open && i > 0) Milestone("section" + std::to_string(i));
        all = all && open;
    }
    if (all) Milestone("allSections");

    // The guided start is over once it has stayed off for a while with a pet at work (a game that
    // starts with no guide at all: at the first pet at work).
    const bool guiding = Bool(At(d, "onboarding"), "active") || Bool(At(d, "pathLine"), "active");
    if (guiding || tutorialQuietSince_ < 0) tutorialQuietSince_ = now_;
    guideSeen_ = guideSeen_ || guiding;
    const bool petAtWork = !At(d, "activePets").empty();
    if (petAtWork && petAtWorkSince_ < 0) petAtWorkSince_ = now_;
    if (!guiding && petAtWork && !milestones_.count("tutorialDone")) {
        const double doneAt = std::max(tutorialQuietSince_, petAtWorkSince_);
        if (now_ - tutorialQuietSince_ >= kTutorialQuiet || !At(d, "onboarding").is_object()) {
            const double was = now_;
            now_ = doneAt;
            Milestone("tutorialDone");
            now_ = was;
        }
    }

    const bool fusingNow = Bool(At(d, "storage"), "fusing");
    if (fusing_ && !fusingNow) {
        Milestone("firstFuse");
        ++bought_["fuse"];
        needStorage_ = true;
    }
    fusing_ = fusingNow;

    // The reveal: a new pet. When it closes, the kinds count on the screen says whether it was new.
    const bool reveal = Bool(At(d, "reveal"), "open");
    if (reveal && !revealOpen_) {
        revealAt_ = now_;
        Milestone("firstPet");
    }
    if (!reveal && revealOpen_) {
        needStorage_ = true;
        const int kinds = static_cast<int>(Num(d, "petsUnlocked"));
        if (!lastEggTier_.empty() && kindsBeforeReveal_ >= 0) {
            if (auto it = zones_.find("EggShop." + lastEggTier_); it != zones_.end())
                it->second.eggsWithoutNewKind = kinds > kindsBeforeReveal_ ? 0 : it->second.eggsWithoutNewKind + 1;
        }
        lastEggTier_.clear();
        kindsBeforeReveal_ = -1;
    }
    revealOpen_ = reveal;

    // Stalled walks.
    if (act_ == Act::Walk) {
        if (std::hypot(playerX_ - stallX_, playerZ_ - stallZ_) > kStallDistance) {
            stallX_ = playerX_;
            stallZ_ = playerZ_;
            stallSince_ = now_;
        } else if (now_ - stallSince_ > kStallSeconds) {
            stalled_ = true;
        }
    }
}

// Something on screen that asks for the player's attention ends a walk or a wait.
bool PlayerBot::Interrupted(const nlohmann::json& d) const {
    if (Bool(At(d, "reveal"), "open") || !At(d, "popUps").empty()) return true;
    const nlohmann::json& storage = At(d, "storage");
    if (Bool(storage, "open") || Bool(At(storage, "slotPanel"), "open")) return true;
    const nlohmann::json& shops = At(d, "shops");
    if (Bool(At(shops, "eggPanel"), "open") || Bool(At(shops, "upgradePanel"), "open")) return true;
    const nlohmann::json& onboarding = At(d, "onboarding");
    const bool pointing = Bool(onboarding, "active") && !Str(onboarding, "focusName").empty();
    return (pointing || Bool(At(d, "pathLine"), "active")) && walkWhy_.rfind("tutorial", 0) != 0;
}

bool PlayerBot::Tap(ScriptHost& host, const std::string& name, std::string* whyNot) {
    std::string why;
    const bool ok = host.tap && host.tap(name, why);
    if (Tracing()) std::fprintf(stderr, "bot %.1f: tap %s%s%s\n", now_, name.c_str(), ok ? "" : " failed: ", why.c_str());
    if (whyNot) *whyNot = why;
    return ok;
}

void PlayerBot::TapCell(ScriptHost& host, const std::string& name, const std::string& list) {
    std::string why;
    if (Tap(host, name, &why)) return;
    constexpr int kScrollsEachWay = 8;
    const bool away = why.find("scrolled out of view") != std::string::npos || why.find("off screen") != std::string::npos;
    if (away && host.scroll && scrolls_ < 2 * kScrollsEachWay) {
        // Down the list first, then back up.
        const float steps = scrolls_ < kScrollsEachWay ? -3.0f : 3.0f;
        ++scrolls_;
        std::string err;
        if (host.scroll(list, steps, err)) return;
    }
    untappable_.insert(name);
}

double PlayerBot::TimeToWalk(float x, float z, double timeout) const {
    // A long way (back to a shop in the first sections) takes as long as it takes at walking pace.
    return std::max(timeout, kWalkSlack + std::hypot(x - playerX_, z - playerZ_) / kWalkPace);
}

void PlayerBot::WalkTo(float x, float z, double timeout, std::string why) {
    timeout = TimeToWalk(x, z, timeout);
    if (Tracing()) std::fprintf(stderr, "bot %.1f: walk to (%.1f, %.1f) for %s\n", now_, x, z, why.c_str());
    std::string err;
    walk_ = ScriptRunner::Parse("walkto " + Fixed(x) + " " + Fixed(z) + " " + Fixed(timeout), "bot", err);
    if (!walk_) return;
    act_ = Act::Walk;
    walkWhy_ = std::move(why);
    stallX_ = playerX_;
    stallZ_ = playerZ_;
    stallSince_ = now_;
}

void PlayerBot::WalkToObject(const std::string& name, double timeout, std::string why) {
    if (auto it = zones_.find(name); it != zones_.end() && (it->second.x != 0 || it->second.z != 0))
        timeout = TimeToWalk(it->second.x, it->second.z, timeout);
    if (Tracing()) std::fprintf(stderr, "bot %.1f: walk to %s for %s\n", now_, name.c_str(), why.c_str());
    std::string err;
    walk_ = ScriptRunner::Parse("walkto \"" + name + "\" " + Fixed(timeout), "bot", err);
    if (!walk_) return;
    act_ = Act::Walk;
    walkWhy_ = std::move(why);
    stallX_ = playerX_;
    stallZ_ = playerZ_;
    stallSince_ = now_;
}

void PlayerBot::StopWalking(ScriptHost& host) {
    if (act_ == Act::Walk && host.releaseStick) host.releaseStick();
}

void PlayerBot::WalkEnded(WalkEnd end) {
    walk_.reset();
    act_ = Act::None;
    const std::string why = walkWhy_;
    const bool arrived = end == WalkEnd::Arrived;
    if (end == WalkEnd::Interrupted) {
        // Something came up on the way (a panel, a reveal): nothing learnt about the way itself.
        walkWhy_.clear();
        Wait(0.25);
        return;
    }
    if (Tracing()) std::fprintf(stderr, "bot %.1f: walk for %s %s at (%.1f, %.1f)\n", now_, why.c_str(),
                                arrived ? "arrived" : "ended", playerX_, playerZ_);
    walkWhy_.clear();
    if (why.rfind("zone:", 0) == 0) {
        auto it = zones_.find(why.substr(5));
        if (it == zones_.end()) return;
        if (arrived) {
            // Stand still on the pad: its ring fills and the panel opens.
            dwellZone_ = it->first;
            Wait(3.0);
        } else {
            it->second.unreachableAt = openSections_;
            it->second.unreachableSince = now_;
            goal_.clear();
        }
    } else if (why == "explore" && !arrived) {
        exploredOpen_ = openSections_;
    } else if (why.rfind("loot:", 0) == 0) {
        Spot& egg = loot_[why.substr(5)];
        egg.gone = true;
        egg.triedAt = openSections_;
    } else if (why == "platform" && !arrived) {
        platformReady_ = false;
    }
    // A walk that could not start (something covers the stick) is not tried again at once; one
    // that ran into something starts again from the open middle.
    if (!arrived && act_ == Act::None) Wait(0.25);
    if (!arrived && why != "unstick") unstick_ = true;
}

bool PlayerBot::ZoneUsable(const Zone& z, int openSections) const {
    // A shop the player has already walked past was reachable: the way was only blocked for a moment.
    const bool onTheWay = z.z < farthestZ_ && now_ - z.unreachableSince >= kRetryBlockedAfter;
    return z.unreachableAt < 0 || z.unreachableAt < openSections || onTheWay;
}

void PlayerBot::Decide(ScriptHost& host, const nlohmann::json& d) {
    openSections_ = OpenSections(d);
    if (Str(d, "gameState") != "Started") return Wait(0.2);
    const double money = ParseShortNumber(Str(d, "moneyLabel")).value_or(0.0);

    // 1. A pet is being revealed: look at it, then carry on.
    if (Bool(At(d, "reveal"), "open")) {
        if (now_ - revealAt_ >= kRevealLook) Tap(host, "RevealContinueButton");
        return Wait(0.3);
    }
    // 2. A message pop-up: read it and press its button.
    if (!At(d, "popUps").empty()) {
        Tap(host, "PopUpButton");
        return Wait(0.5);
    }
    // 3. The tutorial points at something: press it, or walk where it points. While it waits for
    // the step just done, and for a moment between two steps, the bot waits with it.
    const nlohmann::json& onboarding = At(d, "onboarding");
    // A shop panel or the storage screen covers the stick: it is dealt with (below) before walking
    // where the guide points.
    const bool shopOpen = Bool(At(At(d, "shops"), "eggPanel"), "open") || Bool(At(At(d, "shops"), "upgradePanel"), "open");
    const bool screenOpen = shopOpen || Bool(At(d, "storage"), "open") || Bool(At(At(d, "storage"), "slotPanel"), "open");
    if (Bool(onboarding, "active")) {
        const std::string focus = Str(onboarding, "focusName");
        if (Tracing())
            std::fprintf(stderr, "bot %.1f: guide %s path %s\n", now_, onboarding.dump().c_str(), At(d, "pathLine").dump().c_str());
        // The guide waits for what was just done to show; after a while the bot carries on by itself.
        if (!Bool(onboarding, "waitingFor")) guideWaitingSince_ = -1;
        else if (guideWaitingSince_ < 0) guideWaitingSince_ = now_;
        if (guideWaitingSince_ >= 0 && now_ - guideWaitingSince_ < 3.0) return Wait(0.25);
        const nlohmann::json& path = At(d, "pathLine");
        if (!focus.empty()) {
            std::string why;
            if (focus != lastTutorialTap_ || now_ - lastTutorialTapAt_ > 2.0) {
                if (Tap(host, focus, &why)) {
                    lastTutorialTap_ = focus;
                    lastTutorialTapAt_ = now_;
                    return Wait(0.4);
                }
                // A spot in the world rather than a control: walk there.
                if (why.find("no visible interface element") != std::string::npos && host.findObject &&
                    host.findObject(focus) && !Bool(path, "active") && !screenOpen) {
                    WalkToObject(focus, 20, "tutorial");
                    return;
                }
            }
        }
        if (Bool(path, "active") && !screenOpen) {
            const float x = static_cast<float>(Num(path, "targetX")), z = static_cast<float>(Num(path, "targetZ"));
            if (std::hypot(x - playerX_, z - playerZ_) > 0.8f) {
                WalkTo(x, z, 20, "tutorial");
                return;
            }
        }
        // A pointer at something the bot cannot press: it goes on with what it was doing (the screen
        // the guide is about usually asks for the same).
        if (!focus.empty() && guideWaitingSince_ < 0 && lastTutorialTap_ == focus) return Wait(0.5);
    } else if (const nlohmann::json& path = At(d, "pathLine"); Bool(path, "active") && !screenOpen) {
        // The path line on its own: walk along it to where it ends.
        const float x = static_cast<float>(Num(path, "targetX")), z = static_cast<float>(Num(path, "targetZ"));
        if (std::hypot(x - playerX_, z - playerZ_) > 0.8f) {
            WalkTo(x, z, 20, "tutorial");
            return;
        }
    } else if (guideSeen_ && now_ - tutorialQuietSince_ < kBetweenGuideSteps && !shopOpen) {
        return Wait(0.25);
    }

    // 4. The storage screen and its slot pop-up.
    const nlohmann::json& storage = At(d, "storage");
    if (Bool(At(storage, "slotPanel"), "open")) {
        const nlohmann::json& panel = At(storage, "slotPanel");
        if (wantSlot_ && Bool(panel, "canPurchase") && Tap(host, "BuySlotButton")) Purchased("slot", Num(panel, "price"));
        else Tap(host, "SlotCloseButton");
        wantSlot_ = false;
        return Wait(0.3);
    }
    if (Bool(storage, "open")) return StorageStep(host, d);

    // 5. A shop's panel: buy what the bot came for, or close it.
    const nlohmann::json& shops = At(d, "shops");
    const nlohmann::json& eggPanel = At(shops, "eggPanel");
    const nlohmann::json& upgradePanel = At(shops, "upgradePanel");
    // An open panel shows its shop's price now.
    if (Bool(eggPanel, "open") || Bool(upgradePanel, "open")) {
        const bool egg = Bool(eggPanel, "open");
        const nlohmann::json& panel = egg ? eggPanel : upgradePanel;
        Zone& zone = zones_[egg ? "EggShop." + Str(panel, "tier") : "Upgrade." + Str(panel, "type")];
        if (!zone.visited && zone.x == 0 && zone.z == 0) {
            zone.x = playerX_;
            zone.z = playerZ_;
        }
        zone.visited = true;
        zone.unreachableAt = -1;
        zone.price = Num(panel, "price");
        if (!egg) zone.level = static_cast<int>(Num(panel, "level"));
    }
    std::string cheapest;  // the cheapest useful thing whose price the bot has seen
    double cheapestPrice = 0;
    {
        auto consider = [&](const std::string& name, double price) {
            if (price <= 0) return;
            if (cheapest.empty() || price < cheapestPrice) {
                cheapest = name;
                cheapestPrice = price;
            }
        };
        // The best egg on sale always helps (new kinds); a lower one only while it still brings them.
        int bestEgg = -1;
        for (const auto& [name, z] : zones_)
            if (z.visited && ZoneUsable(z, openSections_) && name.rfind("EggShop.", 0) == 0)
                bestEgg = std::max(bestEgg, TierRank(name.substr(8)));
        // Pets are what a player is after: the bot saves for the cheapest useful egg and buys an
        // upgrade on the way only while it costs a small share of that egg.
        double eggPrice = -1;
        for (int pass = 0; pass < 2 && eggPrice < 0; ++pass) {
            for (const auto& [name, z] : zones_) {
                if (!z.visited || !ZoneUsable(z, openSections_) || name.rfind("EggShop.", 0) != 0 || z.price <= 0)
                    continue;
                if (pass == 0 && z.eggsWithoutNewKind >= kEggsBeforeBored && TierRank(name.substr(8)) < bestEgg)
                    continue;
                if (eggPrice < 0 || z.price < eggPrice) eggPrice = z.price;
                consider(name, z.price);
            }
        }
        for (const auto& [name, z] : zones_) {
            if (!z.visited || !ZoneUsable(z, openSections_) || name.rfind("Upgrade.", 0) != 0) continue;
            if (name == "Upgrade.Magnet" && z.level >= kMagnetLevelsWanted) continue;
            if (eggPrice > 0 && (z.price > eggPrice * kUpgradeShare ||
                                 upgradeSpentSincePet_ + z.price > eggPrice * kUpgradeBudget))
                continue;
            consider(name, z.price);
        }
        const int pets = static_cast<int>(cells_);
        const int slots = static_cast<int>(Num(storage, "slotsOwned"));
        if (slotPrice_ > 0 && pets > slots && slots < maxSlots_) consider("slot", slotPrice_);
    }
    // Time with nothing to buy: from when the cheapest useful thing went out of reach until there
    // is money for it again (or for the first thing seen).
    if (!cheapest.empty() && money >= cheapestPrice) {
        WaitEnded();
    } else if (waitingSince_ < 0) {
        waitingSince_ = now_;
        waitingPhase_ = openSections_;
    }
    if (Bool(eggPanel, "open") || Bool(upgradePanel, "open")) {
        const bool egg = Bool(eggPanel, "open");
        const nlohmann::json& panel = egg ? eggPanel : upgradePanel;
        const std::string name = egg ? "EggShop." + Str(panel, "tier") : "Upgrade." + Str(panel, "type");
        const Zone& zone = zones_[name];
        const bool wanted = goal_ == name || cheapest == name;
        dwellZone_.clear();
        if (wanted && money >= zone.price && !Bool(panel, "canPurchase") && ++panelWaits_ <= 6)
            return Wait(0.25);  // the panel checks the balance a moment after it opens
        panelWaits_ = 0;
        if (wanted && Bool(panel, "canPurchase") && money >= zone.price) {
            if (egg) {
                lastEggTier_ = Str(panel, "tier");
                kindsBeforeReveal_ = static_cast<int>(Num(d, "petsUnlocked"));
            }
            if (Tap(host, egg ? "BuyEggButton" : "BuyUpgradeButton")) {
                Purchased(egg ? "egg" : "upgrade", zone.price);
                goal_.clear();  // buy again only while it is still the cheapest useful thing
                return Wait(0.4);
            }
        }
        goal_.clear();
        dwellZone_.clear();
        Tap(host, egg ? "EggCloseButton" : "UpgradeCloseButton");
        justClosed_ = true;
        return Wait(0.3);
    }

    // Stood on a pad and no panel came (it opens when the player steps on): step off, try again later.
    if (!dwellZone_.empty()) {
        dwellZone_.clear();
        WalkTo(playerX_ * 0.5f, playerZ_, 5, "step off");
        return;
    }

    // 6. New pets: put the best to work and fuse spare ones.
    if (needStorage_ || (wantSlot_ && money >= slotPrice_)) {
        needStorage_ = false;
        storageTaps_ = 0;
        scrolls_ = 0;
        untappable_.clear();
        if (Tap(host, "PetControlButton")) return Wait(0.3);
    }

    if (unstick_) {
        unstick_ = false;
        if (std::abs(playerX_) > 1.5f) {
            WalkTo(playerX_ * 0.3f, playerZ_, 4, "unstick");
            return;
        }
    }

    // 7. Free eggs: the platform when its label says it is ready, eggs lying about.
    if (platform_ && platformReady_) {
        WalkTo(platform_->x, platform_->z, 25, "platform");
        platformReady_ = false;  // seen again when it is on screen
        return;
    }
    for (auto& [key, egg] : loot_) {
        if (egg.gone) continue;
        WalkTo(egg.x, egg.z, 25, "loot:" + key);
        return;
    }

    // 8. Shops seen but not looked at yet: what do they sell, for how much?
    for (const auto& [name, z] : zones_) {
        if (z.visited || !ZoneUsable(z, openSections_)) continue;
        WalkToObject(name, 30, "zone:" + name);
        return;
    }

    // 9. Buy the cheapest useful thing once there is money for it.
    if (!cheapest.empty() && money >= cheapestPrice) {
        if (cheapest == "slot") {
            wantSlot_ = true;
            storageTaps_ = 0;
            scrolls_ = 0;
            untappable_.clear();
            if (Tap(host, "PetControlButton")) return Wait(0.3);
        } else {
            goal_ = cheapest;
            WalkToObject(cheapest, 30, "zone:" + cheapest);
            return;
        }
    }

    // 10. Gold on screen.
    {
        const nlohmann::json* best = nullptr;
        float bestDist = 12.0f;
        for (const auto& p : At(At(d, "gold"), "pickups")) {
            const float x = static_cast<float>(Num(p, "x")), z = static_cast<float>(Num(p, "z"));
            const float dist = std::hypot(x - playerX_, z - playerZ_);
            if (dist < bestDist && dist > 1.0f && OnScreen(host, x, z, 0.3f)) {
                bestDist = dist;
                best = &p;
            }
        }
        if (best) {
            WalkTo(static_cast<float>(Num(*best, "x")), static_cast<float>(Num(*best, "z")), 4, "gold");
            return;
        }
    }

    // 11. A new section open: walk on until the way ends.
    if (openSections_ > exploredOpen_) {
        WalkTo(0.0f, playerZ_ + 14.0f, 15, "explore");
        return;
    }

    // 12. Stay where the pets have work: by the nearest crystal on screen, in the newest section.
    if (justClosed_) {
        justClosed_ = false;
        WalkTo(0.0f, playerZ_, 5, "step off");
        return;
    }
    if (playerZ_ < farthestZ_ - 24.0f) {
        WalkTo(0.0f, farthestZ_ - 8.0f, 30, "back");
        return;
    }
    {
        const nlohmann::json* best = nullptr;
        float bestScore = 1e9f;
        for (const auto& c : At(d, "crystals")) {
            if (!Bool(c, "alive")) continue;
            const float x = static_cast<float>(Num(c, "x")), z = static_cast<float>(Num(c, "z"));
            if (!OnScreen(host, x, z)) continue;
            // Crystals the pets are striking first: their gold falls there.
            const float score = std::hypot(x - playerX_, z - playerZ_) - (Bool(c, "targeted") ? 6.0f : 0.0f);
            if (score < bestScore) {
                bestScore = score;
                best = &c;
            }
        }
        if (best) {
            const float x = static_cast<float>(Num(*best, "x")), z = static_cast<float>(Num(*best, "z"));
            const float dx = playerX_ - x, dz = playerZ_ - z;
            const float len = std::max(0.001f, std::hypot(dx, dz));
            if (len > 2.5f) {
                WalkTo(x + dx / len * 1.8f, z + dz / len * 1.8f, 6, "crystal");
                return;
            }
        }
    }
    Wait(0.5);
}

void PlayerBot::StorageStep(ScriptHost& host, const nlohmann::json& d) {
    const nlohmann::json& storage = At(d, "storage");
    if (Bool(storage, "fusing")) return Wait(0.3);
    if (++storageTaps_ > kMaxStorageTaps) {
        Tap(host, "StorageBackButton");
        return Wait(0.3);
    }
    const double money = ParseShortNumber(Str(d, "moneyLabel")).value_or(0.0);
    slotPrice_ = Num(storage, "nextSlotPrice");
    maxSlots_ = static_cast<int>(At(storage, "slotCells").size());
    const int slots = static_cast<int>(Num(storage, "slotsOwned"));
    const int used = static_cast<int>(Num(storage, "slotsUsed"));

    std::vector<Cell> cells;
    for (const auto& c : At(storage, "cells")) {
        if (!Bool(c, "unlocked")) continue;
        Cell cell{Str(c, "name"), TierRank(Str(c, "tier")), static_cast<int>(Num(c, "index")), Bool(c, "equipped")};
        if (cell.tier < 0 || cell.name.empty()) continue;
        kindsSeen_.insert(cell.rank());
        cells.push_back(std::move(cell));
    }
    cells_ = cells.size();

    // A slot, when the bot came to buy one: the first locked slot opens its pop-up.
    if (wantSlot_) {
        if (money >= slotPrice_ && slots < maxSlots_) {
            for (const auto& s : At(storage, "slotCells"))
                if (!Bool(s, "unlocked")) {
                    if (Tap(host, Str(s, "name"))) return Wait(0.3);
                    break;
                }
        }
        wantSlot_ = false;
    }

    const std::string view = Str(storage, "view");
    if (view == "Equip") {
        // Put the best pets to work: the highest tier, then the later kinds of that tier.
        const Cell* bestIdle = nullptr;
        const Cell* worstBusy = nullptr;
        for (const Cell& c : cells) {
            if (untappable_.count(c.name)) continue;
            if (!c.equipped && (!bestIdle || c.rank() > bestIdle->rank())) bestIdle = &c;
            if (c.equipped && (!worstBusy || c.rank() < worstBusy->rank())) worstBusy = &c;
        }
        const Cell* tap = nullptr;
        if (bestIdle && used < slots) tap = bestIdle;
        else if (bestIdle && worstBusy && worstBusy->rank() < bestIdle->rank()) tap = worstBusy;
        if (tap) {
            TapCell(host, tap->name, "PetScroll");
            return Wait(0.1);
        }
        // Spare pets of one tier, five of them: fuse.
        int idle[4] = {0, 0, 0, 0};
        for (const Cell& c : cells)
            if (!c.equipped) ++idle[c.tier];
        for (int t = 0; t < 3; ++t)
            if (idle[t] >= kFuseAmount) {
                if (Tap(host, "FuseTab")) {
            scrolls_ = 0;
            untappable_.clear();
            return Wait(0.2);
        }
                break;
            }
        Tap(host, "StorageBackButton");
        return Wait(0.3);
    }

    // The fuse view: five idle pets of the lowest tier that has five, the least valuable first.
    const nlohmann::json& fuse = At(storage, "fuse");
    if (Num(fuse, "count") >= kFuseAmount) {
        if (Tap(host, "FuseButton")) return Wait(0.3);
        Tap(host, "EquipTab");
        return Wait(0.2);
    }
    std::set<int> chosen;
    for (const auto& id : At(fuse, "cells"))
        if (id.is_number() && id.get<int>() >= 0) chosen.insert(id.get<int>());
    const nlohmann::json& raw = At(storage, "cells");
    int idle[4] = {0, 0, 0, 0};
    for (const auto& c : raw) {
        const int tier = TierRank(Str(c, "tier"));
        if (tier >= 0 && Bool(c, "unlocked") && !Bool(c, "equipped") && Bool(c, "selectable")) ++idle[tier];
    }
    int tier = -1;
    for (int t = 0; t < 3 && tier < 0; ++t)
        if (idle[t] >= kFuseAmount) tier = t;
    if (tier >= 0) {
        const nlohmann::json* pick = nullptr;
        for (const auto& c : raw) {
            if (TierRank(Str(c, "tier")) != tier || !Bool(c, "unlocked") || Bool(c, "equipped") || !Bool(c, "selectable"))
                continue;
            if (chosen.count(static_cast<int>(Num(c, "cellID"))) || untappable_.count(Str(c, "name"))) continue;
            if (!pick || Num(c, "index") < Num(*pick, "index")) pick = &c;
        }
        if (pick) {
            TapCell(host, Str(*pick, "name"), "FusePetScroll");
            return Wait(0.1);
        }
    }
    Tap(host, "EquipTab");
    Wait(0.2);
}

void PlayerBot::WaitEnded() {
    if (waitingSince_ < 0) return;
    double& w = wait_[std::clamp(waitingPhase_, 0, kPhases - 1)];
    w = std::max(w, now_ - waitingSince_);
    waitingSince_ = -1;
}

void PlayerBot::Finish() {
    if (finished_) return;
    finished_ = true;
    nlohmann::json ms = nlohmann::json::object();
    for (const auto& [name, t] : milestones_) ms[name] = Round1(t);
    const double openGap = lastPurchase_ >= 0 ? now_ - lastPurchase_ : now_;
    // The stretch still going on at the end counts in its phase.
    double& lastGap = buyGap_[std::clamp(lastPurchasePhase_, 0, kPhases - 1)];
    lastGap = std::max(lastGap, openGap);
    WaitEnded();
    nlohmann::json gaps = nlohmann::json::object(), waits = nlohmann::json::object();
    double longestWait = 0;
    for (int i = 0; i < kPhases; ++i) {
        if (buyGap_[i] > 0) gaps[std::to_string(i)] = Round1(buyGap_[i]);
        if (wait_[i] > 0) waits[std::to_string(i)] = Round1(wait_[i]);
        longestWait = std::max(longestWait, wait_[i]);
    }
    nlohmann::json line = {
        {"t", Round1(now_)},
        {"event", "summary"},
        {"seed", seed_},
        {"minutes", minutes_},
        {"money", Str(last_, "moneyLabel")},
        {"earnings", Str(last_, "earningsLabel")},
        {"kinds", static_cast<int>(Num(last_, "petsUnlocked"))},
        {"sectionsOpen", OpenSections(last_)},
        {"eggs", bought_["egg"]},
        {"upgrades", bought_["upgrade"]},
        {"slots", bought_["slot"]},
        {"fuses", bought_["fuse"]},
        {"longestBuyGap", Round1(std::max(longestGap_, openGap))},
        {"buyGaps", gaps},
        {"longestWait", Round1(longestWait)},
        {"waits", waits},
        {"milestones", ms},
    };
    std::fprintf(out_, "%s\n", line.dump().c_str());
    std::fflush(out_);
}

}  // namespace app
