/*
 * Puts the hatching egg and then the gained pet before a camera of their own, and drives the
 * interface parts around them. Build assembles the objects under a switched-off root, the setters
 * hand in the interface parts, and showing the root runs OnEnable, which clears the state of the
 * last showing, tints for the tier and frames the egg. From then on Update moves the rays, podium,
 * pet, burst and badge, while LateUpdate waits for the pet stage to become active and then frames
 * the pet once. The reveal must hold its kind before the root is shown, because the tint is taken
 * at that moment.
 */
#include "game/pets/PetRevealStage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/GameSprites.h"
#include "game/art/HatchingEgg.h"
#include "game/art/RevealPodium.h"
#include "game/content/ContentNode.h"
#include "game/pets/EggHatchedAnimEvent.h"
#include "game/pets/PetModel.h"
#include "game/pets/PetUnlockedSceneController.h"
#include "game/ui/MenuManager.h"

namespace game {

using namespace engine;

// Each value is read with its default from the struct as the fallback, so an absent or non-object
// stage gives a usable definition. The ranges of fieldOfView, petFill, swayPeriod and burstTime
// start above zero because Frame and Update divide by numbers made from them; keep that when
// changing a range.
RevealStageDef RevealStageDef::Read(const ContentNode& stage) {
    RevealStageDef d;
    if (!stage.present() || !stage.ExpectObject()) return d;
    d.position = stage.Vec3("position", d.position, 100000.0f);
    d.fieldOfView = stage.Float("fieldOfView", d.fieldOfView, 10.0f, 90.0f);
    d.stageWidth = stage.Float("stageWidth", d.stageWidth, 0.5f, 50.0f);
    d.cameraRise = stage.Float("cameraRise", d.cameraRise, 0.0f, 1.0f);
    d.petFill = stage.Float("petFill", d.petFill, 0.05f, 0.9f);
    d.swayAngle = stage.Float("swayAngle", d.swayAngle, 0.0f, 180.0f);
    d.swayPeriod = stage.Float("swayPeriod", d.swayPeriod, 0.5f, 60.0f);
    d.raysTurnSpeed = stage.Float("raysTurnSpeed", d.raysTurnSpeed, -360.0f, 360.0f);
    d.burstTime = stage.Float("burstTime", d.burstTime, 0.05f, 5.0f);
    d.eggScale = stage.Float("eggScale", d.eggScale, 0.1f, 10.0f);
    return d;
}

PetRevealStage* PetRevealStage::Build(const RevealStageDef& def, PetUnlockedSceneController* reveal) {
    GameObject* root = GameObject::Create("RevealStage");
    // Switched off before anything is added, so the stage can be put together and wired before
    // OnEnable has work to do.
    root->SetActive(false);
    root->transform()->setPosition(def.position);
    auto* stage = root->AddComponent<PetRevealStage>();
    stage->def_ = def;
    stage->reveal_.reset(reveal);

    GameObject* eggStage = GameObject::Create("EggStage", root->transform());
    stage->eggStage_.reset(eggStage);
    // Tier 0 is just a starting look; TintForShownKind sets the egg's tier whenever the stage is
    // shown.
    GameObject* egg = HatchingEgg::Build(0, eggStage->transform(), "HatchingEgg");
    egg->transform()->setLocalScale(Vector3(def.eggScale, def.eggScale, def.eggScale));
    egg->AddComponent<EggHatchedAnimEvent>()->setPetUnlockedSceneController(reveal);
    stage->egg_.reset(egg);

    // The podium's top is the stage floor (y = 0 under the stage), where blob shadows lie.
    GameObject* petStage = GameObject::Create("PetStage", root->transform());
    stage->petStage_.reset(petStage);
    stage->podium_.reset(RevealPodium::Build(petStage->transform()));

    // The pet faces +z, towards the camera.
    GameObject* spawn = GameObject::Create("PetSpawnPoint", petStage->transform());
    stage->spawn_.reset(spawn->transform());

    GameObject* camObj = GameObject::Create("RevealCamera", root->transform());
    auto* cam = camObj->AddComponent<Camera>();
    cam->drawOverInterface = true;
    // Clearing depth alone keeps the picture already drawn, so the backdrop stays visible behind
    // the pet.
    cam->clearFlags = Camera::ClearFlags::Depth;
    cam->fieldOfView = def.fieldOfView;
    cam->depth = 100.0f;
    cam->farClipPlane = 80.0f;
    stage->camera_.reset(cam);
    return stage;
}

void PetRevealStage::setBackdrop(GameObject* backdrop, ui::Image* glow, Transform* rays) {
    backdrop_.reset(backdrop);
    glow_.reset(glow);
    rays_.reset(rays);
    // The alpha is remembered because tinting replaces the whole colour: the tier gives the hue
    // and this keeps the strength the picture was set up with.
    if (glow) glowAlpha_ = glow->color().a;
    rayImages_.clear();
    if (!rays) return;
    const size_t n = rays->children().size();
    for (size_t i = 0; i < n; ++i) {
        // With six pictures the angles are 0, 30, 60, 90, 120 and 150 degrees. Spreading them over
        // 360 instead would lay the second half exactly on the first.
        Transform* ray = rays->children()[i];
        // Each picture is a beam through the middle: n of them make 2n rays.
        ray->setLocalEulerAngles({0.0f, 0.0f, 180.0f * static_cast<float>(i) / static_cast<float>(n)});
        if (auto* img = ray->gameObject()->GetComponent<ui::Image>()) {
            // One alpha serves the whole set, and the last picture's wins, so the ray pictures are
            // expected to share the same alpha.
            rayAlpha_ = img->color().a;
            rayImages_.emplace_back(img);
        }
    }
}

void PetRevealStage::setBurst(ui::Image* burst) { burst_.reset(burst); }
void PetRevealStage::setTransitionInterface(GameObject* part) { transitionInterface_.reset(part); }
void PetRevealStage::setNewIndicator(Transform* badge) { newIndicator_.reset(badge); }
Transform* PetRevealStage::spawnPoint() const { return spawn_.get(); }
Camera* PetRevealStage::stageCamera() const { return camera_.get(); }

// PetUnlocked stores the kind and switches to the transition before it shows this stage, so the
// tint finds the right tier and Frame, with no pet copied yet, aims at the egg. LateUpdate is
// called by hand so that the transition's label is right at once.
void PetRevealStage::OnEnable() {
    if (GameObject* b = backdrop_.get()) b->SetActive(true);
    shownTime_ = 0.0f;
    petFramed_ = false;
    if (Transform* s = spawn_.get()) s->setLocalRotation(Quaternion::identity());
    TintForShownKind();
    Frame();
    LateUpdate();
}

// These two parts are handed in from outside and need not be children of the stage, so they are
// hidden by name; LateUpdate no longer runs to do it.
void PetRevealStage::OnDisable() {
    if (GameObject* b = backdrop_.get()) b->SetActive(false);
    if (GameObject* t = transitionInterface_.get()) t->SetActive(false);
}

// Without a reveal or a kind the Common tier is used. Since this is called from OnEnable alone, a
// kind changed while the stage is shown would keep the old colours.
void PetRevealStage::TintForShownKind() {
    PetUnlockedSceneController* reveal = reveal_.get();
    const PetModel* kind = reveal ? reveal->shownKind().get() : nullptr;
    const Color tier = MenuManager::instance()->GetRarityUIConfig(kind ? kind->petTier : PetTier::Common).textColor;
    if (ui::Image* g = glow_.get()) g->setColor(WithAlpha(tier, glowAlpha_));
    for (const auto& r : rayImages_)
        if (ui::Image* img = r.get()) img->setColor(WithAlpha(tier, rayAlpha_));
    if (RevealPodium* podium = podium_.get()) podium->Tint(GameSprites::TierColor(static_cast<int>(kind ? kind->petTier : PetTier::Common)));
    HatchingEgg::SetTier(egg_.get(), static_cast<int>(kind ? kind->petTier : PetTier::Common));
}

// The camera stands far enough back for the stage's width to fill the screen's, so every pet keeps
// its size against the podium on every phone (a bigger pet looks bigger), and further back only
// when a pet (turning, so its widest side counts) would not fit. It aims above the
// pet so that the pet's middle lands where the backdrop's glow is.
void PetRevealStage::Frame() {
    Camera* cam = camera_.get();
    Transform* spawn = spawn_.get();
    if (!cam || !spawn) return;
    const Vector3 base = spawn->position();
    // The egg is about 0.9 units tall at scale 1.
    Vector3 centre = base + Vector3(0.0f, 0.45f * def_.eggScale, 0.0f);
    // At the default scale of 1.8 the egg counts as 1.26 wide and 1.62 tall, with its middle 0.81
    // above the floor. These figures stand unless a pet with renderers is found below.
    Vector3 size(0.7f * def_.eggScale, 0.9f * def_.eggScale, 0.7f * def_.eggScale);
    PetUnlockedSceneController* reveal = reveal_.get();
    GameObject* pet = reveal ? reveal->shownPet() : nullptr;
    GameObject* petStage = petStage_.get();
    if (pet && petStage && petStage->activeSelf()) {
        std::vector<Renderer*> renderers;
        pet->GetComponentsInChildren(renderers, true);
        bool any = false;
        Bounds b;
        for (Renderer* r : renderers) {
            const Bounds rb = r->bounds();
            // The first renderer's box replaces the default one, so the result covers the pet
            // alone and is not stretched towards some unrelated point; the stage stands thousands
            // of units from the origin.
            if (!any) b = rb;
            b.Encapsulate(rb.min());
            b.Encapsulate(rb.max());
            any = true;
        }
        if (any) {
            // Only the height comes from the measured box. The pet turns about the spawn point's
            // vertical axis, so a long tail must not pull the camera sideways off that axis.
            centre = Vector3(base.x, b.center.y, base.z);
            size = b.size();
        }
    }
    const float tanHalf = std::tan(0.5f * def_.fieldOfView * Mathf::Deg2Rad);
    const float aspect = std::max(0.2f, cam->aspect());
    // The diagonal of the footprint is the widest the box can look at any angle of the turn.
    const float widest = std::sqrt(size.x * size.x + size.z * size.z);
    const float forHeight = size.y / def_.petFill / (2.0f * tanHalf);
    // The pet may take 90% of the screen's width. Half its width is added because its near side
    // can come that much closer to the camera than its middle.
    const float forWidth = widest / 0.9f / (2.0f * tanHalf * aspect) + 0.5f * widest;
    // A phone taller than 1:2 does not push the stage back further: the podium may fill its width.
    const float forStage = def_.stageWidth / (2.0f * tanHalf * std::max(aspect, 0.5f));
    // The largest distance satisfies all three limits. With the defaults and an aspect of 0.5, the
    // stage needs 3 / (0.536 * 0.5) = 11.2 units, while a pet 3 units tall needs 3 / 0.36 / 0.536
    // = 15.5, so the camera steps back for it.
    const float d = std::max({forStage, forHeight, forWidth});

    float petScreenY = 0.5f;
    if (ui::Image* g = glow_.get())
        if (const int h = Screen::height(); h > 0) petScreenY = ui::RectOf(g->gameObject())->screenRect().center().y / static_cast<float>(h);
    // The view is 2 * d * tanHalf units tall at the pet. At 11.2 units that is 6, so a glow at 0.4
    // of the height moves the aim 0.6 units above the pet, which drops the pet to the glow.
    const Vector3 aim = centre + Vector3(0.0f, (0.5f - petScreenY) * 2.0f * d * tanHalf, 0.0f);
    const Vector3 eye = centre + Vector3(0.0f, d * def_.cameraRise, d);
    cam->transform()->setPosition(eye);
    cam->transform()->setRotation(Quaternion::LookRotation(aim - eye, Vector3::up()));
}

void PetRevealStage::LateUpdate() {
    // The transition's label goes with the egg; the pet is framed once it is shown.
    GameObject* eggStage = eggStage_.get();
    const bool hatching = eggStage && eggStage->activeSelf();
    if (GameObject* t = transitionInterface_.get(); t && t->activeSelf() != hatching) t->SetActive(hatching);
    GameObject* petStage = petStage_.get();
    // Framing happens once per showing, so the camera holds still while the pet sways. The clock
    // restarts here, dropping any time Update has already added, and Update is then called so that
    // the burst and podium start in this same frame instead of staying in their hidden state.
    if (!petFramed_ && petStage && petStage->activeSelf()) {
        petFramed_ = true;
        shownTime_ = 0.0f;
        Frame();
        Update();
    }
}

void PetRevealStage::Update() {
    // The angle comes from the running game time, not from a sum, so it has no state to reset; at
    // 8 degrees a second, time 50 gives 400, wrapped to 40. It sits above the early return so the
    // rays also turn behind the egg.
    if (Transform* r = rays_.get()) r->setLocalEulerAngles({0.0f, 0.0f, std::fmod(def_.raysTurnSpeed * Time::time(), 360.0f)});
    GameObject* petStage = petStage_.get();
    if (!petStage || !petStage->activeSelf()) {
        if (ui::Image* burst = burst_.get()) burst->setAlpha(0.0f);
        return;
    }
    const float dt = Time::deltaTime();
    shownTime_ += dt;
    if (RevealPodium* podium = podium_.get()) podium->Animate(shownTime_);
    if (Transform* s = spawn_.get()) {
        // The sway starts facing the camera: with 40 degrees and 6 seconds it reaches 40 at 1.5 s,
        // passes 0 at 3 s and reaches -40 at 4.5 s. It turns the spawn point, leaving the copy's
        // own rotation alone.
        const float yaw = def_.swayAngle * std::sin(2.0f * Mathf::PI * shownTime_ / def_.swayPeriod);
        s->setLocalRotation(Quaternion::Euler({0.0f, yaw, 0.0f}));
    }
    if (ui::Image* burst = burst_.get()) {
        const float t = std::min(1.0f, shownTime_ / def_.burstTime);
        // Grows fast, then slows, from 0.3 to 1.7: halfway through, the scale is 0.3 + 1.4 * 0.75
        // = 1.35 and the alpha 0.5. Past burstTime, t stays at 1 and the burst remains invisible.
        const float s = 0.3f + 1.4f * (1.0f - (1.0f - t) * (1.0f - t));
        burst->transform()->setLocalScale({s, s, 1.0f});
        burst->setAlpha(1.0f - t);
    }
    if (Transform* badge = newIndicator_.get()) {
        // Swings between 0.94 and 1.06, about once a second.
        const float s = 1.0f + 0.06f * std::sin(shownTime_ * 6.0f);
        badge->setLocalScale({s, s, 1.0f});
    }
}

}  // namespace game
