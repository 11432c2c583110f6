// AnimalKit: assembles a stylised low-poly animal (pets, the player) from MeshFactory's body kit as
// a small hierarchy, so animation can move the parts: a root with children "Body", "Head", "Ear.L",
// "Ear.R", "Leg.FL", "Leg.FR", "Leg.BL", "Leg.BR" and "Tail". The animal faces +z and stands on the
// root's origin. Meshes are shared between all animals of the same styles, so a pack of pets draws
// in a handful of instanced batches.
#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"

namespace game {

struct AnimalLook {
    engine::MaterialPtr fur;     // null: a plain white lit material
    engine::EarStyle ears = engine::EarStyle::Pointy;
    engine::TailStyle tail = engine::TailStyle::Fluffy;
    float size = 1.0f;           // uniform scale of the root's children
    float headScale = 1.0f;      // bigger heads read cuter
    bool castShadow = true;      // a blob shadow under the body
};

class AnimalKit {
public:
    // Body and Head carry SkinnedMeshRenderers (blend shapes "Squash"/"Stretch" and "Blink").
    static engine::GameObject* Build(const AnimalLook& look, engine::Transform* parent = nullptr,
                                     std::string_view name = "Animal");
};

}  // namespace game
