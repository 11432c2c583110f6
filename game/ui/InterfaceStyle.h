// The interface's shared look: one palette and the modal card geometry, so every screen built in
// code (HUD, state panels, pop-up, settings) matches. Canvas units (1080x1920 reference).
#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"

namespace game::style {

// Dark violet ink on a warm cream card, with candy accents.
inline const engine::Color kInk = engine::Color::Hex(0x3b2f55);      // titles and labels on light cards
inline const engine::Color kInkSoft = engine::Color::Hex(0x5e5378);  // body text on light cards
inline const engine::Color kCard = engine::Color::Hex(0xfff9f0);
inline const engine::Color kNight = engine::Color::Hex(0x1c1535);    // outlines and HUD backs over the world
inline const engine::Color kWhite = engine::Color::white();
inline const engine::Color kGreen = engine::Color::Hex(0x4cc457);
inline const engine::Color kBlue = engine::Color::Hex(0x3d9cf5);
inline const engine::Color kOrange = engine::Color::Hex(0xff9a2e);
inline const engine::Color kViolet = engine::Color::Hex(0x8b6cf0);
inline const engine::Color kCoral = engine::Color::Hex(0xf2656b);
inline const engine::Color kGold = engine::Color::Hex(0xffb82e);
inline const engine::Color kMoneyYellow = engine::Color::Hex(0xffdd55);
inline const engine::Color kDim = engine::Color(0.08f, 0.06f, 0.18f, 0.62f);  // backdrop behind modal cards

// Modal cards: a fixed width and a coloured header band inside the card's rounded rim.
constexpr float kCardWidth = 900.0f;
constexpr float kHeaderHeight = 170.0f;
constexpr float kHeaderInset = 12.0f;

// Adds an image of one of the code-drawn sprites to `go`.
inline engine::ui::Image* AddImage(engine::GameObject* go, engine::ui::SpriteId sprite, engine::Color c, bool sliced,
                                   bool raycast = true) {
    engine::ui::Image* img = go->AddComponent<engine::ui::Image>();
    img->setSprite(engine::ui::Sprites::Get(sprite));
    img->setColor(c);
    if (sliced) img->setType(engine::ui::ImageType::Sliced);
    img->setRaycastTarget(raycast);
    return img;
}

}  // namespace game::style
