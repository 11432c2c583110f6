/*
 * Keeps the list of enabled renderers and gives each renderer its material slots, copied on first
 * write access. A renderer stores its own index in the list, so joining and leaving take constant
 * time, but the order of the list is not stable. Changes to the slots end in MaterialsChanged,
 * which refreshes the two fields the render walk reads in place of the list.
 */
#include "engine/render/Renderer.h"

namespace engine {

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}
const MaterialPtr kNoMaterial;
}  // namespace

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

Renderer::~Renderer() {
    // A renderer destroyed while enabled would otherwise leave a dangling pointer in the registry.
    if (registryIndex_ >= 0) Renderer::OnDisable();
}

void Renderer::OnEnable() {
    if (registryIndex_ >= 0) return;
    cachedTransform_ = transform();
    boundsKept_ = false;
    registryIndex_ = static_cast<int32_t>(Registry().size());
    Registry().push_back(this);
}

void Renderer::OnDisable() {
    visible_ = false;
    boundsKept_ = false;
    if (registryIndex_ < 0) return;
    auto& r = Registry();
    Renderer* last = r.back();
    // The last entry fills the gap: disabling A in [A, B, C] gives [C, B], with C's index now 0.
    // When this renderer is itself the last, the writes are harmless because its index becomes -1
    // afterwards.
    r[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    last->boundsKept_ = false;  // its kept bounds are at its old slot
    r.pop_back();
    registryIndex_ = -1;
}

void Renderer::MaterialsChanged() {
    firstMaterial_ = materials_.empty() ? nullptr : materials_[0].get();
    extraMaterials_ = materials_.size() > 1;
}

const MaterialPtr& Renderer::sharedMaterial() const { return materials_.empty() ? kNoMaterial : materials_[0]; }

void Renderer::setSharedMaterial(MaterialPtr m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        ownsInstance_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        ownsInstance_[0] = false;
    }
    MaterialsChanged();
}

Material* Renderer::material() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    if (!ownsInstance_[0]) {
        materials_[0] = std::make_shared<Material>(*materials_[0]);
        ownsInstance_[0] = true;
        MaterialsChanged();
    }
    return materials_[0].get();
}

void Renderer::setSharedMaterials(std::vector<MaterialPtr> m) {
    materials_ = std::move(m);
    ownsInstance_.assign(materials_.size(), false);
    MaterialsChanged();
}

const std::vector<MaterialPtr>& Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i)
        if (materials_[i] && !ownsInstance_[i]) {
            materials_[i] = std::make_shared<Material>(*materials_[i]);
            ownsInstance_[i] = true;
        }
    MaterialsChanged();
    return materials_;
}

}  // namespace engine
