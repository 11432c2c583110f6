// Keys of the preference store shared by several subsystems, and the scene layer numbers that
// trigger filters compare against. The layer numbers must match the layers the scene builders
// assign to their objects.
#pragma once
#include <cstdint>

namespace game {

struct TextResources {
    // Preference-store keys.
    static constexpr const char* KEY_GAME_LEVEL = "key_game_lvl";          // reserved, unused
    static constexpr const char* KEY_MONEY = "key_money";                  // reserved, unused
    static constexpr const char* KEY_ONBOARDING_STEP = "key_onboarding_step";  // int, default 0
    static constexpr const char* KEY_BIOME_START_ID = "key_biome_start_id";    // int, default -1
    static constexpr const char* KEY_ONBOARDING_STEP_FIRST_FUSE = "key_onboarding_step_first_fuse";  // int 0/1
    // int: how far the first-run pet tutorial got (FirstRunTutorial::Stage), absent before it began
    static constexpr const char* KEY_FIRST_RUN_STAGE = "key_first_run_stage";

    // Scene layers.
    static constexpr int32_t LAYER_NAVMESH = 3;
    static constexpr int32_t LAYER_PLAYER = 6;
    static constexpr int32_t LAYER_PET = 7;
    static constexpr int32_t LAYER_COLLECTABLE = 8;
    static constexpr int32_t LAYER_GROUND = 9;
    static constexpr int32_t LAYER_AMBIENT = 10;
    static constexpr int32_t LAYER_GOLD = 11;
    static constexpr int32_t LAYER_SECTION_DOOR = 12;
    static constexpr int32_t LAYER_PET_UNLOCKED_SCENE = 13;
    static constexpr int32_t LAYER_PURCHASE_EGG_ZONE = 14;
    static constexpr int32_t LAYER_LOOT = 15;
    static constexpr int32_t LAYER_MAGNET = 16;
};

}  // namespace game
