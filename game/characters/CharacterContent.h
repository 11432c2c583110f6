// CharacterContent: the designers' values of the player, the camera rig and the path guide line
// (content/settings.json "player", "camera", "pathLine") as plain Defs, checked on load.
#pragma once
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshFactory.h"
#include "game/characters/WorldBoundaries.h"

namespace game {

class ContentNode;

struct PlayerDef {
    engine::Vector3 spawn = engine::Vector3::zero();
    float moveSpeed = 1.0f;
    float rotateSpeed = 1.0f;
    float guidanceTime = 3.0f;
    float magnetRadius = 2.5f;
    float capsuleRadius = 0.45f;
    float capsuleHeight = 1.4f;
    // The body's looks.
    float scale = 1.0f;
    engine::Color body = engine::Color::Hex(0xF59B4C);
    engine::Color head = engine::Color::Hex(0xF7A95E);
    engine::Color ears = engine::Color::Hex(0xE07F35);
    engine::Color legs = engine::Color::Hex(0xD9742E);
    engine::Color tail = engine::Color::Hex(0xFFF1DF);
    engine::EarStyle earStyle = engine::EarStyle::Pointy;
    engine::TailStyle tailStyle = engine::TailStyle::Fluffy;
    // The hint bubble over the head.
    float bubbleHeight = 2.8f;
    float bubbleFontSize = 44.0f;
    engine::Color bubbleColor = engine::Color::white();
};

struct CameraDef {
    engine::Vector3 cameraOffset{0, 14, -11};
    float smoothFactor = 0.5f;
    bool lookAtTarget = false;
    bool onlyOnLate = false;
    float offsetByCount = 1.5f;
    float cameraSmoothFactor = 0.5f;
    WorldBoundaries moveBoundaries{-1000.0f, 1000.0f, 0.0f, 1000.0f, -1000.0f, 1000.0f};  // never below the ground
    engine::Vector3 startInitPos = engine::Vector3::zero();
    engine::Vector3 startEndPos = engine::Vector3::zero();
    engine::Vector3 startInitRot = engine::Vector3::zero();
    engine::Vector3 startEndRot = engine::Vector3::zero();
    int32_t waitTime = 3;
    bool hasCountdown = true;
    engine::Vector3 eulerAngles{50, 0, 0};
    float fieldOfView = 60.0f;
};

struct PathLineDef {
    float width = 0.45f;
    engine::Color color = engine::Color::white();
    float disableDist = 1.0f;
    float yPosOffset = 0.5f;
};

struct CharactersDef {
    PlayerDef player;
    CameraDef camera;
    PathLineDef pathLine;
};

struct CharacterContent {
    // Reads "player", "camera" and "pathLine" of the settings file.
    static CharactersDef Read(const ContentNode& settings);
};

}  // namespace game
