#include "game/scenes/FeatureList.h"

namespace game {

// Each entry lives in features/<Name>Feature.cpp. A new subsystem adds its entry file and one line
// here; the order is the build order (the physics layers before any body, the interface before what
// binds to the HUD, the world before the navmesh bake and the characters standing in it).
const Feature& StartupFeature();
const Feature& SessionFeature();
const Feature& PhysicsFeature();
const Feature& FlowFeature();
const Feature& InterfaceFeature();
const Feature& SettingsFeature();
const Feature& EffectsFeature();
const Feature& ProgressFeature();
const Feature& WorldFeature();
const Feature& NavMeshFeature();
const Feature& CharactersFeature();
const Feature& GoldFeature();
const Feature& CrystalsFeature();
const Feature& SectionsFeature();
const Feature& PetsFeature();
const Feature& PetIconsFeature();
const Feature& ShopsFeature();
const Feature& EggsFeature();
const Feature& RevealFeature();
const Feature& StorageFeature();
const Feature& OnboardingFeature();
const Feature& MarkersFeature();
const Feature& StepByStepFeature();
const Feature& WorldFxFeature();
const Feature& OfflineFeature();
const Feature& CollectionFeature();

std::span<const Feature* const> FeatureList::All() {
    static const Feature* const list[] = {
        &StartupFeature(),
        &SessionFeature(),
        &PhysicsFeature(),
        &FlowFeature(),
        &InterfaceFeature(),
        &SettingsFeature(),
        &EffectsFeature(),
        &ProgressFeature(),
        &WorldFeature(),
        &NavMeshFeature(),
        &CharactersFeature(),
        &GoldFeature(),
        &CrystalsFeature(),
        &SectionsFeature(),
        &PetsFeature(),
        &PetIconsFeature(),
        &ShopsFeature(),
        &EggsFeature(),
        &RevealFeature(),
        &StorageFeature(),
        &CollectionFeature(),
        &OnboardingFeature(),
        &MarkersFeature(),
        &StepByStepFeature(),
        &WorldFxFeature(),
        &OfflineFeature(),
    };
    return list;
}

}  // namespace game
