// GameSprites: the game's own pictures for the interface — an egg per pet tier, shaded in the tier's
// colour with a pattern per tier — painted in code into an atlas of their own (cached like the stock
// sprites, see engine::ui::SpriteAtlas).
#pragma once
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class SpriteAtlas;
}

namespace game {

class GameSprites {
public:
    static constexpr int kTierCount = 4;

    // Egg of a pet tier (0 Common, 1 Rare, 2 Epic, 3 Legendary; others clamp).
    static engine::ui::SpritePtr Egg(int tier);
    // The tier's colour used by the eggs (Common green, Rare blue, Epic purple, Legendary gold).
    static engine::Color TierColor(int tier);
    static engine::ui::SpriteAtlas& SharedAtlas();
};

}  // namespace game
