// Offline earnings: the welcome-back pop-up (content/ui/welcomeback.json) that pays the pets'
// earnings for the time the game was closed (content/offline.json: the share, the cap in hours,
// the shortest absence that counts); the offer in the dump.
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/ContentDefs.h"
#include "game/content/ContentNode.h"
#include "game/progress/OfflineEarnings.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/ui/WelcomeBackPanelController.h"
#include "game/ui/widgets/LayoutBuilder.h"
#include "game/ui/widgets/LayoutReader.h"

namespace game {

namespace {

// Build asks for the same four paths, so renaming an element means changing it here, in Build and
// in the layout together.
constexpr LayoutNeed kNeeds[] = {
    {"WelcomeBackPanel", UiPart::Any, "the welcome-back pop-up"},
    {"Card/Amount", UiPart::Text, "the offline earnings"},
    {"Card/Away", UiPart::Text, "the time away"},
    {"Card/OfflineCollectButton", UiPart::Button, "collecting the offline earnings"},
};
// The text Build reads as "params.away" and hands over with the time-away label.
constexpr LayoutParam kParams[] = {{"away", PropType::String}};

// The values sit at the top level of the file, with no section around them. The upper bounds work
// out to 720 hours (30 days) for the cap and 1440 minutes (one day) for the shortest absence; the
// share is a fraction from 0 to 1.
void Load(const ContentNode& file, ContentDefs& out) {
    OfflineEarningsDef def;
    def.share = file.Float("share", def.share, 0.0f, 1.0f);
    def.capHours = file.Float("capHours", def.capHours, 0.0f, 24.0f * 30.0f);
    def.minAwayMinutes = file.Float("minAwayMinutes", def.minAwayMinutes, 0.0f, 24.0f * 60.0f);
    out.Set(def);
}

void LoadLayout(const ContentOpener& open, ContentDefs& out) {
    // Needs the LayoutStyles that the interface feature's loadMore puts into the definitions, so
    // that one must have run first.
    LayoutReader::Check(open.Open("ui/welcomeback"), out.Get<LayoutStyles>(), {kNeeds, kParams});
}

void Build(SceneContext& ctx) {
    // The pop-up hangs under the HUD's canvas, which the interface feature's Build puts into the
    // context; without it no pop-up is built.
    if (!ctx.hud.canvas) return;
    const LayoutFile file = LayoutReader::Read("welcomeback", LayoutStyles::Load());
    BuiltLayout layout = LayoutBuilder::Build(file, ctx.hud.canvas->transform(), true);
    engine::GameObject* root = layout.root();
    if (!root) return;
    auto* panel = root->AddComponent<WelcomeBackPanelController>();
    panel->setDef(ctx.content->Get<OfflineEarningsDef>());
    panel->setPanel(layout.Require("WelcomeBackPanel", "the welcome-back pop-up"));
    panel->setAmountTMP(layout.Require<engine::ui::Text>("Card/Amount", "the offline earnings"));
    // The second argument is the wording for the time away, with "Away for {0}" as the fallback.
    panel->setAwayTMP(layout.Require<engine::ui::Text>("Card/Away", "the time away"),
                      file.file.String("params.away", "Away for {0}"));
    // The handler holds a Ref instead of the raw pointer and checks it on each click, so a click
    // does nothing once the Ref gives null.
    layout.OnClick("Card/OfflineCollectButton", panel, [ref = engine::Ref<WelcomeBackPanelController>(panel)] {
        if (WelcomeBackPanelController* p = ref.get()) p->Collect();
    });
    // Comes last, so whatever activation sets off finds the definition, labels and button already
    // in place.
    root->SetActive(true);
}

// Writes the same keys with or without a panel: lacking one, the offer fields come from a default
// Offer and the count is 0. "pending" and "lastSeen" don't go through the panel at all, so they
// are still read then.
void Dump(nlohmann::json& out) {
    const auto* panel = engine::SceneManager::FindObjectOfType<WelcomeBackPanelController>();
    const OfflineEarnings::Offer offer = panel ? panel->offer() : OfflineEarnings::Offer{};
    out["offline"] = {
        {"open", panel && panel->IsPopUpActive()},
        {"arrived", panel && panel->arrived()},
        {"amount", offer.amount},
        {"awaySeconds", offer.awaySeconds},
        {"firstSeen", offer.firstSeen},
        {"clockBack", offer.clockBack},
        {"damaged", offer.damaged},
        {"collections", panel ? panel->collections() : 0},
        {"pending", OfflineEarnings::Pending()},
        {"lastSeen", engine::PlayerPrefs::GetString(OfflineEarnings::KEY_LAST_SEEN)},
    };
}

}  // namespace

const Feature& OfflineFeature() {
    // Load is given the file named by contentFile; the layout is a second file, which LoadLayout
    // opens itself.
    static const Feature f{.name = "offline", .contentFile = "offline", .load = &Load, .loadMore = &LoadLayout, .build = &Build, .dump = &Dump};
    return f;
}

}  // namespace game
