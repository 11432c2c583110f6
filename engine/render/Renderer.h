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

    // Every live renderer that is enabled and active (render system walk).
    static const std::vector<Renderer*>& All();

protected:
    // What the render system draws for this renderer, so it needs no casts. Mesh: drawnMesh() at the
    // transform, and bounds() computed from those two only (the render system keeps them until the
    // transform or the mesh's bounds change). Skinned: as Mesh, but the drawn mesh may be its own
    // morphed copy. Line: the ribbon.
    enum class Kind : uint8_t { Other, Mesh, Skinned, Line };

    Renderer() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    friend struct RenderFrontend;
    void MaterialsChanged();
    std::vector<MaterialPtr> materials_;
    std::vector<bool> ownsInstance_;
    int32_t registryIndex_ = -1;
    // The object's transform (fixed for its life), read once at enable: the render walk would
    // otherwise go through the GameObject for it every frame.
    Transform* cachedTransform_ = nullptr;

    // What the render walk reads every frame comes last and together (48 bytes), so that with a
    // mesh renderer's mesh right after it the walk touches one or two cache lines of the object.
public:
    // Multiplies the material colour for this renderer only, without a material copy, so renderers
    // sharing a material still draw in one batch (hit flashes, fades).
    Color tint = Color::white();

private:
    // Slot 0's material, or null (kept with the list, so the walk need not read the list).
    const Material* firstMaterial_ = nullptr;
    uint32_t keptStamp_ = 0, keptMeshBounds_ = 0;
    // Where this renderer's mesh+material group was in the last frame's list (a guess, checked).
    uint32_t groupHint_ = ~0u;

public:
    float shadowRadius = 0.0f;  // 0: a little wider than the bounds' footprint
    // Draws a soft blob shadow on the ground below (characters, pets, eggs).
    bool castShadow = false;

protected:
    Kind kind_ = Kind::Other;

private:
    bool visible_ = false;
    // The render system's kept world bounds (in its own per-slot arrays) are of this renderer at
    // its present registry slot, at `keptStamp_` of the transform and `keptMeshBounds_` of the mesh.
    // Cleared whenever the renderer joins, leaves or moves in the registry.
    bool boundsKept_ = false;
    // More than one material slot (the walk then reads the list).
    bool extraMaterials_ = false;
};

}  // namespace engine
