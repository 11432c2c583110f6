// Shop zones and their pop-ups: a zone opens its panel once per visit and only for the player, the
// custom exit by distance (also when the tracked object is destroyed), the egg panel's button
// following the balance and the purchase spending the price and hatching, the balance checked
// again at the press, and the upgrade panel that stays open after the zone is left, levels up its
// track and grows the magnet.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/TextResources.h"
#include "game/pets/PetManager.h"
#include "game/pets/PetModel.h"
#include "game/progress/MoneyManager.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PurchaseEggPanelController.h"
#include "game/ui/PurchaseEggZoneInteractableController.h"
#include "game/ui/ShopBuilder.h"
#include "game/ui/UpgradePanelController.h"
#include "game/ui/UpgradeZoneInteractableController.h"
#include "game/ui/widgets/LayoutReader.h"
#include "game/world/WorldBuilder.h"
#include "tests/game/pets/PetTestSupport.h"
#include "tests/game/progress/ProgressTestBase.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

class ShopZonesTest : public game::testing::PetProgressTestBase {
protected:
    MenuManager* menu = nullptr;
    GameObject* player = nullptr;
    int opened = 0, closed = 0;
    const int listener = 0;

    void SetUp() override {
        ProgressTestBase::SetUp();
        engine::PhysicsWorld::Reset();
        StartProgress();
        GameObject::Create("Money")->AddComponent<MoneyManager>();
        menu = GameObject::Create("Menu")->AddComponent<MenuManager>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        ShopBuilder::BuildPanels(canvas->transform(), LayoutStyles::Load());
        MenuManager::onFullScreenUIStateChanged.Add(&listener, [this](bool on) { ++(on ? opened : closed); });
        Step();
    }
    void TearDown() override {
        MenuManager::onFullScreenUIStateChanged.Remove(&listener);
        ProgressTestBase::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    void SetMoney(float m) {
        MoneyManager* money = MoneyManager::instance();
        money->AddMoney(m - money->currentMoney());
    }

    GameObject* Body(int32_t layer, Vector3 at) {
        GameObject* go = GameObject::Create("Body");
        go->setLayer(layer);
        go->transform()->setPosition(at);
        go->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        go->AddComponent<engine::CapsuleCollider>(0.45f, 1.4f)->setCenter({0, 0.7f, 0});
        return go;
    }
    // Two zones in one section: the Common egg shop at x = -5, the Magnet pad at x = +5 (z = 10).
    std::vector<BaseInteractableController*> Zones() {
        ShopsDef def;
        ShopZoneDef egg;
        egg.z = 10;
        egg.x = -5;
        ShopZoneDef up;
        up.isEggShop = false;
        up.upgrade = UpgradeType::Magnet;
        up.x = 5;
        up.z = 10;
        def.zones = {egg, up};
        WorldLayout world;
        world.sections.push_back({});
        world.sections[0].zMin = 0;
        world.sections[0].zMax = 40;
        return ShopBuilder::BuildZones(nullptr, def, world);
    }
    PurchaseEggPanelController* EggPanel() const { return menu->purchaseEggPanelController(); }
    UpgradePanelController* UpPanel() const { return menu->upgradePanelController(); }
};

TEST_F(ShopZonesTest, TheEggShopOpensOncePerVisitAndOnlyForThePlayer) {
    auto zones = Zones();
    auto* shop = static_cast<PurchaseEggZoneInteractableController*>(zones[0]);
    // A pet and the magnet touching the zone neither open nor hold it.
    GameObject* pet = Body(TextResources::LAYER_PET, {-5, 0, 10});
    Frames(3);
    EXPECT_FALSE(shop->isTriggered());
    EXPECT_FALSE(EggPanel()->IsPopUpActive());
    pet->transform()->setPosition({-20, 0, 10});

    player = Body(TextResources::LAYER_PLAYER, {-5, 0, 10});
    Frames(3);
    EXPECT_TRUE(shop->isTriggered());
    EXPECT_TRUE(EggPanel()->IsPopUpActive());
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(menu->IsStillInteractingWithZone());
    shop->InteractableTriggered(player->GetComponent<engine::Collider>());  // a second entry: nothing new
    EXPECT_EQ(opened, 1);
    // The content pops while the player stands there.
    Frames(30);
    EXPECT_NEAR(shop->contentHolderTR->localScale().x, BaseInteractableController::kPopScale, 1e-4f);

    player->transform()->setPosition({-12, 0, 10});
    Frames(3);
    EXPECT_FALSE(shop->isTriggered());
    EXPECT_FALSE(EggPanel()->IsPopUpActive());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(menu->IsStillInteractingWithZone());
    Frames(30);
    EXPECT_NEAR(shop->contentHolderTR->localScale().x, 1.0f, 1e-4f);
}

TEST_F(ShopZonesTest, ACustomExitGoesByDistanceAndSurvivesTheTrackedObjectGoing) {
    auto zones = Zones();
    auto* shop = static_cast<PurchaseEggZoneInteractableController*>(zones[0]);
    shop->customExitTrigger = true;
    shop->exitRadius = 4.0f;
    player = Body(TextResources::LAYER_PLAYER, {-5, 0, 10});
    Frames(3);
    ASSERT_TRUE(shop->isTriggered());
    player->transform()->setPosition({-7.5f, 0, 10});  // out of the volume, inside the radius
    Frames(3);
    EXPECT_TRUE(shop->isTriggered());
    EXPECT_TRUE(EggPanel()->IsPopUpActive());
    player->transform()->setPosition({-10, 0, 10});
    Frames(2);
    EXPECT_FALSE(shop->isTriggered());
    EXPECT_FALSE(EggPanel()->IsPopUpActive());

    // Destroyed while watched: the exit runs without an element; the panel is left to itself and
    // the content snaps back.
    player->transform()->setPosition({-5, 0, 10});
    Frames(3);
    ASSERT_TRUE(shop->isTriggered());
    GameObject::Destroy(player);
    Frames(2);
    EXPECT_FALSE(shop->isTriggered());
    EXPECT_TRUE(EggPanel()->IsPopUpActive());
    EXPECT_EQ(shop->contentHolderTR->localScale(), Vector3::one());
}

TEST_F(ShopZonesTest, TheEggButtonFollowsTheBalanceAndAPurchaseSpendsAndHatches) {
    auto* pets = GameObject::Create("Pets")->AddComponent<PetManager>();
    pets->setPurchaseEggPrices({100, 500, 2000, 9000});
    auto kind = std::make_shared<PetModel>();
    kind->petName = "Pip";
    pets->setBasePetModels(PetTier::Common, {kind});
    SetMoney(60);
    menu->TogglePurchaseEggPanel(true, PetTier::Common, nullptr);
    EXPECT_EQ(opened, 1);
    menu->TogglePurchaseEggPanel(true, PetTier::Common, nullptr);  // already open: no notice
    EXPECT_EQ(opened, 1);
    PurchaseEggPanelController* panel = EggPanel();
    EXPECT_FLOAT_EQ(panel->currentPrice(), 100.0f);
    EXPECT_FALSE(panel->canPurchase());
    panel->OnPurchaseButtonCallback();
    EXPECT_FLOAT_EQ(MoneyManager::instance()->currentMoney(), 60.0f);

    SetMoney(150);
    Step();
    EXPECT_TRUE(panel->canPurchase());
    // The balance falls after the button lit up: the press buys nothing and the button goes dark.
    SetMoney(90);
    panel->OnPurchaseButtonCallback();
    EXPECT_FLOAT_EQ(MoneyManager::instance()->currentMoney(), 90.0f);
    EXPECT_TRUE(panel->IsPopUpActive());
    Step();
    EXPECT_FALSE(panel->canPurchase());

    SetMoney(250);
    Step();
    panel->OnPurchaseButtonCallback();
    panel->OnPurchaseButtonCallback();  // a double tap in the same frame
    EXPECT_FLOAT_EQ(MoneyManager::instance()->currentMoney(), 150.0f);
    EXPECT_FALSE(panel->IsPopUpActive());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(pets->isHatchingEgg());
    menu->TogglePurchaseEggPanel(false, PetTier::Common, nullptr);  // already closed: no notice
    EXPECT_EQ(closed, 1);
}

// The egg's tier reads without its colour (its stars), and the chance of each kind of the tier is
// listed, the first half on the left, from the same equal weights the hatch draws with.
TEST_F(ShopZonesTest, TheEggPanelShowsItsTierWithStarsAndTheOddsOfEachKind) {
    engine::Culture::SetCurrent(engine::Culture::FromLocaleName("en_US"));
    auto* pets = GameObject::Create("Pets")->AddComponent<PetManager>();
    pets->setPurchaseEggPrices({100, 500, 2000, 9000});
    std::vector<std::shared_ptr<PetModel>> rare;
    for (const char* name : {"Otter", "Fox", "Owl"}) {
        rare.push_back(std::make_shared<PetModel>());
        rare.back()->petName = name;
        rare.back()->petTier = PetTier::Rare;
    }
    pets->setBasePetModels(PetTier::Rare, rare);
    menu->TogglePurchaseEggPanel(true, PetTier::Rare, nullptr);
    auto text = [&](const char* path) {
        engine::Transform* t = EggPanel()->transform()->Find(path);
        auto* label = t ? t->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
        return label ? label->text() : std::string("<none>");
    };
    EXPECT_EQ(text("Card/TierName"), "\u2605\u2605 RARE EGG");
    EXPECT_EQ(text("Card/Odds/Left"), "Otter 33.4%\nFox 33.3%");
    EXPECT_EQ(text("Card/Odds/Right"), "Owl 33.3%");
}

TEST_F(ShopZonesTest, TheUpgradePanelStaysOpenAfterTheZoneAndLevelsUpItsTrack) {
    auto zones = Zones();
    player = Body(TextResources::LAYER_PLAYER, {5, 0, 10});
    Frames(3);
    UpgradePanelController* panel = UpPanel();
    ASSERT_TRUE(panel->IsPopUpActive());
    EXPECT_EQ(opened, 1);
    player->transform()->setPosition({12, 0, 10});
    Frames(3);
    EXPECT_TRUE(panel->IsPopUpActive());
    EXPECT_EQ(closed, 0);

    auto track = UpgradesManager::instance()->GetUpgradeData(UpgradeType::Magnet);
    const float price = track->GetCurrentUpgradePrice();
    SetMoney(price - 1);
    panel->UpdateUI();
    EXPECT_FALSE(panel->canPurchase());
    SetMoney(price + 5);
    panel->UpdateUI();
    ASSERT_TRUE(panel->canPurchase());
    panel->OnPurchaseButtonCallback();
    EXPECT_EQ(track->upgradeLevel, 1);
    EXPECT_FLOAT_EQ(MoneyManager::instance()->currentMoney(), 5.0f);
    EXPECT_GT(track->GetCurrentUpgradePrice(), price);
    EXPECT_FALSE(panel->canPurchase());  // the next level costs more than the 5 left

    panel->DeactivatePopUp();
    player->transform()->setPosition({5, 0, 10});
    Frames(3);
    EXPECT_TRUE(panel->IsPopUpActive());  // a new visit opens it again
}

TEST_F(ShopZonesTest, AnUpgradeKindWithoutATrackOpensNothing) {
    auto& tracks = *UpgradesManager::instance()->GetCurrentUpgradeModels();
    tracks.erase(tracks.begin());  // an older save without its Damage track
    engine::LogCapture cap;
    menu->ToggleUpgradePanel(true, UpgradeType::Damage);
    EXPECT_FALSE(UpPanel()->IsPopUpActive());
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(cap.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
