/*
 * Builds the shop interface in two independent halves: the egg and upgrade pop-ups on the canvas,
 * and the zones standing in the world. BuildPanels reads each layout, attaches a controller to its
 * root, wires texts and buttons to it and registers it with MenuManager, which must therefore
 * exist first. BuildZones turns each usable zone definition into a pad with an emblem, a sign, a
 * trigger box and an interactable controller. Needs lists the layout elements BuildPanels depends
 * on, so a path changed in one has to change in the other.
 */
#include "game/ui/ShopBuilder.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/WorldText.h"
#include "game/core/EnumNames.h"
#include "game/core/TextResources.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PurchaseEggPanelController.h"
#include "game/ui/PurchaseEggZoneInteractableController.h"
#include "game/ui/UpgradePanelController.h"
#include "game/ui/UpgradeZoneInteractableController.h"
#include "game/ui/widgets/LayoutBuilder.h"
#include "game/world/EggBuilder.h"
#include "game/world/WorldBuilder.h"

namespace game {

using engine::GameObject;
using engine::MeshFactory;
using engine::Vector3;
using namespace engine::ui;

namespace {

// Position is local to the parent, and rotation and scale are left for the caller to set on the
// returned object.
GameObject* Piece(std::string_view name, engine::Transform* parent, const engine::MeshPtr& mesh,
                  const engine::MaterialPtr& material, Vector3 pos) {
    GameObject* go = GameObject::Create(std::string(name), parent);
    go->transform()->setLocalPosition(pos);
    go->AddComponent<engine::MeshRenderer>(mesh, material);
    return go;
}

// Makes a new material on each call, so callers that want to share one must keep the pointer. The
// emission is the colour scaled by glow: a channel of 0.8 with glow 0.35 emits 0.28. Alpha is then
// set to 1 so the scaling does not reach it.
engine::MaterialPtr Glowing(engine::Color c, float glow, const std::string& name) {
    auto m = std::make_shared<engine::Material>(c);
    m->emission = c * glow;
    m->emission.a = 1.0f;
    m->name = name;
    return m;
}

// Everything BuildPanels takes from the two layouts by name; keep the two in step.
constexpr LayoutNeed kEggNeeds[] = {
    {"Card/Header/Title", UiPart::Text, "the egg panel's title"},
    {"Card/Description", UiPart::Text, "the egg panel's description"},
    {"Card/Icon", UiPart::Image, "the egg picture"},
    {"Card/BuyEggButton", UiPart::Button, "buying an egg"},
    {"Card/BuyEggButton/Label", UiPart::Text, "the egg price"},
    {"Card/EggCloseButton", UiPart::Button, "its action"},
};
// Both have fallback texts in BuildPanels. The tier name and odds elements are in neither list
// because BuildPanels accepts a layout without them.
constexpr LayoutParam kEggParams[] = {{"title", PropType::String}, {"description", PropType::String}};
constexpr LayoutNeed kUpgradeNeeds[] = {
    {"Card/Header/Title", UiPart::Text, "the upgrade's name"},
    {"Card/Description", UiPart::Text, "the upgrade's effect"},
    {"Card/Icon", UiPart::Image, "the upgrade's icon"},
    {"Card/BuyUpgradeButton", UiPart::Button, "buying an upgrade"},
    {"Card/BuyUpgradeButton/Label", UiPart::Text, "the upgrade's price"},
    {"Card/UpgradeCloseButton", UiPart::Button, "its action"},
};

// The material is made on the first call and shared by every pad after that, so a change to it
// shows on all of them.
const engine::MaterialPtr& PadMaterial() {
    static const engine::MaterialPtr pad = [] {
        auto m = std::make_shared<engine::Material>(engine::Color{0.98f, 0.95f, 0.88f, 1});
        m->emission = engine::Color{0.12f, 0.11f, 0.1f, 1};
        m->name = "Shop pad";
        return m;
    }();
    return pad;
}

}  // namespace

// An unknown screen name gives empty needs. The upgrade screen has no params because BuildPanels
// reads none from its file.
LayoutNeeds ShopBuilder::Needs(std::string_view screen) {
    if (screen == "eggshop") return {kEggNeeds, kEggParams};
    if (screen == "upgrade") return {kUpgradeNeeds, {}};
    return {};
}

void ShopBuilder::BuildPanels(engine::Transform* canvasRoot, const LayoutStyles& styles) {
    MenuManager* menu = MenuManager::instance();
    // Without a menu or a canvas nothing is built, and nothing is reported here.
    if (!menu || !canvasRoot) return;

    const LayoutFile eggFile = LayoutReader::Read("eggshop", styles);
    BuiltLayout egg = LayoutBuilder::Build(eggFile, canvasRoot, true);
    // A layout without a root skips only its own panel: the menu gets no egg controller, and the
    // upgrade panel below is still built.
    if (GameObject* root = egg.root()) {
        auto* panel = root->AddComponent<PurchaseEggPanelController>();
        panel->setTitleTMP(egg.Require<Text>("Card/Header/Title", "the egg panel's title"));
        panel->setDescriptionTMP(egg.Require<Text>("Card/Description", "the egg panel's description"));
        panel->setIconImg(egg.Require<Image>("Card/Icon", "the egg picture"));
        panel->setPurchaseButton(egg.Require<Button>("Card/BuyEggButton", "buying an egg"));
        panel->setButtonTMP(egg.Require<Text>("Card/BuyEggButton/Label", "the egg price"));
        // Looks an element up with Find instead of Require, for parts a layout may leave out. The
        // result is null when the element is missing or carries no Text, and the setters below
        // receive that null.
        auto optionalText = [&egg](std::string_view path) -> Text* {
            GameObject* go = egg.Find(path);
            return go ? go->GetComponent<Text>() : nullptr;
        };
        panel->setTierNameTMP(optionalText("Card/TierName"));
        panel->setOddsTMP(optionalText("Card/Odds/Left"), optionalText("Card/Odds/Right"));
        // The click handlers hold a Ref rather than the raw pointer and check it on each click, so
        // a click does nothing once the Ref no longer yields a panel.
        const engine::Ref<PurchaseEggPanelController> ref(panel);
        egg.OnClick("Card/BuyEggButton", panel, [ref] {
            if (PurchaseEggPanelController* p = ref.get()) p->OnPurchaseButtonCallback();
        });
        egg.OnClick("Card/EggCloseButton", panel, [ref] {
            if (PurchaseEggPanelController* p = ref.get()) p->DeactivatePopUp();
        });
        menu->setPurchaseEggPanelController(panel);
        // The title and description go to the menu, not into the labels wired above. A layout
        // without these params uses the texts given here.
        menu->setEggPanelTexts(eggFile.file.String("params.title", "PURCHASE EGG"),
                               eggFile.file.String("params.description", "HATCH NEW EGG FOR A RANDOM PET!"));
    }

    const LayoutFile upFile = LayoutReader::Read("upgrade", styles);
    BuiltLayout up = LayoutBuilder::Build(upFile, canvasRoot, true);
    // Same pattern as the egg panel: the controller is registered with the menu last, when its
    // texts and buttons are already wired.
    if (GameObject* root = up.root()) {
        auto* panel = root->AddComponent<UpgradePanelController>();
        panel->setTitleTMP(up.Require<Text>("Card/Header/Title", "the upgrade's name"));
        panel->setDescriptionTMP(up.Require<Text>("Card/Description", "the upgrade's effect"));
        panel->setIconImg(up.Require<Image>("Card/Icon", "the upgrade's icon"));
        panel->setPurchaseButton(up.Require<Button>("Card/BuyUpgradeButton", "buying an upgrade"));
        panel->setButtonTMP(up.Require<Text>("Card/BuyUpgradeButton/Label", "the upgrade's price"));
        const engine::Ref<UpgradePanelController> ref(panel);
        up.OnClick("Card/BuyUpgradeButton", panel, [ref] {
            if (UpgradePanelController* p = ref.get()) p->OnPurchaseButtonCallback();
        });
        up.OnClick("Card/UpgradeCloseButton", panel, [ref] {
            if (UpgradePanelController* p = ref.get()) {
                p->DeactivatePopUp();
                // Ends the full-screen state under the same panel pointer, after the pop-up has
                // been taken down.
                MenuManager::SetFullScreenUIState(p, false);
            }
        });
        menu->setUpgradePanelController(panel);
    }
}

// The result follows the order of def.zones but leaves out skipped ones, so indexes may differ: if
// the second of three zones is skipped, the third is at index 1.
std::vector<BaseInteractableController*> ShopBuilder::BuildZones(engine::Transform* parent, const ShopsDef& def,
                                                                 const WorldLayout& world) {
    std::vector<BaseInteractableController*> zones;
    const float r = def.padRadius;
    // Built once and shared by all zones of all calls. Pad and rim have radius 1 so that scaling
    // by padRadius gives the real size: with a radius of 1.5 the rim runs from 1.29 to 1.5.
    static const engine::MeshPtr pad = MeshFactory::Cylinder(1.0f, 0.08f, 40);
    static const engine::MeshPtr ring = MeshFactory::Ring(0.86f, 1.0f, 48);
    static const engine::MeshPtr gem = MeshFactory::Crystal(0.32f, 0.9f, 6, 7);
    static const engine::MeshPtr loop = MeshFactory::Ring(0.22f, 0.38f, 32);
    static const engine::MeshPtr post = MeshFactory::Cylinder(0.05f, 0.5f, 10);
    for (const ShopZoneDef& z : def.zones) {
        // The sign is tested before the cast to an unsigned type. With four sections, 0 to 3 pass;
        // other zones are logged and skipped before any object is created.
        if (z.section < 0 || static_cast<size_t>(z.section) >= world.sections.size()) {
            engine::Debug::LogWarning("shops.json: a zone in section " + std::to_string(z.section) +
                                      ", which the world does not have; left out");
            continue;
        }
        const SectionLayout& s = world.sections[static_cast<size_t>(z.section)];
        // Names come from the tier or upgrade type, so two zones of the same kind get the same
        // name; it cannot serve as a unique key.
        const std::string name = z.isEggShop ? "EggShop." + std::string(EnumNames<PetTier>::Name(z.tier))
                                             : "Upgrade." + std::string(EnumNames<UpgradeType>::Name(z.upgrade));
        GameObject* root = GameObject::Create(name, parent);
        root->setLayer(TextResources::LAYER_PURCHASE_EGG_ZONE);
        // The z offset counts from the start of the section, while x is used as it stands: zMin 40
        // and an offset of 5 put the zone at z 45.
        root->transform()->setPosition({z.x, 0.0f, s.zMin + z.z});

        // Pads and rims share their materials, and an egg shop's egg is the tier's egg: a street of
        // shops costs a few draws, not a few per shop.
        GameObject* base = Piece("Pad", root->transform(), pad, PadMaterial(), {0, 0.04f, 0});
        // Scales only x and z, so the thickness stays the same for any pad radius.
        base->transform()->setLocalScale({r, 1, r});
        GameObject* rim = Piece("Ring", root->transform(), ring, EggBuilder::GlowRingMaterial(), {0, 0.09f, 0});
        rim->transform()->setLocalScale({r, 1, r});

        // The pop grows the floating emblem and its sign together.
        GameObject* content = GameObject::Create("Content", root->transform());
        if (z.isEggShop) {
            Piece("Egg", content->transform(), EggBuilder::ShellMesh(), EggBuilder::ShellMaterial(z.tier), {0, 0.1f, 0})
                ->transform()->setLocalScale(Vector3::one() * 1.5f);
        } else if (z.upgrade == UpgradeType::Magnet) {
            // One material for loop and post, made for this zone because its colour comes from the
            // definition.
            const engine::MaterialPtr face = Glowing(z.colour, 0.35f, name + " emblem");
            GameObject* l = Piece("Loop", content->transform(), loop, face, {0, 1.1f, 0});
            // The ring mesh lies flat, as the rim uses it; a quarter turn about x stands it
            // upright.
            l->transform()->setLocalEulerAngles({90, 0, 0});
            Piece("Post", content->transform(), post, face, {0, 0.6f, 0});
        } else {
            // Every upgrade other than Magnet gets the gem, so a new upgrade type shows up here
            // without further code, told apart by colour and sign.
            Piece("Gem", content->transform(), gem, Glowing(z.colour, 0.35f, name + " emblem"), {0, 0.35f, 0})
                ->transform()->setLocalScale(Vector3::one() * 1.5f);
        }
        GameObject* sign = GameObject::Create("Sign", content->transform());
        sign->transform()->setLocalPosition({0, 2.0f, 0});
        auto* label = sign->AddComponent<WorldText>();
        label->setText(z.sign);
        label->setFontSize(36.0f);
        label->setColor(engine::Color::white());
        label->setOutline(5.0f, engine::Color{0.12f, 0.08f, 0.22f, 0.9f});

        // The box is as wide as the pad, and its centre at half its height makes it reach from the
        // ground up to 2.4. Being square, it extends past the round pad at the corners.
        auto* trigger = root->AddComponent<engine::BoxCollider>(Vector3{2.0f * r, 2.4f, 2.0f * r});
        trigger->setIsTrigger(true);
        trigger->setCenter({0, 1.2f, 0});

        BaseInteractableController* zone = nullptr;
        if (z.isEggShop) {
            auto* c = root->AddComponent<PurchaseEggZoneInteractableController>();
            c->eggZoneTier = z.tier;
            zone = c;
        } else {
            auto* c = root->AddComponent<UpgradeZoneInteractableController>();
            c->upgradeType = z.upgrade;
            zone = c;
        }
        // The controller gets the content object, not the root, so scaling it leaves the pad, rim
        // and trigger box at their size. Anything new that should grow with the emblem belongs
        // under content.
        zone->contentHolderTR = content->transform();
        zone->scaleAnimSpeed = def.popSpeed;
        zones.push_back(zone);
    }
    return zones;
}

}  // namespace game
