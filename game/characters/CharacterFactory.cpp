/*
 * Turns the player, camera and path-line settings into wired object trees for the game scene. The
 * overloads taking a ContentReader parse the settings into a CharactersDef, log its problems and
 * pass one part on to the overload that builds. Each of those creates its root inactive, adds
 * components and children in dependency order, and activates the root last, so that lookups made
 * on waking find their targets. The returned pointer is the controller through which the rest of
 * the scene drives the tree.
 */
#include "game/characters/CharacterFactory.h"

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllers.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/WorldText.h"
#include "game/art/GameAnimators.h"
#include "game/characters/CameraController.h"
#include "game/characters/CharacterAnimationController.h"
#include "game/characters/PetWhispererController.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/characters/PlayerGuidanceController.h"
#include "game/characters/PlayerNavMeshPathController.h"
#include "game/content/ContentFile.h"
#include "game/content/ContentReader.h"
#include "game/core/TextResources.h"

namespace game {

using namespace engine;

namespace {

// Adds one named, rendered child at an offset local to `parent`. `skinned` picks the renderer that
// has blend-shape weights; mesh and material are taken by value and moved on, so a caller may pass
// the same pointer to several parts.
GameObject* Part(const char* name, Transform* parent, MeshPtr mesh, MaterialPtr mat, Vector3 localPos,
                 bool skinned = false) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setLocalPosition(localPos);
    if (skinned) go->AddComponent<SkinnedMeshRenderer>(std::move(mesh), std::move(mat));
    else go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return go;
}

// The player's body from the animal kit, about one unit long before `look.scale`, standing on y = 0
// and facing +z. Part names are the bones the character animator moves.
void BuildBody(Transform* model, const PlayerDef& s) {
    const float legLength = 0.32f;
    const float bodyHeight = 0.6f;
    // 0.32 + 0.30 - 0.05 = 0.57: a body centred on its origin then reaches down to 0.27 and
    // overlaps the leg tops at 0.32 by 0.05, which leaves no gap at the joint.
    const float bodyY = legLength + bodyHeight * 0.5f - 0.05f;
    MaterialPtr bodyMat = std::make_shared<Material>(s.body);
    MaterialPtr headMat = std::make_shared<Material>(s.head);
    MaterialPtr earMat = std::make_shared<Material>(s.ears);
    MaterialPtr legMat = std::make_shared<Material>(s.legs);
    MaterialPtr tailMat = std::make_shared<Material>(s.tail);

    GameObject* body = Part("Body", model, MeshFactory::AnimalBody(1.0f, 0.7f, bodyHeight), bodyMat, {0, bodyY, 0}, true);
    body->GetComponent<MeshRenderer>()->castShadow = true;
    // The head hangs on the model, not on the body, so moving the body bone does not carry it
    // along. The ears below are children of the head and follow it.
    GameObject* head = Part("Head", model, MeshFactory::AnimalHead(0.36f, 0.3f), headMat, {0, bodyY + 0.38f, 0.42f}, true);
    MeshPtr ear = MeshFactory::AnimalEar(s.earStyle, 0.24f);
    GameObject* earL = Part("EarL", head->transform(), ear, earMat, {-0.17f, 0.24f, -0.04f});
    GameObject* earR = Part("EarR", head->transform(), ear, earMat, {0.17f, 0.24f, -0.04f});
    // Opposite rolls about z mirror the shared ear mesh to the two sides.
    earL->transform()->setLocalEulerAngles({0, 0, 12});
    earR->transform()->setLocalEulerAngles({0, 0, -12});
    MeshPtr leg = MeshFactory::AnimalLeg(legLength, 0.1f);
    // The legs are placed by their upper end: a leg 0.32 long set at y = 0.32 has to hang down
    // from its origin to reach the ground at y = 0, and it swings from the hip when the animator
    // turns it.
    const float legTop = legLength;
    Part("LegFL", model, leg, legMat, {-0.2f, legTop, 0.28f});
    Part("LegFR", model, leg, legMat, {0.2f, legTop, 0.28f});
    Part("LegBL", model, leg, legMat, {-0.2f, legTop, -0.28f});
    Part("LegBR", model, leg, legMat, {0.2f, legTop, -0.28f});
    GameObject* tail = Part("Tail", model, MeshFactory::AnimalTail(s.tailStyle, 0.42f),
                            tailMat, {0, bodyY + 0.12f, -0.46f});
    tail->transform()->setLocalEulerAngles({-25, 0, 0});

    // The character animator blinks through its blend-shape channel 0: drive the head's "Blink".
    auto* headRenderer = head->GetComponent<SkinnedMeshRenderer>();
    // The sink is stored in the Animator and may outlive the head, so it captures a weak reference
    // and checks it at each call instead of holding the raw renderer pointer.
    Ref<SkinnedMeshRenderer> headRef(headRenderer);
    // The Animator is fetched without a null check: it must already be on the model when BuildBody
    // runs.
    model->gameObject()->GetComponent<Animator>()->SetBlendShapeSink([headRef](int channel, float weight) {
        if (SkinnedMeshRenderer* r = headRef.get(); r && channel == 0) r->SetBlendShapeWeight(0, weight);
    });
}

// The Defs of a settings document read the old way: problems are logged and defaults stand in.
CharactersDef ReadLogged(const ContentReader& settings) {
    ContentProblems problems;
    // The temporary document lives until the end of this statement, long enough for Read to walk
    // its root. The returned def must therefore own its values and not point into the document.
    CharactersDef def = CharacterContent::Read(ContentFile::FromDocument("settings", settings.document(), problems).root());
    problems.LogAll();
    return def;
}

}  // namespace

// Each ContentReader overload reads the whole characters definition and uses one part of it, so a
// caller that needs several parts saves repeated reads and logging by reading once and passing the
// Defs.
PlayerCharacterController* CharacterFactory::BuildPlayer(Transform* parent, const ContentReader& settings) {
    return BuildPlayer(parent, ReadLogged(settings).player);
}

CameraController* CharacterFactory::BuildCameraRig(Transform* parent, const ContentReader& settings, Transform* target,
                                                   ui::Text* countDownText) {
    return BuildCameraRig(parent, ReadLogged(settings).camera, target, countDownText);
}

PlayerNavMeshPathController* CharacterFactory::BuildPathLine(Transform* parent, const ContentReader& settings) {
    return BuildPathLine(parent, ReadLogged(settings).pathLine);
}

PlayerCharacterController* CharacterFactory::BuildPlayer(Transform* parent, const PlayerDef& s) {
    GameObject* player = GameObject::Create("Player", parent);
    // While the object is inactive its components do not wake, so fields and references can be set
    // in any order that suits the builder.
    player->SetActive(false);
    player->setLayer(TextResources::LAYER_PLAYER);
    player->transform()->setPosition(s.spawn);

    auto* body = player->AddComponent<Rigidbody>();
    body->setFreezeRotation(true);
    body->setIsKinematic(true);  // standing until it first walks
    const float radius = s.capsuleRadius;
    const float height = s.capsuleHeight;
    // Raising the centre by half the height puts the capsule's lower end at the player's origin: a
    // height of 1.2 gives a centre at y = 0.6. The spawn point is thus where the feet stand.
    player->AddComponent<CapsuleCollider>(radius, height)->setCenter({0, height * 0.5f, 0});

    GameObject* model = GameObject::Create("Model", player->transform());
    model->setLayer(TextResources::LAYER_PLAYER);
    const float scale = s.scale;
    // The scale sits on the model alone, so the capsule, the magnet radius and the bubble height
    // are not multiplied by it and have to be tuned together with it.
    model->transform()->setLocalScale({scale, scale, scale});
    // Must come before BuildBody, which hooks the blink sink into this Animator.
    model->AddComponent<Animator>(GameAnimators::Character());
    BuildBody(model->transform(), s);
    auto* driver = model->AddComponent<CharacterAnimationController>();
    // These are the two parameters PlayerCharacterController::Update sends each frame, with the
    // value types it sends: a bool and the stick's magnitude.
    driver->animationConfigs = {{AnimationParameter::Moving, AnimatorParameterType::Bool},
                                {AnimationParameter::Speed, AnimatorParameterType::Float}};

    GameObject* magnet = GameObject::Create("Magnet", player->transform());
    magnet->setLayer(TextResources::LAYER_MAGNET);
    // A trigger reports overlaps without blocking, so the magnet can reach far beyond the capsule
    // and not push anything.
    magnet->AddComponent<SphereCollider>(s.magnetRadius)->setIsTrigger(true);

    GameObject* bubbleObj = GameObject::Create("GuidanceBubble", player->transform());
    // The bubble is a child of the player and not of the scaled model, so its height is in the
    // player's own units.
    bubbleObj->transform()->setLocalPosition({0, s.bubbleHeight, 0});
    bubbleObj->AddComponent<Animator>(AnimatorControllers::HintBubble());
    auto* label = bubbleObj->AddComponent<ui::WorldText>();
    label->setFontSize(s.bubbleFontSize);
    label->setColor(s.bubbleColor);
    auto* bubble = bubbleObj->AddComponent<PlayerGuidanceController>();
    bubble->setGuidanceTMP(label);

    auto* pc = player->AddComponent<PlayerCharacterController>();
    pc->moveSpeed = s.moveSpeed;
    pc->rotateSpeed = s.rotateSpeed;
    // Goes through the setter for its clamp: a setting of 8 seconds becomes 5.
    pc->setGuidanceTime(s.guidanceTime);
    pc->setPlayerGuidanceController(bubble);
    // The pet leader sits on the player object itself, beside the Rigidbody and capsule, because
    // it reacts to the trigger contacts of that body and looks up sections by its own transform's
    // position.
    pc->setPlayerPetWhispererController(player->AddComponent<PetWhispererController>());

    player->SetActive(true);
    return pc;
}

CameraController* CharacterFactory::BuildCameraRig(Transform* parent, const CameraDef& s, Transform* target,
                                                   ui::Text* countDownText) {
    GameObject* rigObj = GameObject::Create("CameraRig", parent);
    rigObj->SetActive(false);
    auto* rig = rigObj->AddComponent<CameraController>();
    rig->cameraOffset = s.cameraOffset;
    rig->setSmoothFactor(s.smoothFactor);
    rig->lookAtTarget = s.lookAtTarget;
    rig->onlyOnLate = s.onlyOnLate;
    rig->offsetByCount = s.offsetByCount;
    rig->cameraSmoothFactor = s.cameraSmoothFactor;
    rig->moveBoundaries = s.moveBoundaries;
    // Refers to the rig's own copy of the limits, which was assigned just above, so the start
    // position is clamped to the same limits the rig holds.
    const WorldBoundaries& b = rig->moveBoundaries;
    rig->startInitPos = s.startInitPos;
    rig->startEndPos = s.startEndPos;
    rig->startInitRot = s.startInitRot;
    rig->startEndRot = s.startEndRot;
    rig->setWaitTime(s.waitTime);
    rig->hasCountdown = s.hasCountdown;
    rig->setTarget(target);
    rig->setCountDownText(countDownText);

    rigObj->transform()->setEulerAngles(s.eulerAngles);
    // Start at the follow pose, so the first frames do not sweep in from the origin.
    const Vector3 from = target ? target->position() : Vector3::zero();
    // With the target at (2, 0, 3) and an offset of (0, 10, -6) the rig starts at (2, 10, -3),
    // unless the boundaries pull it in. Without a target the offset counts from the world origin.
    rigObj->transform()->setPosition(b.Clamp(from + rig->cameraOffset));

    // No local pose is set: the camera takes its position and angles from the rig.
    GameObject* camObj = GameObject::Create("Main Camera", rigObj->transform());
    camObj->setTag("MainCamera");
    camObj->AddComponent<Camera>()->fieldOfView = s.fieldOfView;

    rigObj->SetActive(true);
    return rig;
}

PlayerNavMeshPathController* CharacterFactory::BuildPathLine(Transform* parent, const PathLineDef& s) {
    GameObject* root = GameObject::Create("PathLine", parent);
    root->SetActive(false);
    // The controller looks for the agent on its own object and for the line among its children
    // when it wakes, so both must exist before the root is activated.
    auto* agent = root->AddComponent<NavMeshAgent>();
    // It only plans routes: the transform stays where the builder put it and never turns.
    agent->setUpdatePosition(false);
    agent->setUpdateRotation(false);

    GameObject* lineObj = GameObject::Create("Line", root->transform());
    auto* line = lineObj->AddComponent<LineRenderer>();
    // The controller writes route corners and the player's position in world coordinates, so the
    // line must not apply its own transform to them.
    line->useWorldSpace = true;
    line->setWidth(s.width);
    line->setColor(s.color);
    auto mat = std::make_shared<Material>(Color::white(), Material::Shading::Unlit);
    // Alpha blending lets a translucent line colour show the ground through it. Set it before the
    // move below, which leaves `mat` empty.
    mat->blend = Material::Blend::Alpha;
    line->setSharedMaterial(std::move(mat));

    auto* controller = root->AddComponent<PlayerNavMeshPathController>();
    // Both setters clamp: the arrival distance to 0.1..5, so that it cannot be zero and leave the
    // line waiting for an exact hit, and the height offset to 0..1.
    controller->setDisableDist(s.disableDist);
    controller->setYPosOffset(s.yPosOffset);

    root->SetActive(true);
    return controller;
}

}  // namespace game
