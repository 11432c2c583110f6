// Sprites: the interface's stock pictures, drawn by code into one atlas texture at first use (no
// image files): rounded panels and buttons with soft shadows, frames, tabs, pills, circles, the coin
// and icons. Shapes are rasterised from distance fields, so edges are anti-aliased. The packed atlas
// is cached (see SpriteAtlas), so later starts read it instead of painting it.
//
// Shape sprites (panels, buttons, frames, tabs, pills, circles, the glow) are white-to-light-grey
// so an Image colour tints them; they are 9-sliced where that makes sense. Icons are white with a
// soft dark shadow (tint them if needed); the coin, lock, star and hand are drawn in colour.
#pragma once
#include "engine/ui/Sprite.h"

namespace engine::ui {

class SpriteAtlas;

enum class SpriteId {
    White,          // 4x4 plain white (colour fills)
    Panel,          // rounded panel, soft drop shadow, 9-sliced (radius 40 units)
    PanelFlat,      // rounded panel without shadow, 9-sliced (radius 28)
    Button,         // candy button: lighter face over a darker lip, soft shadow, 9-sliced
    Frame,          // rounded outline (cells, slots), 9-sliced
    Tab,            // tab: rounded top corners, flat bottom, 9-sliced
    Pill,           // fully rounded bar (sliders, progress bars, toggles), 9-sliced
    Circle,         // filled circle
    Ring,           // circle outline
    Glow,           // soft radial glow (behind rewards)
    Shadow,         // soft round shadow
    Coin,
    Lock,
    Hand,           // pointing hand (tutorial pointer), fingertip at the top centre
    Arrow,          // arrow pointing up
    Gear,
    SoundOn,
    SoundOff,
    MusicOn,
    MusicOff,
    VibrationOn,
    VibrationOff,
    Check,
    Close,
    Star,
    Sparkle,
    Plus,
    Count
};

class Sprites {
public:
    static SpritePtr Get(SpriteId id);
    static SpritePtr Coin() { return Get(SpriteId::Coin); }
    // The same picture from a small atlas of the loading screen's few (White, Pill, Glow), so the
    // first frame of a start waits for neither the whole set's painting nor its upload; any other
    // id comes from the shared atlas. Mixing both on one screen costs a batch break between them.
    static SpritePtr GetStartup(SpriteId id);
    // The texture of the shared atlas holding every sprite above.
    static TexturePtr Atlas();
    static SpriteAtlas& SharedAtlas();
    // A sprite copied into a texture of its own (for immediate-mode drawing of whole textures).
    static TexturePtr StandaloneTexture(SpriteId id);
    // Drops the atlas (tests); the next Get draws it again.
    static void Reset();
    // Counts the resets, so a holder of stock sprites can tell its copies come from a dropped atlas.
    static unsigned generation();
};

}  // namespace engine::ui
