// MeshRenderer draws one mesh with its material(s) at its object's transform. Renderers that share
// the same mesh and material objects are drawn together as one instanced draw call.
//
// SkinnedMeshRenderer adds blend-shape weights (0..100 per shape of the mesh) applied as a morph of
// the positions (and normals) before drawing. While all weights are 0 it draws the shared mesh (and
// still batches); otherwise it draws its own morphed copy.
#pragma once
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() { kind_ = Kind::Mesh; }
    MeshRenderer(MeshPtr m, MaterialPtr mat);

    MeshPtr mesh;
    Bounds bounds() const override;
    // The mesh that is drawn this frame (the morphed copy for a skinned renderer with weights).
    virtual const Mesh* drawnMesh() const { return mesh.get(); }
};

class SkinnedMeshRenderer : public MeshRenderer {
public:
    SkinnedMeshRenderer() { kind_ = Kind::Skinned; }
    SkinnedMeshRenderer(MeshPtr m, MaterialPtr mat) : MeshRenderer(std::move(m), std::move(mat)) { kind_ = Kind::Skinned; }

    // weight in 0..100 (clamped); an index outside the mesh's shapes is ignored (logged once).
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    const Mesh* drawnMesh() const override;

private:
    void UpdateMorph() const;
    std::vector<float> weights_;
    mutable Mesh morphed_;
    mutable const Mesh* morphSource_ = nullptr;
    mutable uint32_t morphSourceVersion_ = 0;
    mutable bool morphDirty_ = true;
    bool warnedIndex_ = false;
};

}  // namespace engine
