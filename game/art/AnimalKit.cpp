#include "game/art/AnimalKit.h"

#include "engine/render/MeshRenderer.h"

namespace game {

using namespace engine;

namespace {

struct KitMeshes {
    MeshPtr body, head, leg;
    MeshPtr ears[3];
    MeshPtr tails[4];
};

const KitMeshes& Meshes() {
    static const KitMeshes k = [] {
        KitMeshes m;
        m.body = MeshFactory::AnimalBody();
        m.head = MeshFactory::AnimalHead();
        m.leg = MeshFactory::AnimalLeg();
        for (int i = 0; i < 3; ++i) m.ears[i] = MeshFactory::AnimalEar(static_cast<EarStyle>(i));
        for (int i = 0; i < 4; ++i) m.tails[i] = MeshFactory::AnimalTail(static_cast<TailStyle>(i));
        return m;
    }();
    return k;
}

template <class R>
R* Part(const char* name, Transform* parent, const MeshPtr& mesh, const MaterialPtr& mat, Vector3 pos, Vector3 euler = {},
        float scale = 1.0f) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setLocalPosition(pos);
    go->transform()->setLocalEulerAngles(euler);
    go->transform()->setLocalScale(Vector3::one() * scale);
    return go->AddComponent<R>(mesh, mat);
}

}  // namespace

GameObject* AnimalKit::Build(const AnimalLook& look, Transform* parent, std::string_view name) {
    static const MaterialPtr plain = std::make_shared<Material>(Color::white());
    const KitMeshes& k = Meshes();
    const MaterialPtr& fur = look.fur ? look.fur : plain;
    const float s = look.size, hs = look.headScale;
    GameObject* root = GameObject::Create(name, parent);
    Transform* t = root->transform();
    auto* body = Part<SkinnedMeshRenderer>("Body", t, k.body, fur, Vector3(0, 0.55f, 0) * s, {}, s);
    body->castShadow = look.castShadow;
    Part<SkinnedMeshRenderer>("Head", t, k.head, fur, Vector3(0, 0.95f, 0.42f) * s, {}, s * hs);
    const MeshPtr& ear = k.ears[static_cast<int>(look.ears)];
    const float earY = (0.95f + 0.27f * hs) * s, earX = 0.2f * hs * s;
    Part<MeshRenderer>("Ear.L", t, ear, fur, {-earX, earY, 0.38f * s}, {0, 0, 15}, s * hs);
    Part<MeshRenderer>("Ear.R", t, ear, fur, {earX, earY, 0.38f * s}, {0, 0, -15}, s * hs);
    const char* legs[4] = {"Leg.FL", "Leg.FR", "Leg.BL", "Leg.BR"};
    for (int i = 0; i < 4; ++i)
        Part<MeshRenderer>(legs[i], t, k.leg, fur, Vector3(i % 2 ? 0.2f : -0.2f, 0.35f, i < 2 ? 0.25f : -0.25f) * s, {}, s);
    Part<MeshRenderer>("Tail", t, k.tails[static_cast<int>(look.tail)], fur, Vector3(0, 0.6f, -0.45f) * s, {}, s);
    return root;
}

}  // namespace game
