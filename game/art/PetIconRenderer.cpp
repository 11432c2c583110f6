#include "game/art/PetIconRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/AnimalKit.h"

namespace game {

using engine::Vector3;

namespace {

PetIconRenderer*& Registered() {
    static PetIconRenderer* current = nullptr;
    return current;
}

int64_t PetKey(PetTier tier, int32_t index) { return (static_cast<int64_t>(tier) << 32) | static_cast<uint32_t>(index); }
int64_t EggKey(PetTier tier) { return (int64_t{1} << 40) | static_cast<int64_t>(tier); }

// How a tier is shown: the higher the tier, the lower (grander) the view and the fuller the frame,
// and the warmer its key light.
struct TierShot {
    float pitch;  // degrees above the model's centre
    float fill;   // share of the picture's half width the model's box may span
    engine::Color key;
};
constexpr float kYaw = 32.0f;  // a 3/4 view from the animal's right front
const TierShot kShots[PetIconRenderer::kTierCount] = {
    {17.0f, 0.96f, engine::Color::Hex(0xFFF4E6)},
    {13.0f, 0.98f, engine::Color::Hex(0xF4F2FF)},
    {9.0f, 1.0f, engine::Color::Hex(0xFFEEF8)},
    {5.0f, 1.02f, engine::Color::Hex(0xFFE9B8)},
};

// The model's opaque parts (glows and auras spread wide and faint: framing them would shrink it).
bool OpaqueBounds(engine::GameObject* model, engine::Bounds& out) {
    std::vector<engine::MeshRenderer*> renderers;
    model->GetComponentsInChildren(renderers, true);
    bool any = false;
    for (engine::MeshRenderer* r : renderers) {
        const engine::MaterialPtr& m = r->sharedMaterial();
        if (!r->mesh || (m && m->isTransparent())) continue;
        const engine::Bounds b = r->bounds();
        if (!any) out = b;
        else {
            out.Encapsulate(b.min());
            out.Encapsulate(b.max());
        }
        any = true;
    }
    return any;
}

}  // namespace

PetIconRenderer* PetIconRenderer::Current() { return Registered(); }

void PetIconRenderer::Awake() {
    if (!Registered()) Registered() = this;
}

void PetIconRenderer::OnDestroy() {
    if (Registered() == this) Registered() = nullptr;
}

void PetIconRenderer::SetKinds(PetTier tier, std::vector<AnimalLookDef> looks) {
    const int t = static_cast<int>(tier);
    if (t < 0 || t >= kTierCount) return;
    looks_[static_cast<size_t>(t)] = std::move(looks);
}

bool PetIconRenderer::CanDraw() const { return !failed_ && (painter_ || engine::RenderSystem::isGpu()); }

engine::ui::SpritePtr PetIconRenderer::PetIcon(PetTier tier, int32_t petIndex) {
    const int t = static_cast<int>(tier);
    if (t < 0 || t >= kTierCount || petIndex < 0 || petIndex >= static_cast<int32_t>(looks_[static_cast<size_t>(t)].size()))
        return nullptr;
    return Request(PetKey(tier, petIndex), false, tier, petIndex, kPetIconSize);
}

engine::ui::SpritePtr PetIconRenderer::EggPicture(PetTier tier) {
    const int t = static_cast<int>(tier);
    if (t < 0 || t >= kTierCount || !eggModel_) return nullptr;
    return Request(EggKey(tier), true, tier, 0, kEggSize);
}

engine::ui::SpritePtr PetIconRenderer::Request(int64_t key, bool isEgg, PetTier tier, int32_t index, int size) {
    if (!CanDraw()) return nullptr;
    auto found = pictures_.find(key);
    if (found != pictures_.end()) return found->second.sprite;
    Picture& p = pictures_[key];
    p.isEgg = isEgg;
    p.tier = tier;
    p.index = index;
    p.target = std::make_unique<engine::RenderTexture>(size, size);
    auto sprite = std::make_shared<engine::ui::Sprite>();
    sprite->texture = p.target->texture();
    sprite->rect = {0, 0, static_cast<float>(size), static_cast<float>(size)};
    sprite->name = isEgg ? "Egg " : "Pet ";
    sprite->name += EnumNames<PetTier>::Name(tier);
    if (!isEgg) {
        sprite->name += '.';
        sprite->name += std::to_string(index);
    }
    p.sprite = std::move(sprite);
    queue_.push_back(key);
    return p.sprite;
}

engine::Transform* PetIconRenderer::Stage() {
    if (engine::GameObject* s = stage_.get()) return s->transform();
    engine::GameObject* stage = engine::GameObject::Create("IconStage", transform());
    stage->SetActive(false);  // the world's cameras never see what stands here
    stage_.reset(stage);
    engine::GameObject* cam = engine::GameObject::Create("IconCamera", stage->transform());
    engine::Camera* c = cam->AddComponent<engine::Camera>();
    c->fieldOfView = 30.0f;
    c->nearClipPlane = 0.05f;
    c->farClipPlane = 100.0f;
    camera_.reset(c);
    light_.fogStart = 1.0e4f;  // no haze over a picture a few units away
    light_.fogEnd = 2.0e4f;
    return stage->transform();
}

void PetIconRenderer::LateUpdate() {
    if (queue_.empty()) return;
    if (!CanDraw()) {
        queue_.clear();
        return;
    }
    const size_t most = std::min(queue_.size(), static_cast<size_t>(kPerFrame));
    const auto start = std::chrono::steady_clock::now();
    auto elapsedMs = [&] { return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count(); };
    size_t n = 0;
    // At least one a frame, more while the frame's share lasts.
    for (size_t i = 0; i < most && (i == 0 || elapsedMs() < kFrameBudgetMs); ++i, ++n) {
        auto it = pictures_.find(queue_[i]);
        if (it == pictures_.end()) continue;
        if (!Draw(it->second)) {
            engine::Debug::LogWarning("[PetIconRenderer] A picture could not be drawn offscreen; the painted eggs stand in.");
            failed_ = true;
            queue_.clear();
            return;
        }
        ++drawn_;
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
    std::string line = "[PetIconRenderer] ";
    line += std::to_string(n);
    line += " drawn in ";
    line += std::to_string(elapsedMs());
    line += " ms, ";
    line += std::to_string(queue_.size());
    line += " to go";
    engine::Debug::LogVerbose(line);
}

bool PetIconRenderer::Draw(Picture& p) {
    engine::Transform* stage = Stage();
    engine::Camera* cam = camera_.get();
    if (!cam) return false;
    const int t = static_cast<int>(p.tier);
    engine::GameObject* model = p.isEgg ? (eggModel_ ? eggModel_(p.tier, stage) : nullptr)
                                        : AnimalKit::Build(looks_[static_cast<size_t>(t)][static_cast<size_t>(p.index)], stage, "Icon", false);
    if (!model) return true;  // nothing to show: the picture stays empty
    // An egg leans a little, as if about to wobble.
    if (p.isEgg) model->transform()->setLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, -10.0f));
    const TierShot& shot = kShots[t];

    engine::Bounds b;
    if (!OpaqueBounds(model, b)) b = engine::Bounds(Vector3::zero(), Vector3::one());
    const float yaw = kYaw * engine::Mathf::Deg2Rad, pitch = (p.isEgg ? 12.0f : shot.pitch) * engine::Mathf::Deg2Rad;
    const Vector3 toCamera{std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
    const Vector3 right = Vector3::Cross(Vector3::up(), -toCamera).normalized();
    const Vector3 up = Vector3::Cross(-toCamera, right).normalized();
    // Near enough that every corner of the box fits in the view with the tier's margin: a corner
    // `side` off the axis and `towards` nearer the camera needs side / tan(half view) + towards.
    const float tanHalf = std::tan(0.5f * cam->fieldOfView * engine::Mathf::Deg2Rad) * (p.isEgg ? 0.92f : shot.fill);
    float distance = 0.1f;
    if (p.isEgg) {
        // An egg is round: the ellipsoid in its box, not the box's corners, is what must fit, and its
        // outline lies about level with its centre.
        auto reach = [&](Vector3 axis) {
            const Vector3 e{b.extents.x * axis.x, b.extents.y * axis.y, b.extents.z * axis.z};
            return e.magnitude();
        };
        distance = std::max(reach(right), reach(up)) / tanHalf;
    }
    for (int c = 0; c < 8 && !p.isEgg; ++c) {
        const Vector3 corner{(c & 1) ? b.extents.x : -b.extents.x, (c & 2) ? b.extents.y : -b.extents.y,
                             (c & 4) ? b.extents.z : -b.extents.z};
        const float side = std::max(std::fabs(Vector3::Dot(corner, right)), std::fabs(Vector3::Dot(corner, up)));
        distance = std::max(distance, side / tanHalf + Vector3::Dot(corner, toCamera));
    }
    engine::Transform* ct = cam->transform();
    ct->setPosition(b.center + toCamera * distance);
    ct->setRotation(engine::Quaternion::LookRotation(-toCamera, Vector3::up()));

    // Key light from above the camera's left shoulder, so the face is lit and the far side shaded.
    light_.keyDirection = -(toCamera + Vector3::up() * 1.1f - right * 0.55f).normalized();
    light_.keyColor = p.isEgg ? engine::Color::Hex(0xFFF4E6) : shot.key;
    // The shells glow a little of their own: a stronger key keeps them round.
    light_.keyIntensity = p.isEgg ? 0.95f : 0.72f;
    light_.ambientIntensity = p.isEgg ? 0.42f : 0.58f;

    bool ok;
    if (painter_) ok = painter_(*cam, model, *p.target);
    else {
        engine::GameObject* roots[] = {model};
        ok = p.target->Render(*cam, roots, &light_);
    }
    engine::Object::Destroy(model);
    return ok;
}

}  // namespace game
