/*
 * Turns the checked egg content into scene objects. BuildEgg is the common step: it makes a
 * switched-off root with a trigger and one BuildEggModel child per tier, and both BuildPlatform
 * and BuildScattered place its result by the start of a section. Meshes and materials are made on
 * first use and kept in function statics, so the eggs share them. The world layout has to carry
 * its section roots and their controllers before the scattered eggs are built, as those without a
 * controller are left out.
 */
#include "game/world/EggBuilder.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/WorldText.h"
#include "game/art/GameSprites.h"
#include "game/core/EnumNames.h"
#include "game/core/TextResources.h"
#include "game/world/EggPlatformController.h"
#include "game/world/LootableController.h"
#include "game/world/SectionController.h"
#include "game/world/WorldBuilder.h"

namespace game {

using engine::GameObject;
using engine::MeshFactory;
using engine::Vector3;

namespace {

// One shell and band material per tier, shared by every egg (and the egg shops' emblems), so the
// eggs of a tier draw together.
const engine::MaterialPtr& Shell(int tier, bool band) {
    // A tier outside 0 to 3 falls back to 0, which keeps the cache index in range.
    tier = tier < 0 || tier > 3 ? 0 : tier;
    static engine::MaterialPtr cache[2][4];
    // A reference into the cache, so the assignment below fills the slot for later calls. Row 0
    // holds shells and row 1 bands. Callers get the shared material itself: changing it changes
    // every egg of that tier.
    engine::MaterialPtr& m = cache[band ? 1 : 0][tier];
    if (!m) {
        const engine::Color c = GameSprites::TierColor(tier);
        m = std::make_shared<engine::Material>(band ? engine::Color::white() * 0.95f : c);
        // Set outright, so that scaling the colour above cannot leave the material partly
        // transparent; the emission gets the same treatment.
        m->color.a = 1.0f;
        // The band is almost white and glows in the full tier colour, while the shell carries the
        // colour itself and glows at 35 percent of it.
        m->emission = (band ? c : c * 0.35f);
        m->emission.a = 1.0f;
        m->name = std::string(band ? "Egg band " : "Egg shell ") + std::string(EnumNames<PetTier>::Name(static_cast<PetTier>(tier)));
    }
    return m;
}

GameObject* Mesh(std::string_view name, engine::Transform* parent, const engine::MeshPtr& mesh, const engine::MaterialPtr& mat,
                 Vector3 pos, Vector3 scale = Vector3::one()) {
    GameObject* go = GameObject::Create(std::string(name), parent);
    go->transform()->setLocalPosition(pos);
    go->transform()->setLocalScale(scale);
    go->AddComponent<engine::MeshRenderer>(mesh, mat);
    return go;
}

}  // namespace

const engine::MeshPtr& EggBuilder::ShellMesh() {
    static const engine::MeshPtr shell = MeshFactory::Egg(0.34f, 0.86f);
    return shell;
}

const engine::MaterialPtr& EggBuilder::ShellMaterial(PetTier tier) { return Shell(static_cast<int>(tier), false); }

const engine::MaterialPtr& EggBuilder::GlowRingMaterial() {
    static const engine::MaterialPtr ring = [] {
        auto m = std::make_shared<engine::Material>(engine::Color::white());
        m->emission = engine::Color{0.6f, 0.6f, 0.6f, 1.0f};
        m->name = "Glow ring";
        return m;
    }();
    return ring;
}

// The scale sits on the model's root, so the parts are placed as for size 1: at size 1.2 the
// band's height of 0.5 becomes 0.6. The shell has to stay the first child, because BuildEgg finds
// it by index to turn on its shadow.
GameObject* EggBuilder::BuildEggModel(engine::Transform* parent, PetTier tier, float size) {
    static const engine::MeshPtr band = MeshFactory::Cylinder(0.33f, 0.07f, 28);
    const int t = static_cast<int>(tier);
    GameObject* model = GameObject::Create("Tier." + std::string(EnumNames<PetTier>::Name(tier)), parent);
    model->transform()->setLocalScale(Vector3::one() * size);
    Mesh("Shell", model->transform(), ShellMesh(), Shell(t, false), {0, 0.08f, 0});
    Mesh("Band", model->transform(), band, Shell(t, true), {0, 0.5f, 0});
    return model;
}

LootableController* EggBuilder::BuildEgg(engine::Transform* parent, PetTier tier, float size) {
    GameObject* root = GameObject::Create("Egg", parent);
    // Switched off before anything is added, so the egg is not live while half built.
    root->SetActive(false);
    root->setLayer(TextResources::LAYER_LOOT);
    auto* egg = root->AddComponent<LootableController>();
    egg->petTier = tier;
    // The loop index is both the PetTier value and the place in eggTierObjects, so the order of
    // the models has to follow the enum. All four start hidden, whatever tier was asked for.
    for (int t = 0; t < 4; ++t) {
        GameObject* model = BuildEggModel(root->transform(), static_cast<PetTier>(t), size);
        // A soft shadow under an egg lying in the world (the shell is the model's first part).
        model->transform()->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>()->castShadow = true;
        model->SetActive(false);
        egg->eggTierObjects.emplace_back(model);
    }
    // The root itself is not scaled, only the models are, so the trigger takes the size by hand:
    // at size 1.2 its radius is 0.84 and its centre 0.6 above the root.
    auto* trigger = root->AddComponent<engine::SphereCollider>(0.7f * size);
    trigger->setIsTrigger(true);
    trigger->setCenter({0, 0.5f * size, 0});
    return egg;
}

EggPlatformController* EggBuilder::BuildPlatform(engine::Transform* parent, const EggsDef& def, const WorldLayout& world) {
    const EggPlatformDef& p = def.platform;
    if (!p.present) return nullptr;
    // The content reader bounds the section number without knowing the world, so it is checked
    // here before it is used as an index.
    if (p.section < 0 || static_cast<size_t>(p.section) >= world.sections.size()) {
        engine::Debug::LogWarning("eggs.json: the egg platform stands in section " + std::to_string(p.section) +
                                  ", which the world does not have; left out");
        return nullptr;
    }
    const SectionLayout& s = world.sections[static_cast<size_t>(p.section)];
    static const engine::MeshPtr disc = MeshFactory::Cylinder(1.0f, 0.3f, 40);
    static const engine::MeshPtr ring = MeshFactory::Ring(0.84f, 1.0f, 48);
    GameObject* root = GameObject::Create("EggPlatform", parent);
    // The content gives z from the section's start: with zMin 40 and z 10 the platform stands at
    // 50. x is taken as it is.
    root->transform()->setPosition({p.x, 0.0f, s.zMin + p.z});
    static const engine::MaterialPtr stone = [] {
        auto m = std::make_shared<engine::Material>(engine::Color{0.93f, 0.9f, 0.98f, 1});
        m->name = "Egg platform";
        return m;
    }();
    Mesh("Base", root->transform(), disc, stone, {0, 0.15f, 0}, {kPlatformRadius, 1, kPlatformRadius});
    // Disc and ring are widened in x and z alone, which keeps their thickness. The ring lies at
    // 0.31, just above the 0.3 where the egg stands.
    Mesh("Ring", root->transform(), ring, GlowRingMaterial(), {0, 0.31f, 0}, {kPlatformRadius, 1, kPlatformRadius});

    auto* platform = root->AddComponent<EggPlatformController>();
    // Stands only until the platform starts; StartPlatform then replaces it by the tier for the
    // kinds collected, which is this one from 150 on.
    platform->platformType = p.tier;
    platform->baseWaitTime = p.baseWaitTime;
    platform->timeMultiplier = p.timeMultiplier;
    platform->maxWaitTime = p.maxWaitTime;
    platform->texts = p.texts;
    LootableController* egg = BuildEgg(root->transform(), p.tier, def.eggSize * 1.2f);
    egg->transform()->setLocalPosition({0, 0.3f, 0});
    platform->lootableController = egg;

    GameObject* label = GameObject::Create("Label", root->transform());
    label->transform()->setLocalPosition({0, 2.3f, 0});
    auto* text = label->AddComponent<engine::ui::WorldText>();
    text->setFontSize(34.0f);
    text->setOutline(5.0f, engine::Color{0.12f, 0.08f, 0.22f, 0.9f});
    platform->infoTMP = text;
    // A section without a root or a controller still gets its platform; it is just not registered
    // anywhere.
    if (s.root)
        if (auto* section = s.root->gameObject()->GetComponent<SectionController>()) section->setEggPlatformController(platform);
    return platform;
}

void EggBuilder::BuildScattered(const EggsDef& def, const WorldLayout& world) {
    for (size_t i = 0; i < def.sections.size(); ++i) {
        if (def.sections[i].empty()) continue;
        if (i >= world.sections.size()) {
            engine::Debug::LogWarning("eggs.json lists eggs for section " + std::to_string(i) +
                                      ", which the world does not have; left out");
            continue;
        }
        const SectionLayout& s = world.sections[i];
        // Looked up before any egg is made, so a section that cannot take its eggs leaves no stray
        // objects behind.
        SectionController* section = s.root ? s.root->gameObject()->GetComponent<SectionController>() : nullptr;
        if (!section) {
            engine::Debug::LogWarning("eggs.json: section " + std::to_string(i) + " has no section controller; its eggs are left out");
            continue;
        }
        std::vector<engine::Ref<LootableController>> eggs;
        for (const ScatteredEggDef& e : def.sections[i]) {
            LootableController* egg = BuildEgg(s.root, e.tier, def.eggSize);
            // Sets the world position, so it does not matter where the section's root stands.
            egg->transform()->setPosition({e.x, 0.0f, s.zMin + e.z});
            // Keeps the order of the content list, since an egg's place in it is its saved
            // lootableID.
            eggs.emplace_back(egg);
        }
        section->setInitialLootableEggs(std::move(eggs));
    }
}

}  // namespace game
