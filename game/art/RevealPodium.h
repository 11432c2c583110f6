// RevealPodium: the stand a new pet is shown on — a stepped, bevelled pedestal in the tier's colour
// with glowing inlays, a ring of light and a soft pool of light on its top, a curtain of light
// rising behind the pet, sparkles spiralling up around it and a soft shadow at its foot.
//
//   Build    once, under the stage; the top face lies at the parent's y = 0, the pet stands on it.
//   Tint     whenever the shown kind changes (the tier's colour; one set of shared materials).
//   Animate  every frame while shown: `t` seconds since the pet appeared (sparkles, breathing glow).
// Every piece of one kind shares a mesh and a material, so the sparkles draw as one batch.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace game {

// Sits on the podium's own object; the reveal stage drives it.
class RevealPodium : public engine::Component {
public:
    static constexpr float kTopRadius = 1.05f;  // the pet's standing room
    static constexpr float kBaseRadius = 1.3f;  // the widest step
    static constexpr float kHeight = 0.56f;     // top face to foot

    // The pedestal as one mesh: a lathe of flat bands (sides, bevels, ledges, top) whose vertex
    // colours shade each band, so bevels catch the light and the steps read apart.
    static engine::MeshPtr PedestalMesh(int segments = 48);

    static RevealPodium* Build(engine::Transform* parent);
    void Tint(engine::Color tier);
    void Animate(float t);

    const engine::MaterialPtr& bodyMaterial() const { return body_; }

private:
    engine::MaterialPtr body_, inlay_, ring_, pool_, shaft_, sparkle_;
    std::vector<engine::Ref<engine::Transform>> sparkles_;
    engine::Color tier_ = engine::Color::white();
};

}  // namespace game
