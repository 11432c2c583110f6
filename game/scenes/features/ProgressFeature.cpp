// Progress and money: DataManager, UpgradesManager and MoneyManager (ProgressScene), bound to the
// HUD's money labels; the coin icon that pulses as money comes in and the point in front of the
// camera that collected gold flies to.
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/art/GameAnimators.h"
#include "game/characters/CameraController.h"
#include "game/content/ContentDefs.h"
#include "game/progress/MoneyManager.h"
#include "game/progress/ProgressContent.h"
#include "game/progress/ProgressScene.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"

namespace game {

namespace {

void Load(const ContentNode& progress, ContentDefs& out) { out.Set(ProgressContent::Read(progress)); }

void Build(SceneContext& ctx) {
    ProgressScene::Managers progress = ProgressScene::Build(ctx.content->Get<ProgressDef>());
    progress.money->setMoneyLabel(ctx.hud.moneyLabel);
    progress.money->setEarningsPerSecondLabel(ctx.hud.earningsLabel);
}

// The icon and the target need the HUD and the camera rig, which the characters build later.
void Connect(SceneContext& ctx) {
    MoneyManager* money = engine::SceneManager::FindObjectOfType<MoneyManager>();
    if (!money) return;
    if (engine::Transform* coin = ctx.hud.gamePlayPanel ? ctx.hud.gamePlayPanel->transform()->Find("MoneyPill/CoinIcon") : nullptr) {
        coin->gameObject()->AddComponent<engine::Animator>(GameAnimators::CashIcon());
        money->setMoneyIcon(coin->gameObject()->GetComponent<engine::ui::Image>());
    }
    // A child of the camera, so it moves with the view.
    if (engine::Transform* cam = ctx.camera ? ctx.camera->GetCameraTransform() : nullptr) {
        engine::GameObject* target = engine::GameObject::Create("CoinCollectTarget", cam);
        money->setCoinCollectTarget(target->transform());
    }
}

}  // namespace

const Feature& ProgressFeature() {
    static const Feature f{.name = "progress",
                           .contentFile = ProgressContent::kFileName,
                           .load = &Load,
                           .build = &Build,
                           .connect = &Connect,
                           .dump = &ProgressScene::FillStateDump};
    return f;
}

}  // namespace game
