// Renderer: the base of every component that puts geometry on screen (MeshRenderer,
// SkinnedMeshRenderer, LineRenderer). It holds the materials, the shadow flag, the world bounds and
// `isVisible`, which the render system refreshes each rendered frame against the main camera.
//
// Materials: `sharedMaterial()` is the material as assigned (possibly shared with other renderers);
// `material()` makes this renderer's own copy on first use and returns it from then on, so changes
// to it touch only this renderer.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    ~Renderer() override;

    // Material slot 0.
    const MaterialPtr& sharedMaterial() const;
    void setSharedMaterial(MaterialPtr m);
    Material* material();  // own copy of slot 0 (null when there is no material)
    // All slots (one per sub-mesh; the built-in meshes have one).
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<MaterialPtr> m);
    // Own copies of all slots.
    const std::vector<MaterialPtr>& materials();

    // World-space box around what this renderer draws.
    virtual Bounds bounds() const = 0;
    // True when the bounds touched the main camera's view frustum during the last rendered frame
    // (false while disabled, inactive, or before the first frame).
    bool isVisible() const { return visible_; }

    // Multiplies the material colour for this renderer only, without a material copy, so renderers
    // sharing a material still draw in one batch (hit flashes, fades).
    Color tint = Color::white();

    // Draws a soft blob shadow on the ground below (characters, pets, eggs).
    bool castShadow = false;
    float shadowRadius = 0.0f;  // 0: a little wider than the bounds' footprint

    // Every live renderer that is enabled and active (render system walk).
    static const std::vector<Renderer*>& All();

protected:
    // What the render system draws for this renderer, so it needs no casts. Mesh: drawnMesh() at the
    // transform, and bounds() computed from those two only (the render system keeps them until the
    // transform or the mesh's bounds change). Skinned: as Mesh, but the drawn mesh may be its own
    // morphed copy. Line: the ribbon.
    enum class Kind : uint8_t { Other, Mesh, Skinned, Line };
    Kind kind_ = Kind::Other;

    Renderer() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    friend struct RenderFrontend;
    std::vector<MaterialPtr> materials_;
    std::vector<bool> ownsInstance_;
    int32_t registryIndex_ = -1;
    // The object's transform (fixed for its life), read once at enable: the render walk would
    // otherwise go through the GameObject for it every frame.
    Transform* cachedTransform_ = nullptr;
    // Where this renderer's mesh+material group was in the last frame's list (a guess, checked).
    uint32_t groupHint_ = ~0u;
    bool visible_ = false;
    // World bounds kept by the render system, and the transform stamp and mesh bounds id they are of.
    bool boundsKept_ = false;
    uint32_t keptStamp_ = 0, keptMeshBounds_ = 0;
    Bounds keptBounds_;
    const Matrix4x4* keptModel_ = nullptr;
};

}  // namespace engine
