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
#include "game/characters/PlayerCharacterController.h"
#include "game/characters/PlayerGuidanceController.h"
#include "game/characters/PlayerNavMeshPathController.h"
#include "game/content/ContentReader.h"
#include "game/core/TextResources.h"

namespace game {

using namespace engine;

namespace {

EarStyle ParseEarStyle(const ContentReader& s, const char* path) {
    const std::string v = s.String(path, "Pointy");
    if (v == "Pointy") return EarStyle::Pointy;
    if (v == "Round") return EarStyle::Round;
    if (v == "Floppy") return EarStyle::Floppy;
    s.Report(path, "expected Pointy, Round or Floppy");
    return EarStyle::Pointy;
}

TailStyle ParseTailStyle(const ContentReader& s, const char* path) {
    const std::string v = s.String(path, "Fluffy");
    if (v == "Fluffy") return TailStyle::Fluffy;
    if (v == "Thin") return TailStyle::Thin;
    if (v == "Curl") return TailStyle::Curl;
    if (v == "Stub") return TailStyle::Stub;
    s.Report(path, "expected Fluffy, Thin, Curl or Stub");
    return TailStyle::Fluffy;
}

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
void BuildBody(Transform* model, const ContentReader& s) {
    const float legLength = 0.32f;
    const float bodyHeight = 0.6f;
    const float bodyY = legLength + bodyHeight * 0.5f - 0.05f;
    auto mat = [&](const char* key, uint32_t hex) { return std::make_shared<Material>(s.Colour(key, Color::Hex(hex))); };
    MaterialPtr bodyMat = mat("player.look.body", 0xF59B4C);
    MaterialPtr headMat = mat("player.look.head", 0xF7A95E);
    MaterialPtr earMat = mat("player.look.ears", 0xE07F35);
    MaterialPtr legMat = mat("player.look.legs", 0xD9742E);
    MaterialPtr tailMat = mat("player.look.tail", 0xFFF1DF);

    GameObject* body = Part("Body", model, MeshFactory::AnimalBody(1.0f, 0.7f, bodyHeight), bodyMat, {0, bodyY, 0}, true);
    body->GetComponent<MeshRenderer>()->castShadow = true;
    GameObject* head = Part("Head", model, MeshFactory::AnimalHead(0.36f, 0.3f), headMat, {0, bodyY + 0.38f, 0.42f}, true);
    MeshPtr ear = MeshFactory::AnimalEar(ParseEarStyle(s, "player.look.earStyle"), 0.24f);
    GameObject* earL = Part("EarL", head->transform(), ear, earMat, {-0.17f, 0.24f, -0.04f});
    GameObject* earR = Part("EarR", head->transform(), ear, earMat, {0.17f, 0.24f, -0.04f});
    earL->transform()->setLocalEulerAngles({0, 0, 12});
    earR->transform()->setLocalEulerAngles({0, 0, -12});
    MeshPtr leg = MeshFactory::AnimalLeg(legLength, 0.1f);
    const float legTop = legLength;
    Part("LegFL", model, leg, legMat, {-0.2f, legTop, 0.28f});
    Part("LegFR", model, leg, legMat, {0.2f, legTop, 0.28f});
    Part("LegBL", model, leg, legMat, {-0.2f, legTop, -0.28f});
    Part("LegBR", model, leg, legMat, {0.2f, legTop, -0.28f});
    GameObject* tail = Part("Tail", model, MeshFactory::AnimalTail(ParseTailStyle(s, "player.look.tailStyle"), 0.42f),
                            tailMat, {0, bodyY + 0.12f, -0.46f});
    tail->transform()->setLocalEulerAngles({-25, 0, 0});

    // The character animator blinks through its blend-shape channel 0: drive the head's "Blink".
    auto* headRenderer = head->GetComponent<SkinnedMeshRenderer>();
    Ref<SkinnedMeshRenderer> headRef(headRenderer);
    model->gameObject()->GetComponent<Animator>()->SetBlendShapeSink([headRef](int channel, float weight) {
        if (SkinnedMeshRenderer* r = headRef.get(); r && channel == 0) r->SetBlendShapeWeight(0, weight);
    });
}

}  // namespace

PlayerCharacterController* CharacterFactory::BuildPlayer(Transform* parent, const ContentReader& s) {
    GameObject* player = GameObject::Create("Player", parent);
    player->SetActive(false);
    player->setLayer(TextResources::LAYER_PLAYER);
    player->transform()->setPosition(s.Vec3("player.spawn", Vector3::zero()));

    auto* body = player->AddComponent<Rigidbody>();
    body->setFreezeRotation(true);
    body->setIsKinematic(true);  // standing until it first walks
    const float radius = s.Float("player.capsuleRadius", 0.45f);
    const float height = s.Float("player.capsuleHeight", 1.4f);
    player->AddComponent<CapsuleCollider>(radius, height)->setCenter({0, height * 0.5f, 0});

    GameObject* model = GameObject::Create("Model", player->transform());
    model->setLayer(TextResources::LAYER_PLAYER);
    const float scale = s.Float("player.look.scale", 1.0f);
    model->transform()->setLocalScale({scale, scale, scale});
    model->AddComponent<Animator>(GameAnimators::Character());
    BuildBody(model->transform(), s);
    auto* driver = model->AddComponent<CharacterAnimationController>();
    driver->animationConfigs = {{AnimationParameter::Moving, AnimatorParameterType::Bool},
                                {AnimationParameter::Speed, AnimatorParameterType::Float}};

    GameObject* magnet = GameObject::Create("Magnet", player->transform());
    magnet->setLayer(TextResources::LAYER_MAGNET);
    magnet->AddComponent<SphereCollider>(s.Float("player.magnetRadius", 2.5f))->setIsTrigger(true);

    GameObject* bubbleObj = GameObject::Create("GuidanceBubble", player->transform());
    bubbleObj->transform()->setLocalPosition({0, s.Float("player.bubble.height", 2.8f), 0});
    bubbleObj->AddComponent<Animator>(AnimatorControllers::HintBubble());
    auto* label = bubbleObj->AddComponent<ui::WorldText>();
    label->setFontSize(s.Float("player.bubble.fontSize", 44.0f));
    label->setColor(s.Colour("player.bubble.color", Color::white()));
    auto* bubble = bubbleObj->AddComponent<PlayerGuidanceController>();
    bubble->setGuidanceTMP(label);

    auto* pc = player->AddComponent<PlayerCharacterController>();
    pc->moveSpeed = s.Float("player.moveSpeed", 1.0f);
    pc->rotateSpeed = s.Float("player.rotateSpeed", 1.0f);
    pc->setGuidanceTime(s.Float("player.guidanceTime", 3.0f));
    pc->setPlayerGuidanceController(bubble);

    player->SetActive(true);
    return pc;
}

CameraController* CharacterFactory::BuildCameraRig(Transform* parent, const ContentReader& s, Transform* target,
                                                   ui::Text* countDownText) {
    GameObject* rigObj = GameObject::Create("CameraRig", parent);
    rigObj->SetActive(false);
    auto* rig = rigObj->AddComponent<CameraController>();
    rig->cameraOffset = s.Vec3("camera.cameraOffset", Vector3(0, 14, -11));
    rig->setSmoothFactor(s.Float("camera.smoothFactor", 0.5f));
    rig->lookAtTarget = s.Bool("camera.lookAtTarget", false);
    rig->onlyOnLate = s.Bool("camera.onlyOnLate", false);
    rig->offsetByCount = s.Float("camera.offsetByCount", rig->offsetByCount);
    rig->cameraSmoothFactor = s.Float("camera.cameraSmoothFactor", 0.5f);
    WorldBoundaries& b = rig->moveBoundaries;
    b.xMin = s.Float("camera.moveBoundaries.xMin", -1000.0f);
    b.xMax = s.Float("camera.moveBoundaries.xMax", 1000.0f);
    b.yMin = s.Float("camera.moveBoundaries.yMin", 0.0f);  // never below the ground
    b.yMax = s.Float("camera.moveBoundaries.yMax", 1000.0f);
    b.zMin = s.Float("camera.moveBoundaries.zMin", -1000.0f);
    b.zMax = s.Float("camera.moveBoundaries.zMax", 1000.0f);
    rig->startInitPos = s.Vec3("camera.startInitPos", Vector3::zero());
    rig->startEndPos = s.Vec3("camera.startEndPos", Vector3::zero());
    rig->startInitRot = s.Vec3("camera.startInitRot", Vector3::zero());
    rig->startEndRot = s.Vec3("camera.startEndRot", Vector3::zero());
    rig->setWaitTime(s.Int("camera.waitTime", 3));
    rig->hasCountdown = s.Bool("camera.hasCountdown", true);
    rig->setTarget(target);
    rig->setCountDownText(countDownText);

    rigObj->transform()->setEulerAngles(s.Vec3("camera.eulerAngles", Vector3(50, 0, 0)));
    // Start at the follow pose, so the first frames do not sweep in from the origin.
    const Vector3 from = target ? target->position() : Vector3::zero();
    rigObj->transform()->setPosition(b.Clamp(from + rig->cameraOffset));

    GameObject* camObj = GameObject::Create("Main Camera", rigObj->transform());
    camObj->setTag("MainCamera");
    camObj->AddComponent<Camera>()->fieldOfView = s.Float("camera.fieldOfView", 60.0f);

    rigObj->SetActive(true);
    return rig;
}

PlayerNavMeshPathController* CharacterFactory::BuildPathLine(Transform* parent, const ContentReader& s) {
    GameObject* root = GameObject::Create("PathLine", parent);
    root->SetActive(false);
    auto* agent = root->AddComponent<NavMeshAgent>();
    // It only plans routes: the transform stays where the builder put it and never turns.
    agent->setUpdatePosition(false);
    agent->setUpdateRotation(false);

    GameObject* lineObj = GameObject::Create("Line", root->transform());
    auto* line = lineObj->AddComponent<LineRenderer>();
    line->useWorldSpace = true;
    line->setWidth(s.Float("pathLine.width", 0.45f));
    line->setColor(s.Colour("pathLine.color", Color::white()));
    auto mat = std::make_shared<Material>(Color::white(), Material::Shading::Unlit);
    mat->blend = Material::Blend::Alpha;
    line->setSharedMaterial(std::move(mat));

    auto* controller = root->AddComponent<PlayerNavMeshPathController>();
    controller->setDisableDist(s.Float("pathLine.disableDist", 1.0f));
    controller->setYPosOffset(s.Float("pathLine.yPosOffset", 0.5f));

    root->SetActive(true);
    return controller;
}

}  // namespace game
