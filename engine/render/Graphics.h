// Graphics: immediate draws queued for this frame's render — particles and other repeated meshes
// that have no renderer component. Everything queued is drawn once by the next render and dropped.
//
// Call during the frame before the render hook runs (Update, LateUpdate, Animation hooks, or a Render
// hook with order < 0). The mesh and material must stay alive until that render; matrices and colours
// are copied. Queued draws sharing a mesh and material (by object) merge into one instanced draw.
#pragma once
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Graphics {
public:
    // `colors` (nullable) multiplies the material colour per instance. `count` <= 0 does nothing.
    static void DrawMeshInstanced(const Mesh& mesh, const Material& material, const Matrix4x4* matrices,
                                  const Color* colors, int count);
    static void DrawMesh(const Mesh& mesh, const Matrix4x4& matrix, const Material& material, Color color = Color::white());
    // Instances queued so far this frame (tests, budgets).
    static int queuedInstanceCount();
    // Drops everything queued (the render system calls it after drawing).
    static void ClearQueue();
};

}  // namespace engine
