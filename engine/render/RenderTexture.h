// RenderTexture: an offscreen colour+depth target that draws chosen objects through a camera over a
// transparent background, and keeps the picture as an ordinary Texture the interface can show (an
// engine/ui Sprite over `texture()`), e.g. icons made from 3D models.
//
//   RenderTexture target(128, 128);          // the picture's size; drawn at 2x and filtered down
//   target.Render(camera, roots);            // false on the null back-end: nothing done, nothing made
//   sprite->texture = target.texture();      // stays valid; a later Render repaints it in place
//
// What is drawn: every enabled MeshRenderer (and SkinnedMeshRenderer) under the roots, including the
// roots themselves. The roots' own active flags are ignored, so a model kept under an inactive
// object (which the world's cameras never see) can be drawn; below a root, inactive objects are
// skipped as usual. Opaque materials first, then transparent ones far to near. No blob shadows, sky
// or fog (unless the lighting given has fog near enough to matter).
//
// The camera needs not be enabled (a disabled one never draws to the screen): its transform, field of
// view and clip planes are used, with the target's aspect. Its clear flags are ignored; the
// background is always transparent.
//
// The picture: straight (not premultiplied) alpha, the colour of the nearest drawn pixels spread
// into the transparent ones so filtering never darkens the edges; rows from the bottom (texture
// coordinate v = 0), as every Texture. Antialiased by drawing at `supersample` times the size.
//
// Cost: one offscreen draw and a read-back of the pixels, on the calling frame. Call it outside the
// render phase (from Update, LateUpdate or a routine), never from an overlay provider. The GPU target
// is shared by all RenderTextures and made on first use.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;
class GameObject;

class RenderTexture {
public:
    // `width` x `height` pixels (each clamped to 1..1024), drawn at `supersample` (1..4) times that.
    RenderTexture(int width, int height, int supersample = 2);

    int width() const { return width_; }
    int height() const { return height_; }
    // Transparent until the first successful Render.
    const TexturePtr& texture() const { return texture_; }
    // Successful renders so far.
    int renders() const { return renders_; }

    // Draws the roots through the camera into the texture (lit by `lighting`, or the scene's lighting
    // when null). False with no GPU renderer (nothing touched) or when the target failed (logged once).
    bool Render(const Camera& camera, std::span<GameObject* const> roots, const LightingSettings* lighting = nullptr);

private:
    int width_, height_, supersample_;
    TexturePtr texture_;
    int renders_ = 0;
};

}  // namespace engine
